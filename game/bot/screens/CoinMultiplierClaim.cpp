// The coin multiplier offer on the level-passed screen: on every other attempt (odd sessions) the
// bot claims it once with the claim control shown (x2 or x4); a watched ad hides the offer and
// the next-level control follows, a failed or closed one leaves the offer to its decline. On the
// other attempts the offer's decline answers at once.
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/bot/BotScreen.h"
#include "game/bot/BotView.h"
#include "game/data/GameData.h"
#include "game/ui/LevelPassedUI.h"

namespace {

class CoinMultiplierClaim : public BotScreen {
public:
    const char* Name() const override { return "coin multiplier claim"; }
    // Before the offer's decline (250).
    int Priority() const override { return 240; }
    bool IsUp(const BotView& view) const override {
        const LevelPassedUI* passed = view.LevelPassed();
        const GameData* data = view.Data();
        if (!passed || !data || !passed->IsActive() || !passed->IsMultTabShown()) return false;
        return data->Session() % 2 == 1 && data->Session() != claimedSession_;
    }
    engine::Button* Choose(BotView& view) override {
        LevelPassedUI* passed = view.LevelPassed();
        for (engine::Button* claim : {passed->claimX4Button.Get(), passed->claimX2Button.Get()}) {
            if (claim && claim->GetObject().ActiveInHierarchy() && view.Pressable(claim)) {
                claimedSession_ = view.Data()->Session();
                return claim;
            }
        }
        return nullptr;
    }

private:
    int claimedSession_ = -1;
};

}  // namespace

std::unique_ptr<BotScreen> MakeBotScreen_CoinMultiplierClaim() { return std::make_unique<CoinMultiplierClaim>(); }
