// Particle systems: when bursts and the rate emit, how long particles live,
// stop / clear / play, simulation space, the frame's time, and bad settings.

#include <gtest/gtest.h>

#include <functional>

#include "platform/log/log.h"
#include "platform/render/particle_system.h"
#include "platform/time/time.h"
#include "tests/platform/render/fx_fixture.h"

using namespace engine;

namespace {

// Checks a particle system on one emitter by advancing it with Simulate in chosen steps and
// reading back the count, ages and positions of its particles. System() sets a quiet baseline of
// no rate, a point shape and no speed, then lets the test's own setup override it, so what is
// emitted or moves comes from the settings under test. Tests that loop over cases reuse the
// emitter, and so remove the earlier system before or after each round. The time-scale test alone
// goes through whole engine frames instead of calling Simulate.
struct ParticlesTest : fxtest::FxFixture {
    GameObject* emitter = Make("Sparks");

    // Settings are made before the system is enabled, as authored data does.
    ParticleSystem* System(const std::function<void(ParticleSystem&)>& setup) {
        // A second call in the same test finds the emitter active from the first, so it is
        // switched off each time, not just assumed to be inactive.
        emitter->SetActive(false);
        auto* ps = emitter->AddComponent<ParticleSystem>();
        ps->m_RateOverTime = 0;
        ps->m_Shape = ParticleShape::Point;
        ps->m_StartSpeed = 0;
        setup(*ps);
        emitter->SetActive(true);
        return ps;
    }
};

TEST_F(ParticlesTest, BurstsFireAtTheirTimesAndParticlesLiveTheirLifetime) {
    ParticleSystem* ps = System([](ParticleSystem& p) {
        p.m_Looping = false;
        p.m_Duration = 2;
        p.m_StartLifetime = 1;
        // A burst is time, count, cycles and interval: 20 particles at 0 s and 10 at 0.5 s, once
        // each.
        p.m_Bursts = {{0, 20, 1, 0}, {0.5f, 10, 1, 0}};
    });
    ASSERT_TRUE(ps->IsPlaying());
    struct Step {
        float until;
        size_t alive;
        bool playing;
    };
    // Steps of 0.25 s: the second burst falls in the step ending at 0.75;
    // the first burst's particles die at 1.0, the second's at 1.5; playing
    // ends with the duration once nothing is left.
    const Step steps[] = {{0.25f, 20, true}, {0.5f, 20, true}, {0.75f, 30, true}, {1.0f, 10, true},
                          {1.25f, 10, true}, {1.5f, 0, true},  {1.75f, 0, true},  {2.0f, 0, false}};
    // A step includes its start but not its end, so the burst at 0.5 is still missing when the
    // clock reads 0.5. A particle goes as soon as its age equals its lifetime: at 1.0 the count
    // drops from 30 to 10.
    for (const Step& s : steps) {
        ps->Simulate(0.25f);
        EXPECT_EQ(ps->ParticleCount(), s.alive) << "at " << s.until;
        EXPECT_EQ(ps->IsPlaying(), s.playing) << "at " << s.until;
        if (s.until == 0.75f) {
            // Emitted part-way through a step, a particle is as old as the
            // time since its burst, not the whole step.
            EXPECT_FLOAT_EQ(ps->Particles().front().age, 0.75f);
            // Particles are kept in emission order, so the back is from the second burst: 0.75 -
            // 0.5 = 0.25.
            EXPECT_FLOAT_EQ(ps->Particles().back().age, 0.25f);
        }
    }
}

TEST_F(ParticlesTest, TheRateEmitsEvenlyAndTheMaximumCaps) {
    ParticleSystem* ps = System([](ParticleSystem& p) {
        p.m_RateOverTime = 40;
        p.m_StartLifetime = 10;
        p.m_MaxParticles = 30;
    });
    // 40 per second for 0.5 s gives 20. The next half second would make 40, but the cap of 30
    // holds, and with a lifetime of 10 s no particle dies to make room.
    ps->Simulate(0.5f);
    ASSERT_EQ(ps->ParticleCount(), 20u);
    // One every 1/40 s: ages step down by 0.025 in emission order.
    for (size_t i = 1; i < ps->ParticleCount(); ++i)
        EXPECT_NEAR(ps->Particles()[i - 1].age - ps->Particles()[i].age, 0.025f, 1e-5f);
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->ParticleCount(), 30u);
    // A direct Emit obeys the same cap as the rate.
    ps->Emit(5);
    EXPECT_EQ(ps->ParticleCount(), 30u);
}

