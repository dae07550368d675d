// The host's utility class as the core calls it: the family name that names data directories and
// log tags, the device's facts, texts and toasts, each answered by the installed host; and the
// core's one utility entry.
package com.zentoria.generic;

import android.graphics.Point;
import com.zentoria.host.GenHost;

public class GenAppUtils {
    private GenAppUtils() {}

    public static String getFamilyName() {
        return GenHost.current().getFamilyName();
    }

    public static boolean isDeviceTablet() {
        return GenHost.current().isDeviceTablet();
    }

    public static boolean isRunningOnPCPlatform() {
        return GenHost.current().isRunningOnPCPlatform();
    }

    public static void toastMessage(String text) {
        GenHost.current().toastMessage(text);
    }

    // Null when there is no text for the key.
    public static String getLocalizedString(String key) {
        return GenHost.current().getLocalizedString(key);
    }

    public static float getDeviceDensity() {
        return GenHost.current().getDeviceDensity();
    }

    // The screen's size in pixels as it is turned now; the core takes the sides in either order.
    public static Point getDeviceSize() {
        return GenHost.current().getDeviceSize();
    }

    // Whether the library is a 64-bit one.
    public static native boolean isRuntimeArch64();
}
