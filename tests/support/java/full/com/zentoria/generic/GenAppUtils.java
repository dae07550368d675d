// The host's utility class: device facts, the family name, texts and toasts, and the core's one
// native of the class. Without an answer it plays a phone of 1080 x 1920 pixels at density 2
// named "kelvo".
package com.zentoria.generic;

import android.graphics.Point;
import com.zentoria.testhost.TestHost;

public class GenAppUtils {
    public static native boolean isRuntimeArch64();

    public static String getFamilyName() {
        return TestHost.answer("GenAppUtils.getFamilyName", "kelvo");
    }

    public static boolean isDeviceTablet() {
        return TestHost.answerBoolean("GenAppUtils.isDeviceTablet", false);
    }

    public static boolean isRunningOnPCPlatform() {
        return TestHost.answerBoolean("GenAppUtils.isRunningOnPCPlatform", false);
    }

    public static void toastMessage(String text) {
        TestHost.answer("GenAppUtils.toastMessage", null, text);
    }

    public static String getLocalizedString(String key) {
        return TestHost.answer("GenAppUtils.getLocalizedString", key, key);
    }

    public static float getDeviceDensity() {
        return TestHost.answerFloat("GenAppUtils.getDeviceDensity", 2.0f);
    }

    // Answered as "x y"; a null answer gives no point.
    public static Point getDeviceSize() {
        String size = TestHost.answer("GenAppUtils.getDeviceSize", "1080 1920");
        if (size == null)
            return null;
        String[] sides = size.trim().split("\\s+");
        return new Point(Integer.parseInt(sides[0]), Integer.parseInt(sides[1]));
    }
}
