// The bot beside the real debug console: with the console shown (as --debug-console shows it),
// the bot plays its attempts through level ends and deaths and never presses a console control.
#include <string>

#include "engine/ui/Button.h"
#include "game/debug/DebugConsole.h"
#include "tests/game/bot/BotFixture.h"

namespace {

class BotBesideConsoleTest : public BotTest {
protected:
    void TearDown() override {
        DebugConsole::SetMenuSwitch(false);
        BotTest::TearDown();
    }
};

}  // namespace

TEST_F(BotBesideConsoleTest, TheBotNeverPressesTheConsolesOpenControl) {
    WriteReturningPlayer(3);
    DebugConsole::SetMenuSwitch(true);
    StartBot(3);
    DebugConsole* console = UI().DebugConsoleUI();
    ASSERT_NE(console, nullptr);
    ASSERT_TRUE(console->IsObjectShown());
    engine::Button* open = console->debugButton->GetComponent<engine::Button>();
    ASSERT_NE(open, nullptr);
    int opened = 0, framesOpen = 0;
    open->onClick.AddListener([&] { ++opened; });

    // Three attempts, each ending at a level end or a death, where the flow shows the console's
    // object again: the open control is on screen at every screen the bot leaves (on the main
    // screen, the level-passed card and the game-over card alike).
    const bool done = RunUntil(
        [&] {
            if (console->IsOpen()) ++framesOpen;
            return bot->Done();
        },
        60 * 60 * 6);
    EXPECT_TRUE(done) << bot->Describe();
    EXPECT_GE(bot->Report().Attempts().size(), 1u);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(framesOpen, 0);
    EXPECT_TRUE(console->IsObjectShown());
    for (const std::string& press : bot->Presses()) {
        EXPECT_EQ(press.find("Debug"), std::string::npos) << press;
    }
    // The bot did press the game's own controls: play and the way on after each attempt.
    EXPECT_GE(bot->Presses().size(), 6u);
}
