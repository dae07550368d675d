// The fixture of the tests on the play session: the log silenced (hostile play makes the core
// log a lot) and the session started once for the process in a temporary directory, on the
// phone of 320 points unless a suite starts it on another.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "PlaySession.h"
#include "engine/platform/Log.h"
#include "engine/platform/TempDirectory.h"

class PlayFixture : public testing::Test {
protected:
    static void SetUpTestSuite() { startSession(PlaySession::kPhone); }
    static void startSession(PlaySession::Phone phone,
                             PlaySession::HostQueries queries = PlaySession::HostQueries::ThroughTheVm,
                             PlaySession::ContextLoss loss = PlaySession::ContextLoss::Destroyed)
    {
        engine::setLogSink([](engine::LogPriority, const std::string&, const std::string&) {});
        ASSERT_TRUE(PlaySession::start(directory().path(), phone, queries, loss));
    }
    static void TearDownTestSuite() { engine::setLogSink(nullptr); }
    static TempDirectory& directory()
    {
        static TempDirectory made;
        return made;
    }

    PlaySession& session = PlaySession::shared();
};
