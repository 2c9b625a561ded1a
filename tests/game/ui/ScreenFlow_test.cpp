// The screens through the flow's moments: which screens each transition shows and hides, in
// order; the coin row's split; the multiplier offer; the continue countdown; the labels and
// controls of the interface dump in English, German and Japanese.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/kit/localization/TextCase.h"
#include "game/ui/CoinsMultAnim.h"
#include "game/ui/CollectedCoins.h"
#include "game/ui/ContinueTabScript.h"
#include "game/ui/ScreenParts.h"
#include "tests/game/ui/ScreensFixture.h"
#include "tests/support/ScopedEnv.h"

namespace {

// A null pointer counts as hidden, and so does an active object under an inactive parent, because
// the hierarchy state is read and not the object's own flag.
bool Shown(const engine::Object* o) { return o && o->ActiveInHierarchy(); }

// The full screens up, by name, in a fixed order.
std::string ScreensUp(GameManager& gm) {
    // The order of the `add` calls below is the word order in the result, so expected strings must
    // follow it: "passed money settings", never "money passed settings". With no screen up the
    // result is empty, as the "start" row expects.
    std::string up;
    auto add = [&](bool shown, const char* name) {
        if (shown) up += (up.empty() ? "" : " ") + std::string(name);
    };
    add(gm.mainUI->IsActive(), "main");
    add(gm.levelPassedUI->IsActive(), "passed");
    // One UI object owns both of these screens, so they are asked about separately; a death shows
    // "continue" or "over", depending on the offer.
    add(gm.gameOverUI->IsContinueShown(), "continue");
    add(gm.gameOverUI->IsGameOverShown(), "over");
    add(gm.moneyUI->IsShown(), "money");
    add(gm.gameUI->IsSettingsButtonShown(), "settings");
    return up;
}

}  // namespace

class ScreenFlow : public ScreensFixture {};

// One row per transition: what the flow does, then UIState, the screens up and the order of the
// controller's hides and shows.
TEST_F(ScreenFlow, EveryTransitionShowsItsScreensInOrder) {
    // The rows are one continuous session on a single built game: each `act` starts from the
    // screen the row before left. Reordering or removing a row changes what the later ones start
    // from.
    struct Row {
        const char* transition;
        std::function<void()> act;
        int uiState;
        const char* screensUp;
        // Compared with the whole of `UI().steps`, so the log has to hold just the last
        // transition. The death rows press play first, yet list only the steps of the continue or
        // game-over screen.
        std::vector<std::string> steps;
    };
    WriteReturningPlayer(3);
    Build([](GameManager& g) { g.GetGameData()->ContinueEnabled = true; });
    // The continue screen needs both this ad and ContinueEnabled. The last row clears only the ad,
    // and the same death then goes straight to UIState 2.
    Ads().lastChanceLoaded = true;
    const std::vector<std::string> mainSteps = {
        "UIState=1",           "show levelProgressUI", "show onBoardingUI", "show mainUI",          "hide gameOverUI",
        "hide levelPassedUI",  "hide shopScreenUI",    "hide bonusLevelBarUI", "show settingsUI", "hide nextCharacterBarUI"};
    // There is no "UIState=" entry here or in `continueSteps`: play and the continue offer leave
    // the state at 1. UIState alone therefore can't tell the main screen from play or from an open
    // offer, which is why `screensUp` is checked as well.
    const std::vector<std::string> inGameSteps = {
        "show onBoardingUI", "hide bonusLevelBarUI", "hide bossFightBarUI", "hide onBoardingUI",
        "hide mainUI",       "hide shopScreenUI",    "hide levelPassedUI",  "hide gameOverUI",
        "show perfectScoringUI", "hide nextCharacterBarUI", "hide unlockedCharacterScreenUI", "hide settingsUI",
        "hide moneyUI"};
    const std::vector<std::string> gameOverSteps = {"UIState=2", "show settingsUI", "hide scoreUI perfect",
                                                    "show gameOverTab", "hide perfectScoringUI", "show moneyUI"};
    const std::vector<std::string> continueSteps = {"hide scoreUI perfect", "show continueTab", "hide perfectScoringUI"};
    // The waits follow the flow's delays. 2.1 s after the hit the death's screen is up; 4.5 s then
    // outlasts the continue screen's 0.3 s grow and its 4 s countdown.
    const Row rows[] = {
        {"launch", [] {}, 1, "main money settings", mainSteps},
        {"start", [&] { Core().PlayButton(); }, 1, "", inGameSteps},
        {"level passed", [&] { PassLevel(); }, 3, "passed money settings",
         {"UIState=3", "show settingsUI", "refresh scoreUI, hide its perfect", "levelProgressUI.LevelPassed",
          "show moneyUI", "show levelPassedUI", "hide perfectScoringUI"}},
        {"next level", [&] { Core().NextLevelButton(); }, 1, "main money settings", mainSteps},
        {"death with the continue offer", [&] { Core().PlayButton(); Core().BombBoyHit(); RunSeconds(2.1f); }, 1,
         "continue", continueSteps},
        {"continue run out", [&] { RunSeconds(4.5f); }, 2, "over money settings", gameOverSteps},
        {"restart", [&] { Core().RestartButton(); }, 1, "main money settings", mainSteps},
        {"death, skip", [&] {
             Core().PlayButton(); Core().BombBoyHit(); RunSeconds(2.1f);
             // A failed ASSERT leaves only this lambda, not the test, so the checks in the loop
             // still run for the row. It also needs the lambda to return void.
             ASSERT_TRUE(gm->gameOverUI->IsContinueShown());
             gm->gameOverUI->SkipButtonPressed();
         }, 2, "over money settings", gameOverSteps},
        {"death without the continue offer", [&] {
             // The restart leaves the game-over screen of the row before. The ad is cleared before
             // the new death, since it decides which screen that death opens.
             Core().RestartButton(); Ads().lastChanceLoaded = false;
             Core().PlayButton(); Core().BombBoyHit(); RunSeconds(2.1f);
         }, 2, "over money settings", gameOverSteps},
    };
    for (const Row& row : rows) {
        row.act();
        // At 60 frames a second this is a third of a second, too short for the continue countdown
        // to run out before the checks.
        engine->RunFrames(20);  // slides settle
        EXPECT_EQ(UI().UIState, row.uiState) << row.transition;
        EXPECT_EQ(ScreensUp(*gm), row.screensUp) << row.transition;
        EXPECT_EQ(UI().steps, row.steps) << row.transition;
    }
}

