// The puzzle activity: the static methods that the core calls, recording each call on the test
// host, and the natives the core exports for the activity, which a test calls as the host would.
package com.zentoria.generic;

import com.zentoria.testhost.TestHost;

public class GenPuzzleActivity {
    public static native void nativeSetPuzzleParams(String puzzleId, String volumeId, int puzzleIndex, int volumeSize);
    public static native void nativeUndo();
    public static native void nativeRedo();
    public static native boolean nativeHasUndo();
    public static native boolean nativeHasRedo();
    public static native boolean nativeIsSolved();
    public static native boolean nativeIsCleared();
    public static native void nativeSolve();
    public static native void nativeRestart();
    public static native int nativeGetErrorsCount();
    public static native void nativeShowErrors();
    public static native int nativeGetNextMoveHintCategory();
    public static native void nativeFixErrors();
    public static native void nativeShowAssistant(boolean show);
    public static native void nativeActionsShowed();
    public static native void nativeSettingsChanged();
    public static native long nativeGetPlayTime();
    public static native void nativeSetBottomInset(int inset);
    public static native int nativeGetBottomInset();
    public static native boolean nativeGetIsAutoFillOn();
    public static native boolean nativeGetIsAssistantHintDisplayed();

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

    // An answer names the puzzle the host then opens, from within the call.
    public static void onNativePlayNextPuzzle() {
        String next = TestHost.answer("GenPuzzleActivity.onNativePlayNextPuzzle", null);
        if (next != null)
            nativeSetPuzzleParams(next, "volume", 2, 20);
    }
}
