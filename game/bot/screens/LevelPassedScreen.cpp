// The level-passed screen: on to the next level.
#include "engine/ui/Button.h"
#include "game/bot/BotScreen.h"
#include "game/bot/BotView.h"
#include "game/ui/LevelPassedUI.h"

namespace {

class LevelPassedScreen : public BotScreen {
public:
    const char* Name() const override { return "level passed"; }
    int Priority() const override { return 300; }
    bool IsUp(const BotView& view) const override {
        const LevelPassedUI* passed = view.LevelPassed();
        return passed && passed->IsActive();
    }
    engine::Button* Choose(BotView& view) override {
        LevelPassedUI* passed = view.LevelPassed();
        return view.Pressable(passed->nextLevelButton.Get()) ? passed->nextLevelButton.Get() : nullptr;
    }
};

}  // namespace

std::unique_ptr<BotScreen> MakeBotScreen_LevelPassedScreen() { return std::make_unique<LevelPassedScreen>(); }
