// The way into the shop, for the buy policy only (--bot-shop buy): on the main screen, while a coin
// character is locked and the balance pays for it, the bot presses the skins button before play.
#include "engine/ui/Button.h"
#include "game/bot/BotScreen.h"
#include "game/bot/BotShopPolicy.h"
#include "game/bot/BotView.h"
#include "game/data/GameData.h"
#include "game/ui/GameUI.h"
#include "game/ui/MainUI.h"
#include "game/ui/ShopScreenUI.h"

namespace {

class ShopEntrance : public BotScreen {
public:
    const char* Name() const override { return "shop entrance"; }
    // Just before the main screen's play.
    int Priority() const override { return 490; }
    bool IsUp(const BotView& view) const override {
        if (BotShopPolicy::Get() != BotShopPolicy::Buy) return false;
        const MainUI* main = view.Main();
        const GameUI* ui = view.UI();
        if (!main || !ui || !main->IsActive() || main->IsDragonOfferShown() || view.Data()->boyIsPlaying) return false;
        const ShopScreenUI* shop = ui->ShopScreenUI();
        return shop && !shop->IsShown() && shop->AnyCharacterBuyable() && view.Pressable(main->skinsControl.Get());
    }
    engine::Button* Choose(BotView& view) override {
        MainUI* main = view.Main();
        return view.Pressable(main->skinsControl.Get()) ? main->skinsControl.Get() : nullptr;
    }
};

}  // namespace

std::unique_ptr<BotScreen> MakeBotScreen_ShopEntrance() { return std::make_unique<ShopEntrance>(); }
