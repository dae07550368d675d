// The host class's native methods, called from Java: paths, user defaults, clock, frames read
// back and saved, touches, life cycle, and null or mismatched host arrays.
#include <cmath>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Clock.h"
#include "engine/platform/EngineRendererJni.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/TempDirectory.h"
#include "engine/platform/UserDefaults.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Action.h"
#include "engine/scene/Application.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Touch.h"

namespace {

using namespace engine;

// Builds one row of the registration table from a method name. NATIVE(nativeRender, "()Z") gives
// the name "nativeRender", its signature and the address of
// Java_com_zentoria_engine_EngineRenderer_nativeRender. The casts are there because the JNI struct
// has non-const char pointers.
#define NATIVE(name, signature) \
    JNINativeMethod { const_cast<char*>(#name), const_cast<char*>(signature), reinterpret_cast<void*>(&Java_com_zentoria_engine_EngineRenderer_##name) }

// One JVM for the whole process (a process can make only one), the host jar on its class path.
JNIEnv* javaEnv()
{
    // The lambda runs on the first call only, and its result is kept, a null included. If the JVM
    // cannot be made, it is not tried again and the check in SetUp fails for each test.
    static JNIEnv* env = [] {
        // No perf data file: the process ends without destroying the JVM, which would leave it in /tmp.
        JavaVMOption options[] = {{const_cast<char*>("-Djava.class.path=" KELVO_HOST_JAR), nullptr},
                                  {const_cast<char*>("-XX:-UsePerfData"), nullptr}};
        // The 2 is the number of options and must follow the array above. JNI_FALSE makes the JVM
        // refuse options it does not know instead of passing over them.
        JavaVMInitArgs arguments{JNI_VERSION_1_8, 2, options, JNI_FALSE};
        JavaVM* vm = nullptr;
        JNIEnv* made = nullptr;
        if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&made), &arguments) != JNI_OK)
            return static_cast<JNIEnv*>(nullptr);
        return made;
    }();
    return env;
}

// Calls the natives through Java's static methods, so the argument conversion is tested along with
// the C++ behind it. Each test starts with an empty store, a context of 4 by 2 pixels and its own
// directory.
class EngineRendererJniTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        env = javaEnv();
        ASSERT_NE(env, nullptr);
        renderer = env->FindClass("com/zentoria/engine/EngineRenderer");
        ASSERT_NE(renderer, nullptr);
        // Registering fails when a name or signature differs from the Java declaration.
        const JNINativeMethod natives[] = {
            NATIVE(nativeSetPaths, "(Ljava/lang/String;Ljava/lang/String;)V"),
            NATIVE(nativeRender, "()Z"),
            NATIVE(nativeTouchesBegin, "(IFF)V"),
            NATIVE(nativeTouchesMove, "([I[F[F)V"),
            NATIVE(nativeTouchesEnd, "(IFF)V"),
            NATIVE(nativeTouchesCancel, "([I[F[F)V"),
            NATIVE(nativeOnPause, "()V"),
            NATIVE(nativeOnResume, "()V"),
            NATIVE(nativeSurfaceLost, "()V"),
            NATIVE(nativeSetClock, "(D)V"),
            NATIVE(nativeSetBoolForKey, "(Ljava/lang/String;Z)V"),
            NATIVE(nativeGetBoolForKey, "(Ljava/lang/String;Z)Z"),
            NATIVE(nativeReadPixels, "([I)I"),
            NATIVE(nativeReadChangedPixels, "([I[I)I"),
            NATIVE(nativeSaveFrame, "(Ljava/lang/String;)Z"),
        };
        // The natives live in this program and not in a library Java has loaded, so they are bound
        // by hand. Binding them again for each test merely replaces the same addresses.
        ASSERT_EQ(env->RegisterNatives(renderer, natives, sizeof natives / sizeof natives[0]), JNI_OK);
        // The directory comes before the reset, so that the store reads from this test's empty
        // directory and not from the last one's.
        FileUtils::shared().setWritablePath(directory.path());
        UserDefaults::shared().reset();
        // Eight pixels in all, few enough for the tests to check each one.
        GLView::shared().setFrameSize(SizeF{4, 2});
        ASSERT_TRUE(GLView::shared().ensureContext());
    }
    void TearDown() override
    {
        // An exception left pending by a native would otherwise go unnoticed, since calls from C++
        // do not throw it.
        ASSERT_FALSE(env->ExceptionCheck());
        // The scene manager, the clock and the pool are shared by the process. The pool is drained
        // last, so that it also frees what ending the scene may have put there.
        SceneManager::shared().end();
        Clock::release();
        AutoreleasePool::shared().drain();
    }

    // A wrong name or signature gives null and leaves a NoSuchMethodError pending.
    jmethodID method(const char* name, const char* signature)
    {
        return env->GetStaticMethodID(renderer, name, signature);
    }
    // NewStringUTF takes Java's modified UTF-8, which differs from the standard form above U+FFFF.
    // Such text is built from UTF-16 units with NewString instead.
    jstring text(const char* value) { return env->NewStringUTF(value); }
    // Copies the values into a new Java array. An empty list gives an array of length zero, which
    // is not the same case as a null array.
    jintArray ints(std::vector<jint> values)
    {
        jintArray array = env->NewIntArray(static_cast<jsize>(values.size()));
        env->SetIntArrayRegion(array, 0, static_cast<jsize>(values.size()), values.data());
        return array;
    }
    jfloatArray floats(std::vector<jfloat> values)
    {
        jfloatArray array = env->NewFloatArray(static_cast<jsize>(values.size()));
        env->SetFloatArrayRegion(array, 0, static_cast<jsize>(values.size()), values.data());
        return array;
    }
    // Returns how many pixels were written, not how many the array can hold.
    jint readPixels(jintArray array) { return env->CallStaticIntMethod(renderer, method("nativeReadPixels", "([I)I"), array); }

    JNIEnv* env = nullptr;
    jclass renderer = nullptr;
    // Made before SetUp and removed only after TearDown, so the paths set from it are valid for
    // the whole test.
    TempDirectory directory;
};

