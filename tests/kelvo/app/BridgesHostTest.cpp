// The bridges board through the host's entries on a 1080 x 1920 phone: flicks at the islands'
// computed centres build bridges, the frame shows them, a rotation re-places the board and the
// flicks follow it, and the host's undo takes a bridge back; the product's hint entries show a
// hint on the board, the next move takes it back, and the count of hints outlives the puzzle.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "generic/app/ShellFixture.h"
#include "engine/platform/GLView.h"
#include "kelvo/KelPuzzleActivityEntries.h"
#include "kelvo/ZTKelGuiBoard.h"

namespace {

using engine::PointF;

class BridgesHostTest : public ShellFixture {
protected:
    static constexpr int kPhoneWidth = 1080;
    static constexpr int kPhoneHeight = 1920;
    static constexpr const char* productClass = "com/zentoria/kelvo/KelPuzzleActivity";
    // The hint colour the host's table answers with.
    static constexpr engine::Rgb8 kHintColor{255, 0, 255};

    static void SetUpTestSuite()
    {
        ShellFixture::SetUpTestSuite();
        JNIEnv* env = engine::JniHelper::getEnv();
        ASSERT_NE(env, nullptr);
#define PRODUCT(name, signature) \
    JNINativeMethod{const_cast<char*>(#name), const_cast<char*>(signature), \
                    reinterpret_cast<void*>(&Java_com_zentoria_kelvo_KelPuzzleActivity_##name)}
        const JNINativeMethod natives[] = {PRODUCT(nativeHint, "()Ljava/lang/String;"), PRODUCT(nativeHintClear, "()V"),
                                           PRODUCT(nativeHintsUsed, "()I")};
#undef PRODUCT
        jclass type = env->FindClass(productClass);
        ASSERT_NE(type, nullptr);
        ASSERT_EQ(env->RegisterNatives(type, natives, 3), JNI_OK);
        env->DeleteLocalRef(type);
    }

    // The product's entries as the host calls them.
    static std::string hint()
    {
        JNIEnv* env = engine::JniHelper::getEnv();
        jclass type = env->FindClass(productClass);
        auto text = static_cast<jstring>(
            env->CallStaticObjectMethod(type, env->GetStaticMethodID(type, "nativeHint", "()Ljava/lang/String;")));
        EXPECT_FALSE(env->ExceptionCheck());
        std::string result;
        engine::JniHelper::getString(env, text, &result);
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(type);
        return result;
    }
    static int hintsUsed()
    {
        JNIEnv* env = engine::JniHelper::getEnv();
        jclass type = env->FindClass(productClass);
        const int used = env->CallStaticIntMethod(type, env->GetStaticMethodID(type, "nativeHintsUsed", "()I"));
        EXPECT_FALSE(env->ExceptionCheck());
        env->DeleteLocalRef(type);
        return used;
    }
    static void hintClear()
    {
        JNIEnv* env = engine::JniHelper::getEnv();
        jclass type = env->FindClass(productClass);
        env->CallStaticVoidMethod(type, env->GetStaticMethodID(type, "nativeHintClear", "()V"));
        EXPECT_FALSE(env->ExceptionCheck());
        env->DeleteLocalRef(type);
    }
    // Opens the puzzle of the host id on the phone, starting the engine the first time.
    void openOnPhone(const std::string& id)
    {
        HostEntries::setPuzzleParams(id.c_str(), "volume", 1, 20);
        if (!board())
            HostEntries::init(kPhoneWidth, kPhoneHeight);
        frame();
        frame();
    }
    // The middle of a bridge, and a point on an island's disc clear of its number and ring.
    PointF bridgeMiddle(int bridge)
    {
        ZTGenModelBridgesMap* map = bridges()->getBridgesMap();
        const PointF a = board()->getCellCenterByIndex(map->getBridgeStart(bridge));
        const PointF b = board()->getCellCenterByIndex(map->getBridgeEnd(bridge));
        return PointF{(a.x + b.x) / 2, (a.y + b.y) / 2};
    }
    PointF onDisc(int island)
    {
        const PointF centre = board()->getCellCenterByIndex(island);
        return PointF{centre.x - 0.3f * static_cast<float>(board()->getCellSize()), centre.y};
    }
    void saveFrame(const char* name)
    {
        EXPECT_TRUE(engine::GLView::shared().saveFrame(std::string(KELVO_RENDER_DIR) + "/BridgesHostTest." + name + ".png"));
    }

    ZTKelGuiBoard* board() const { return dynamic_cast<ZTKelGuiBoard*>(guiBoard()); }
    ZTKelModelBoard* bridges() const { return dynamic_cast<ZTKelModelBoard*>(model()); }
    engine::Rgb8 pixelAtLayerPoint(PointF layerPoint)
    {
        std::vector<uint8_t> pixels;
        EXPECT_TRUE(engine::GLView::shared().readPixels(&pixels));
        PointF window = board()->convertToWorldSpace(layerPoint);
        int x = static_cast<int>(window.x);
        int y = static_cast<int>(window.y);
        // Off the frame (or no frame read) is no colour rather than a read past the pixels.
        if (x < 0 || y < 0 || x >= kPhoneWidth || y >= kPhoneHeight ||
            pixels.size() < static_cast<size_t>(kPhoneWidth) * kPhoneHeight * 4)
            return engine::Rgb8{};
        const uint8_t* p = &pixels[(static_cast<size_t>(kPhoneHeight - 1 - y) * kPhoneWidth + x) * 4];
        return engine::Rgb8{p[0], p[1], p[2]};
    }
};

TEST_F(BridgesHostTest, FlicksBuildBridgesInEveryOrientation)
{
    const std::string id = install("31");
    HostEntries::setPuzzleParams(id.c_str(), "volume", 1, 20);
    HostEntries::init(kPhoneWidth, kPhoneHeight);
    frame();
    ASSERT_TRUE(board());
    ASSERT_TRUE(bridges());
    // Bridge 0 joins islands 0 and 1 of the sample, two bridges in its solution.
    const int a = bridges()->getBridgesMap()->getBridgeStart(0);
    const int b = bridges()->getBridgesMap()->getBridgeEnd(0);
    flick(a, b, 7);
    EXPECT_EQ(bridges()->bridgeCurrent(0), 1);
    EXPECT_EQ(board()->getBridgeNode(0)->getCount(), 1);
    // The frame shows the bridge between the islands, over the board's own colour elsewhere.
    const PointF middle{(board()->getCellCenterByIndex(a).x + board()->getCellCenterByIndex(b).x) / 2,
                        board()->getCellCenterByIndex(a).y};
    frame();
    EXPECT_EQ(pixelAtLayerPoint(middle), ZTKelGuiBoard::getPalette().bridgeColor);

    // Turned a quarter: the window follows, the board animates into its new layout.
    TestHost::setAnswer("GenPuzzleActivity.getNativeDeviceOrientation", "1");
    HostEntries::surfaceChanged(kPhoneHeight, kPhoneWidth);
    EXPECT_EQ(board()->getOrientation().getValue(), 1);
    for (int k = 0; k < 20; ++k)
        frame();
    EXPECT_FALSE(board()->getActionByTag(ZTKelGuiBoard::kRotationTag));
    flick(a, b, 7);
    EXPECT_EQ(bridges()->bridgeCurrent(0), 2);

    TestHost::setAnswer("GenPuzzleActivity.getNativeDeviceOrientation", "0");
    HostEntries::surfaceChanged(kPhoneWidth, kPhoneHeight);
    for (int k = 0; k < 20; ++k)
        frame();
    HostEntries::command("nativeUndo");
    EXPECT_EQ(bridges()->bridgeCurrent(0), 1);
    EXPECT_EQ(board()->getBridgeNode(0)->getCount(), 1);
    flick(b, a, 7);
    EXPECT_EQ(bridges()->bridgeCurrent(0), 2);
}

// Colours sampled with a tolerance: the band and the discs are flat, but blending may round.
::testing::AssertionResult near(engine::Rgb8 seen, engine::Rgb8 expected)
{
    const bool close = std::abs(seen.r - expected.r) <= 8 && std::abs(seen.g - expected.g) <= 8 && std::abs(seen.b - expected.b) <= 8;
    if (close)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "seen (" << int(seen.r) << ", " << int(seen.g) << ", " << int(seen.b)
                                         << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
                                         << int(expected.b) << ")";
}

TEST_F(BridgesHostTest, AHintShowsOnTheBoardGoesWithTheNextMoveAndItsCountOutlivesThePuzzle)
{
    TestHost::setAnswer("GenPuzzleActivity.getNativeColorResource(\"kelvo_hint_color\")", "16711935");
    const std::string id = install("32");
    openOnPhone(id);
    ASSERT_TRUE(board());
    ASSERT_EQ(hintsUsed(), 0);
    const ZTKelGuiBoard::Palette& palette = ZTKelGuiBoard::getPalette();

    // A bridge the solution does not have, built by a flick: the first hint is that bridge, its
    // line in the error colour.
    int wrong = -1;
    for (int bridge = 0; bridge < bridges()->getBridgesMap()->getBridgesCount() && wrong < 0; ++bridge)
        if (bridges()->bridgeSolution(bridge) == 0 && bridges()->canBridge(bridge))
            wrong = bridge;
    ASSERT_GE(wrong, 0);
    ZTGenModelBridgesMap* map = bridges()->getBridgesMap();
    flick(map->getBridgeStart(wrong), map->getBridgeEnd(wrong), 3);
    ASSERT_EQ(bridges()->bridgeCurrent(wrong), 1);
    EXPECT_NE(hint().find("is not part of the solution"), std::string::npos);
    EXPECT_EQ(hintsUsed(), 1);
    frame();
    saveFrame("wrongBridgeHint");
    EXPECT_TRUE(near(pixelAtLayerPoint(bridgeMiddle(wrong)), palette.errorColor));
    EXPECT_TRUE(near(pixelAtLayerPoint(onDisc(map->getBridgeStart(wrong))), kHintColor));
    // The host's undo takes the bridge back, and the hint with it.
    HostEntries::command("nativeUndo");
    frame();
    EXPECT_FALSE(board()->getShownHint());
    EXPECT_TRUE(near(pixelAtLayerPoint(onDisc(map->getBridgeStart(wrong))), palette.discColor));

    // Now a step: its islands' discs and its bridge's band in the hint colour.
    const std::string text = hint();
    ASSERT_TRUE(board()->getShownHint());
    const HintStep step = *board()->getShownHint();
    EXPECT_EQ(text.rfind("The ", 0), 0u) << text;
    EXPECT_EQ(bridges()->bridgeCurrent(step.candidate), 0);
    EXPECT_EQ(hintsUsed(), 2);
    frame();
    saveFrame("stepHint");
    EXPECT_TRUE(near(pixelAtLayerPoint(bridgeMiddle(step.candidate)), kHintColor));
    for (int island : step.islands)
        EXPECT_TRUE(near(pixelAtLayerPoint(onDisc(island)), kHintColor)) << "island " << island;
    // Hidden by the host and shown again: the count goes on.
    hintClear();
    frame();
    EXPECT_TRUE(near(pixelAtLayerPoint(onDisc(step.island)), palette.discColor));
    EXPECT_EQ(hint(), text);
    EXPECT_EQ(hintsUsed(), 3);

    // The player follows it with a flick: the display goes with the move.
    flick(map->getBridgeStart(step.candidate), map->getBridgeEnd(step.candidate), 4);
    ASSERT_EQ(bridges()->bridgeCurrent(step.candidate), 1);
    frame();
    saveFrame("afterTheMove");
    EXPECT_FALSE(board()->getShownHint());
    EXPECT_TRUE(near(pixelAtLayerPoint(bridgeMiddle(step.candidate)), palette.bridgeColor));
    EXPECT_TRUE(near(pixelAtLayerPoint(onDisc(step.island)), palette.discColor));

    // Another puzzle and back: the count was kept in the puzzle's data directory.
    openOnPhone(install("33"));
    EXPECT_EQ(hintsUsed(), 0);
    openOnPhone(id);
    EXPECT_EQ(hintsUsed(), 3);
    EXPECT_EQ(read(file(id, "hints.txt")), "3\n");
    // A restart begins afresh; a broken file reads as none used.
    HostEntries::command("nativeRestart");
    EXPECT_EQ(hintsUsed(), 0);
    ASSERT_TRUE(engine::FileUtils::shared().writeFileAtomically(file(id, "hints.txt"), "3x\n"));
    openOnPhone(install("33"));
    openOnPhone(id);
    EXPECT_EQ(hintsUsed(), 0);
    // The host's puzzle is not the open one: the guard's neutral answers.
    HostEntries::setPuzzleParams("KelvoB0799", "volume", 1, 20);
    EXPECT_EQ(hint(), "");
    EXPECT_EQ(hintsUsed(), -1);
}

TEST_F(BridgesHostTest, TheHintGoesWithRedoRestartAndSolve)
{
    TestHost::setAnswer("GenPuzzleActivity.getNativeColorResource(\"kelvo_hint_color\")", "16711935");
    openOnPhone(install("34"));
    ASSERT_TRUE(board());
    ZTGenModelBridgesMap* map = bridges()->getBridgesMap();
    // Something to redo: a bridge built and taken back.
    flick(map->getBridgeStart(0), map->getBridgeEnd(0), 5);
    HostEntries::command("nativeUndo");
    ASSERT_TRUE(HostEntries::flag("nativeHasRedo"));
    for (const char* command : {"nativeRedo", "nativeRestart", "nativeSolve"}) {
        ASSERT_FALSE(hint().empty()) << command;
        ASSERT_TRUE(board()->getShownHint()) << command;
        const HintStep step = *board()->getShownHint();
        frame();
        ASSERT_TRUE(near(pixelAtLayerPoint(onDisc(step.island)), kHintColor)) << command;
        HostEntries::command(command);
        frame();
        EXPECT_FALSE(board()->getShownHint()) << command;
        EXPECT_FALSE(near(pixelAtLayerPoint(onDisc(step.island)), kHintColor)) << command;
    }
    // Solved: no hint, nothing shown, nothing counted.
    const int used = hintsUsed();
    EXPECT_EQ(hint(), "");
    EXPECT_FALSE(board()->getShownHint());
    EXPECT_EQ(hintsUsed(), used);
}

}  // namespace
