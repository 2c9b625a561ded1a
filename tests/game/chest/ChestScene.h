#pragma once
// The real game scene brought to the golden chest: a returning player's level whose last zone ends
// in the chest, and the one place the chest suites read the sounds and the floating texts.
#include <algorithm>
#include <string>

#include "game/audio/VibrationManager.h"
#include "game/ui/PerfectScoringUI.h"
#include "game/world/GoldenChestAnimator.h"
#include "tests/game/flow/FlowTestScene.h"

class ChestScene : public FlowTest {
protected:
    void TearDown() override {
        GameData::SetCohortOverride("");
        FlowTest::TearDown();
    }

    // Plays every zone but the last, then ends the last one as a boss level's castle would (the
    // enemy kind of a boss fight): LevelPassedCheck takes the chest's road.
    void PlayToTheChest() {
        Core().PlayButton();
        const int zones = CurrentLevel().finalZone;
        for (int z = 0; z + 1 < zones; ++z) {
            ClearCurrentZone();
            ASSERT_TRUE(CrossBridge());
        }
        Data().currentEnemies = GameData::IsCastle;
        ClearCurrentZone();
    }

    GoldenChestAnimator* Chest() { return Data().CurrentGoldenChest.Get(); }

    // --- the recording stand-ins, read in one place (the sound and overlay layers replace them) ---
    int SoundsPlayed(const std::string& name) {
        const auto& calls = Data().audioManager->calls;
        return static_cast<int>(std::count(calls.begin(), calls.end(), name));
    }
    int PulsesFelt(const std::string& name) {
        const auto& calls = Data().vibrationManager->calls;
        return static_cast<int>(std::count(calls.begin(), calls.end(), name));
    }
    int FloatingTexts(const std::string& text) {
        const auto& shown = UI().GetPerfectScoringUI()->shownTexts;
        return static_cast<int>(std::count(shown.begin(), shown.end(), text));
    }
    int Reports(const std::string& report) {
        const auto& all = FlowKit::Reports();
        return static_cast<int>(std::count(all.begin(), all.end(), report));
    }
};