TEST_F(EngineRendererJniTest, PathsAreSetAndNullStringsLeftAlone)
{
    jmethodID setPaths = method("nativeSetPaths", "(Ljava/lang/String;Ljava/lang/String;)V");
    env->CallStaticVoidMethod(renderer, setPaths, text("/tmp/w"), text("/tmp/assets"));
    EXPECT_EQ(FileUtils::shared().getWritablePath(), "/tmp/w/");
    // The assets path becomes the only search path and gets a trailing separator, as the writable
    // path does.
    EXPECT_EQ(FileUtils::shared().getSearchPaths(), std::vector<std::string>{"/tmp/assets/"});
    // Both are null here, and each setting keeps its earlier value.
    env->CallStaticVoidMethod(renderer, setPaths, nullptr, nullptr);
    EXPECT_EQ(FileUtils::shared().getWritablePath(), "/tmp/w/");
    EXPECT_EQ(FileUtils::shared().getSearchPaths(), std::vector<std::string>{"/tmp/assets/"});
}

TEST_F(EngineRendererJniTest, BoolsAreStoredAndKept)
{
    jmethodID set = method("nativeSetBoolForKey", "(Ljava/lang/String;Z)V");
    jmethodID get = method("nativeGetBoolForKey", "(Ljava/lang/String;Z)Z");
    env->CallStaticVoidMethod(renderer, set, text("Settings-ShowTime"), JNI_FALSE);
    // A null key is ignored; a Java exception from it would fail the check in TearDown.
    env->CallStaticVoidMethod(renderer, set, nullptr, JNI_FALSE);
    // No flush is called here, so the value can be read back only if the native setter wrote the
    // file itself.
    UserDefaults::shared().reset();  // read back from the file
    // The default is true, so false can come only from the stored entry.
    EXPECT_FALSE(env->CallStaticBooleanMethod(renderer, get, text("Settings-ShowTime"), JNI_TRUE));
    EXPECT_TRUE(env->CallStaticBooleanMethod(renderer, get, text("missing"), JNI_TRUE));
    EXPECT_TRUE(env->CallStaticBooleanMethod(renderer, get, nullptr, JNI_TRUE));

    // A surrogate pair: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The key must become the standard
    // four bytes F0 9F 98 80; JNI's modified UTF-8 would give six bytes, three for each half, and
    // the lookup below would miss.
    const jchar beyondTheBasicPlane[] = {'k', 0xD83D, 0xDE00};  // "k" and U+1F600
    env->CallStaticVoidMethod(renderer, set, env->NewString(beyondTheBasicPlane, 3), JNI_TRUE);
    EXPECT_TRUE(UserDefaults::shared().getBoolForKey("k\xF0\x9F\x98\x80", false));
}

