// The level-passed screen: on to the next level, once the progress towards a character for an
// ad has run (the unlock-for-ad offer may open after it) and unless the level leads to the
// unlocked-character screen. A screen over it (the shop opened by a reward) answers instead.
#include "engine/ui/Button.h"
#include "game/bot/BotScreen.h"
#include "game/bot/BotView.h"
#include "game/ui/GameUI.h"
#include "game/ui/LevelPassedUI.h"
#include "game/ui/MinimalScreen.h"

namespace {

class LevelPassedScreen : public BotScreen {
public:
    const char* Name() const override { return "level passed"; }
    int Priority() const override { return 300; }
    bool IsUp(const BotView& view) const override {
        const LevelPassedUI* passed = view.LevelPassed();
        const GameUI* ui = view.UI();
        const bool shopOver = ui && ui->ShopScreenUI() && ui->ShopScreenUI()->IsShown();
        return passed && passed->IsActive() && !shopOver;
    }
    bool Waiting(const BotView& view) const override {
        const LevelPassedUI* passed = view.LevelPassed();
        return passed && (passed->IsSkinBarAnimating() || passed->GrantsCharacter());
    }
    engine::Button* Choose(BotView& view) override {
        LevelPassedUI* passed = view.LevelPassed();
        // The unlock-for-ad offer opens 1.25 s after the screen, when the progress bar has run.
        if (passed->IsSkinBarAnimating() || passed->GrantsCharacter()) return nullptr;
        return view.Pressable(passed->nextLevelButton.Get()) ? passed->nextLevelButton.Get() : nullptr;
    }
};

}  // namespace

std::unique_ptr<BotScreen> MakeBotScreen_LevelPassedScreen() { return std::make_unique<LevelPassedScreen>(); }
