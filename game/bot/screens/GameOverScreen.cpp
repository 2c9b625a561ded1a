// The game-over screen: try again.
#include "engine/ui/Button.h"
#include "game/bot/BotScreen.h"
#include "game/bot/BotView.h"
#include "game/ui/GameOverUI.h"

namespace {

class GameOverScreen : public BotScreen {
public:
    const char* Name() const override { return "game over"; }
    // Asked after the settings panel (50) and the shop (150), and before the unlock-for-ad offer
    // (230).
    int Priority() const override { return 200; }
    bool IsUp(const BotView& view) const override {
        const GameOverUI* over = view.GameOver();
        return over && over->IsGameOverShown();
    }
    // Relies on IsUp having returned true for the same view, since the screen pointer is used
    // without a null check; nullptr means nothing to press yet.
    engine::Button* Choose(BotView& view) override {
        GameOverUI* over = view.GameOver();
        return view.Pressable(over->restartButton.Get()) ? over->restartButton.Get() : nullptr;
    }
};

}  // namespace

std::unique_ptr<BotScreen> MakeBotScreen_GameOverScreen() { return std::make_unique<GameOverScreen>(); }
