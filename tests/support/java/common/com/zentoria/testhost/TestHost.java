// The test host: the host the core's calls reach through the host's own contract classes. Every
// call is recorded here and answered with what a test set, or a default: a phone of 1080 x 1920
// pixels at density 2, family "kelvo", texts that are their keys, bitmaps drawn with the host's
// Java 2D painter and block glyphs. Texts cross in an ASCII form: a backslash, "u" and four hex
// digits stand for any UTF-16 unit. The static methods are the test's side, called from C++;
// they act on the test host installed as the current host.
package com.zentoria.testhost;

import android.graphics.Point;
import com.zentoria.generic.GenPuzzleActivity;
import com.zentoria.host.Bitmap;
import com.zentoria.host.GenHost;
import com.zentoria.host.KelHost;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.function.Supplier;

public final class TestHost implements KelHost {
    private final List<String> calls = new ArrayList<>();
    // Keyed by a whole call as recorded ("GenAppUtils.getLocalizedString(\"key\")") or by the
    // method alone ("GenAppUtils.getLocalizedString"); the whole call wins. A null answers null.
    private final Map<String, String> answers = new HashMap<>();
    // Methods that throw an IllegalStateException with the message given.
    private final Map<String, String> failures = new HashMap<>();
    private final TestBitmaps bitmaps = new TestBitmaps();
    // What the painter drew, by the whole call as recorded: it draws the same pixels for the same
    // call, and drawing is most of what a board's opening costs here. Forgotten whole when it
    // would hold more than kDrawnBytes.
    private final Map<String, Bitmap> drawn = new HashMap<>();
    private static final int kDrawnBytes = 4 << 20;
    private int drawnBytes = 0;

    private TestHost() {}

    // Makes a new test host the current host.
    public static void install() {
        GenHost.install(new TestHost());
    }

    private static TestHost installed() {
        return (TestHost) GenHost.current();
    }

    public static void setAnswer(String key, String answer) {
        installed().answer(key, answer);
    }

    public static void setFailure(String method, String message) {
        installed().fail(method, message);
    }

    // Loads a native library for the host classes, as a host's own class does: natives bind only
    // within the class loader of the class that loaded their library.
    public static void loadLibrary(String path) {
        System.load(path);
    }

    // Forgets every answer, failure and recorded call.
    public static void reset() {
        installed().forget();
    }

    // The calls recorded since the last time, one a line, and forgets them.
    public static String takeCalls() {
        return installed().take();
    }

    private synchronized void answer(String key, String answer) {
        answers.put(key, answer == null ? null : unescape(answer));
    }

    private synchronized void fail(String method, String message) {
        failures.put(method, message);
    }

    private synchronized void forget() {
        calls.clear();
        answers.clear();
        failures.clear();
    }

    private synchronized String take() {
        String taken = String.join("\n", calls);
        calls.clear();
        return taken;
    }

    // Records the call of `method` ("Class.method") and answers for it.
    private synchronized String record(String method, String fallback, Object... arguments) {
        StringBuilder call = new StringBuilder(method).append('(');
        for (int i = 0; i < arguments.length; ++i) {
            if (i > 0)
                call.append(", ");
            Object argument = arguments[i];
            call.append(argument instanceof String ? "\"" + escape((String) argument) + "\"" : String.valueOf(argument));
        }
        String entry = call.append(')').toString();
        calls.add(entry);
        if (failures.containsKey(method))
            throw new IllegalStateException(failures.get(method));
        if (answers.containsKey(entry))
            return answers.get(entry);
        return answers.containsKey(method) ? answers.get(method) : fallback;
    }

    private int recordInt(String method, int fallback, Object... arguments) {
        return Integer.parseInt(record(method, Integer.toString(fallback), arguments));
    }

    private boolean recordBoolean(String method, boolean fallback, Object... arguments) {
        return Boolean.parseBoolean(record(method, Boolean.toString(fallback), arguments));
    }

    private float recordFloat(String method, float fallback, Object... arguments) {
        return Float.parseFloat(record(method, Float.toString(fallback), arguments));
    }

    // Records a bitmap call and does what its answer says: "render" (the default) draws; "none"
    // delivers nothing; "raw W H b0 b1 ..." delivers exactly those bytes with that width and
    // height, sound or not.
    private Bitmap render(String method, Supplier<Bitmap> draw, Object... arguments) {
        String answer = record("GenNativeBitmap." + method, "render", arguments);
        if (answer.equals("render"))
            return drawOnce(calls.get(calls.size() - 1), draw);
        if (answer.startsWith("raw")) {
            String[] parts = answer.trim().split("\\s+");
            byte[] bytes = new byte[parts.length - 3];
            for (int i = 0; i < bytes.length; ++i)
                bytes[i] = (byte) Integer.parseInt(parts[i + 3]);
            return new Bitmap(Integer.parseInt(parts[1]), Integer.parseInt(parts[2]), bytes);
        }
        return null;
    }