TEST_F(ScreenFlow, TheCoinRowSplitsTheBaseAndTheBonusShare) {
    // `amount` is the total and `bonus` the modifier already contained in it. The base share is
    // ceil(amount / bonus) and the bonus share is the rest, so the two add up to the total: 31
    // gives 16 + 15. Rounding up favours the base, which is why a single coin leaves no bonus.
    struct Case {
        int amount;
        float bonus;
        bool rowShown;
        const char* base;
        std::optional<std::string> bonusText;  // nullopt: the bonus bar is hidden
    };
    const Case cases[] = {
        {0, 2.0f, false, "", std::nullopt},
        {1, 2.0f, true, "1", std::nullopt},      // ceil(1 / 2) = 1, no bonus left
        {2, 2.0f, true, "1", "+1"},
        {31, 2.0f, true, "16", "+15"},           // ceil(31 / 2) = 16
        {160, 2.0f, true, "80", "+80"},
        {7, 1.5f, true, "5", "+2"},              // ceil(7 / 1.5) = ceil(4.67) = 5
    };
    // The level is passed once, and the cases then refresh the same screen again and again. That
    // also checks that the row comes back after the 0 case hid it, and the bonus bar after the 1
    // case hid that.
    WriteReturningPlayer(3);
    Build();
    engine->RunFrames(1);
    Core().PlayButton();
    PassLevel();
    LevelPassedUI& passed = *gm->levelPassedUI;
    for (const Case& c : cases) {
        Data().coinBonusModifier = c.bonus;
        Data().CollectedCoinsOnCurrentLevel = c.amount;
        // Both inputs have to be written before this call, which brings the row up to date with
        // them.
        passed.UpdateCollectedCoins();
        EXPECT_EQ(Shown(passed.coinRow.Get()), c.rowShown) << c.amount;
        // With the row hidden its texts are not compared, so the empty `base` of the 0 case is a
        // filler and not an expected text.
        if (!c.rowShown) continue;
        EXPECT_EQ(passed.collectedCoins->coinsText->text, c.base) << c.amount;
        EXPECT_EQ(Shown(passed.collectedCoins->bonusBar.Get()), c.bonusText.has_value()) << c.amount;
        if (c.bonusText) {
            EXPECT_EQ(passed.collectedCoins->bonusCoinsText->text, *c.bonusText) << c.amount;
        }
    }
}

