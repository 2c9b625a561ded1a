#pragma once
// The real game scene with the interface, brought to the unlock screens through the flow's own
// operations, with the rewarded answer scripted (watch or skip) and every placement asked for
// recorded.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/NextCharacterBarUI.h"
#include "game/ui/NextCharacterNeedLevelBar.h"
#include "game/ui/ScreenParts.h"
#include "game/ui/UnlockCharacterForAdsUI.h"
#include "game/ui/UnlockedCharacterScreenUI.h"
#include "tests/game/ui/ScreensFixture.h"

class UnlockTest : public ScreensFixture {
protected:
    // A fresh scene of a returning player at level with the given extra saved members ("" for
    // none); a scene built before is dropped with its engine.
    // A returning player owns the two launch gifts already (his first launch gave them), so the
    // launch check neither announces nor selects them here.
    void BuildAt(int level, const std::string& extra = "") {
        std::string save = "\"level\": " + std::to_string(level) + ", \"onBoardingPassed\": true";
        if (extra.find("\"skinsLockState\"") == std::string::npos) {
            save += ", \"skinsLockState\": [true";
            for (int i = 1; i < 37; ++i) save += i == 35 || i == 36 ? ",true" : ",false";
            save += "]";
        }
        WriteSave(save + (extra.empty() ? "" : ", " + extra));
        Reopen();
    }
    // A fresh scene on the saved progress as it is (the next launch).
    void Reopen() {
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        AddUi();
        Build();
        Ads().showRewarded = [this](const std::string& placement, std::function<void(bool)> onEnd) {
            asked.push_back(placement);
            onEnd(watch);
        };
        engine->RunFrames(1);
    }
    // Passes the running level at once, as the level's end does.
    void PassNow(int coins = 0) {
        Start();
        Data().CollectedCoinsOnCurrentLevel = coins;
        Core().LevelPassed();
        ASSERT_EQ(UI().UIState, GameUI::LevelPassedUIState);
    }

    UnlockCharacterForAdsUI& Offer() { return *UI().UnlockCharacterForAdsUI(); }
    UnlockedCharacterScreenUI& Screen() { return *UI().unlockedCharacterScreenUI; }
    NextCharacterBarUI& Bar() { return *UI().nextCharacterBarUI; }
    static bool Shown(const engine::Button* b) { return b && b->GetObject().ActiveInHierarchy(); }
    static bool Shown(const engine::Text* t) { return t && t->GetObject().ActiveInHierarchy(); }

    bool watch = true;
    std::vector<std::string> asked;
};
