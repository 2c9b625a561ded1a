// The real executable, headless, through a three-zone level with two bridge crossings, driven by
// a pointer script. A ball's path can only be met by a finger that sees it, so the script is made
// first: the game runs here exactly as the executable runs it headless (same systems, same start,
// same seed and date, fixed frame time), a finger is steered from where the balls and the coins
// are (a bomb is stepped away from; the bridge power-up offer is turned down with its "No,
// thanks" control), and the pointer recorder writes every event as the executable's --record-input does. The
// executable then replays that script on a fresh copy of the same saved progress; runs with the
// same seed and script are the same run, so it plays the same level, picks up the same coins and
// ends the level the same way. The script is a pure pointer script: what the executable does with
// it is checked from outside only (saved progress, log, world dump).
#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/haptics/HapticsSystem.h"
#include "engine/input/Input.h"
#include "engine/input/PointerScript.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/balls/Ball.h"
#include "game/balls/BallSpawner.h"
#include "game/batter/Boy.h"
#include "game/batter/GameInput.h"
#include "game/data/GameData.h"
#include "game/flow/GameBoot.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/GameUI.h"
#include "game/ui/MainUI.h"
#include "game/world/CoinBehavior.h"
#include "game/world/Level.h"
#include "game/world/PowerUpsManager.h"
#include "tests/app/GameProcess.h"
#include "tests/support/RecordedRun.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr unsigned kSeed = 3;
constexpr const char* kDate = "2026-03-10";
constexpr int kLevel = 12;  // desert_1: three zones, no boss, past the easy levels
constexpr float kWidth = 540.0f;
constexpr float kHeight = 960.0f;

void WriteSave(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir / "data");
    std::ofstream(dir / "data" / "USER_DATA.json")
        << R"({"dataVersion": 8, "level": )" << kLevel << R"(, "onBoardingPassed": true, "money": 100})";
}

