#pragma once
// The real game scene for the challenge goals, with the few reads the goal tests share: the lock
// table, the characters announced and the buy-item sounds.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "game/audio/AudioManager.h"
#include "tests/game/flow/FlowTestScene.h"

class ChallengesTest : public FlowTest {
protected:
    // A save past the onboarding level whose launch gifts were given in an earlier run, plus `members`.
    void WriteVeteran(const std::string& members) {
        WriteSave("\"level\": 4, \"onBoardingPassed\": true, \"skinIndex\": 35, " + LockTable({0, 35, 36}) +
                  (members.empty() ? "" : ", " + members));
    }
    // A "skinsLockState" member with exactly these entries unlocked (the game's 10000 entries).
    static std::string LockTable(const std::vector<int>& unlocked, int size = 10000) {
        std::string out = "\"skinsLockState\": [";
        for (int i = 0; i < size; ++i) {
            if (i > 0) out += ",";
            out += std::find(unlocked.begin(), unlocked.end(), i) != unlocked.end() ? "true" : "false";
        }
        return out + "]";
    }

    bool Unlocked(int index) { return Data().SkinsUnlockedState().at(static_cast<std::size_t>(index)); }
    // The unlocked entries of the table in memory, in index order.
    std::vector<int> UnlockedEntries() {
        std::vector<int> out;
        const auto& table = Data().SkinsUnlockedState();
        for (std::size_t i = 0; i < table.size(); ++i)
            if (table[i]) out.push_back(static_cast<int>(i));
        return out;
    }
    // The unlocked entries of the saved file.
    std::vector<int> SavedUnlockedEntries() {
        std::vector<int> out;
        const auto file = SavedFile();
        const auto& table = file.at("skinsLockState");
        for (std::size_t i = 0; i < table.size(); ++i)
            if (table[i].get<bool>()) out.push_back(static_cast<int>(i));
        return out;
    }
    engine::json SavedFile() {
        return engine::json::parse(engine::Files::ReadText(dir.Path() / "data" / "USER_DATA.json").value_or("{}"));
    }

    // The characters announced so far, in order (each one with the buy sound and the flag).
    std::vector<int> Announced() {
        return std::vector<int>(Core().newSkinsAnnounced.begin(), Core().newSkinsAnnounced.end());
    }

    int BuySounds() {
        const auto& calls = Data().audioManager->calls;
        return static_cast<int>(std::count(calls.begin(), calls.end(), "PlayBuyItem"));
    }

    // One attempt lost with no revive on offer: play, a bomb, the game-over screen, try again.
    void LoseAnAttempt() {
        Ads().lastChanceLoaded = false;
        Core().PlayButton();
        Core().BombBoyHit();
        RunSeconds(2.1f);
        ASSERT_EQ(UI().UIState, GameUI::GameOverUIState);
        Core().RestartButton();
        RunSeconds(0.2f);
    }
};