TEST_F(ScreenFlow, TheMultiplierOfferNeedsCoinsBothAdsAndNoUnlockOfferAndShowsOneClaim) {
    // The first three rows are offered; each later one breaks a single condition. Both ads must be
    // loaded even though one claim is shown: level 4 would show x4 and level 3 x2, yet either
    // missing ad withdraws the offer.
    struct Case {
        const char* name;
        int level, coins;
        bool x2Loaded, x4Loaded, enabled, characterChance;
        // Decides which claim appears: with 4, level 3 gets x2 and level 4 gets x4; with 3, level
        // 6 gets x4.
        int quadAfter;
        bool offered;
        const char* claim;  // "x2", "x4" or "" when not offered
        // The level's coins times the claim's factor, such as 31 x 4 = 124. Read only when
        // `offered` is true.
        const char* amount;
    };
    const Case cases[] = {
        {"coins, both ads, level 3 of 4", 3, 10, true, true, true, false, 4, true, "x2", "20"},
        {"level 4 with quadAfterXGames 4", 4, 10, true, true, true, false, 4, true, "x4", "40"},
        {"level 6 with quadAfterXGames 3", 6, 31, true, true, true, false, 3, true, "x4", "124"},
        {"no coins", 4, 0, true, true, true, false, 4, false, "", ""},
        {"x4 ad not loaded", 4, 10, true, false, true, false, 4, false, "", ""},
        {"x2 ad not loaded", 3, 10, false, true, true, false, 4, false, "", ""},
        {"offer switched off", 3, 10, true, true, false, false, 4, false, "", ""},
        {"unlock offer opened", 3, 10, true, true, true, true, 4, false, "", ""},
    };
    for (const Case& c : cases) {
        // The save is written before Build so that the game starts on this case's level.
        WriteReturningPlayer(c.level);
        Build();
        Ads().moneyX2Loaded = c.x2Loaded;
        Ads().moneyX4Loaded = c.x4Loaded;
        Data().x2moneyRVenabled = c.enabled;
        Data().quadAfterXGames = c.quadAfter;
        // The level's coins only: a boss's bounty is not what is shown here.
        Data().isBossLevel = false;
        engine->RunFrames(1);
        Core().PlayButton();
        // Set between the start and the pass, because passing the level is the moment at which the
        // offer is decided from these values.
        Data().CollectedCoinsOnCurrentLevel = c.coins;
        Data().RewardedCharacterChance = c.characterChance;
        PassLevel();
        LevelPassedUI& passed = *gm->levelPassedUI;
        EXPECT_EQ(passed.IsMultTabShown(), c.offered) << c.name;
        EXPECT_EQ(Shown(&passed.nextLevelButton->GetObject()), !c.offered) << c.name << ": next and offer exclude";
        if (c.offered) {
            const bool x4 = std::string(c.claim) == "x4";
            EXPECT_EQ(Shown(&passed.claimX4Button->GetObject()), x4) << c.name;
            EXPECT_EQ(Shown(&passed.claimX2Button->GetObject()), !x4) << c.name << ": exactly one claim control";
            engine::Button& shown = x4 ? *passed.claimX4Button : *passed.claimX2Button;
            EXPECT_EQ(shown.GetObject().GetComponentInChildren<engine::Text>() != nullptr, true);
            // The button may hold several texts, so one match among its children is enough.
            bool amountShown = false;
            for (engine::Text* t : shown.GetObject().GetComponentsInChildren<engine::Text>())
                amountShown = amountShown || t->text == c.amount;
            EXPECT_TRUE(amountShown) << c.name << ": the claim shows " << c.amount;
            // The claim asks for its ad; with no ad to show the screen stays as it is.
            shown.onClick.Invoke();
            EXPECT_EQ(Ads().shownPlacements.back(), x4 ? "rew_quadruple_earnings" : "rew_double_earnings") << c.name;
            EXPECT_TRUE(passed.IsMultTabShown()) << c.name;
            // The decline leads on to the next level.
            passed.declineButton->onClick.Invoke();
            // Declining still works after the claim was pressed, because an ad that gave no reward
            // left the offer open.
            EXPECT_EQ(UI().UIState, GameUI::MainUIState) << c.name;
        }
        // The old engine is destroyed before the next is made; assigning directly would build the
        // new one while the old still lived. References taken from this case's scene, such as
        // `passed`, must not be used after this.
        engine.reset();
        engine = std::make_unique<engine::Engine>();
    }
}

