// The bot in the real game scene: it plays attempts through the pointer only, leaves the screens
// it knows by their controls, takes the revive and then the skip of a continue offer, leaves an
// unknown screen by its way back to play (logging it) and never presses a debug-console control.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/bot/BotScreen.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/MainUI.h"
#include "game/ui/ScreenParts.h"
#include "tests/game/bot/BotFixture.h"

namespace {

using engine::Vector2;

// The CharacterName the catalogue's description gives character `index`.
std::string CatalogueName(const GameData& data, int index) {
    const auto& description = data.inGamePlayers.at(static_cast<std::size_t>(index))->description;
    if (!description) return "";
    for (const auto& component : description->value("components", nlohmann::json::array()))
        if (component.value("type", "") == "CharacterName") return component.value("name", "");
    return "";
}

TEST_F(BotTest, PlaysAttemptsThroughThePointerAndReportsWhatTheGameCounted) {
    WriteReturningPlayer(3);
    int downs = 0, moves = 0, ups = 0;
    engine::InputControl::SetPointerObserver([&](engine::PointerKind kind, const Vector2&) {
        downs += kind == engine::PointerKind::Down;
        moves += kind == engine::PointerKind::Move;
        ups += kind == engine::PointerKind::Up;
    });
    StartBot(3);
    ASSERT_TRUE(RunUntil([&] { return bot->Done(); }, 60 * 60 * 6)) << bot->Report().Attempts().size() << " attempts";

    const auto& attempts = bot->Report().Attempts();
    ASSERT_EQ(attempts.size(), 3u);
    // Early levels: most are passed.
    EXPECT_GE(bot->Report().Passed(), 2);
    int level = 3, deaths = 0;
    for (const BotAttempt& a : attempts) {
        SCOPED_TRACE("attempt " + std::to_string(a.number));
        EXPECT_EQ(a.level, level);
        EXPECT_EQ(a.levelKind, "ordinary");
        // The selected character plays.
        EXPECT_EQ(a.characterIndex, Data().SkinIndex());
        EXPECT_EQ(a.characterName, CatalogueName(Data(), a.characterIndex));
        EXPECT_TRUE(a.result == "passed" || a.result == "died") << a.result;
        EXPECT_GT(a.ballsReturned, 0);
        EXPECT_GT(a.gameSeconds, 5.0);
        // Play on the main screen, then the end screen's way on: after a level with coins the
        // multiplier offer stands in for the next-level control (every rewarded offer is made;
        // without an ad to show, the claim changes nothing and the decline leads on). Between
        // them the bridge power-up offers: watched once each, declined when they come back.
        std::vector<std::string> screens;
        int watched = 0;
        for (const std::string& b : a.buttonsPressed) {
            if (b.rfind("PowerUp", 0) == 0) {
                EXPECT_TRUE(b == "PowerUpWatchButton" || b == "PowerUpDeclineButton") << b;
                if (b == "PowerUpWatchButton") ++watched;
            } else {
                screens.push_back(b);
            }
        }
        std::string pressed;
        for (const std::string& b : a.buttonsPressed) pressed += b + " ";
        EXPECT_EQ(watched, a.bridgePowerUps) << pressed;
        ASSERT_GE(screens.size(), 2u);
        EXPECT_EQ(screens[0], "PlayButton");
        const std::string last = screens.back();
        if (a.result == "passed") {
            EXPECT_TRUE(last == "NextButton" || last == "ClaimX1Button") << last;
        } else {
            EXPECT_EQ(last, "RestartButton");
        }
        if (a.result == "passed") ++level;
        deaths += a.deaths;
    }
    // The saved progress counted the same attempts.
    const nlohmann::json saved = SavedRecord();
    EXPECT_EQ(saved.value("level", 0), level);
    EXPECT_EQ(saved.value("session", 0), 3);
    EXPECT_EQ(saved.value("gamesPlayed", 0), 3);
    EXPECT_EQ(saved.value("diedTimes", -1), deaths);
    // Everything it did went through the pointer: taps on controls, a held and steered finger.
    EXPECT_GE(downs, 6);
    EXPECT_EQ(downs, ups);
    EXPECT_GT(moves, 50);
    EXPECT_TRUE(bot->UnknownScreens().empty());
}

TEST_F(BotTest, TakesTheReviveOnceThenSkipsTheOfferAndTriesAgain) {
    WriteReturningPlayer(3);
    StartBot(1);
    Data().DEBUG_showAds = true;
    Ads().lastChanceLoaded = true;
    ASSERT_TRUE(RunUntil([&] { return Data().boyIsPlaying; }, 120));
    RunUntil([] { return false; }, 60);
    // The test ends the attempt; the bot only answers the screens that follow.
    Core().GameOver();
    ASSERT_TRUE(RunUntil([&] { return bot->Done(); }, 60 * 20));

    const std::vector<std::string> want = {"main screen: PlayButton", "continue offer: ContinueOfferButton",
                                           "continue offer: SkipButton", "game over: RestartButton"};
    EXPECT_EQ(bot->Presses(), want);
    EXPECT_EQ(Ads().shownPlacements.size(), 1u) << "the revive was asked for once";
    const BotAttempt& a = bot->Report().Attempts().at(0);
    EXPECT_EQ(a.result, "died");
    EXPECT_EQ(a.deaths, 1);
    EXPECT_EQ(a.buttonsPressed,
              (std::vector<std::string>{"PlayButton", "ContinueOfferButton", "SkipButton", "RestartButton"}));
}

// The report names the batter on the field: a saved selection off the catalogue plays (and is
// reported as) the first character; a selection made before the attempt is the one reported.
TEST_F(BotTest, TheReportNamesTheBatterWhoPlayedEachAttempt) {
    struct Case {
        const char* name;
        int savedIndex, expectIndex;
    } cases[] = {{"off the catalogue", 999, 0}, {"a bought character", 13, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bot.reset();
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        engine->AddSystem<engine::PhysicsWorld>();
        engine->AddSystem<engine::UiSystem>();
        std::string locks = "true";
        for (int i = 1; i <= 36; ++i) locks += i == 13 || i >= 35 ? ",true" : ",false";
        WriteSave("\"level\": 3, \"onBoardingPassed\": true, \"skinIndex\": " + std::to_string(c.savedIndex) +
                  ", \"skinsLockState\": [" + locks + "]");
        StartBot(1);
        ASSERT_TRUE(RunUntil([&] { return Data().boyIsPlaying; }, 120));
        Core().GameOver();
        ASSERT_TRUE(RunUntil([&] { return bot->Done(); }, 60 * 20));
        const BotAttempt& a = bot->Report().Attempts().at(0);
        EXPECT_EQ(a.characterIndex, c.expectIndex);
        EXPECT_EQ(a.characterName, CatalogueName(Data(), c.expectIndex));
        EXPECT_NE(BotReport::SummaryLine(a).find(" as " + a.characterName + " (" + std::to_string(c.expectIndex) + ") "),
                  std::string::npos);
    }
}

TEST_F(BotTest, LeavesAnUnknownScreenByItsWayBackToPlayAndNeverPressesTheDebugConsole) {
    WriteReturningPlayer(3);
    StartBot(-1);
    ASSERT_TRUE(RunUntil([&] { return gm->mainUI->IsActive(); }, 30));
    engine::Object* canvas = engine->ActiveScene().FindByName("Interface");
    ASSERT_NE(canvas, nullptr);
    // An offer no part of the bot knows, over the main screen, keeping every press off it.
    engine::Image& offer = ScreenParts::Backdrop(*canvas, "MysteryOffer", engine::Vector4(0.1f, 0.1f, 0.2f, 0.6f));
    int watched = 0, declined = 0, debugPresses = 0;
    ScreenParts::LabelledButton(offer.GetObject(), "WatchAdButton", "WATCH", Vector2(0.5f, 0.5f), Vector2(600, 190),
                                Vector2(0, 200), ScreenParts::Violet(), ScreenParts::kHeading)
        .onClick.AddListener([&] { ++watched; });
    ScreenParts::TextButton(offer.GetObject(), "NoThanksButton", "No, thanks", Vector2(0.5f, 0.5f), Vector2(500, 140),
                            Vector2(0, -100), ScreenParts::kBody)
        .onClick.AddListener([&] {
            ++declined;
            offer.GetObject().SetActive(false);
        });
    // A tester's panel on top of everything, with a control whose name would lead on.
    engine::Object& console = engine::CreateObject("DebugConsole");
    engine::Canvas& top = console.AddComponent<engine::Canvas>();
    top.sortOrder = 100;
    console.AddComponent<engine::RectTransform>().Stretch();
    ScreenParts::LabelledButton(console, "NextButton", "NEXT", Vector2(1.0f, 1.0f), Vector2(300, 150),
                                Vector2(-200, -400), ScreenParts::Leaf(), ScreenParts::kCaption)
        .onClick.AddListener([&] { ++debugPresses; });

    ASSERT_TRUE(RunUntil([&] { return Data().boyIsPlaying; }, 60 * 10));
    EXPECT_EQ(declined, 1);
    EXPECT_EQ(watched, 0);
    EXPECT_EQ(debugPresses, 0);
    ASSERT_EQ(bot->UnknownScreens().size(), 1u);
    const std::string& line = bot->UnknownScreens()[0];
    EXPECT_NE(line.find("'MysteryOffer'"), std::string::npos) << line;
    EXPECT_NE(line.find("WatchAdButton"), std::string::npos) << line;
    EXPECT_NE(line.find("pressing NoThanksButton"), std::string::npos) << line;
    EXPECT_EQ(line.find("DebugConsole"), std::string::npos) << line;
    EXPECT_EQ(bot->Presses().back(), "main screen: PlayButton");
}

// The screens come from the build's list of files, checked in priority order.
TEST(BotScreens, TheBuiltInScreensAreFoundAndAskedInPriorityOrder) {
    const auto screens = MakeBotScreens();
    ASSERT_FALSE(screens.empty());
    EXPECT_TRUE(std::is_sorted(screens.begin(), screens.end(),
                               [](const auto& a, const auto& b) { return a->Priority() < b->Priority(); }));
    std::vector<std::string> names;
    for (const auto& s : screens) names.push_back(s->Name());
    // Offers over a screen before the screen: continue before game over, the multiplier before
    // the level-passed screen, the dragon offer before the main screen.
    // The shop before every screen it opens over (the main screen, the level-passed screen).
    const std::vector<std::string> builtIn = {"continue offer", "shop", "game over", "coin multiplier offer",
                                              "level passed", "dragon offer", "shop entrance", "main screen"};
    auto at = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    for (size_t i = 0; i < builtIn.size(); ++i) {
        ASSERT_LT(at(builtIn[i]), static_cast<long>(names.size())) << builtIn[i] << " missing";
        if (i > 0) {
            EXPECT_LT(at(builtIn[i - 1]), at(builtIn[i])) << builtIn[i - 1] << " / " << builtIn[i];
        }
    }
}

}  // namespace