TEST_F(EngineRendererJniTest, ClockIsFixedAndReleased)
{
    jmethodID setClock = method("nativeSetClock", "(D)V");
    struct Case {
        double seconds;
        bool fixed;
    } cases[] = {{100.5, true}, {-1, false}, {0, true}, {std::nan(""), false}, {INFINITY, false}};
    // The rows build on each other. -1 and NaN each follow a fixed time, so they show that the
    // clock is let go, while 0 is a valid time and fixes it. Infinity then shows that it does not
    // fix a free clock.
    for (const Case& c : cases) {
        env->CallStaticVoidMethod(renderer, setClock, c.seconds);
        EXPECT_EQ(Clock::isFixed(), c.fixed) << c.seconds;
        if (c.fixed) {
            EXPECT_EQ(Clock::now(), c.seconds);
        }
    }
}

TEST_F(EngineRendererJniTest, FramesAreReadAsFarAsTheArrayReaches)
{
    const RgbaF red{1, 0, 0, 1};
    // The background is opaque blue, so each pixel outside the quad has a known value too.
    Renderer::shared().beginFrame(RgbaF{0, 0, 1, 1});
    Renderer::shared().drawColoredQuad(ColoredQuad{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {red, red, red, red}},
                                       BlendFunc::disabled());
    Renderer::shared().endFrame();
    // No projection: the quad covers the top right quarter of clip space, pixels (2..3, row 0).
    struct Case {
        // The count written is the smaller of the array length and the frame's 8 pixels: 3 for an
        // array of 3, but 8 for one of 20.
        jsize length;
        jint written;
    } cases[] = {{8, 8}, {3, 3}, {20, 8}, {0, 0}};
    for (const Case& c : cases) {
        jintArray array = env->NewIntArray(c.length);
        EXPECT_EQ(readPixels(array), c.written) << c.length;
        std::vector<jint> values(c.length);
        env->GetIntArrayRegion(array, 0, c.length, values.data());
        // The words are ARGB with the top row first. Red is 0xFFFF0000 at indices 2 and 3, and
        // blue is 0xFF0000FF elsewhere. Only the words written are compared.
        for (jsize i = 0; i < c.written; ++i)
            EXPECT_EQ(static_cast<uint32_t>(values[i]), i == 2 || i == 3 ? 0xFFFF0000u : 0xFF0000FFu) << i;
    }
    EXPECT_EQ(readPixels(nullptr), 0);

    jmethodID save = method("nativeSaveFrame", "(Ljava/lang/String;)Z");
    std::string path = directory.file("frame.png");
    EXPECT_TRUE(env->CallStaticBooleanMethod(renderer, save, text(path.c_str())));
    EXPECT_TRUE(std::ifstream(path).good());
    EXPECT_FALSE(env->CallStaticBooleanMethod(renderer, save, nullptr));

    // Drops the context, after which there is no frame to read or save.
    env->CallStaticVoidMethod(renderer, method("nativeSurfaceLost", "()V"));
    EXPECT_FALSE(GLView::shared().hasContext());
    // The 7 shows that a failed read leaves the array alone and does not clear it.
    jintArray untouched = ints({7});
    EXPECT_EQ(readPixels(untouched), 0);
    jint value = 0;
    env->GetIntArrayRegion(untouched, 0, 1, &value);
    EXPECT_EQ(value, 7);
    // The same path worked above, so the missing context is the only reason for the failure.
    EXPECT_FALSE(env->CallStaticBooleanMethod(renderer, save, text(path.c_str())));
}

