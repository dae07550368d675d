// The puzzle activity of a host that offers none of the methods the core calls (a reduced copy of
// the contract class, as GenAppUtils here explains); the bridges activity class is missing too.
// It keeps the one native entry the test host itself calls.
package com.zentoria.generic;

public class GenPuzzleActivity {
    public static native void nativeSetPuzzleParams(String puzzleId, String volumeId, int puzzleIndex, int volumeSize);
}