TEST_F(ParticlesTest, StopLetsLiveParticlesFinishAndPlayStartsAgain) {
    ParticleSystem* ps = System([](ParticleSystem& p) {
        p.m_RateOverTime = 20;
        p.m_StartLifetime = 1;
    });
    ps->Simulate(0.5f);
    ASSERT_EQ(ps->ParticleCount(), 10u);
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    // The oldest must be younger than 1 s here, so the rate's first particle comes after the
    // start, not at time 0.
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->ParticleCount(), 10u) << "none emitted, none old enough to die";
    // Stopped but with particles left counts as alive; only when the last one is gone does IsAlive
    // turn false.
    EXPECT_TRUE(ps->IsAlive());
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->ParticleCount(), 0u);
    EXPECT_FALSE(ps->IsAlive());
    // The second spent stopped is not made up for: 0.5 s at 20 per second gives 10 again, not 30.
    ps->Play();
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->ParticleCount(), 10u);
}

TEST_F(ParticlesTest, PlayWhilePlayingChangesNothingStopThenPlayRepeatsTheBurst) {
    ParticleSystem* ps = System([](ParticleSystem& p) {
        p.m_Looping = false;
        p.m_Duration = 1;
        p.m_StartLifetime = 3;
        p.m_Bursts = {{0, 5, 1, 0}};
    });
    ps->Simulate(0.25f);
    // If this rewound the clock, the burst at 0 would fire again and the count would be 10 instead
    // of 5.
    ps->Play();
    ps->Simulate(0.25f);
    EXPECT_EQ(ps->ParticleCount(), 5u);
    // Stop keeps the five live particles, which are 0.5 s into a 3 s life. Play then starts from
    // time 0, so the burst adds five more.
    ps->Stop();
    ps->Play();
    ps->Simulate(0.25f);
    EXPECT_EQ(ps->ParticleCount(), 10u);
}

TEST_F(ParticlesTest, BurstCyclesRepeatAndALoopFiresItsBurstsEachCycle) {
    ParticleSystem* ps = System([](ParticleSystem& p) {
        p.m_Duration = 1;
        p.m_StartLifetime = 10;
        p.m_Bursts = {{0.1f, 2, 3, 0.2f}};  // at 0.1, 0.3 and 0.5 of each cycle
    });
    // By 0.4 the cycles at 0.1 and 0.3 have fired, 2 x 2 = 4; the one at 0.5 makes 6. The second
    // loop adds 6 more, which relies on looping being on by default.
    ps->Simulate(0.4f);
    EXPECT_EQ(ps->ParticleCount(), 4u);
    ps->Simulate(0.6f);
    EXPECT_EQ(ps->ParticleCount(), 6u);
    ps->Simulate(1.0f);
    EXPECT_EQ(ps->ParticleCount(), 12u);
}

TEST_F(ParticlesTest, ClearEmptiesTheSystemAndEmissionGoesOn) {
    ParticleSystem* ps = System([](ParticleSystem& p) {
        p.m_RateOverTime = 20;
        p.m_StartLifetime = 5;
    });
    ps->Simulate(0.5f);
    // Clear drops the particles without stopping the system, so the next half second emits its
    // usual 10.
    ps->Clear();
    EXPECT_EQ(ps->ParticleCount(), 0u);
    EXPECT_TRUE(ps->IsPlaying());
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->ParticleCount(), 10u);
}

