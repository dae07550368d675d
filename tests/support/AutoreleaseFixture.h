// A GoogleTest fixture for tests of counted objects: the autorelease pool is drained after every
// test, so that what one test left to the pool is freed (and checked by the sanitizers) before
// the next begins. On the engine's autorelease pool.
#pragma once

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"

class AutoreleaseFixture : public testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::shared().drain(); }
};
