// The offer to multiply a level's coins for an advertisement, in place of the next-level
// control: the bot declines it ("No, thanks" leads on like the next-level control).
#include "engine/ui/Button.h"
#include "game/bot/BotScreen.h"
#include "game/bot/BotView.h"
#include "game/ui/LevelPassedUI.h"

namespace {

class CoinMultiplierOffer : public BotScreen {
public:
    const char* Name() const override { return "coin multiplier offer"; }
    int Priority() const override { return 250; }
    bool IsUp(const BotView& view) const override {
        const LevelPassedUI* passed = view.LevelPassed();
        return passed && passed->IsActive() && passed->IsMultTabShown();
    }
    engine::Button* Choose(BotView& view) override {
        LevelPassedUI* passed = view.LevelPassed();
        return view.Pressable(passed->declineButton.Get()) ? passed->declineButton.Get() : nullptr;
    }
};

}  // namespace

std::unique_ptr<BotScreen> MakeBotScreen_CoinMultiplierOffer() { return std::make_unique<CoinMultiplierOffer>(); }
