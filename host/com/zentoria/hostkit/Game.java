// The library as the host drives it: loads libkelvo.so, gives the engine its folders, creates and
// loses the surface, opens puzzles, renders and reads back frames, passes touches and commands.
// Every call into the library goes through here, from the one engine thread.
package com.zentoria.hostkit;

import com.zentoria.engine.EngineRenderer;
import com.zentoria.generic.GenPuzzleActivity;
import com.zentoria.kelvo.KelPuzzleActivity;
import java.nio.file.Path;

public final class Game implements Fingers {
    // What the host shows beside the board, read from the core after each change.
    public static final class Status {
        public final boolean hasUndo;
        public final boolean hasRedo;
        public final boolean solved;
        public final long playTime;
        public final int errors;
        // The hints this puzzle has shown since it was started or restarted.
        public final int hintsUsed;

        Status(boolean hasUndo, boolean hasRedo, boolean solved, long playTime, int errors, int hintsUsed) {
            this.hasUndo = hasUndo;
            this.hasRedo = hasRedo;
            this.solved = solved;
            this.playTime = playTime;
            this.errors = errors;
            this.hintsUsed = hintsUsed;
        }
    }

    public static final String SHOW_TIME = "Settings-ShowTime";
    public static final String SHOW_ERRORS = "Settings-ShowErrors";

    private final Device device;
    private boolean surface;
    private boolean foreground;
    private int[] pixels = new int[0];

    // The library is loaded once per process; the writable folder is where the core keeps its files.
    public Game(Path library, Path writable, Path assets, Device device) {
        System.load(library.toAbsolutePath().toString());
        this.device = device;
        // The core appends to the writable path as it is, so it ends with a separator.
        EngineRenderer.nativeSetPaths(writable.toAbsolutePath() + "/", assets.toAbsolutePath().toString());
    }

    public Device device() {
        return device;
    }

    public boolean hasSurface() {
        return surface;
    }

    // The host's part of showing a puzzle: its parameters; the core opens it at once while a
    // surface runs in the foreground, else when the next surface is created.
    public void setPuzzle(Volume.Puzzle puzzle) {
        GenPuzzleActivity.nativeSetPuzzleParams(puzzle.id, puzzle.volume.id, puzzle.index, puzzle.volume.size());
    }

    // The surface appears (the engine starts on the first one) and the application is in front.
    public void show() {
        if (!surface) {
            EngineRenderer.nativeInit(device.width(), device.height());
            surface = true;
        }
        if (!foreground) {
            EngineRenderer.nativeOnResume();
            foreground = true;
        }
    }

    // The application goes to the background (the core saves) and its surface goes away.
    public void hide() {
        if (foreground) {
            EngineRenderer.nativeOnPause();
            foreground = false;
        }
        if (surface) {
            EngineRenderer.nativeSurfaceLost();
            surface = false;
        }
    }

    // A configuration change as the platform makes it: the application stops and loses its
    // surface, the change happens, and a new surface comes before it resumes. A game in the
    // background only takes the change, for when it is shown again.
    public void reconfigure(Runnable change) {
        boolean shown = surface;
        hide();
        change.run();
        if (shown)
            show();
    }

    // A quarter turn of the device: the surface's sides swap and the core re-lays the board out.
    public void rotate() {
        device.rotate();
        if (surface)
            EngineRenderer.nativeOnSurfaceChanged(device.width(), device.height());
    }

    // The surface takes a new size (a window resized): the core re-lays the board out to fill it.
    public void resize(int width, int height) {
        if (device.resize(width, height) && surface)
            EngineRenderer.nativeOnSurfaceChanged(width, height);
    }

    // Fixes the engine clock, which every part of the core reads, at these seconds since the epoch.
    public void setClock(double seconds) {
        EngineRenderer.nativeSetClock(seconds);
    }

    // One frame at the engine clock's `seconds` (none without a surface); true when the engine
    // wants another one soon (an action, a timer or a touch is pending, or the scene changed).
    // While it answers false the loop waits for input and calls nothing.
    public boolean render(double seconds) {
        setClock(seconds);
        if (!surface)
            return false;
        return EngineRenderer.nativeRender();
    }

    // The last frame, top row first, 0xAARRGGBB; the array is reused by the next call.
    public int[] readFrame() {
        int size = device.width() * device.height();
        if (pixels.length != size)
            pixels = new int[size];
        readFrame(pixels);
        return pixels;
    }

    // The same into the caller's array, as far as it reaches.
    public void readFrame(int[] into) {
        EngineRenderer.nativeReadPixels(into);
    }

    // Only what changed since the last read, into the caller's array of the whole frame, which
    // holds that last read; the rectangle written (left, top, width, height) goes to `changed`.
    public void readChanges(int[] into, int[] changed) {
        EngineRenderer.nativeReadChangedPixels(into, changed);
    }

    @Override
    public void begin(int id, float x, float y) {
        EngineRenderer.nativeTouchesBegin(id, x, y);
    }

    @Override
    public void move(int[] ids, float[] xs, float[] ys) {
        EngineRenderer.nativeTouchesMove(ids, xs, ys);
    }

    @Override
    public void end(int id, float x, float y) {
        EngineRenderer.nativeTouchesEnd(id, x, y);
    }

    public void undo() {
        GenPuzzleActivity.nativeUndo();
    }

    public void redo() {
        GenPuzzleActivity.nativeRedo();
    }

    public void check() {
        GenPuzzleActivity.nativeShowErrors();
    }

    public void restart() {
        GenPuzzleActivity.nativeRestart();
    }

    public void reveal() {
        GenPuzzleActivity.nativeSolve();
    }

    // The next logical step, shown on the board until the next change; its text, empty for none.
    public String hint() {
        String text = KelPuzzleActivity.nativeHint();
        return text == null ? "" : text;
    }

    public boolean setting(String key) {
        // Time shows unless the player turned it off; errors only once turned on.
        return EngineRenderer.nativeGetBoolForKey(key, key.equals(SHOW_TIME));
    }

    public void setSetting(String key, boolean on) {
        EngineRenderer.nativeSetBoolForKey(key, on);
        GenPuzzleActivity.nativeSettingsChanged();
    }

    // Whether the core holds the puzzle of the last parameters open: its queries answer their
    // neutral values (-1 errors) while it does not, after a file it refused or an id it could not use.
    public boolean isPuzzleOpen() {
        return GenPuzzleActivity.nativeGetErrorsCount() >= 0;
    }

    public Status status() {
        return new Status(GenPuzzleActivity.nativeHasUndo(), GenPuzzleActivity.nativeHasRedo(),
                          GenPuzzleActivity.nativeIsSolved(), GenPuzzleActivity.nativeGetPlayTime(),
                          GenPuzzleActivity.nativeGetErrorsCount(), KelPuzzleActivity.nativeHintsUsed());
    }
}
