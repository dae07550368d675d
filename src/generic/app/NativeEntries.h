// The entries the host calls: the natives of its puzzle activity and utility classes and the two
// renderer hooks of the engine's host class, with the bridge's memory of the host's last puzzle.
// Declared here so that an embedded JVM, which does not look natives up in the executable, can
// have them registered. On the application, the open puzzle and the engine's JNI glue.
#pragma once

#include <jni.h>

#include <string>

class ZTGenGuiBoard;

// The puzzle id of the host's last nativeSetPuzzleParams; empty before the first.
std::string getPuzzleId();
// The board layer of the open puzzle while it is the host's last one, else none: the guard of
// the entries, which a product's own entries share.
ZTGenGuiBoard* getGuardedGuiBoard();

extern "C" {

JNIEXPORT void JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeSetPuzzleParams(JNIEnv* env, jobject,
                                                                                         jstring puzzleId,
                                                                                         jstring volumeId,
                                                                                         jint puzzleIndex,
                                                                                         jint volumeSize);
JNIEXPORT void JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeUndo(JNIEnv* env, jobject);
JNIEXPORT void JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeRedo(JNIEnv* env, jobject);
JNIEXPORT jboolean JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeHasUndo(JNIEnv* env, jobject);
JNIEXPORT jboolean JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeHasRedo(JNIEnv* env, jobject);
JNIEXPORT jboolean JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeIsSolved(JNIEnv* env, jobject);
JNIEXPORT jboolean JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeIsCleared(JNIEnv* env, jobject);
JNIEXPORT void JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeSolve(JNIEnv* env, jobject);
JNIEXPORT void JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeRestart(JNIEnv* env, jobject);
JNIEXPORT jint JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeGetErrorsCount(JNIEnv* env, jobject);
JNIEXPORT void JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeShowErrors(JNIEnv* env, jobject);
JNIEXPORT jint JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeGetNextMoveHintCategory(JNIEnv* env, jobject);
JNIEXPORT void JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeFixErrors(JNIEnv* env, jobject);
JNIEXPORT void JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeShowAssistant(JNIEnv* env, jobject,
                                                                                       jboolean show);
JNIEXPORT void JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeActionsShowed(JNIEnv* env, jobject);
JNIEXPORT void JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeSettingsChanged(JNIEnv* env, jobject);
JNIEXPORT jlong JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeGetPlayTime(JNIEnv* env, jobject);
JNIEXPORT void JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeSetBottomInset(JNIEnv* env, jobject,
                                                                                        jint inset);
JNIEXPORT jint JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeGetBottomInset(JNIEnv* env, jobject);
JNIEXPORT jboolean JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeGetIsAutoFillOn(JNIEnv* env, jobject);
JNIEXPORT jboolean JNICALL Java_com_zentoria_generic_GenPuzzleActivity_nativeGetIsAssistantHintDisplayed(JNIEnv* env,
                                                                                                        jobject);
JNIEXPORT jboolean JNICALL Java_com_zentoria_generic_GenAppUtils_isRuntimeArch64(JNIEnv* env, jobject);

// The renderer hooks: the drawing surface was created (again), and its size changed; in pixels.
JNIEXPORT void JNICALL Java_com_zentoria_engine_EngineRenderer_nativeInit(JNIEnv* env, jclass, jint width, jint height);
JNIEXPORT void JNICALL Java_com_zentoria_engine_EngineRenderer_nativeOnSurfaceChanged(JNIEnv* env, jclass, jint width,
                                                                                      jint height);

}  // extern "C"
