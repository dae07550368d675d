// The bridges puzzle activity: the one callback of its own, forwarded to the installed bridges host,
// and the natives of the explained hint.
package com.zentoria.kelvo;

import com.zentoria.generic.GenPuzzleActivity;
import com.zentoria.host.KelHost;

public class KelPuzzleActivity extends GenPuzzleActivity {
    private KelPuzzleActivity() {}

    // Shows the next logical step on the board and returns its text; empty when there is none.
    public static native String nativeHint();
    public static native void nativeHintClear();
    // How many hints this puzzle has shown since it was started or restarted; -1 without it.
    public static native int nativeHintsUsed();

    // Every island has its bridges, but the islands are not one connected group.
    public static void onNativeAlertNotAllIslandsConnected() {
        KelHost.current().onNativeAlertNotAllIslandsConnected();
    }
}
