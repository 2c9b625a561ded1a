// The settings panel: the play control does nothing while it is open, so the bot closes it with
// the gear before anything else, whatever screen it lies over. It never touches the switches.
#include "engine/ui/Button.h"
#include "game/bot/BotScreen.h"
#include "game/bot/BotView.h"
#include "game/ui/GameUI.h"

namespace {

class SettingsPanel : public BotScreen {
public:
    const char* Name() const override { return "settings panel"; }
    // Before every full screen: it lies over the main, level-passed and game-over screens.
    int Priority() const override { return 50; }
    bool IsUp(const BotView& view) const override {
        const GameUI* ui = view.UI();
        return ui && ui->IsSettingsOpened();
    }
    engine::Button* Choose(BotView& view) override {
        GameUI* ui = view.UI();
        engine::Button* gear = ui ? ui->settingsButton.Get() : nullptr;
        return view.Pressable(gear) ? gear : nullptr;
    }
};

}  // namespace

std::unique_ptr<BotScreen> MakeBotScreen_SettingsPanel() { return std::make_unique<SettingsPanel>(); }
