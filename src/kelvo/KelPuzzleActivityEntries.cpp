// The hint entries of KelPuzzleActivity, guarded like the activity's others: they act only on
// the open puzzle while it is the host's last one. Engine thread only.
#include "kelvo/KelPuzzleActivityEntries.h"

#include "generic/app/NativeEntries.h"
#include "kelvo/ZTKelGuiBoard.h"

namespace {

ZTKelGuiBoard* guardedBridgesBoard()
{
    return dynamic_cast<ZTKelGuiBoard*>(getGuardedGuiBoard());
}

}  // namespace

extern "C" {

JNIEXPORT jstring JNICALL Java_com_zentoria_kelvo_KelPuzzleActivity_nativeHint(JNIEnv* env, jobject)
{
    ZTKelGuiBoard* board = guardedBridgesBoard();
    const std::string text = board ? board->showHint() : std::string();
    return env ? env->NewStringUTF(text.c_str()) : nullptr;
}

JNIEXPORT void JNICALL Java_com_zentoria_kelvo_KelPuzzleActivity_nativeHintClear(JNIEnv*, jobject)
{
    if (ZTKelGuiBoard* board = guardedBridgesBoard())
        board->clearHint();
}

JNIEXPORT jint JNICALL Java_com_zentoria_kelvo_KelPuzzleActivity_nativeHintsUsed(JNIEnv*, jobject)
{
    ZTKelGuiBoard* board = guardedBridgesBoard();
    return board ? board->getHintsUsed() : -1;
}

}  // extern "C"
