// The continue offer after a death: the bot takes the revive once per offer (the revive
// advertisement decides what follows), and when the offer is still up after that it declines
// with the skip control as soon as it has grown in.
#include "engine/ui/Button.h"
#include "game/bot/BotScreen.h"
#include "game/bot/BotView.h"
#include "game/ui/GameOverUI.h"

namespace {

class ContinueOffer : public BotScreen {
public:
    const char* Name() const override { return "continue offer"; }
    int Priority() const override { return 100; }
    bool IsUp(const BotView& view) const override {
        const GameOverUI* over = view.GameOver();
        return over && over->IsContinueShown();
    }
    engine::Button* Choose(BotView& view) override {
        GameOverUI* over = view.GameOver();
        if (!reviveTried_ && view.Pressable(over->continueOfferButton.Get())) {
            reviveTried_ = true;
            return over->continueOfferButton.Get();
        }
        if (reviveTried_ && view.Pressable(over->skipButton.Get())) return over->skipButton.Get();
        return nullptr;
    }
    void Reset() override { reviveTried_ = false; }

private:
    bool reviveTried_ = false;
};

}  // namespace

std::unique_ptr<BotScreen> MakeBotScreen_ContinueOffer() { return std::make_unique<ContinueOffer>(); }
