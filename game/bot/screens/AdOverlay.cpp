// The desktop's rewarded advertisement over any screen: the bot lets its countdown run out. An ad
// that closes itself (watch, skip) needs nothing more; one that waits for the player is closed
// with its close control once the reward has been received.
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/ads/DesktopAdOverlay.h"
#include "game/bot/BotScreen.h"
#include "game/bot/BotView.h"

namespace {

DesktopAdOverlay* Overlay() { return engine::FindObjectOfType<DesktopAdOverlay>(); }

class AdOverlay : public BotScreen {
public:
    const char* Name() const override { return "advertisement"; }
    // Over everything, the continue screen and the level-passed screen included.
    int Priority() const override { return 10; }
    bool IsUp(const BotView& /*view*/) const override { return Overlay() != nullptr; }
    bool Waiting(const BotView& /*view*/) const override { return true; }
    engine::Button* Choose(BotView& view) override {
        DesktopAdOverlay* overlay = Overlay();
        if (!overlay || !overlay->RewardEarned()) return nullptr;
        engine::Button* close = overlay->closeButton.Get();
        return view.Pressable(close) ? close : nullptr;
    }
};

}  // namespace

std::unique_ptr<BotScreen> MakeBotScreen_AdOverlay() { return std::make_unique<AdOverlay>(); }