    private synchronized Bitmap drawOnce(String call, Supplier<Bitmap> draw) {
        Bitmap bitmap = drawn.get(call);
        if (bitmap != null || drawn.containsKey(call))
            return bitmap;
        bitmap = draw.get();
        int bytes = bitmap == null ? 0 : bitmap.rgba.length;
        if (drawnBytes + bytes > kDrawnBytes) {
            drawn.clear();
            drawnBytes = 0;
        }
        drawn.put(call, bitmap);
        drawnBytes += bytes;
        return bitmap;
    }

    @Override
    public void onNativePuzzleChanged(int code) {
        record("GenPuzzleActivity.onNativePuzzleChanged", null, code);
    }

    @Override
    public int getNativeDeviceOrientation() {
        return recordInt("GenPuzzleActivity.getNativeDeviceOrientation", 0);
    }

    @Override
    public boolean getNativeIsDarkmode() {
        return recordBoolean("GenPuzzleActivity.getNativeIsDarkmode", false);
    }

    @Override
    public int getNativeColorResource(String name) {
        return recordInt("GenPuzzleActivity.getNativeColorResource", 0, name);
    }

    @Override
    public String getNativeLocalizedString(String key) {
        return record("GenPuzzleActivity.getNativeLocalizedString", key, key);
    }

    @Override
    public void onNativeExitPuzzle() {
        record("GenPuzzleActivity.onNativeExitPuzzle", null);
    }

    @Override
    public void onNativePlayPrevPuzzle() {
        record("GenPuzzleActivity.onNativePlayPrevPuzzle", null);
    }

    // An answer names the puzzle the host then opens, from within the call.
    @Override
    public void onNativePlayNextPuzzle() {
        String next = record("GenPuzzleActivity.onNativePlayNextPuzzle", null);
        if (next != null)
            GenPuzzleActivity.nativeSetPuzzleParams(next, "volume", 2, 20);
    }

    @Override
    public void onNativeAlertNotAllIslandsConnected() {
        record("KelPuzzleActivity.onNativeAlertNotAllIslandsConnected", null);
    }

    @Override
    public String getFamilyName() {
        return record("GenAppUtils.getFamilyName", "kelvo");
    }

    @Override
    public boolean isDeviceTablet() {
        return recordBoolean("GenAppUtils.isDeviceTablet", false);
    }

    @Override
    public boolean isRunningOnPCPlatform() {
        return recordBoolean("GenAppUtils.isRunningOnPCPlatform", false);
    }

    @Override
    public void toastMessage(String text) {
        record("GenAppUtils.toastMessage", null, text);
    }

    @Override
    public String getLocalizedString(String key) {
        return record("GenAppUtils.getLocalizedString", key, key);
    }

    @Override
    public float getDeviceDensity() {
        return recordFloat("GenAppUtils.getDeviceDensity", 2.0f);
    }

    // Answered as "x y"; a null answer gives no point.
    @Override
    public Point getDeviceSize() {
        String size = record("GenAppUtils.getDeviceSize", "1080 1920");
        if (size == null)
            return null;
        String[] sides = size.trim().split("\\s+");
        return new Point(Integer.parseInt(sides[0]), Integer.parseInt(sides[1]));
    }

    @Override
    public Bitmap createBitmapForText(String text, String fontName, int fontSize, int alignment, int width, int height,
                                      float a1, float r1, float g1, float b1, float a2, float r2, float g2, float b2) {
        return render("createBitmapForText",
                      () -> bitmaps.painter.text(text, fontName, fontSize, alignment, width, height,
                                                 TestBitmaps.color(a1, r1, g1, b1), TestBitmaps.color(a2, r2, g2, b2)),
                      text, fontName, fontSize, alignment, width, height, a1, r1, g1, b1, a2, r2, g2, b2);
    }

    @Override
    public Bitmap createBitmapCharCenteredInRectFillStroke(String text, String fontName, int width, int height,
                                                           float fa, float fr, float fg, float fb, float sa, float sr,
                                                           float sg, float sb, int fontSize) {
        return render("createBitmapCharCenteredInRectFillStroke",
                      () -> bitmaps.painter.textCentered(text, fontName, width, height, TestBitmaps.color(fa, fr, fg, fb),
                                                         TestBitmaps.color(sa, sr, sg, sb), fontSize),
                      text, fontName, width, height, fa, fr, fg, fb, sa, sr, sg, sb, fontSize);
    }