TEST_F(EngineRendererJniTest, ChangedPixelsAreReadIntoTheWholeFrameAtTheirPlace)
{
    jmethodID readChanged = method("nativeReadChangedPixels", "([I[I)I");
    Renderer::shared().beginFrame(RgbaF{0, 0, 1, 1});
    Renderer::shared().endFrame();
    // Eight words for the 4 by 2 frame. The second array takes the rectangle as x, y, width and
    // height.
    jintArray frame = env->NewIntArray(8);
    jintArray rect = env->NewIntArray(4);
    // The frame is new: all of it, at the words of a whole frame.
    EXPECT_EQ(env->CallStaticIntMethod(renderer, readChanged, frame, rect), 8);
    std::vector<jint> values(8), changed(4);
    env->GetIntArrayRegion(frame, 0, 8, values.data());
    env->GetIntArrayRegion(rect, 0, 4, changed.data());
    EXPECT_EQ(values, std::vector<jint>(8, static_cast<jint>(0xFF0000FFu)));
    // The rectangle starts at 0, 0 and spans 4 by 2, which agrees with the 8 pixels returned.
    EXPECT_EQ(changed, (std::vector<jint>{0, 0, 4, 2}));
    // Changes are counted from the last read, and no frame was drawn in between. The rectangle is
    // then written as zeros, so an old one cannot be mistaken for a new change.
    EXPECT_EQ(env->CallStaticIntMethod(renderer, readChanged, frame, rect), 0) << "nothing changed since";
    env->GetIntArrayRegion(rect, 0, 4, changed.data());
    EXPECT_EQ(changed, (std::vector<jint>{0, 0, 0, 0}));
    // Arrays too small for the frame or the rectangle, or none, read nothing.
    EXPECT_EQ(env->CallStaticIntMethod(renderer, readChanged, env->NewIntArray(7), rect), 0);
    // The rectangle needs four words. With three nothing is read, although the frame array is
    // large enough.
    EXPECT_EQ(env->CallStaticIntMethod(renderer, readChanged, frame, env->NewIntArray(3)), 0);
    EXPECT_EQ(env->CallStaticIntMethod(renderer, readChanged, nullptr, rect), 0);
}

// A node that counts its frames.
class CountingNode : public Node {
public:
    void draw() override { ++frames; }
    int frames = 0;
};

TEST_F(EngineRendererJniTest, RenderDrawsTheRunningSceneOnlyWithASurface)
{
    SceneManager& manager = SceneManager::shared();
    // The view and both sizes are set before the scene runs. Frame and design size are equal, so
    // the scene is drawn without scaling.
    manager.setOpenGLView(&GLView::shared());
    manager.setFrameSize(SizeF{4, 2});
    manager.setDesignResolutionSize(SizeF{4, 2}, ResolutionPolicy::ShowAll);
    Scene* scene = Scene::create();
    // An opaque green layer, which has to show up in all 8 pixels of the frame.
    scene->addChild(LayerColor::create(Rgb8{0, 255, 0}, 255));
    // Holds a reference of its own, so the counter can be read whatever happens to the scene and
    // the pool.
    RefPtr<CountingNode> node(createObject<CountingNode>());
    ASSERT_TRUE(node);
    scene->addChild(node);
    ASSERT_TRUE(manager.runWithScene(scene));
    jmethodID render = method("nativeRender", "()Z");
    // The result tells the host whether another frame is needed. It is false here although a frame
    // was drawn, as the count of 1 shows.
    EXPECT_FALSE(env->CallStaticBooleanMethod(renderer, render));  // all drawn, nothing pending
    EXPECT_EQ(node->frames, 1);
    std::vector<jint> pixels(8);
    jintArray array = env->NewIntArray(8);
    EXPECT_EQ(readPixels(array), 8);
    env->GetIntArrayRegion(array, 0, 8, pixels.data());
    EXPECT_EQ(pixels, std::vector<jint>(8, static_cast<jint>(0xFF00FF00u)));
    // Long enough to be still running at the next frame, which keeps the renderer asking for more.
    node->runAction(Delay::create(100));
    EXPECT_TRUE(env->CallStaticBooleanMethod(renderer, render));  // the action goes on
    node->stopAllActions();
    EXPECT_FALSE(env->CallStaticBooleanMethod(renderer, render));
    // One frame for each of the three calls so far; the last was drawn even though it returned
    // false.
    EXPECT_EQ(node->frames, 3);

    env->CallStaticVoidMethod(renderer, method("nativeSurfaceLost", "()V"));
    // With an action pending, false can only mean that the surface is missing. The count stays at
    // 3, and rendering does not make a new context by itself.
    node->runAction(Delay::create(100));
    EXPECT_FALSE(env->CallStaticBooleanMethod(renderer, render));  // nothing can be drawn
    EXPECT_EQ(node->frames, 3);
    EXPECT_FALSE(GLView::shared().hasContext());
}

