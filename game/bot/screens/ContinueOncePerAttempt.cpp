// The continue offer again after a revive in the same attempt: the bot declines it. With unlimited
// last chances and an ad for every offer, a level the bot cannot pass would otherwise be revived
// for ever; one continue per attempt keeps every run finite. The first offer of an attempt is the
// continue offer's own (it takes the revive).
#include "engine/ui/Button.h"
#include "game/bot/BotScreen.h"
#include "game/bot/BotView.h"
#include "game/data/GameData.h"
#include "game/ui/GameOverUI.h"

namespace {

class ContinueOncePerAttempt : public BotScreen {
public:
    const char* Name() const override { return "continue offer after a revive"; }
    // Before the continue offer (100), after the advertisement and the chest.
    int Priority() const override { return 95; }
    bool IsUp(const BotView& view) const override {
        const GameData* data = view.Data();
        if (!data) return false;
        // The attempt is the saved session; the continues it used are counted from its start.
        if (data->Session() != session_) {
            session_ = data->Session();
            continuesAtStart_ = data->UsedContinueTimes();
        }
        const GameOverUI* over = view.GameOver();
        return over && over->IsContinueShown() && data->UsedContinueTimes() > continuesAtStart_;
    }
    // The skip control grows in 2 s of real time after the offer opens: the bot waits for it.
    bool Waiting(const BotView& /*view*/) const override { return true; }
    engine::Button* Choose(BotView& view) override {
        GameOverUI* over = view.GameOver();
        return view.Pressable(over->skipButton.Get()) ? over->skipButton.Get() : nullptr;
    }

private:
    mutable int session_ = -1;
    mutable int continuesAtStart_ = 0;
};

}  // namespace

std::unique_ptr<BotScreen> MakeBotScreen_ContinueOncePerAttempt() { return std::make_unique<ContinueOncePerAttempt>(); }
