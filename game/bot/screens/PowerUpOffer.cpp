// The bridge power-up offer: the bot watches the advertisement once per offer (it exercises the
// advertisement's road; the advertisement decides what follows) and declines with "No, thanks"
// when the offer comes back because no advertisement could be shown.
#include "engine/ui/Button.h"
#include "game/bot/BotScreen.h"
#include "game/bot/BotView.h"
#include "game/data/GameData.h"
#include "game/world/PowerUpsManager.h"

namespace {

PowerUpsManager* Manager(const BotView& view) {
    GameData* data = view.Data();
    return data ? data->powerUpsManager.Get() : nullptr;
}

class PowerUpOffer : public BotScreen {
public:
    const char* Name() const override { return "power-up offer"; }
    // Over the play on a bridge: before every full screen.
    int Priority() const override { return 50; }
    bool IsUp(const BotView& view) const override {
        const PowerUpsManager* manager = Manager(view);
        return manager && manager->IsPowerUpTabShown();
    }
    engine::Button* Choose(BotView& view) override {
        PowerUpsManager* manager = Manager(view);
        if (!manager) return nullptr;
        engine::Button* control = watched_ ? manager->declineButton.Get() : manager->watchButton.Get();
        if (!view.Pressable(control)) return nullptr;
        watched_ = true;
        return control;
    }
    void Reset() override { watched_ = false; }

private:
    bool watched_ = false;
};

}  // namespace

std::unique_ptr<BotScreen> MakeBotScreen_PowerUpOffer() { return std::make_unique<PowerUpOffer>(); }
