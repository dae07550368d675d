// The host's utility class of a host that offers none of the methods the core calls, not even the
// family name. The core finds host methods by class and name, so a host that lacks them can only
// be another class of the same name: this deliberately reduced copy of the contract class.
package com.zentoria.generic;

public class GenAppUtils {
}
