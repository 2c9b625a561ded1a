// The unlock-for-ad offer over the level-passed screen: the bot lets it open (sparkles) and load,
// tries the advertisement once per offer (the advertisement decides what follows: a watched one
// unlocks the character and opens the shop), and skips when the offer is still up after it. An
// offer with no advertisement to show closes itself; the bot waits for that.
#include "engine/ui/Button.h"
#include "game/bot/BotScreen.h"
#include "game/bot/BotView.h"
#include "game/ui/GameUI.h"
#include "game/ui/UnlockCharacterForAdsUI.h"

namespace {

UnlockCharacterForAdsUI* Offer(const BotView& view) {
    const GameUI* ui = view.UI();
    return ui ? ui->UnlockCharacterForAdsUI() : nullptr;
}

class UnlockCharacterForAdsOffer : public BotScreen {
public:
    const char* Name() const override { return "unlock-for-ad offer"; }
    // Over the level-passed screen and before the coin multiplier's screens it replaces.
    int Priority() const override { return 230; }
    bool IsUp(const BotView& view) const override {
        const UnlockCharacterForAdsUI* offer = Offer(view);
        return offer && offer->IsShown();
    }
    bool Waiting(const BotView& view) const override {
        const UnlockCharacterForAdsUI* offer = Offer(view);
        return offer && (offer->IsOpening() || offer->IsPopping() || offer->IsLoading() ||
                         !view.Pressable(offer->skipButton.Get()));
    }
    engine::Button* Choose(BotView& view) override {
        UnlockCharacterForAdsUI* offer = Offer(view);
        // Not while its card pops in: the controls move under the finger.
        if (!offer || !offer->IsPanelShown() || offer->IsPopping()) return nullptr;
        engine::Button* watch = offer->unlockCharacterButton.Get();
        if (!watched_ && view.Pressable(watch)) {
            watched_ = true;
            return watch;
        }
        // No advertisement at all: the offer says so and closes itself.
        if (!watched_) return nullptr;
        engine::Button* skip = offer->skipButton.Get();
        return view.Pressable(skip) ? skip : nullptr;
    }
    void Reset() override { watched_ = false; }

private:
    bool watched_ = false;
};

}  // namespace

std::unique_ptr<BotScreen> MakeBotScreen_UnlockCharacterForAdsOffer() {
    return std::make_unique<UnlockCharacterForAdsOffer>();
}
