// A host whose puzzle activity offers none of the methods the core calls.
package com.zentoria.generic;

public class GenPuzzleActivity {
}
