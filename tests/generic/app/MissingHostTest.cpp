// The shell on a host whose classes offer none of the methods the core calls, not even the family
// name that names every data directory: the entries open nothing, show the root scene in black
// (the missing colour), answer their neutral values and crash nothing.
#include <filesystem>

#include "TestHostFixture.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/JniHelper.h"
#include "engine/platform/TempDirectory.h"
#include "engine/scene/Application.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/SceneManager.h"
#include "generic/app/NativeEntries.h"
#include "generic/puzzle/ZTGenPuzzle.h"

namespace {

using MissingHostTest = TestHostFixture<TestHost::Variant::Bare>;

TEST_F(MissingHostTest, EntriesOpenNothingAndAnswerTheirNeutralValues)
{
    TempDirectory directory;
    engine::FileUtils::shared().setWritablePath(directory.path());
    JNIEnv* env = engine::JniHelper::getEnv();
    ASSERT_NE(env, nullptr);
    jstring id = env->NewStringUTF("KelvoB0701");
    Java_com_zentoria_generic_GenPuzzleActivity_nativeSetPuzzleParams(env, nullptr, id, nullptr, 0, 1);
    env->DeleteLocalRef(id);
    Java_com_zentoria_engine_EngineRenderer_nativeInit(env, nullptr, 320, 480);

    engine::SceneManager& manager = engine::SceneManager::shared();
    EXPECT_EQ(ZTGenPuzzle::mainPuzzle(), nullptr);
    ASSERT_EQ(manager.getSceneCount(), 1);
    auto* background = dynamic_cast<engine::LayerColor*>(manager.getRunningScene()->getChildren().at(0));
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getColor(), (engine::Rgb8{0, 0, 0}));

    Java_com_zentoria_engine_EngineRenderer_nativeOnSurfaceChanged(env, nullptr, 480, 320);
    engine::Application::shared()->didEnterBackground();
    engine::Application::shared()->willEnterForeground();
    Java_com_zentoria_generic_GenPuzzleActivity_nativeSolve(env, nullptr);
    Java_com_zentoria_generic_GenPuzzleActivity_nativeRestart(env, nullptr);
    manager.mainLoop();
    EXPECT_EQ(Java_com_zentoria_generic_GenPuzzleActivity_nativeGetErrorsCount(env, nullptr), -1);
    EXPECT_EQ(Java_com_zentoria_generic_GenPuzzleActivity_nativeGetPlayTime(env, nullptr), 0);
    EXPECT_FALSE(Java_com_zentoria_generic_GenPuzzleActivity_nativeHasUndo(env, nullptr));
    EXPECT_TRUE(std::filesystem::is_empty(directory.path()));
    EXPECT_FALSE(env->ExceptionCheck());
}

}  // namespace
