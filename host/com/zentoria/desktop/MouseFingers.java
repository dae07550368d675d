// Turns a mouse into fingers. The left button is one finger; a pinch (right button, or Ctrl with
// the left) puts two fingers either side of where it started and spreads them as the pointer
// goes right or up; a pan (Shift) moves two fingers together with the pointer; a wheel step is a
// short pinch about the pointer. All of it reaches the core as a phone's touches would.
package com.zentoria.desktop;

import com.zentoria.hostkit.Fingers;

public final class MouseFingers {
    public enum Mode { FINGER, PINCH, PAN }

    // Ids of the two fingers.
    private static final int FIRST = 0;
    private static final int SECOND = 1;
    // One wheel step zooms in (or out) by about this factor.
    public static final float WHEEL_FACTOR = 1.3f;

    private final Fingers fingers;
    // Half the distance between two fingers at the start of a pinch, pan or wheel step, in pixels.
    private final float spread;
    private Mode mode;
    private float startX, startY;
    private float[] xs, ys;

    public MouseFingers(Fingers fingers, float density) {
        this.fingers = fingers;
        this.spread = 40 * density;
    }

    public boolean isDown() {
        return mode != null;
    }

    public void press(float x, float y, Mode pressed) {
        if (mode != null)
            release(x, y);
        mode = pressed;
        startX = x;
        startY = y;
        if (mode == Mode.FINGER) {
            xs = new float[] {x};
            ys = new float[] {y};
            fingers.begin(FIRST, x, y);
            return;
        }
        place(x, y);
        fingers.begin(FIRST, xs[0], ys[0]);
        fingers.begin(SECOND, xs[1], ys[1]);
    }

    public void drag(float x, float y) {
        if (mode == null)
            return;
        if (mode == Mode.FINGER) {
            xs[0] = x;
            ys[0] = y;
            fingers.move(new int[] {FIRST}, xs.clone(), ys.clone());
            return;
        }
        place(x, y);
        fingers.move(new int[] {FIRST, SECOND}, xs.clone(), ys.clone());
    }

    public void release(float x, float y) {
        if (mode == null)
            return;
        drag(x, y);
        lift();
    }

    // Lifts whatever is down where it is now.
    public void lift() {
        if (mode == null)
            return;
        fingers.end(FIRST, xs[0], ys[0]);
        if (mode != Mode.FINGER)
            fingers.end(SECOND, xs[1], ys[1]);
        mode = null;
    }

    // Steps up (negative) zoom in about the point, steps down zoom out; one short pinch a step.
    public void wheel(float x, float y, int steps) {
        if (mode != null || steps == 0)
            return;
        float factor = (float) Math.pow(WHEEL_FACTOR, -steps);
        press(x, y, Mode.PINCH);
        // A pinch spreads the fingers by the pointer's way right and up; this way ends at `factor`.
        float way = spread * (factor - 1);
        for (int i = 1; i <= 4; ++i)
            drag(x + way * i / 4, y);
        release(x + way, y);
    }

    // The two fingers for the pointer at (x, y).
    private void place(float x, float y) {
        if (mode == Mode.PAN) {
            xs = new float[] {x - spread, x + spread};
            ys = new float[] {y, y};
            return;
        }
        float half = Math.max(spread / 4, spread + (x - startX) - (y - startY));
        xs = new float[] {startX - half, startX + half};
        ys = new float[] {startY, startY};
    }
}
