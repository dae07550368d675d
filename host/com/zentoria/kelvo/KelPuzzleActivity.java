// The bridges puzzle activity: the one callback of its own, forwarded to the desktop host.
package com.zentoria.kelvo;

import com.zentoria.desktop.Host;
import com.zentoria.generic.GenPuzzleActivity;

public class KelPuzzleActivity extends GenPuzzleActivity {
    private KelPuzzleActivity() {}

    // Every island has its bridges, but the islands are not one connected group.
    public static void onNativeAlertNotAllIslandsConnected() {
        Host.listener().notAllIslandsConnected();
    }
}
