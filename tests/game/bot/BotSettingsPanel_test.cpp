// The bot leaves the settings panel closed: the play control does nothing while it is open, so a
// panel left open (on the main screen or over an end screen) is closed with the gear first, and
// the switches keep their states.
#include <gtest/gtest.h>

#include "game/ui/GameUI.h"
#include "game/ui/MainUI.h"
#include "tests/game/bot/BotFixture.h"

namespace {

TEST_F(BotTest, ClosesAnOpenSettingsPanelWithTheGearThenPlays) {
    WriteReturningPlayer(3);
    StartBot(-1);
    ASSERT_TRUE(RunUntil([&] { return gm->mainUI->IsActive(); }, 30));
    UI().ToggleSettings();
    ASSERT_TRUE(UI().IsSettingsOpened());
    const bool sound = Data().Sound(), vibration = Data().Vibration();
    ASSERT_TRUE(RunUntil([&] { return Data().boyIsPlaying; }, 60 * 5));
    EXPECT_FALSE(UI().IsSettingsOpened());
    ASSERT_GE(bot->Presses().size(), 2u);
    EXPECT_EQ(bot->Presses()[0], "settings panel: SettingsButton");
    EXPECT_EQ(bot->Presses()[1], "main screen: PlayButton");
    EXPECT_EQ(Data().Sound(), sound);
    EXPECT_EQ(Data().Vibration(), vibration);
}

}  // namespace
