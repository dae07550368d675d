// What the bridges core asks of its host beyond the generic calls: the bridges activity's one
// callback. A host of the bridges game installs one of these as its GenHost.
package com.zentoria.host;

public interface KelHost extends GenHost {
    // The installed host as a bridges host; a ClassCastException (which the core reports as a
    // failed host call) when the host installed is not one.
    static KelHost current() {
        return (KelHost) GenHost.current();
    }

    // Every island has its bridges, but the islands are not one connected group.
    void onNativeAlertNotAllIslandsConnected();
}