TEST_F(ScreenFlow, AWatchedMultiplierShowsTheMultipliedCoinsOnlyOnTheLevelPassedScreen) {
    // The balance is written out here because the checks below work with exact sums that start
    // from 100.
    WriteSave("\"level\": 3, \"money\": 100, \"onBoardingPassed\": true");
    Build();
    Ads().moneyX2Loaded = Ads().moneyX4Loaded = true;
    engine->RunFrames(1);
    Core().PlayButton();
    Data().CollectedCoinsOnCurrentLevel = 20;  // 10 bridge coins with the bonus 2
    PassLevel();
    Core().RewardedClaimX4WatchedTrue();
    // ceil(2 x 20 x 4) = 160 shown (80 and +80); 160 - 40 = 120 added.
    EXPECT_EQ(Data().Money(), 220);
    // The multiplied total is split by the same rule as an ordinary one: with the bonus of 2,
    // ceil(160 / 2) = 80 is base and 80 is bonus.
    EXPECT_EQ(gm->levelPassedUI->collectedCoins->coinsText->text, "80");
    EXPECT_EQ(gm->levelPassedUI->collectedCoins->bonusCoinsText->text, "+80");
    EXPECT_FALSE(gm->levelPassedUI->IsMultTabShown());
    // No frame has run since the claim, so the coins must be spawned within that call. The 1.2 s
    // below give them time to arrive.
    EXPECT_EQ(gm->levelPassedUI->coinsMultAnim->LiveCoins(), Data().SpawnedCoinsAmountOnMult);
    RunSeconds(1.2f);
    EXPECT_EQ(gm->levelPassedUI->coinsMultAnim->LiveCoins(), 0) << "the coins reach the counter";

    // At game over the coins are credited and the level-passed screen is not touched.
    Ads().lastChanceLoaded = false;
    // Leaves the level-passed screen before the second claim, so that a claim which wrongly opened
    // it again would be noticed.
    Core().NextLevelButton();
    Core().PlayButton();
    Data().CollectedCoinsOnCurrentLevel = 20;
    Core().BombBoyHit();
    RunSeconds(2.1f);
    ASSERT_EQ(UI().UIState, GameUI::GameOverUIState);
    Core().RewardedClaimX2WatchedTrue();
    EXPECT_EQ(Data().Money(), 220 + 40);
    EXPECT_FALSE(gm->levelPassedUI->IsActive());
    // The 80 is left from the first claim; an unchanged text shows that the game-over claim did
    // not write to the hidden screen.
    EXPECT_EQ(gm->levelPassedUI->collectedCoins->coinsText->text, "80");
}