TEST_F(ParticlesTest, WorldParticlesStayBehindLocalOnesFollowTheEmitter) {
    struct Case {
        SimulationSpace space;
        Vector3 expected;
    };
    // A particle flying forward at 2/s; after 0.5 s the emitter jumps to
    // x = 5 and turns to face +X; 0.5 s later:
    const Case cases[] = {{SimulationSpace::Local, {7, 0, 0}}, {SimulationSpace::World, {0, 0, 2}}};
    for (const Case& c : cases) {
        // The previous case left the emitter at x = 5, turned, and with its system attached, so
        // pose and component are both reset.
        emitter->GetTransform().SetPositionAndRotation({0, 0, 0}, math::kIdentity);
        for (auto* old : emitter->GetComponents<ParticleSystem>())
            engine.GetScene().DestroyImmediate(old);
        ParticleSystem* ps = System([&](ParticleSystem& p) {
            p.m_SimulationSpace = c.space;
            p.m_StartSpeed = 2;
            p.m_StartLifetime = 10;
            p.m_Bursts = {{0, 1, 1, 0}};
        });
        ps->Simulate(0.5f);
        emitter->GetTransform().SetPositionAndRotation({5, 0, 0}, math::Euler(0, 90, 0));
        ps->Simulate(0.5f);
        ASSERT_EQ(ps->ParticleCount(), 1u);
        // The particle covers 1 unit in each half second, reaching (0, 0, 2). In local space the
        // emitter's turn maps +Z to +X and its position adds 5, giving x = 7; in world space the
        // later move has no effect.
        EXPECT_TRUE(math::Approximately(ps->WorldPosition(ps->Particles()[0]), c.expected))
            << "space " << int(c.space);
    }
}

TEST_F(ParticlesTest, AMovingWorldEmitterLeavesAStreamNotAClumpPerFrame) {
    ParticleSystem* ps = System([](ParticleSystem& p) {
        p.m_SimulationSpace = SimulationSpace::World;
        p.m_RateOverTime = 40;
        p.m_StartLifetime = 10;
    });
    // The first 20 particles are emitted at rest at x = 0. The next 20 are spread along the move.
    ps->Simulate(0.5f);
    emitter->GetTransform().SetPosition({10, 0, 0});
    ps->Simulate(0.5f);
    ASSERT_EQ(ps->ParticleCount(), 40u);
    // Emitted `age` before the end of a frame in which the emitter went from
    // x = 0 to x = 10: that far back along its path.
    for (size_t i = 20; i < 40; ++i) {
        // The emitter covers 10 units in 0.5 s, or 20 per second, so a particle of age 0.25
        // belongs at 10 - 5 = 5.
        const ParticleSystem::Particle& p = ps->Particles()[i];
        EXPECT_NEAR(p.position.x, 10 - 20 * p.age, 1e-3f) << i;
    }
    EXPECT_EQ(ps->Particles()[0].position.x, 0);
}

TEST_F(ParticlesTest, GravityPullsDownAndShapesEmitWhereTheySay) {
    ParticleSystem* ps = System([](ParticleSystem& p) {
        p.m_GravityModifier = 1;
        p.m_StartLifetime = 10;
        p.m_Bursts = {{0, 1, 1, 0}};
    });
    ps->Simulate(1.0f);
    ASSERT_EQ(ps->ParticleCount(), 1u);
    // One 1 s step must give the exact fall of half g t squared. Updating the speed first and then
    // moving by it would fall twice as far.
    EXPECT_NEAR(ps->Particles()[0].position.y, -0.5f * ParticleSystem::kStandardGravity, 1e-4f);

    // A sphere emits from inside its radius outwards; a cone forward within
    // its angle.
    ps->m_GravityModifier = 0;
    ps->m_StartSpeed = 1;
    ps->m_ShapeRadius = 2;
    ps->m_ShapeAngle = 30;
    for (ParticleShape shape : {ParticleShape::Sphere, ParticleShape::Cone}) {
        // Emptied first, then filled by Emit with no Simulate after it, so the positions and
        // velocities checked are those at birth.
        ps->Clear();
        ps->m_Shape = shape;
        ps->Emit(200);
        for (const ParticleSystem::Particle& p : ps->Particles()) {
            if (shape == ParticleShape::Sphere) {
                EXPECT_LE(math::Magnitude(p.position), 2.0001f);
                // A dot product that is not negative means the velocity points away from the
                // centre; the small margin allows for rounding.
                EXPECT_GE(glm::dot(p.position, p.velocity), -1e-5f);
            } else {
                EXPECT_NEAR(p.position.z, 0, 1e-5f);
                EXPECT_LE(math::Angle(math::kForward, p.velocity), 30.01f);
            }
        }
    }
}

