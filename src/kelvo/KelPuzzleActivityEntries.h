// The natives of the product's host class KelPuzzleActivity: the explained hint on the bridges
// board. Declared here so that an embedded JVM, which does not look natives up in the
// executable, can have them registered. On the entries' guard and the bridges board.
#pragma once

#include <jni.h>

extern "C" {

// Shows the hint on the board and returns its text; the empty text when there is none.
JNIEXPORT jstring JNICALL Java_com_zentoria_kelvo_KelPuzzleActivity_nativeHint(JNIEnv* env, jobject);
// Hides a shown hint.
JNIEXPORT void JNICALL Java_com_zentoria_kelvo_KelPuzzleActivity_nativeHintClear(JNIEnv* env, jobject);
// How many hints this puzzle has shown; -1 when the guard fails, as for the other counts.
JNIEXPORT jint JNICALL Java_com_zentoria_kelvo_KelPuzzleActivity_nativeHintsUsed(JNIEnv* env, jobject);

}  // extern "C"