TEST_F(ScreenFlow, TheContinueCountdownRunsInGameTimeAndTheSkipGrowsInAfterTwoRealSeconds) {
    // `lastChanceTimer` counts ten-thousandths of a second, so 40000 is 4 s. `gameOverAfter` adds
    // the 0.3 s grow: 4.3 s and 3.3 s. At half speed it is still 4.3 s, because the countdown
    // follows game time.
    struct Case {
        int lastChanceTimer;
        float timeScale;
        float gameOverAfter;  // seconds of game time after the screen opened; < 0: it waits
    };
    const Case cases[] = {{40000, 1.0f, 4.3f}, {30000, 1.0f, 3.3f}, {40000, 0.5f, 4.3f}, {0, 1.0f, -1.0f}};
    for (const Case& c : cases) {
        WriteReturningPlayer(3);
        Build([&](GameManager& g) {
            g.GetGameData()->ContinueEnabled = true;
            g.GetGameData()->lastChanceTimer = c.lastChanceTimer;
        });
        Ads().lastChanceLoaded = true;
        engine->RunFrames(1);
        Core().PlayButton();
        Core().BombBoyHit();
        // The limit is in frames: 60 * 3 is three seconds, enough for the delay between the death
        // and its screen.
        ASSERT_TRUE(engine->RunUntil([&] { return gm->gameOverUI->IsContinueShown(); }, 60 * 3));
        ContinueTabScript& script = *gm->gameOverUI->continueTabScript;
        EXPECT_FLOAT_EQ(script.continueTimer, c.lastChanceTimer / 10000.0f);
        // Changed only once the screen is up, so the death's own delay runs at normal speed. Both
        // clocks are read right after, before another frame, so that the two waits start from the
        // same moment.
        engine::Time::SetTimeScale(c.timeScale);
        engine::Object& skip = gm->gameOverUI->skipButton->GetObject();
        const double opened = engine::Time::RealTimeSinceStart();
        const double openedGame = engine::Time::TimeSinceStart();
        // The skip control stays at size 0 for 2 s of real time after the grow, then grows in.
        ASSERT_TRUE(engine->RunUntil([&] { return skip.transform.LocalScale().x > 0.0f; }, 60 * 5));
        const double realWait = engine::Time::RealTimeSinceStart() - opened;
        EXPECT_GT(realWait, 2.0) << c.lastChanceTimer << " at scale " << c.timeScale;
        // The grow runs in game time and so takes 0.3 / scale real seconds, while the 2 s after it
        // are real at any scale. At scale 1 the limit is 2.4 s, at 0.5 it is 2.7 s; the last 0.1 s
        // is tolerance.
        EXPECT_LT(realWait, 2.0 + 0.3 / c.timeScale + 0.1) << c.lastChanceTimer << " at scale " << c.timeScale;
        // The rest runs at normal speed. The game-over check is not disturbed, since it measures
        // game time from `openedGame` and not real time.
        engine::Time::SetTimeScale(1.0f);
        if (c.gameOverAfter < 0.0f) {
            // Ten seconds is well past the longest countdown in the table, so a timer of 0 is
            // shown to mean no limit and not an immediate end.
            RunSeconds(10.0f);
            EXPECT_TRUE(gm->gameOverUI->IsContinueShown()) << "lastChanceTimer 0 waits for a choice";
            EXPECT_FLOAT_EQ(gm->gameOverUI->continueTimerImage->fillAmount, 1.0f);
            EXPECT_FALSE(script.CountdownRunning());
        } else {
            EXPECT_TRUE(script.CountdownRunning());
            const float fill = gm->gameOverUI->continueTimerImage->fillAmount;
            // The image empties in step with the countdown: 2 s elapsed out of 4 s leave it half
            // full. This stays in the branch with a real timer, as a timer of 0 would divide by
            // zero.
            EXPECT_NEAR(fill, 1.0f - script.Elapsed() / script.continueTimer, 0.02f);
            ASSERT_TRUE(engine->RunUntil([&] { return UI().UIState == GameUI::GameOverUIState; }, 60 * 8));
            // The grow (0.3 s), then lastChanceTimer / 10000 s, both of game time.
            EXPECT_NEAR(engine::Time::TimeSinceStart() - openedGame, c.gameOverAfter, 0.05) << c.lastChanceTimer;
            EXPECT_FALSE(gm->gameOverUI->IsContinueShown());
            EXPECT_TRUE(gm->gameOverUI->IsGameOverShown()) << "a run-out leads to the game-over screen";
            EXPECT_FLOAT_EQ(gm->gameOverUI->continueTimerImage->fillAmount, 1.0f) << "refilled when closed";
        }
        engine.reset();
        engine = std::make_unique<engine::Engine>();
    }
}

TEST_F(ScreenFlow, TheGameOverReviveControlExpiresButTheRestartControlStays) {
    WriteReturningPlayer(3);
    Build([](GameManager& g) { g.GetGameData()->ContinueEnabled = false; });  // straight to game over
    // With the continue offer off the ad doesn't bring up the continue screen; the death lands on
    // game over, which has a revive control of its own.
    Ads().lastChanceLoaded = true;
    engine->RunFrames(1);
    Core().PlayButton();
    Core().BombBoyHit();
    RunSeconds(2.1f);
    ASSERT_TRUE(gm->gameOverUI->IsGameOverShown());
    EXPECT_TRUE(gm->gameOverUI->IsContinueButtonShown());
    // The extra 0.2 s is margin past the 4 s limit. Only the revive control may go; the screen and
    // its restart control have to remain, or the player would have no way on.
    RunSeconds(4.2f);  // lastChanceTimer 40000: 4 s
    EXPECT_FALSE(gm->gameOverUI->IsContinueButtonShown());
    EXPECT_TRUE(gm->gameOverUI->IsGameOverShown());
    EXPECT_TRUE(Shown(&gm->gameOverUI->restartButton->GetObject()));
}

