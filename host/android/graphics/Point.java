// The platform's integer point, as far as the core reads it: two public fields.
package android.graphics;

public class Point {
    public int x;
    public int y;

    public Point(int x, int y) {
        this.x = x;
        this.y = y;
    }
}
