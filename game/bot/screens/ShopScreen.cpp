// The shop: the bot does not shop; it goes back to the main screen.
#include "engine/ui/Button.h"
#include "game/bot/BotScreen.h"
#include "game/bot/BotView.h"
#include "game/ui/GameUI.h"
#include "game/ui/MinimalScreen.h"

namespace {

class ShopScreen : public BotScreen {
public:
    const char* Name() const override { return "shop"; }
    int Priority() const override { return 600; }
    bool IsUp(const BotView& view) const override {
        const GameUI* ui = view.UI();
        return ui && ui->ShopScreenUI() && ui->ShopScreenUI()->IsShown();
    }
    engine::Button* Choose(BotView& view) override {
        GameUI* ui = view.UI();
        return view.Pressable(ui->shopBackButton.Get()) ? ui->shopBackButton.Get() : nullptr;
    }
};

}  // namespace

std::unique_ptr<BotScreen> MakeBotScreen_ShopScreen() { return std::make_unique<ShopScreen>(); }
