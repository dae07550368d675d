// A clean scene manager for each test: the shared GL view with a 480 x 320 frame and window, no
// scenes, the clock released, and the autorelease pool drained afterwards; frames drawn in part
// checked against them drawn whole.
#pragma once

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SceneManager.h"
#include "support/DamageCheck.h"

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        manager.end();
        manager.setOpenGLView(&engine::GLView::shared());
        manager.setFrameSize(engine::SizeF{480, 320});
        manager.setDesignResolutionSize(engine::SizeF{480, 320}, engine::ResolutionPolicy::ShowAll);
    }
    void TearDown() override
    {
        manager.end();
        engine::Clock::release();
        engine::AutoreleasePool::shared().drain();
    }
    // A new scene, run (or pushed) at once.
    engine::Scene* runScene()
    {
        engine::Scene* scene = engine::Scene::create();
        if (!manager.runWithScene(scene))
            manager.pushScene(scene);
        return scene;
    }

    engine::SceneManager& manager = engine::SceneManager::shared();
    DamageCheck damageCheck;
};
