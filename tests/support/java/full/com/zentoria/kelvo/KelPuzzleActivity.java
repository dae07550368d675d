// The bridges puzzle activity's static method that the core calls, and the natives the core
// exports for it, which a test calls as the host would.
package com.zentoria.kelvo;

import com.zentoria.generic.GenPuzzleActivity;
import com.zentoria.testhost.TestHost;

public class KelPuzzleActivity extends GenPuzzleActivity {
    public static native String nativeHint();
    public static native void nativeHintClear();
    public static native int nativeHintsUsed();

    public static void onNativeAlertNotAllIslandsConnected() {
        TestHost.answer("KelPuzzleActivity.onNativeAlertNotAllIslandsConnected", null);
    }
}
