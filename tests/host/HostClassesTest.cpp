// The desktop host's classes against the core: every host call and every bitmap request of the
// core finds its method with its descriptor and gets an answer from the desktop's state, and the
// colour table answers every name the core asks for in both appearances.
#include <jni.h>

#include <cstdio>

#include <gtest/gtest.h>

#include "BitmapCases.h"
#include "HostCallCases.h"
#include "LogRecorder.h"
#include "PixelTest.h"
#include "engine/platform/JniHelper.h"
#include "generic/host/HostCalls.h"
#include "generic/host/ZTAppUtils.h"

namespace {

// The device the desktop host plays, kept for the test's appearance changes.
jobject device = nullptr;

// new DesktopHost(Device.phone(), Resources.english(), HostListener.NONE), installed as the current host.
bool installDesktopHost(JNIEnv* env)
{
    jclass deviceClass = env->FindClass("com/zentoria/hostkit/Device");
    jclass resourcesClass = env->FindClass("com/zentoria/desktop/Resources");
    jclass listenerClass = env->FindClass("com/zentoria/hostkit/HostListener");
    jclass hostClass = env->FindClass("com/zentoria/desktop/DesktopHost");
    jclass genHostClass = env->FindClass("com/zentoria/host/GenHost");
    if (!deviceClass || !resourcesClass || !listenerClass || !hostClass || !genHostClass)
        return false;
    device = env->NewGlobalRef(env->CallStaticObjectMethod(
        deviceClass, env->GetStaticMethodID(deviceClass, "phone", "()Lcom/zentoria/hostkit/Device;")));
    jobject resources = env->CallStaticObjectMethod(
        resourcesClass, env->GetStaticMethodID(resourcesClass, "english", "()Lcom/zentoria/desktop/Resources;"));
    jobject listener = env->GetStaticObjectField(
        listenerClass, env->GetStaticFieldID(listenerClass, "NONE", "Lcom/zentoria/hostkit/HostListener;"));
    jobject host = env->NewObject(hostClass,
                                  env->GetMethodID(hostClass, "<init>",
                                                   "(Lcom/zentoria/hostkit/Device;Lcom/zentoria/desktop/Resources;"
                                                   "Lcom/zentoria/hostkit/HostListener;)V"),
                                  device, resources, listener);
    env->CallStaticVoidMethod(genHostClass, env->GetStaticMethodID(genHostClass, "install", "(Lcom/zentoria/host/GenHost;)V"),
                              host);
    return !env->ExceptionCheck();
}

// One JVM for the process, on the desktop host's jar, handed to the core as the library-load hook
// does, with the desktop host of the default phone installed as Main installs it.
JNIEnv* javaEnv()
{
    static JNIEnv* env = [] {
        JavaVMOption options[] = {{const_cast<char*>("-Djava.class.path=" KELVO_HOST_JAR), nullptr},
                                  {const_cast<char*>("-Djava.awt.headless=true"), nullptr},
                                  {const_cast<char*>("-XX:-UsePerfData"), nullptr}};
        JavaVMInitArgs arguments{JNI_VERSION_1_8, 3, options, JNI_FALSE};
        JavaVM* vm = nullptr;
        JNIEnv* made = nullptr;
        if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&made), &arguments) != JNI_OK || !installDesktopHost(made))
            return static_cast<JNIEnv*>(nullptr);
        engine::JniHelper::setJavaVM(vm);
        return made;
    }();
    return env;
}

// Turns the desktop host's device to the dark appearance or back, as its dark command does.
void setDark(JNIEnv* env, bool dark)
{
    jclass deviceClass = env->GetObjectClass(device);
    env->CallVoidMethod(device, env->GetMethodID(deviceClass, "setDark", "(Z)V"), dark ? JNI_TRUE : JNI_FALSE);
    ASSERT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(deviceClass);
}

class HostClassesTest : public PixelTest {
protected:
    HostClassesTest() : PixelTest(540, 960) {}

    void SetUp() override
    {
        env = javaEnv();
        ASSERT_NE(env, nullptr);
        PixelTest::SetUp();
    }

    JNIEnv* env = nullptr;
    LogRecorder log;
};

