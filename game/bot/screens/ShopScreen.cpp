// The shop. By default the bot leaves it: over the main screen by its back control, over the
// level-passed screen (the shop a won character opens) by its play control, which only closes it.
// With the buy policy (--bot-shop buy) it first buys the cheapest coin character the balance pays
// for (the lowest catalogue index among equal prices): its tab, its button, the buy control, then
// play. Everything it decides comes from the saved progress and the shop's buttons, so a seed still
// reproduces the run.
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/bot/BotScreen.h"
#include "game/bot/BotShopPolicy.h"
#include "game/bot/BotView.h"
#include "game/data/GameData.h"
#include "game/ui/GameUI.h"
#include "game/ui/ShopButton.h"
#include "game/ui/ShopCategoryButton.h"
#include "game/ui/ShopScreenUI.h"

namespace {

// The coin character the buy policy takes: locked, paid for by the balance, cheapest first.
ShopButton* BuyTarget(const ShopScreenUI& shop, const GameData& data) {
    ShopButton* best = nullptr;
    const auto& unlocked = data.SkinsUnlockedState();
    for (const auto& ref : shop.shopButtons) {
        ShopButton* b = ref.Get();
        if (!b || !b->isUnlockableWithMoney || b->NeedMoneyToUnlock() > data.Money()) continue;
        if (b->skinIndex < 0 || b->skinIndex >= static_cast<int>(unlocked.size()) ||
            unlocked[static_cast<size_t>(b->skinIndex)])
            continue;
        if (!best || b->NeedMoneyToUnlock() < best->NeedMoneyToUnlock()) best = b;
    }
    return best;
}

engine::Button* ControlOf(ShopButton* b) { return b ? b->GetObject().GetComponent<engine::Button>() : nullptr; }

class ShopScreen : public BotScreen {
public:
    const char* Name() const override { return "shop"; }
    // Above every screen it can open over (the level-passed screen and its offers lie under it).
    int Priority() const override { return 150; }
    bool IsUp(const BotView& view) const override {
        const GameUI* ui = view.UI();
        return ui && ui->ShopScreenUI() && ui->ShopScreenUI()->IsShown();
    }
    engine::Button* Choose(BotView& view) override {
        ShopScreenUI& shop = *view.UI()->ShopScreenUI();
        const GameData& data = *view.Data();
        if (BotShopPolicy::Get() == BotShopPolicy::Buy && !bought_) {
            if (ShopButton* target = BuyTarget(shop, data)) {
                if (shop.pickedButton.Get() != target) {
                    if (shop.currentCategoryIndex != target->myCategoryIndex) {
                        const size_t tab = static_cast<size_t>(target->myCategoryIndex);
                        ShopCategoryButton* tabButton = tab < shop.categoryButtons.size() ? shop.categoryButtons[tab].Get() : nullptr;
                        engine::Button* control = tabButton ? tabButton->GetObject().GetComponent<engine::Button>() : nullptr;
                        return view.Pressable(control) ? control : nullptr;
                    }
                    engine::Button* control = ControlOf(target);
                    return view.Pressable(control) ? control : nullptr;
                }
                if (view.Pressable(shop.buyButton.Get())) {
                    bought_ = true;
                    return shop.buyButton.Get();
                }
                return nullptr;
            }
        }
        const GameUI* ui = view.UI();
        const bool overMain = ui->UIState == GameUI::MainUIState;
        // Over the level-passed screen the play control closes the shop and leaves that screen up;
        // the back control would skip it. After a purchase play starts with the new character.
        if ((!overMain || bought_) && view.Pressable(shop.playButton.Get())) return shop.playButton.Get();
        return view.Pressable(shop.backButton.Get()) ? shop.backButton.Get() : nullptr;
    }
    void Reset() override { bought_ = false; }

private:
    bool bought_ = false;  // one purchase per opening
};

}  // namespace

std::unique_ptr<BotScreen> MakeBotScreen_ShopScreen() { return std::make_unique<ShopScreen>(); }
