// The engine context: what a scope opens, what facilities join, what closing
// a scope brings back.

#include <gtest/gtest.h>

#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"
#include "platform/loop/engine.h"

using namespace engine;

namespace {

TEST(EngineContextTest, AScopeIsAnEmptyWorldAndClosingItBringsBackTheOuterOne) {
    Engine outer;
    Time::SetTimeScale(0.25f);
    outer.Run(3);
    {
        EngineContext::Scope scope;
        EXPECT_TRUE(scope.Context().Empty());
        EXPECT_EQ(Engine::CurrentOrNull(), nullptr) << "the outer engine is not in reach";
        EXPECT_EQ(RoutineScheduler::Current(), nullptr);
        EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f) << "time reads the process default";

        Engine inner;
        EXPECT_EQ(&Engine::Current(), &inner);
        EXPECT_EQ(RoutineScheduler::Current(), &inner.Routines());
        EXPECT_EQ(&Time::State(), &inner.GetTime());
        EXPECT_EQ(Time::FrameCount(), 0);
        inner.Run(1);
        EXPECT_EQ(Time::FrameCount(), 1);
    }
    EXPECT_EQ(&Engine::Current(), &outer);
    EXPECT_EQ(RoutineScheduler::Current(), &outer.Routines());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.25f);
    EXPECT_EQ(Time::FrameCount(), 3);
}

TEST(EngineContextTest, AFacilityLeavesTheContextItJoinedEvenWhenAnotherIsOpen) {
    EngineContext::Scope scope;
    auto first = std::make_unique<Engine>();
    {
        Engine second;  // nested: the newest is current, the older one comes back
        EXPECT_EQ(&Engine::Current(), &second);
    }
    EXPECT_EQ(&Engine::Current(), first.get());
    {
        EngineContext::Scope other;
        // Made in the first scope, gone while another is open: its slot is
        // emptied there, and the open context is not touched.
        Engine inOther;
        first.reset();
        EXPECT_EQ(&Engine::Current(), &inOther);
    }
    EXPECT_TRUE(scope.Context().Empty());
}

}  // namespace
