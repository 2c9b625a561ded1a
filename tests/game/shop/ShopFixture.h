#pragma once
// The real game scene with the interface system, opened on the shop the way the main screen's
// skins button opens it, and small readers of what the shop shows.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/ui/NewSkinUnlockedUI.h"
#include "game/ui/ShopButton.h"
#include "game/ui/ShopButtonMainUI.h"
#include "game/ui/ShopCategoryButton.h"
#include "game/ui/ShopScreenUI.h"
#include "tests/game/ui/ScreensFixture.h"

class ShopFixture : public ScreensFixture {
protected:
    // A returning player at level with money coins and these characters unlocked (0 always is, and
    // the two launch gifts were given at an earlier launch).
    void WritePlayer(int level, int money, const std::vector<int>& unlocked = {}, int skinIndex = 0,
                     const std::string& more = "") {
        std::vector<bool> table(50, false);
        table[0] = table[35] = table[36] = true;
        for (int i : unlocked) table[static_cast<size_t>(i)] = true;
        std::string lock;
        for (size_t i = 0; i < table.size(); ++i) lock += std::string(i ? "," : "") + (table[i] ? "true" : "false");
        WriteSave("\"level\": " + std::to_string(level) + ", \"money\": " + std::to_string(money) +
                  ", \"onBoardingPassed\": true, \"skinIndex\": " + std::to_string(skinIndex) + ", \"skinsLockState\": [" +
                  lock + "]" + (more.empty() ? "" : ", " + more));
    }
    ShopScreenUI& Shop() { return *UI().ShopScreenUI(); }
    ShopButton& Button(int skinIndex) {
        ShopButton* b = Shop().ButtonOf(skinIndex);
        EXPECT_NE(b, nullptr) << "no button for " << skinIndex;
        return *b;
    }
    // Opens the shop from the main screen, as the skins button does.
    void OpenShop() {
        Core().ShopButtonPressed();
        engine->RunFrames(1);
    }
    int Sounds(const std::string& name) {
        const auto& calls = Data().audioManager->calls;
        return static_cast<int>(std::count(calls.begin(), calls.end(), name));
    }
    static bool Active(const engine::Ref<engine::Object>& o) { return o && o->ActiveSelf(); }
};
