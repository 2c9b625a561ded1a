// The main screen between attempts: play.
#include "engine/ui/Button.h"
#include "game/bot/BotScreen.h"
#include "game/bot/BotView.h"
#include "game/data/GameData.h"
#include "game/ui/MainUI.h"

namespace {

class MainScreen : public BotScreen {
public:
    const char* Name() const override { return "main screen"; }
    // A higher number is asked later: the shop entrance at 490 gets its turn before play is
    // pressed.
    int Priority() const override { return 500; }
    bool IsUp(const BotView& view) const override {
        const MainUI* main = view.Main();
        // The screen can still be active under the dragon offer or during an attempt, so both are
        // ruled out before the bot presses play.
        return main && main->IsActive() && !main->IsDragonOfferShown() && !view.Data()->boyIsPlaying;
    }
    engine::Button* Choose(BotView& view) override {
        MainUI* main = view.Main();
        return view.Pressable(main->playButton.Get()) ? main->playButton.Get() : nullptr;
    }
};

}  // namespace

std::unique_ptr<BotScreen> MakeBotScreen_MainScreen() { return std::make_unique<MainScreen>(); }