nlohmann::json Saved(const std::filesystem::path& dir) {
    std::ifstream in(dir / "data" / "USER_DATA.json");
    return nlohmann::json::parse(in, nullptr, false);
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int CountLines(const std::string& text, const std::string& part) {
    int n = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
}

// What the steered run saw.
struct Steered {
    int frames = 0;
    int coinsPicked = 0;
    int money = 0;
    int bridgeFrame = -1;  // a frame on the first bridge, half way over it
    bool passed = false;
    int zones = 0;      // of the level played
    int crossings = 0;  // walks over a bridge
    int offersDeclined = 0;  // bridge power-up offers turned down
};

// The executable's headless run, with a finger in it.
class SteeredRun : public testing_support::RecordedRun {
public:
    SteeredRun(const std::filesystem::path& dir, const std::string& cohort, const std::filesystem::path& script)
        : RecordedRun({dir, script, kSeed, kDate, cohort, Vector2(kWidth, kHeight), true}) {}

    Steered Play(int maxFrames) {
        Steered out;
        int afterPass = -1;
        for (; frame_ < maxFrames && started_; ++frame_) {
            engine::InputControl::BeginFrame();
            Steer(out);
            engine_->Frame(1.0f / 60.0f);
            if (GameManager* gm = GameManager::instance()) {
                GameData& d = *gm->gameData;
                if (!out.passed && d.Level() > kLevel) {
                    out.passed = true;
                    afterPass = frame_;
                }
            }
            if (afterPass >= 0 && frame_ >= afterPass + 120) {
                ++frame_;
                break;
            }
        }
        out.frames = frame_;
        if (GameManager* gm = GameManager::instance()) {
            out.money = gm->gameData->Money();
            out.coinsPicked = static_cast<int>(
                std::count(gm->gameCore->hitCalls.begin(), gm->gameCore->hitCalls.end(), std::string("CoinCollected")));
        }
        out.bridgeFrame = bridgeFrame_;
        out.zones = zones_;
        out.crossings = crossings_;
        out.offersDeclined = offersDeclined_;
        return out;
    }

private:
    // The pointer in window pixels (top left), the road the executable's replay takes.
    void Event(engine::PointerKind kind, Vector2 at) {
        engine::InputControl::WindowPointerEvent(kind, at);
        at_ = at;
    }
    static Vector2 WindowPoint(const engine::Button& button) {
        const Vector2 c = button.GetObject().GetComponent<engine::RectTransform>()->ScreenRect().Center();
        return Vector2(c.x, kHeight - c.y);
    }
    static bool Shown(const engine::Ref<engine::Button>& b) { return b && b->GetObject().ActiveInHierarchy(); }

    void Lift() {
        if (down_) Event(engine::PointerKind::Up, at_);
        down_ = false;
    }
    // Taps a control: down this frame, up the next.
    bool TapFrame(const engine::Ref<engine::Button>& button) {
        if (!Shown(button)) return false;
        if (tapUpNext_) return false;
        Lift();
        Event(engine::PointerKind::Down, WindowPoint(*button));
        tapUpNext_ = true;
        return true;
    }

    void Steer(Steered& out) {
        GameManager* gm = GameManager::instance();
        if (tapUpNext_) {
            Event(engine::PointerKind::Up, at_);
            tapUpNext_ = false;
            return;
        }
        if (!gm || !gm->gameData || !gm->gameData->boy) return;
        GameData& d = *gm->gameData;
        Boy& boy = *d.boy;
        if (Level* level = d.CurrentLevel.Get()) zones_ = level->GetZonesCount();
        if (boy.IsMovingToNextZone() && !walking_) ++crossings_;
        walking_ = boy.IsMovingToNextZone();
        // The bridge power-up offer holds the batter: "No, thanks", as a player who wants no ad.
        if (PowerUpsManager* powerUps = d.powerUpsManager.Get(); powerUps && powerUps->IsPowerUpTabShown()) {
            if (++offerIdle_ % 20 != 0) return Lift();
            if (TapFrame(powerUps->declineButton)) {
                ++offersDeclined_;
                return;
            }
            return Lift();
        }
        // The main screen, a lost attempt: tap on as a player would.
        if (!d.boyIsPlaying && !boy.IsMovingToNextZone()) {
            if (out.passed) return Lift();
            if (++idle_ % 20 != 0) return Lift();
            if (GameOverUI* over = gm->gameOverUI.Get())
                if (TapFrame(over->skipButton) || TapFrame(over->restartButton)) return;
            if (MainUI* main = gm->mainUI.Get(); main && main->IsActive() && d.boyIsAlive)
                if (TapFrame(main->playButton)) return;
            return Lift();
        }
        const Vector2 press(kWidth * 0.5f, kHeight * 0.3f);
        if (!down_) {
            Event(engine::PointerKind::Down, press);
            down_ = true;
            return;
        }
        const float boyX = boy.GetTransform().Position().x;
        float gap = 0.0f;
        if (boy.IsMovingToNextZone()) {
            // On the bridge: towards the nearest coin still ahead.
            if (bridgeFrame_ < 0 && ++bridgeFramesSeen_ == 70) bridgeFrame_ = frame_;
            const float z = boy.GetTransform().Position().z;
            float best = 1e9f;
            for (const auto& c : gm->gameCore->m_coinsPool) {
                if (!c || !c->ActiveSelf()) continue;
                const Vector3 p = c->transform.Position();
                if (p.z < z - 0.2f || p.z - z > 12.0f || p.z - z >= best) continue;
                best = p.z - z;
                gap = p.x - boyX;
            }
        } else if (d.BoyCanMove) {
            // In play: the bat to where the nearest incoming ball will cross it.
            const engine::Rigidbody* bat = boy.bit.Get();
            Vector3 batAt = bat ? bat->Position() : boy.GetTransform().Position();
            if (std::abs(batAt.x - boyX) > 2.5f) batAt.x = boyX;
            const Ball* best = nullptr;
            bool bestIsBomb = false;
            float bestZ = 1e9f;
            if (BallSpawner* spawner = d.ballSpawner.Get())
                for (const auto* pool : {&spawner->balls, &spawner->bombs, &spawner->coinBalls})
                    for (const auto& r : *pool) {
                        if (!r || !r->ActiveInHierarchy()) continue;
                        const Ball* ball = r->GetComponent<Ball>();
                        const engine::Rigidbody* rb = ball ? ball->RigidBody() : nullptr;
                        if (!rb || ball->wasHitted || rb->Velocity().z >= 0.0f) continue;
                        const float bz = rb->Position().z;
                        if (bz < batAt.z - 0.5f || bz >= bestZ) continue;
                        best = ball;
                        bestIsBomb = pool == &spawner->bombs;
                        bestZ = bz;
                    }
            if (best) {
                const Vector3 p = best->RigidBody()->Position();
                const Vector3 v = best->RigidBody()->Velocity();
                const float crossX =
                    std::clamp(p.x + v.x * (batAt.z - p.z) / std::min(v.z, -1.0f), boyX - 6.0f, boyX + 6.0f);
                gap = crossX - batAt.x;
                // A bomb on the batter ends the attempt: a player steps out of its way instead.
                if (bestIsBomb && std::abs(crossX - boyX) < 3.0f) gap = crossX > boyX ? -1.0f : 1.0f;
            }
        }
        const float side = gap > 0.3f ? 1.0f : gap < -0.3f ? -1.0f : 0.0f;
        Event(engine::PointerKind::Move, press + Vector2(side * 1.5f * d.InpurMinFingerDistanceToMove(), 0.0f));
    }

    bool down_ = false;
    bool tapUpNext_ = false;
    int idle_ = 0;
    int offerIdle_ = 0;
    int offersDeclined_ = 0;
    int bridgeFrame_ = -1;
    int bridgeFramesSeen_ = 0;
    int zones_ = 0;
    int crossings_ = 0;
    bool walking_ = false;
    Vector2 at_{0.0f, 0.0f};
};

test_support::RunResult Replay(const std::filesystem::path& dir, const std::filesystem::path& script, int frames,
                               const std::string& extra) {
    return test_support::RunGame("--headless --seed " + std::to_string(kSeed) + " --date " + kDate +
                                 " --size 540x960 --frames " + std::to_string(frames) + " --data-dir " + dir.string() +
                                 " --replay-input " + script.string() + extra);
}

// The batter's bat in a world dump: the node carrying the streak display ("" when none is there).
std::string BatPath(const std::filesystem::path& dump) {
    std::ifstream in(dump);
    const nlohmann::json world = nlohmann::json::parse(in, nullptr, false);
    if (!world.is_object()) return "";
    for (const auto& o : world.value("objects", nlohmann::json::array())) {
        const auto components = o.value("components", nlohmann::json::array());
        if (std::find(components.begin(), components.end(), "Perfect") != components.end()) return o.value("path", "");
    }
    return "";
}

// BACKSWING_KEEP_RUNS=D keeps a run's folder (script, saved progress, log, dump) as D/name.
void Keep(const std::filesystem::path& from, const std::string& name) {
    const char* to = std::getenv("BACKSWING_KEEP_RUNS");
    if (!to) return;
    std::filesystem::create_directories(to);
    std::filesystem::copy(from, std::filesystem::path(to) / name,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

}  // namespace

TEST(BridgeRun, AScriptedRunOverTwoBridgesPicksCoinsIntoTheSavedMoney) {
    testing_support::TempDir made, replayed;
    WriteSave(made.Path());
    WriteSave(replayed.Path());
    const auto script = made.Path() / "steer.jsonl";
    Steered seen;
    {
        SteeredRun run(made.Path(), "", script);
        seen = run.Play(60 * 240);
    }
    ASSERT_TRUE(seen.passed) << "the steered run did not pass level " << kLevel << " in " << seen.frames << " frames";
    ASSERT_EQ(seen.zones, 3);
    ASSERT_EQ(seen.crossings, 2);
    ASSERT_GT(seen.coinsPicked, 0);
    EXPECT_EQ(seen.money, 100 + 2 * seen.coinsPicked);
    EXPECT_GE(seen.offersDeclined, 1) << "the bridge power-up offer came and was turned down through the pointer";

    const auto r = Replay(replayed.Path(), script, seen.frames, "");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json saved = Saved(replayed.Path());
    EXPECT_EQ(saved.value("level", 0), kLevel + 1) << "the replay passed the level";
    const std::string log = ReadText(replayed.Path() / "backswing.log");
    // Two coins for every pick-up with the default bonus, in the saved money.
    const int picked = CountLines(log, "COINS collected: +2, money ");
    EXPECT_EQ(picked, seen.coinsPicked) << log;
    EXPECT_EQ(saved.value("money", 0), 100 + 2 * picked);
    // The camera's position lines: the play pose at the start, and the bridge and play poses at
    // each of the two crossings.
    EXPECT_GE(CountLines(log, "CAMERA ChangePosition to: "), 5) << log;
    EXPECT_EQ(CountLines(log, "Replayed "), 1);

    // Half way over the first bridge the bat is carried free (not frozen under the batter).
    const auto dump = replayed.Path() / "bridge.json";
    testing_support::TempDir again;
    WriteSave(again.Path());
    ASSERT_EQ(Replay(again.Path(), script, seen.bridgeFrame, " --world-dump " + dump.string()).exitCode, 0);
    const std::string bat = BatPath(dump);
    ASSERT_FALSE(bat.empty());
    EXPECT_EQ(bat.find("/Boy/"), std::string::npos) << bat;
    Keep(made.Path(), "standard-steered");
    Keep(replayed.Path(), "standard-replayed");
}

TEST(BridgeRun, TheNoRunnerCohortLaysNoCoinAndCarriesTheBatFrozen) {
    testing_support::TempDir made, replayed;
    WriteSave(made.Path());
    WriteSave(replayed.Path());
    const auto script = made.Path() / "steer.jsonl";
    Steered seen;
    {
        SteeredRun run(made.Path(), "NoRunner", script);
        seen = run.Play(60 * 240);
    }
    ASSERT_TRUE(seen.passed) << seen.frames;
    EXPECT_GE(seen.offersDeclined, 1) << "the bridge power-up offer came and was turned down through the pointer";
    ASSERT_EQ(seen.zones, 3);
    ASSERT_EQ(seen.crossings, 2);
    EXPECT_EQ(seen.coinsPicked, 0);

    const auto r = Replay(replayed.Path(), script, seen.frames, " --cohort NoRunner");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json saved = Saved(replayed.Path());
    EXPECT_EQ(saved.value("level", 0), kLevel + 1);
    EXPECT_EQ(saved.value("money", -1), 100) << "no coin was laid, so the money stays";
    const std::string log = ReadText(replayed.Path() / "backswing.log");
    EXPECT_EQ(CountLines(log, "COINS collected"), 0);
    EXPECT_GE(CountLines(log, "CAMERA ChangePosition to: "), 5);

    // Half way over the first bridge the bat is frozen: carried under the batter himself.
    testing_support::TempDir again;
    WriteSave(again.Path());
    const auto dump = again.Path() / "bridge.json";
    ASSERT_EQ(Replay(again.Path(), script, seen.bridgeFrame, " --cohort NoRunner --world-dump " + dump.string()).exitCode, 0);
    const std::string bat = BatPath(dump);
    ASSERT_FALSE(bat.empty());
    EXPECT_NE(bat.find("/Boy/BatHolder/Bat"), std::string::npos) << bat;
    Keep(made.Path(), "norunner-steered");
    Keep(replayed.Path(), "norunner-replayed");
    Keep(again.Path(), "norunner-bridge");
}
