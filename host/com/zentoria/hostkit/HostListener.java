// What the core tells the host through its callbacks; a host's GenHost forwards each call here.
// Called on the engine thread inside a call into the library, so an answer that calls the
// library again must wait until that call has returned.
package com.zentoria.hostkit;

public interface HostListener {
    // Hears nothing: for a host that shows no game (a test of its host classes).
    HostListener NONE = new HostListener() {};

    // The open puzzle's state changed, with the change notifier's code.
    default void puzzleChanged(int code) {}

    default void exitPuzzle() {}

    default void playPrevPuzzle() {}

    default void playNextPuzzle() {}

    default void notAllIslandsConnected() {}

    default void toast(String text) {}
}
