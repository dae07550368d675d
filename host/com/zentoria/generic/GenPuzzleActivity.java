// The puzzle activity as the core sees it: the static methods it calls, each forwarded to the
// installed host, and the native entries of the core that the host calls, all on the engine thread.
package com.zentoria.generic;

import com.zentoria.host.GenHost;

public class GenPuzzleActivity {
    protected GenPuzzleActivity() {}

    public static void onNativePuzzleChanged(int code) {
        GenHost.current().onNativePuzzleChanged(code);
    }

    // Quarter turns 0 to 3.
    public static int getNativeDeviceOrientation() {
        return GenHost.current().getNativeDeviceOrientation();
    }

    public static boolean getNativeIsDarkmode() {
        return GenHost.current().getNativeIsDarkmode();
    }

    public static int getNativeColorResource(String name) {
        return GenHost.current().getNativeColorResource(name);
    }

    public static String getNativeLocalizedString(String key) {
        return GenHost.current().getNativeLocalizedString(key);
    }

    public static void onNativeExitPuzzle() {
        GenHost.current().onNativeExitPuzzle();
    }

    public static void onNativePlayPrevPuzzle() {
        GenHost.current().onNativePlayPrevPuzzle();
    }

    public static void onNativePlayNextPuzzle() {
        GenHost.current().onNativePlayNextPuzzle();
    }

    // Opens the puzzle (or switches to it) with its volume's id, its index there and the volume's size.
    public static native void nativeSetPuzzleParams(String puzzleId, String volumeId, int puzzleIndex, int volumeSize);
    public static native void nativeUndo();
    public static native void nativeRedo();
    public static native boolean nativeHasUndo();
    public static native boolean nativeHasRedo();
    public static native boolean nativeIsSolved();
    public static native boolean nativeIsCleared();
    // Reveals the solution.
    public static native void nativeSolve();
    public static native void nativeRestart();
    // -1 when no puzzle of the host's is open.
    public static native int nativeGetErrorsCount();
    // Marks the bridges with more lines than the solution.
    public static native void nativeShowErrors();
    public static native int nativeGetNextMoveHintCategory();
    public static native void nativeFixErrors();
    public static native void nativeShowAssistant(boolean show);
    public static native void nativeActionsShowed();
    // The user defaults "Settings-ShowTime" and "Settings-ShowErrors" changed.
    public static native void nativeSettingsChanged();
    // Seconds.
    public static native long nativeGetPlayTime();
    public static native void nativeSetBottomInset(int inset);
    public static native int nativeGetBottomInset();
    public static native boolean nativeGetIsAutoFillOn();
    public static native boolean nativeGetIsAssistantHintDisplayed();
}
