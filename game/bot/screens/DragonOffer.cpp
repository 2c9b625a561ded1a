// The dragon offer on the main screen: the bot declines it, which leads straight to an ordinary
// level (accepting plays the boss-reward advertisement first).
#include "engine/ui/Button.h"
#include "game/bot/BotScreen.h"
#include "game/bot/BotView.h"
#include "game/ui/MainUI.h"

namespace {

class DragonOffer : public BotScreen {
public:
    const char* Name() const override { return "dragon offer"; }
    int Priority() const override { return 400; }
    bool IsUp(const BotView& view) const override {
        const MainUI* main = view.Main();
        return main && main->IsDragonOfferShown();
    }
    engine::Button* Choose(BotView& view) override {
        MainUI* main = view.Main();
        return view.Pressable(main->dragonSkipButton.Get()) ? main->dragonSkipButton.Get() : nullptr;
    }
};

}  // namespace

std::unique_ptr<BotScreen> MakeBotScreen_DragonOffer() { return std::make_unique<DragonOffer>(); }