TEST_F(ParticlesTest, EnablingPlaysOnAwakeDisablingStopsAndClears) {
    for (bool playOnAwake : {true, false}) {
        ParticleSystem* ps = System([&](ParticleSystem& p) { p.m_PlayOnAwake = playOnAwake; });
        EXPECT_EQ(ps->IsPlaying(), playOnAwake);
        // Started by hand so that both cases are running with particles before the disable;
        // otherwise the case without play on awake would prove little.
        ps->Play();
        ps->Emit(3);
        emitter->SetActive(false);
        EXPECT_FALSE(ps->IsPlaying());
        EXPECT_EQ(ps->ParticleCount(), 0u);
        emitter->SetActive(true);
        // Enabling again goes by the setting, not by whether the system was playing before it was
        // disabled.
        EXPECT_EQ(ps->IsPlaying(), playOnAwake);
        EXPECT_EQ(ps->SystemTime(), 0.0f);
        engine.GetScene().DestroyImmediate(ps);
    }
}

TEST_F(ParticlesTest, FramesRunOnGameTimeUnlessToldToUseRealTime) {
    for (bool unscaled : {false, true}) {
        ParticleSystem* ps = System([&](ParticleSystem& p) { p.m_UseUnscaledTime = unscaled; });
        Time::SetTimeScale(0.5f);
        engine.Run(30);  // half a second of real time
        // At a time scale of 0.5, half a second of real time is 0.25 s of game time.
        EXPECT_NEAR(ps->SystemTime(), unscaled ? 0.5f : 0.25f, 1e-4f) << "unscaled " << unscaled;
        engine.GetScene().DestroyImmediate(ps);
    }
}

TEST_F(ParticlesTest, SettingsOutOfRangeAreReportedAndMadeSafe) {
    // Made before the system, because the settings are checked while System() sets it up and the
    // messages would otherwise be missed.
    LogCapture log;
    ParticleSystem* ps = System([](ParticleSystem& p) {
        p.m_MaxParticles = -5;
        p.m_Duration = 0;
        p.m_Shape = static_cast<ParticleShape>(9);
        p.m_Bursts = {{0, -3, 0, 0}};
    });
    EXPECT_EQ(ps->m_MaxParticles, 0);
    // The floor gives every loop some length: the 1 s step below passes through about 20 cycles of
    // 0.05 s.
    EXPECT_EQ(ps->m_Duration, 0.05f);
    // An unknown shape is not clamped to the nearest value, 2, but replaced by 1, the cone.
    EXPECT_EQ(ps->m_Shape, ParticleShape::Cone);
    EXPECT_EQ(ps->m_Bursts[0].count, 0);
    EXPECT_EQ(ps->m_Bursts[0].cycles, 1);
    EXPECT_TRUE(log.Contains(
        "ParticleSystem on 'Sparks': maxParticles -5 is out of range (0 to 100000); using 0"))
        << log.Texts(LogLevel::Error).front();
    EXPECT_TRUE(
        log.Contains("ParticleSystem on 'Sparks': shape 9 is not a known value (0 to "
                     "2); using 1"));
    // One error per bad value: maximum, duration, shape, burst count and burst cycles.
    EXPECT_EQ(log.Count(LogLevel::Error), 5u);
    ps->Simulate(1.0f);  // a tiny looping duration and no room: nothing, no hang
    EXPECT_EQ(ps->ParticleCount(), 0u);
}

}  // namespace
