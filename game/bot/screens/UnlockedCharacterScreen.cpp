// The unlocked-character screen after an unlock level: the bot waits for its first panel and
// takes the character, which leads on to the next level.
#include "engine/ui/Button.h"
#include "game/bot/BotScreen.h"
#include "game/bot/BotView.h"
#include "game/ui/GameUI.h"
#include "game/ui/UnlockedCharacterScreenUI.h"

namespace {

UnlockedCharacterScreenUI* Screen(const BotView& view) {
    const GameUI* ui = view.UI();
    return ui ? ui->unlockedCharacterScreenUI.Get() : nullptr;
}

class UnlockedCharacterScreen : public BotScreen {
public:
    const char* Name() const override { return "unlocked character"; }
    // It opens over the level-passed screen and then replaces it.
    int Priority() const override { return 280; }
    bool IsUp(const BotView& view) const override {
        const UnlockedCharacterScreenUI* screen = Screen(view);
        return screen && screen->IsShown();
    }
    bool Waiting(const BotView& view) const override {
        const UnlockedCharacterScreenUI* screen = Screen(view);
        return screen && (!screen->IsScreenShown() || screen->IsPopping());
    }
    engine::Button* Choose(BotView& view) override {
        UnlockedCharacterScreenUI* screen = Screen(view);
        engine::Button* take = screen ? screen->getCharacterButton.Get() : nullptr;
        return screen && screen->IsScreenShown() && !screen->IsPopping() && view.Pressable(take) ? take : nullptr;
    }
};

}  // namespace

std::unique_ptr<BotScreen> MakeBotScreen_UnlockedCharacterScreen() {
    return std::make_unique<UnlockedCharacterScreen>();
}
