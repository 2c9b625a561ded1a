// The level-passed screen: on to the next level, once the progress towards a character for an
// ad has run (the unlock-for-ad offer may open after it) and unless the level leads to the
// unlocked-character screen. A screen over it (the shop opened by a reward) answers instead.
#include "engine/ui/Button.h"
#include "game/bot/BotScreen.h"
#include "game/bot/BotView.h"
#include "game/ui/LevelPassedUI.h"

namespace {

class LevelPassedScreen : public BotScreen {
public:
    const char* Name() const override { return "level passed"; }
    int Priority() const override { return 300; }
    // Up while it waits for its own moments, or while its next-level control can be pressed: a
    // screen opened over it (the shop after a watched offer) answers instead.
    bool IsUp(const BotView& view) const override {
        const LevelPassedUI* passed = view.LevelPassed();
        return passed && passed->IsActive() &&
               (Holding(*passed) || view.Pressable(passed->nextLevelButton.Get()));
    }
    bool Waiting(const BotView& view) const override {
        const LevelPassedUI* passed = view.LevelPassed();
        return passed && Holding(*passed);
    }
    engine::Button* Choose(BotView& view) override {
        LevelPassedUI* passed = view.LevelPassed();
        if (Holding(*passed)) return nullptr;
        return view.Pressable(passed->nextLevelButton.Get()) ? passed->nextLevelButton.Get() : nullptr;
    }

private:
    // The unlock-for-ad offer opens 1.25 s after the screen, when the progress bar has run; a level
    // that leads to the unlocked-character screen is left by that screen.
    static bool Holding(const LevelPassedUI& passed) { return passed.IsSkinBarAnimating() || passed.GrantsCharacter(); }
};

}  // namespace

std::unique_ptr<BotScreen> MakeBotScreen_LevelPassedScreen() { return std::make_unique<LevelPassedScreen>(); }
