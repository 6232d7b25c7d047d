/*
 * Plays the game with a seeded random finger and checks the state after the frames it runs. Play
 * repeats Act until the frames run out or the engine is asked to quit; Act picks a gesture, or
 * taps a result button that has waited long enough, and advances the game through Frame, which
 * hands each finished frame to Watch. Watch follows level endings and at intervals walks the scene
 * with Scan. The three fault counts decide the exit status.
 */
#include "app/autoplay/random_play.h"

#include <cmath>
#include <cstdio>
#include <random>
#include <unordered_set>

#include "app/autoplay/bot_world.h"
#include "app/autoplay/screens.h"
#include "gameplay/hero/player_behavior.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"

namespace arcblade::autoplay {
namespace {

// Far enough under the kill plane that nothing still there is on its way out.
constexpr float kLostBelow = PlayerBehavior::kFallHeight * 5;
constexpr int kScanEvery = 30;
constexpr int kMinuteFrames = 60 * 60;
constexpr int kScreenPatienceFrames = 120;

struct Counts {
    long long badPositions = 0;
    long long lostObjects = 0;
    long long noWayForward = 0;
    long long taps = 0, drags = 0, wins = 0, failures = 0;
};

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

class Masher {
  public:
    Masher(GameSession& game, engine::ScriptedInput& finger, const AutoplayOptions& options)
        : m_World(game, finger), m_Random(options.seed) {
        // A negative frame count means no limit was given: 60 * 60 * 10 = 36000 frames then, ten
        // minutes at 60 a second.
        m_World.SetFrameLimit(options.frames >= 0 ? options.frames : 60LL * 60 * 10);
    }

    int Play() {
        while (!m_World.OutOfFrames() && !m_World.Game().Engine().QuitRequested())
            Act();
        if (m_Ended >= 0 && !ResultShown() && m_World.FramesRun() - m_Ended > kMinuteFrames)
            ++m_Counts.noWayForward;
        std::printf(
            "random: frames %lld, taps %lld, drags %lld, levels won %lld, failed %lld\n"
            "random: positions not finite %lld, objects lost below the kill plane %lld, "
            "states with no way forward %lld\n",
            m_World.FramesRun(), m_Counts.taps, m_Counts.drags, m_Counts.wins, m_Counts.failures,
            m_Counts.badPositions, m_Counts.lostObjects, m_Counts.noWayForward);
        const bool clean =
            m_Counts.badPositions == 0 && m_Counts.lostObjects == 0 && m_Counts.noWayForward == 0;
        return clean ? 0 : 5;
    }

  private:
    float Uniform(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(m_Random);
    }
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_Random); }
    Vector2 AnyPoint() {
        const Vector2 size = m_World.ScreenSize();
        // Braces evaluate left to right, so x is drawn before y and a seed keeps giving the same
        // points; function arguments would leave that order open.
        return {Uniform(0, size.x), Uniform(0, size.y)};
    }

    static bool ResultShown() { return ContinueButton() || RestartButton(); }

    // One frame, and the checks that go with it.
    bool Frame() {
        // Gestures must advance the game through here, not through m_World directly, or their
        // frames go unchecked.
        if (!m_World.Frame()) return false;
        Watch();
        return true;
    }

    void Act() {
        if (Tappable button = WaitingButton()) {
            m_World.Finger().MovePointer(*button);
            m_World.Finger().Tap();
            ++m_Counts.taps;
            Frame();
            return;
        }
        // Both ends are included, so a drag comes up half the time, a tap and a pause a quarter
        // each.
        switch (Between(0, 3)) {
            case 0: {  // a tap
                m_World.Finger().MovePointer(AnyPoint());
                m_World.Finger().Tap();
                ++m_Counts.taps;
                Frame();
                break;
            }
            case 1:
            case 2: {  // a drag, held for any length, to anywhere
                ++m_Counts.drags;
                m_World.Down(AnyPoint());
                const int moves = Between(1, 6);
                for (int m = 0; m < moves && Frame(); ++m) {
                    const Vector2 to = AnyPoint();
                    // Odd moves may hold for up to 240 frames, even ones for up to 30, so a drag
                    // mixes quick swipes with long aims. A hold of 0 skips the point altogether.
                    const int hold = Between(0, m % 2 ? 240 : 30);
                    for (int f = 0; f < hold; ++f) {
                        m_World.MoveTo(to);
                        if (!Frame()) break;
                    }
                }
                // Reached even when the frames ran out mid-drag, so the finger is not left down
                // for the next gesture.
                m_World.Up();
                Frame();
                break;
            }
            default: {  // a pause
                const int rest = Between(1, 180);
                for (int f = 0; f < rest && Frame(); ++f) {
                }
            }
        }
    }

