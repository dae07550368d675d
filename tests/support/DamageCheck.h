// While one lives, every frame the renderer draws in part is drawn whole beside it and compared
// byte for byte; a frame that differs (damage missed) fails the test that drew it.
#pragma once

#include <gtest/gtest.h>

#include "engine/render/Renderer.h"

class DamageCheck {
public:
    DamageCheck()
        : failures_(engine::Renderer::shared().getDamageCheckFailures()),
          previous_(engine::Renderer::shared().getDamageCheck())
    {
        engine::Renderer::shared().setDamageCheck(true);
    }
    ~DamageCheck()
    {
        engine::Renderer& renderer = engine::Renderer::shared();
        renderer.setDamageCheck(previous_);
        EXPECT_EQ(renderer.getDamageCheckFailures(), failures_) << "frames drawn in part differ from them drawn whole";
    }
    // Failures a test brings about on purpose, to see the check catch them.
    void expectFailures(unsigned count) { failures_ += count; }
    DamageCheck(const DamageCheck&) = delete;
    DamageCheck& operator=(const DamageCheck&) = delete;

private:
    unsigned failures_;
    bool previous_;  // of a check around this one
};
