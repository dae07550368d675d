// The host's utility class: the family name that names data directories and log tags, the
// device's facts, texts and toasts, answered from the desktop host's state; and the core's one
// utility entry.
package com.zentoria.generic;

import android.graphics.Point;
import com.zentoria.desktop.Host;

public class GenAppUtils {
    public static final String FAMILY_NAME = "Kelvo";

    private GenAppUtils() {}

    public static String getFamilyName() {
        return FAMILY_NAME;
    }

    public static boolean isDeviceTablet() {
        return Host.device().tablet();
    }

    // A desktop machine is the personal-computer platform.
    public static boolean isRunningOnPCPlatform() {
        return true;
    }

    public static void toastMessage(String text) {
        Host.listener().toast(text);
    }

    // Null when there is no text for the key.
    public static String getLocalizedString(String key) {
        return Host.resources().string(key);
    }

    public static float getDeviceDensity() {
        return Host.device().density();
    }

    // The screen's size in pixels as it is turned now; the core takes the sides in either order.
    public static Point getDeviceSize() {
        return new Point(Host.device().width(), Host.device().height());
    }

    // Whether the library is a 64-bit one.
    public static native boolean isRuntimeArch64();
}
