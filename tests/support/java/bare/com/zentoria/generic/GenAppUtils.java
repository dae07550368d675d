// A host whose utility class offers none of the methods the core calls, not even the family name.
package com.zentoria.generic;

public class GenAppUtils {
}