TEST_F(HostClassesTest, EveryHostCallOfTheCoreFindsItsMethod)
{
    for (const HostCallCase& c : hostCallCases()) {
        SCOPED_TRACE(c.record);
        c.call();
        EXPECT_EQ(log.take(), std::vector<std::string>{});
        EXPECT_FALSE(env->ExceptionCheck());
    }
    EXPECT_STREQ(ZTAppUtils::getFamilyName()->text().c_str(), "Kelvo");
}

TEST_F(HostClassesTest, TheDefaultPhoneReachesTheCore)
{
    engine::SizeF size = ZTAppUtils::getDeviceSize();
    EXPECT_EQ(size.width, 540);
    EXPECT_EQ(size.height, 960);
    EXPECT_FLOAT_EQ(ZTAppUtils::getDeviceDensity(), 1.5f);
    EXPECT_FALSE(ZTAppUtils::isDeviceTablet());
    EXPECT_EQ(getDeviceOrientation(), 0);
    EXPECT_FALSE(getIsDarkmode());
}

TEST_F(HostClassesTest, EveryColourTheCoreAsksForHasALightAndADarkValue)
{
    // No resource is black in either appearance, so 0 can only be the answer for a missing name.
    const char* names[] = {"mode_family_mid_black_color", "mode_family_white_color", "mode_family_blue_color",
                           "mode_family_black3_color", "family_color_mid", "mode_white_blue_color",
                           "mode_white_black_color", "mode_grey_white_color", "mode_grey_grey5_color"};
    for (const char* name : names) {
        setDark(env, false);
        int light = getColorFromResource(name);
        setDark(env, true);
        EXPECT_TRUE(getIsDarkmode());
        int dark = getColorFromResource(name);
        EXPECT_NE(light & 0xffffff, 0) << name;
        EXPECT_NE(dark & 0xffffff, 0) << name;
    }
    setDark(env, false);
    EXPECT_EQ(getColorFromResource("no_such_color"), 0);
}

TEST_F(HostClassesTest, TheOverlayTextsAreEnglishAndTheTimerTakesThreeIntegers)
{
    EXPECT_EQ(localizedString("AllCongratulationsButtonPrev")->text(), "Previous");
    EXPECT_EQ(localizedString("AllCongratulationsButtonNext")->text(), "Next");
    std::string timer = localizedString("AllCongratulationsTimerMessage")->text();
    char text[100];
    std::snprintf(text, sizeof text, timer.c_str(), 1LL, 2LL, 3LL);
    EXPECT_STREQ(text, "Solved in 1:02:03");
}

TEST_F(HostClassesTest, EveryBitmapRequestOfTheCoreIsDrawn)
{
    ASSERT_TRUE(bindBitmapCallback());
    for (const TextureCase& c : textureCases()) {
        SCOPED_TRACE(c.method);
        // The test's drawable is the test host's; the desktop's own are below.
        if (std::string(c.method) == "GenNativeBitmap.createDrawableBitmap")
            continue;
        engine::Texture2D* texture = c.make();
        ASSERT_NE(texture, nullptr);
        EXPECT_GT(texture->getPixelsWide(), 0);
        EXPECT_FALSE(env->ExceptionCheck());
    }
    EXPECT_EQ(log.take(), std::vector<std::string>{});
}

TEST_F(HostClassesTest, TheOverlayDrawablesAreDrawnAtTheDensity)
{
    ASSERT_TRUE(bindBitmapCallback());
    struct Case {
        const char* name;
        int width, height;  // at density 1.5; 0 for a width that follows the title's text
    } cases[] = {{"icon_puzzlesolved", 84, 84}, {"title_puzzlesolved", 0, 0}, {"barbutton_prev", 18, 30},
                 {"barbutton_next", 18, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Texture2D* scaled = ZTGenGuiUtils::textureFromDrawable(c.name, true);
        engine::Texture2D* plain = ZTGenGuiUtils::textureFromDrawable(c.name, false);
        ASSERT_NE(scaled, nullptr);
        ASSERT_NE(plain, nullptr);
        if (c.width > 0) {
            EXPECT_EQ(scaled->getPixelsWide(), c.width);
            EXPECT_EQ(scaled->getPixelsHigh(), c.height);
        }
        EXPECT_GT(scaled->getPixelsWide(), plain->getPixelsWide());
    }
    EXPECT_EQ(ZTGenGuiUtils::textureFromDrawable("no_such_drawable", true), nullptr);
}

}  // namespace
