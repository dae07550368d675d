// The puzzle activity as the core sees it: the static methods it calls, answered from the desktop
// host's device and resources and forwarded to its listener, and the native entries of the core
// that the host calls, all on the engine thread.
package com.zentoria.generic;

import com.zentoria.desktop.Host;

public class GenPuzzleActivity {
    protected GenPuzzleActivity() {}

    public static void onNativePuzzleChanged(int code) {
        Host.listener().puzzleChanged(code);
    }

    public static int getNativeDeviceOrientation() {
        return Host.device().orientation();
    }

    public static boolean getNativeIsDarkmode() {
        return Host.device().dark();
    }

    public static int getNativeColorResource(String name) {
        return Host.resources().color(name, Host.device().dark());
    }

    // Without a text for the key, the key itself, as the core would fall back to.
    public static String getNativeLocalizedString(String key) {
        String text = Host.resources().string(key);
        return text == null ? key : text;
    }

    public static void onNativeExitPuzzle() {
        Host.listener().exitPuzzle();
    }

    public static void onNativePlayPrevPuzzle() {
        Host.listener().playPrevPuzzle();
    }

    public static void onNativePlayNextPuzzle() {
        Host.listener().playNextPuzzle();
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