// The interface dump at the three screens, with the system language set through LANG.
TEST_F(ScreenFlow, TheInterfaceDumpListsEachScreensTextsInEveryLanguage) {
    // `lang` is the locale given to the system and `column` the field in the localization table.
    // They don't always match: Japanese is "ja" in the locale but "jp" in the table.
    struct Lang {
        const char* lang;
        const char* column;
    };
    const Lang langs[] = {{"en_US.UTF-8", "en"}, {"de_DE.UTF-8", "de"}, {"ja_JP.UTF-8", "jp"}};
    const auto table = engine::ParseJson(*engine::Resources::LoadText("kit/localization.json"));
    ASSERT_TRUE(table.has_value());
    // Looks up the expected wording in the shipped table, so a changed translation needs no change
    // here. An unknown key gives "?", which then fails as a label that is not on screen.
    auto text = [&](const std::string& key, const char* column) {
        for (const auto& row : *table)
            if (row["code"] == key) return row[column].get<std::string>();
        return std::string("?");
    };
    auto upper = [](const std::string& s, QuilloKitSpace::QuilloKitLanguages l) {
        return QuilloKitSpace::TextCase::ToUpper(s, l);
    };
    for (const Lang& l : langs) {
        // The order of the next steps matters: the environment is set first, then the device is
        // reset, then the texts are loaded, and only after that is the current language read.
        // LANGUAGE is cleared because by the gettext convention it outranks LANG.
        testing_support::ScopedEnv lang("LANG", l.lang);
        testing_support::ScopedEnv language("LANGUAGE", std::nullopt);
        engine::Device::ResetForTests();
        LoadShippedTexts();
        const auto language_ = QuilloKitSpace::QuilloKitLocalization::currentLanguage;
        auto level = [&](int n) {
            std::string s = text("level", l.column);
            // The table's "level" text must contain {0} in each language; without it `find`
            // returns npos and `replace` throws.
            return s.replace(s.find("{0}"), 3, std::to_string(n));
        };
        struct Screen {
            const char* name;
            std::function<void()> reach;
            // These are texts that must be present, not the full list: further labels or buttons
            // in the dump are not an error.
            std::vector<std::string> labels;
            std::vector<std::string> buttons;
        };
        // The expected texts are worked out here, before any screen is built, with this pass's
        // language. "16" and "+15" are the split of the 31 coins passed to PassWith.
        const Screen screens[] = {
            {"main", [] {}, {level(3), upper(text("play", l.column), language_), text("tap_to_play", l.column),
                             text("skins", l.column)},
             {"PlayButton", "SkinsButton", "SettingsButton"}},
            {"level passed", [&] { PassWith(31); },
             {text("level_completed", l.column), level(3), "16", "+15", upper(text("next", l.column), language_)},
             {"NextButton", "SettingsButton"}},
            {"game over", [&] { Die(); },
             {text("level_failed", l.column), level(3), upper(text("restart", l.column), language_)},
             {"RestartButton", "SettingsButton"}},
        };
        for (const Screen& s : screens) {
            WriteReturningPlayer(3);
            engine.reset();
        engine = std::make_unique<engine::Engine>();
            // The UI system is added to the fresh engine before Build, so it is already there when
            // the game's screens are made.
            engine::UiSystem& ui = AddUi();
            Build();
            // The screens as they are without rewarded offers.
            Ads().moneyX2Loaded = Ads().lastChanceLoaded = false;
            engine->RunFrames(1);
            // With these ads unloaded a passed level shows NextButton in place of the multiplier
            // offer, and a death goes to the game-over screen, not the continue screen.
            s.reach();
            RunSeconds(0.5f);
            const auto dump = engine::ParseJson(ui.DumpJson());
            ASSERT_TRUE(dump.has_value());
            std::vector<std::string> labels, buttons;
            for (const auto& label : (*dump)["labels"]) labels.push_back(label["text"].get<std::string>());
            for (const auto& button : (*dump)["buttons"]) buttons.push_back(button["name"].get<std::string>());
            for (const std::string& want : s.labels)
                EXPECT_NE(std::find(labels.begin(), labels.end(), want), labels.end())
                    << l.lang << " " << s.name << ": label \"" << want << "\"";
            for (const std::string& want : s.buttons)
                EXPECT_NE(std::find(buttons.begin(), buttons.end(), want), buttons.end())
                    << l.lang << " " << s.name << ": button " << want;
            // Goes through all labels in the dump, not just the expected ones, so a character the
            // font can't draw is found in any text on the screen.
            for (const std::string& label : labels)
                EXPECT_EQ(ui.CountMissingGlyphs(label), 0) << l.lang << " " << s.name << ": " << label;
        }
        // Runs while the scoped variables are still set; they end with the loop body, just after
        // this.
        engine::Device::ResetForTests();
    }
}