    // A result screen up for a while: its button, as a player would find it.
    Tappable WaitingButton() {
        Tappable button = ContinueButton();
        if (!button) button = RestartButton();
        if (!button) {
            m_ShownSince = -1;
            return std::nullopt;
        }
        // The wait is looked at only between gestures, which go on meanwhile: a button first seen
        // at frame 1000 is tapped by the first Act at frame 1120 or later. Clearing the mark on
        // return makes a button that outlives its tap wait the full time again.
        if (m_ShownSince < 0) m_ShownSince = m_World.FramesRun();
        if (m_World.FramesRun() - m_ShownSince < kScreenPatienceFrames) return std::nullopt;
        m_ShownSince = -1;
        return button;
    }

    void Watch() {
        const Situation s = Look();
        const bool ended = s.state == eGameState::Completed || s.state == eGameState::GamePreOver ||
                           s.state == eGameState::GameOver;
        // Counts on the change into an ended state, so GamePreOver followed by GameOver is one
        // failure, not two.
        if (ended && !m_WasEnded) {
            m_Ended = m_World.FramesRun();
            (s.state == eGameState::Completed ? m_Counts.wins : m_Counts.failures) += 1;
        }
        if (!ended) m_Ended = -1;
        m_WasEnded = ended;
        if (m_Ended >= 0 && ResultShown()) m_Ended = -1;
        // An ending at frame 5000 with no usable result button is counted at frame 8601. Clearing
        // m_Ended afterwards keeps it to one count per ending, as it is set again only after a
        // frame that is not ended.
        if (m_Ended >= 0 && m_World.FramesRun() - m_Ended > kMinuteFrames) {
            ++m_Counts.noWayForward;
            std::fprintf(stderr, "random: no result screen a minute after the level ended (%s)\n",
                         ToString(s.state));
            m_Ended = -1;
        }
        if (m_World.FramesRun() % kScanEvery == 0) Scan();
    }

    void Scan() {
        for (engine::Transform* root : m_World.Game().Engine().GetScene().Roots())
            Scan(*root);
    }
    void Scan(engine::Transform& t) {
        engine::GameObject& go = t.GetGameObject();
        // Skips the children as well, since nothing under an inactive object is active.
        if (!go.ActiveInHierarchy()) return;
        const Vector3 at = t.Position();
        const auto report = [&](std::unordered_set<const void*>& seen, long long& count,
                                const char* what) {
            // Scans repeat, so an object counts once per kind of fault. The address serves only as
            // a key and is not followed later.
            if (!seen.insert(&go).second) return;
            ++count;
            std::fprintf(stderr, "random: '%s' %s at (%g, %g, %g)\n", go.Name().c_str(), what, at.x,
                         at.y, at.z);
        };
        if (!Finite(at))
            report(m_SeenBad, m_Counts.badPositions, "has a position that is not finite");
        else if (at.y < kLostBelow && go.GetComponent<engine::Rigidbody>())
            report(m_SeenLost, m_Counts.lostObjects, "fell out of the level and is still there");
        for (engine::Transform* child : t.Children())
            Scan(*child);
    }

    BotWorld m_World;
    std::mt19937_64 m_Random;
    Counts m_Counts;
    long long m_Ended = -1;
    bool m_WasEnded = false;
    long long m_ShownSince = -1;
    std::unordered_set<const void*> m_SeenBad, m_SeenLost;
};

}  // namespace

int RunRandom(GameSession& game, engine::ScriptedInput& finger, const AutoplayOptions& options) {
    Masher masher(game, finger, options);
    return masher.Play();
}

}  // namespace arcblade::autoplay