    @Override
    public Bitmap createRoundedRectBitmapFillStroke(float rx, float ry, int width, int height, float fa, float fr,
                                                    float fg, float fb, float sa, float sr, float sg, float sb,
                                                    float strokeWidth) {
        return render("createRoundedRectBitmapFillStroke",
                      () -> bitmaps.painter.roundedRect(false, rx, ry, width, height, TestBitmaps.color(fa, fr, fg, fb),
                                                        TestBitmaps.color(sa, sr, sg, sb), strokeWidth),
                      rx, ry, width, height, fa, fr, fg, fb, sa, sr, sg, sb, strokeWidth);
    }

    @Override
    public Bitmap createRoundedRectBitmapFillStrokeAlt(float rx, float ry, int width, int height, float fa, float fr,
                                                       float fg, float fb, float sa, float sr, float sg, float sb,
                                                       float strokeWidth) {
        return render("createRoundedRectBitmapFillStrokeAlt",
                      () -> bitmaps.painter.roundedRect(true, rx, ry, width, height, TestBitmaps.color(fa, fr, fg, fb),
                                                        TestBitmaps.color(sa, sr, sg, sb), strokeWidth),
                      rx, ry, width, height, fa, fr, fg, fb, sa, sr, sg, sb, strokeWidth);
    }

    @Override
    public Bitmap createBitmapFromTintedAssetsImage(String name, int tint) {
        return render("createBitmapFromTintedAssetsImage", () -> TestBitmaps.asset(tint), name, tint);
    }

    @Override
    public Bitmap createCircleBitmapFillStroke(float radius, int width, int height, float fa, float fr, float fg,
                                               float fb, float sa, float sr, float sg, float sb, float strokeWidth) {
        return render("createCircleBitmapFillStroke",
                      () -> bitmaps.painter.circle(radius, width, height, TestBitmaps.color(fa, fr, fg, fb),
                                                   TestBitmaps.color(sa, sr, sg, sb), strokeWidth),
                      radius, width, height, fa, fr, fg, fb, sa, sr, sg, sb, strokeWidth);
    }

    @Override
    public Bitmap createCircleBitmapGradient(float radius, int width, int height, float a1, float r1, float g1,
                                             float b1, float a2, float r2, float g2, float b2, float inner) {
        return render("createCircleBitmapGradient",
                      () -> bitmaps.painter.circleGradient(radius, width, height, TestBitmaps.color(a1, r1, g1, b1),
                                                           TestBitmaps.color(a2, r2, g2, b2), inner),
                      radius, width, height, a1, r1, g1, b1, a2, r2, g2, b2, inner);
    }

    @Override
    public Bitmap createXBitmapStroke(float p, int width, int height, float a, float r, float g, float b,
                                      float strokeWidth) {
        return render("createXBitmapStroke",
                      () -> bitmaps.painter.x(p, width, height, TestBitmaps.color(a, r, g, b), strokeWidth),
                      p, width, height, a, r, g, b, strokeWidth);
    }

    @Override
    public Bitmap createStarBitmapFillStroke(int width, int height, float a, float r, float g, float b) {
        return render("createStarBitmapFillStroke", () -> bitmaps.painter.star(width, height, TestBitmaps.color(a, r, g, b)),
                      width, height, a, r, g, b);
    }

    @Override
    public Bitmap createLineBitmapStrokeAlt(int width, int height, float fromX, float fromY, float toX, float toY,
                                            float lineWidth, float a, float r, float g, float b) {
        return render("createLineBitmapStrokeAlt",
                      () -> bitmaps.painter.line(width, height, fromX, fromY, toX, toY, lineWidth,
                                                 TestBitmaps.color(a, r, g, b)),
                      width, height, fromX, fromY, toX, toY, lineWidth, a, r, g, b);
    }

    @Override
    public Bitmap createDrawableBitmap(String name, boolean large) {
        return render("createDrawableBitmap", () -> TestBitmaps.drawable(large), name, large);
    }

    static String escape(String text) {
        StringBuilder escaped = new StringBuilder();
        for (char c : text.toCharArray()) {
            if (c < 0x20 || c > 0x7e || c == '"' || c == '\\')
                escaped.append(String.format("\\u%04x", (int) c));
            else
                escaped.append(c);
        }
        return escaped.toString();
    }

    static String unescape(String text) {
        StringBuilder plain = new StringBuilder();
        for (int i = 0; i < text.length(); ++i) {
            if (text.startsWith("\\u", i) && i + 6 <= text.length()) {
                plain.append((char) Integer.parseInt(text.substring(i + 2, i + 6), 16));
                i += 5;
            } else {
                plain.append(text.charAt(i));
            }
        }
        return plain.toString();
    }
}