// A layer that claims every touch and notes what reaches it.
class RecordingLayer : public Layer {
public:
    // The comma runs the note first and then returns true, which claims the touch, so that its
    // later phases come to this layer.
    bool touchBegan(Touch* touch) override { return note('b', touch), true; }
    void touchMoved(Touch* touch) override { note('m', touch); }
    void touchEnded(Touch* touch) override { note('e', touch); }
    void touchCancelled(Touch* touch) override { note('c', touch); }
    void note(char phase, Touch* touch)
    {
        // Adds one entry such as "b1@10 ": the phase, the touch id and the x position cut to a
        // whole number. The cast to int relies on the position being finite and within range.
        log += phase + std::to_string(touch->getId()) + "@" + std::to_string(static_cast<int>(touch->getLocationInView().x)) + " ";
    }
    std::string log;
};

TEST_F(EngineRendererJniTest, TouchesReachTheSceneAndOddArraysAreSafe)
{
    SceneManager& manager = SceneManager::shared();
    manager.setOpenGLView(&GLView::shared());
    // Frame and design size are equal again, so positions arrive with the numbers that were sent.
    manager.setFrameSize(SizeF{100, 100});
    manager.setDesignResolutionSize(SizeF{100, 100}, ResolutionPolicy::ShowAll);
    Scene* scene = Scene::create();
    RefPtr<RecordingLayer> layer(createObject<RecordingLayer>());
    ASSERT_TRUE(layer);
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    ASSERT_TRUE(manager.runWithScene(scene));

    jmethodID begin = method("nativeTouchesBegin", "(IFF)V");
    jmethodID move = method("nativeTouchesMove", "([I[F[F)V");
    jmethodID end = method("nativeTouchesEnd", "(IFF)V");
    jmethodID cancel = method("nativeTouchesCancel", "([I[F[F)V");
    env->CallStaticVoidMethod(renderer, begin, 1, 10.0f, 10.0f);
    env->CallStaticVoidMethod(renderer, begin, 2, 20.0f, 20.0f);
    env->CallStaticVoidMethod(renderer, begin, 3, NAN, 20.0f);  // no position: dropped
    // Two ids, three x values and one y value: only as many fingers as the shortest array has are
    // moved, which gives m1@11 and nothing for finger 2.
    env->CallStaticVoidMethod(renderer, move, ints({1, 2}), floats({11, 21, 99}), floats({11}));  // one finger
    // Neither a null array nor empty ones add an entry to the log.
    env->CallStaticVoidMethod(renderer, move, nullptr, floats({1}), floats({1}));
    env->CallStaticVoidMethod(renderer, move, ints({}), floats({}), floats({}));
    // Finger 1 has no finite x and is dropped by itself; finger 2 in the same call still moves,
    // giving m2@22.
    env->CallStaticVoidMethod(renderer, move, ints({1, 2}), floats({INFINITY, 22}), floats({1, 22}));
    // Without y values nothing is cancelled. Touch 2 therefore still exists for the complete call
    // that follows, which logs c2@23.
    env->CallStaticVoidMethod(renderer, cancel, ints({2}), floats({23}), nullptr);
    env->CallStaticVoidMethod(renderer, cancel, ints({2}), floats({23}), floats({23}));
    env->CallStaticVoidMethod(renderer, end, 1, 12.0f, 12.0f);
    env->CallStaticVoidMethod(renderer, begin, 4, 1e30f, 5.0f);  // bounded far off the screen
    // Positions are held within a million either way, so 1e30 is logged as 1000000 and -3e38 as
    // -1000000. Both finite values would overflow an int if cast as they are.
    env->CallStaticVoidMethod(renderer, end, 4, -3e38f, 5.0f);
    EXPECT_EQ(layer->log, "b1@10 b2@20 m1@11 m2@22 c2@23 e1@12 b4@1000000 e4@-1000000 ");
}

// An application that notes its handlers.
class RecordingApplication : public Application {
public:
    bool didFinishLaunching() override { return true; }
    void didEnterBackground() override { log += "background "; }
    void willEnterForeground() override { log += "foreground "; }
    std::string log;
};

TEST_F(EngineRendererJniTest, PauseAndResumeReachTheApplication)
{
    jmethodID pause = method("nativeOnPause", "()V");
    jmethodID resume = method("nativeOnResume", "()V");
    {
        // Constructing the application is enough for the natives to find it; it is not passed to
        // them. The block ends its life before the last two calls.
        RecordingApplication application;
        env->CallStaticVoidMethod(renderer, pause);
        env->CallStaticVoidMethod(renderer, resume);
        EXPECT_EQ(application.log, "background foreground ");
    }
    env->CallStaticVoidMethod(renderer, pause);  // no application: nothing to call
    env->CallStaticVoidMethod(renderer, resume);
}

}  // namespace
