// The golden chest's show at the end of a level (about 6 s): the bot waits for it to pay and fly
// away; the level-passed screen follows.
#include "game/bot/BotScreen.h"
#include "game/bot/BotView.h"
#include "game/data/GameData.h"
#include "game/world/GoldenChestAnimator.h"

namespace {

class ChestShow : public BotScreen {
public:
    const char* Name() const override { return "golden chest"; }
    int Priority() const override { return 90; }
    bool IsUp(const BotView& view) const override {
        const GameData* data = view.Data();
        return data && data->CurrentGoldenChest;
    }
    bool Waiting(const BotView& /*view*/) const override { return true; }
    engine::Button* Choose(BotView& /*view*/) override { return nullptr; }
};

}  // namespace

std::unique_ptr<BotScreen> MakeBotScreen_ChestShow() { return std::make_unique<ChestShow>(); }
