// The real executable, headless, driven by pointer input alone at level 2 with coins: open the
// shop, pick the coin tab and its cheapest character, buy it, play. The script is made here first,
// in a run set up exactly as the executable runs headless (same systems, start, seed, date and
// fixed frame time), tapping each control at its place on screen; the executable then replays the
// script on a fresh copy of the save. What it did is read from outside only: the saved progress and
// the world dump (the batter standing in the level is the bought character).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/haptics/HapticsSystem.h"
#include "engine/input/Input.h"
#include "engine/input/PointerScript.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/data/GameData.h"
#include "game/flow/GameBoot.h"
#include "game/flow/GameManager.h"
#include "game/ui/GameUI.h"
#include "game/ui/MainUI.h"
#include "game/ui/ShopButton.h"
#include "game/ui/ShopCategoryButton.h"
#include "game/ui/ShopScreenUI.h"
#include "tests/app/GameProcess.h"
#include "tests/support/RecordedRun.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Vector2;

constexpr unsigned kSeed = 5;
constexpr const char* kDate = "2026-03-10";
constexpr float kWidth = 540.0f, kHeight = 960.0f;
constexpr int kMoney = 1000;
constexpr int kBought = 13;  // the cheapest coin character: 500 coins
constexpr int kPrice = 500;
constexpr const char* kBoughtId = "skater";

void WriteSave(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir / "data");
    std::string lock;
    for (int i = 0; i < 50; ++i) lock += std::string(i ? "," : "") + (i == 0 || i == 35 || i == 36 ? "true" : "false");
    std::ofstream(dir / "data" / "USER_DATA.json") << R"({"dataVersion": 8, "level": 2, "onBoardingPassed": true, "money": )"
                                                   << kMoney << R"(, "skinIndex": 35, "skinsLockState": [)" << lock << "]}";
}

nlohmann::json Saved(const std::filesystem::path& dir) {
    std::ifstream in(dir / "data" / "USER_DATA.json");
    return nlohmann::json::parse(in, nullptr, false);
}

// The run that writes the script: each step taps one control once it is on screen.
class ScriptedShopping : public testing_support::RecordedRun {
public:
    ScriptedShopping(const std::filesystem::path& dir, const std::filesystem::path& script)
        : RecordedRun({dir, script, kSeed, kDate, "", Vector2(kWidth, kHeight), false}) {}

    // Plays the steps; returns the frames run (the replay runs as many), -1 when a step never came.
    int Play() {
        // Each step: the control to tap (nullptr: not on screen yet).
        const std::vector<std::function<engine::Button*(GameManager&)>> steps = {
            [](GameManager& gm) { return Visible(gm.mainUI->skinsControl.Get()); },
            [](GameManager& gm) {
                ShopScreenUI* shop = gm.GetGameUI()->ShopScreenUI();
                return shop->IsShown() ? Visible(shop->categoryButtons[1]->GetObject().GetComponent<engine::Button>()) : nullptr;
            },
            [](GameManager& gm) {
                ShopButton* b = gm.GetGameUI()->ShopScreenUI()->ButtonOf(kBought);
                return b ? Visible(b->GetObject().GetComponent<engine::Button>()) : nullptr;
            },
            [](GameManager& gm) { return Visible(gm.GetGameUI()->ShopScreenUI()->buyButton.Get()); },
            [](GameManager& gm) {
                ShopScreenUI* shop = gm.GetGameUI()->ShopScreenUI();
                return shop->pickedButton && shop->pickedButton->isUnlocked ? Visible(shop->playButton.Get()) : nullptr;
            },
            [](GameManager& gm) {
                return gm.GetGameUI()->ShopScreenUI()->IsShown() ? nullptr : Visible(gm.mainUI->playButton.Get());
            },
        };
        size_t step = 0;
        int wait = 0, playing = -1;
        for (; frame_ < 60 * 60 && started_; ++frame_) {
            engine::InputControl::BeginFrame();
            GameManager* gm = GameManager::instance();
            if (upNext_) {
                engine::InputControl::WindowPointerEvent(engine::PointerKind::Up, at_);
                upNext_ = false;
            } else if (gm && gm->gameData && step < steps.size() && ++wait > 40) {
                if (engine::Button* b = steps[step](*gm)) {
                    const Vector2 c = b->GetObject().GetComponent<engine::RectTransform>()->ScreenRect().Center();
                    at_ = Vector2(c.x, kHeight - c.y);
                    engine::InputControl::WindowPointerEvent(engine::PointerKind::Down, at_);
                    upNext_ = true;
                    ++step;
                    wait = 0;
                }
            }
            engine_->Frame(1.0f / 60.0f);
            if (gm && step == steps.size() && playing < 0 && gm->gameData->boyIsPlaying) playing = frame_;
            if (playing >= 0 && frame_ >= playing + 30) return ++frame_;
        }
        return -1;
    }

private:
    static engine::Button* Visible(engine::Button* b) { return b && b->GetObject().ActiveInHierarchy() ? b : nullptr; }

    bool upNext_ = false;
    Vector2 at_{0.0f, 0.0f};
};

}  // namespace

TEST(ShopRun, PointerInputAtLevelTwoBuysACharacterThatThenPlaysTheLevel) {
    testing_support::TempDir made, replayed;
    const std::filesystem::path script = made.Path() / "shopping.jsonl";
    WriteSave(made.Path());
    int frames = -1;
    {
        ScriptedShopping run(made.Path(), script);
        frames = run.Play();
    }
    ASSERT_GT(frames, 0) << "a step of the script never came on screen";
    const nlohmann::json scripted = Saved(made.Path());
    ASSERT_TRUE(scripted.is_object());
    EXPECT_EQ(scripted["money"], kMoney - kPrice);
    EXPECT_EQ(scripted["skinIndex"], kBought);

    WriteSave(replayed.Path());
    const std::filesystem::path dump = replayed.Path() / "world.json";
    const auto result = test_support::RunGame("--headless --seed " + std::to_string(kSeed) + " --date " + kDate +
                                              " --size 540x960 --frames " + std::to_string(frames) + " --data-dir " +
                                              replayed.Path().string() + " --replay-input " + script.string() +
                                              " --world-dump " + dump.string());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const nlohmann::json saved = Saved(replayed.Path());
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["money"], kMoney - kPrice) << "the money went down by the price";
    EXPECT_EQ(saved["skinIndex"], kBought);
    EXPECT_TRUE(saved["skinsLockState"][kBought].get<bool>());
    // The batter in the built level is the bought character (its template root is named by its id).
    std::ifstream in(dump);
    const nlohmann::json world = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(world.is_object()) << "no world dump";
    std::vector<std::string> batters;
    for (const auto& o : world.value("objects", nlohmann::json::array())) {
        const auto components = o.value("components", nlohmann::json::array());
        if (std::find(components.begin(), components.end(), "Boy") != components.end()) batters.push_back(o.value("path", ""));
    }
    ASSERT_EQ(batters.size(), 1u);
    EXPECT_NE(batters[0].find(std::string("/") + kBoughtId + "/"), std::string::npos) << batters[0];
}
