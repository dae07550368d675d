// The bridges puzzle activity: the one callback of its own, forwarded to the installed bridges host.
package com.zentoria.kelvo;

import com.zentoria.generic.GenPuzzleActivity;
import com.zentoria.host.KelHost;

public class KelPuzzleActivity extends GenPuzzleActivity {
    private KelPuzzleActivity() {}

    // Every island has its bridges, but the islands are not one connected group.
    public static void onNativeAlertNotAllIslandsConnected() {
        KelHost.current().onNativeAlertNotAllIslandsConnected();
    }
}
