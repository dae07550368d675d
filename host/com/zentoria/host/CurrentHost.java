// The host the contract classes reach: the one piece of static state the core's static calls
// need. Set by whichever host runs (desktop, console, test host) before the engine starts.
package com.zentoria.host;

final class CurrentHost {
    static volatile GenHost host;

    private CurrentHost() {}
}
