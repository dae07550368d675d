// The puzzle activity's static methods that the core calls, recording each call on the test host.
package com.zentoria.generic;

import com.zentoria.testhost.TestHost;

public class GenPuzzleActivity {
    public static void onNativePuzzleChanged(int code) {
        TestHost.answer("GenPuzzleActivity.onNativePuzzleChanged", null, code);
    }

    public static int getNativeDeviceOrientation() {
        return TestHost.answerInt("GenPuzzleActivity.getNativeDeviceOrientation", 0);
    }

    public static boolean getNativeIsDarkmode() {
        return TestHost.answerBoolean("GenPuzzleActivity.getNativeIsDarkmode", false);
    }

    public static int getNativeColorResource(String name) {
        return TestHost.answerInt("GenPuzzleActivity.getNativeColorResource", 0, name);
    }

    // Without an answer, the key itself.
    public static String getNativeLocalizedString(String key) {
        return TestHost.answer("GenPuzzleActivity.getNativeLocalizedString", key, key);
    }

    public static void onNativeExitPuzzle() {
        TestHost.answer("GenPuzzleActivity.onNativeExitPuzzle", null);
    }

    public static void onNativePlayPrevPuzzle() {
        TestHost.answer("GenPuzzleActivity.onNativePlayPrevPuzzle", null);
    }

    public static void onNativePlayNextPuzzle() {
        TestHost.answer("GenPuzzleActivity.onNativePlayNextPuzzle", null);
    }
}
