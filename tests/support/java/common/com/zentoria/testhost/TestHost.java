// The test host's switchboard: every host double records its calls here and answers what a test
// or a tool set, or its own default. Texts cross in an ASCII form: a backslash, "u" and four hex
// digits stand for any UTF-16 unit.
package com.zentoria.testhost;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

public final class TestHost {
    private static final List<String> calls = new ArrayList<>();
    // Keyed by a whole call as recorded ("GenAppUtils.getLocalizedString(\"key\")") or by the
    // method alone ("GenAppUtils.getLocalizedString"); the whole call wins. A null answers null.
    private static final Map<String, String> answers = new HashMap<>();
    // Methods that throw an IllegalStateException with the message given.
    private static final Map<String, String> failures = new HashMap<>();

    private TestHost() {}

    public static synchronized void setAnswer(String key, String answer) {
        answers.put(key, answer == null ? null : unescape(answer));
    }

    public static synchronized void setFailure(String method, String message) {
        failures.put(method, message);
    }

    // Loads a native library for the host classes, as a host's own class does: natives bind only
    // within the class loader of the class that loaded their library.
    public static void loadLibrary(String path) {
        System.load(path);
    }

    // Forgets every answer, failure and recorded call.
    public static synchronized void reset() {
        calls.clear();
        answers.clear();
        failures.clear();
    }

    // The calls recorded since the last time, one a line, and forgets them.
    public static synchronized String takeCalls() {
        String taken = String.join("\n", calls);
        calls.clear();
        return taken;
    }

    // Records the call of `method` ("Class.method") and answers for it.
    public static synchronized String answer(String method, String fallback, Object... arguments) {
        StringBuilder call = new StringBuilder(method).append('(');
        for (int i = 0; i < arguments.length; ++i) {
            if (i > 0)
                call.append(", ");
            Object argument = arguments[i];
            call.append(argument instanceof String ? "\"" + escape((String) argument) + "\"" : String.valueOf(argument));
        }
        String record = call.append(')').toString();
        calls.add(record);
        if (failures.containsKey(method))
            throw new IllegalStateException(failures.get(method));
        if (answers.containsKey(record))
            return answers.get(record);
        return answers.containsKey(method) ? answers.get(method) : fallback;
    }

    public static int answerInt(String method, int fallback, Object... arguments) {
        return Integer.parseInt(answer(method, Integer.toString(fallback), arguments));
    }

    public static boolean answerBoolean(String method, boolean fallback, Object... arguments) {
        return Boolean.parseBoolean(answer(method, Boolean.toString(fallback), arguments));
    }

    public static float answerFloat(String method, float fallback, Object... arguments) {
        return Float.parseFloat(answer(method, Float.toString(fallback), arguments));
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
