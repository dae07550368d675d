// Where touches go, in view pixels (y down), one finger per id, as a phone's screen reports them.
package com.zentoria.hostkit;

public interface Fingers {
    void begin(int id, float x, float y);

    void move(int[] ids, float[] xs, float[] ys);

    void end(int id, float x, float y);
}
