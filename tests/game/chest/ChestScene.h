#pragma once
// The real game scene brought to the golden chest: a returning player's level whose last zone ends
// in the chest, and the one place the chest suites read the sounds and the floating texts.
#include <algorithm>
#include <string>

#include "tests/game/chest/Recorded.h"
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

    // --- the recording stand-ins, read through tests/game/chest/Recorded.h ---
    int SoundsPlayed(const std::string& name) { return recorded::SoundsPlayed(Data(), name); }
    int PulsesFelt(const std::string& name) { return recorded::PulsesFelt(Data(), name); }
    int FloatingTexts(const std::string& text) { return recorded::FloatingTexts(UI(), text); }
    int Reports(const std::string& report) {
        const auto& all = FlowKit::Reports();
        return static_cast<int>(std::count(all.begin(), all.end(), report));
    }
};
