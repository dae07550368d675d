// The state the host classes answer the core from: the device, the resources and the listener
// of the callbacks. Set by the desktop host before it starts the engine; read on the engine thread.
package com.zentoria.desktop;

public final class Host {
    private static volatile Device device = Device.phone();
    private static volatile Resources resources = Resources.english();
    private static volatile HostListener listener = new HostListener() {};

    private Host() {}

    public static Device device() {
        return device;
    }

    public static Resources resources() {
        return resources;
    }

    public static HostListener listener() {
        return listener;
    }

    public static void install(Device playing, HostListener listening) {
        device = playing;
        listener = listening;
    }

    public static void setResources(Resources loaded) {
        resources = loaded;
    }
}
