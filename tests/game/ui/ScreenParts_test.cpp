// The main screen's rules and the small interface helpers: level-1 hiding, the coin counter's
// slide and pop, the dragon offer's timeout, the tap-anywhere start, the unlock bar's label and
// check, the pop, centering, press feel and ad icon.
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/OnBoardingBar.h"
#include "engine/ui/ScreenRaycast.h"
#include "engine/ui/Text.h"
#include "game/ui/FittedText.h"
#include "game/ui/UnlockCharacterForAdsUI.h"
#include "game/ui/UnlockedCharacterScreenUI.h"
#include "game/ui/PlayIcon.h"
#include "game/ui/PopUpAnimation.h"
#include "game/ui/PopUpCentering.h"
#include "game/ui/PressFeedback.h"
#include "game/ui/ScreenParts.h"
#include "tests/game/ui/ScreensFixture.h"
#include "tests/support/PlayerTap.h"

// Drives the screens through whole engine frames and then reads their public state, so timed
// behaviour is seen as it unfolds. The MainScreen tests write a save first, then Build the game
// from it, then run at least one frame before looking at a screen. Where game data or advertising
// flags must differ from the start, they are set in the function handed to Build. The Helpers
// tests work on a canvas of their own, mostly with one component and no game built. Timed checks
// come in pairs, just before and just after the expected moment, so the order and length of the
// waits matter.
class MainScreen : public ScreensFixture {};

TEST_F(MainScreen, OnLevelOneTheSkinsButtonAndTheCoinCounterAreHidden) {
    struct Case {
        int level;
        bool shown;
    };
    for (const Case c : {Case{1, false}, Case{2, true}, Case{9, true}}) {
        WriteReturningPlayer(c.level);
        Build();
        // Long enough for the counter to finish its slide, as the tab goes inactive some time
        // after the counter counts as hidden.
        engine->RunFrames(30);
        EXPECT_EQ(gm->mainUI->skinsButton->ActiveSelf(), c.shown) << "level " << c.level;
        EXPECT_EQ(gm->moneyUI->IsShown(), c.shown) << "level " << c.level;
        EXPECT_EQ(gm->moneyUI->moneyTab->ActiveSelf(), c.shown) << "level " << c.level << ": Off hides the counter";
        // Assigning alone would construct the new engine while the old one still lived; reset()
        // first keeps the two from overlapping. The next pass then builds from the save it has
        // just written.
        engine.reset();
        engine = std::make_unique<engine::Engine>();
    }
}

TEST_F(MainScreen, TheCoinCounterSlidesByItsTriggersAndPopsOnEveryGain) {
    WriteSave("\"level\": 3, \"money\": 42, \"onBoardingPassed\": true");
    Build();
    engine->RunFrames(30);
    MoneyUI& money = *gm->moneyUI;
    EXPECT_EQ(money.moneyText->text, "42");
    // The whole trigger history is compared, so a second "On" during the first 30 frames would
    // fail here.
    EXPECT_EQ(money.animatorTriggers, std::vector<std::string>{"On"});
    EXPECT_FLOAT_EQ(money.moneyGroup->alpha, 1.0f);

    // SetMoney changes the stored amount; the label and the pop follow from the update call after
    // it.
    Data().SetMoney(50);
    UI().UpdateMoneyPopUp();
    EXPECT_EQ(money.moneyText->text, "50");
    // No frame has run since the call, so the pop starts at its peak of 1.1 times the size and
    // shrinks from there.
    EXPECT_FLOAT_EQ(money.coinBar->transform.LocalScale().x, money.defaultScale.x * 1.1f);
    RunSeconds(0.1f);
    const float midway = money.coinBar->transform.LocalScale().x;
    EXPECT_LT(midway, money.defaultScale.x * 1.1f);
    EXPECT_GT(midway, money.defaultScale.x);
    RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(money.coinBar->transform.LocalScale().x, money.defaultScale.x) << "ends exactly at its size";

    // Set without the pop (the advertising-break reward).
    Data().SetMoney(60);
    money.UpdateMoneyNOPOP();
    EXPECT_EQ(money.moneyText->text, "60");
    EXPECT_FLOAT_EQ(money.coinBar->transform.LocalScale().x, money.defaultScale.x);

    // The delay lies between 1.9 and 2.1 s. The tab itself gets another 0.3 s to slide out before
    // it must be inactive.
    money.DeactivateTabDelayed();
    RunSeconds(1.9f);
    EXPECT_TRUE(money.IsShown());
    RunSeconds(0.2f);
    EXPECT_FALSE(money.IsShown());
    EXPECT_EQ(money.animatorTriggers.back(), "Off");
    RunSeconds(0.3f);
    EXPECT_FALSE(money.moneyTab->ActiveSelf());
}

TEST_F(MainScreen, TheDragonOfferTimesOutIntoTheOrdinaryLevel) {
    WriteReturningPlayer(5);
    Build([](GameManager& g) {
        g.GetGameData()->dragonLevelsEnabled = true;
        g.GetGameData()->dragonLevelOfferTimeMS = 5000;
        g.adManager->bossFightLoaded = true;
    });
    engine->RunFrames(1);
    ASSERT_TRUE(gm->mainUI->IsDragonOfferShown());
    // The offer time is given in milliseconds and counted in seconds: 5000 becomes 5.0. The
    // tolerance allows for the frame that has already run.
    EXPECT_NEAR(gm->mainUI->timeToHideDragon, 5.0f, 0.05f);
    EXPECT_FALSE(gm->mainUI->mainTab->ActiveSelf());
    // Half of the 5 s has gone, so the bar is half full. The next two waits bring the total to 4.9
    // s, still offered, and then 5.1 s, expired.
    RunSeconds(2.5f);
    EXPECT_NEAR(gm->mainUI->dragonTimerBar->fillAmount, 0.5f, 0.02f);
    RunSeconds(2.4f);
    EXPECT_TRUE(gm->mainUI->IsDragonOfferShown());
    RunSeconds(0.2f);
    EXPECT_FALSE(gm->mainUI->IsDragonOfferShown());
    EXPECT_TRUE(gm->mainUI->mainTab->ActiveSelf()) << "the ordinary main screen, without another press";
    EXPECT_FALSE(UI().lastMainScreenDragon);
    EXPECT_FALSE(Data().boyIsPlaying);
}

TEST_F(MainScreen, ATapOnTheSceneStartsTheAttemptButATapOnEmptySkyDoesNot) {
    WriteReturningPlayer(3);
    engine->AddSystem<engine::PhysicsWorld>();  // the scene's colliders answer the ray
    AddUi();
    Build();
    engine->RunFrames(2);
    const engine::Vector2 screen = engine::Input::ScreenSize();
    // The top of the view is sky; find a point of the middle band that hits the scene.
    engine::RaycastHit hit;
    const engine::Vector2 sky(screen.x * 0.5f, screen.y * 0.97f);
    ASSERT_FALSE(engine::ScreenRaycast(sky, 1000.0f, -1, hit));
    EXPECT_FALSE(test_support::TapAt(*engine, sky));
    EXPECT_FALSE(Data().boyIsPlaying);
    EXPECT_TRUE(gm->mainUI->IsActive());

    std::optional<engine::Vector2> ground;
    engine::UiSystem* ui = engine->GetSystem<engine::UiSystem>();
    // Scans upwards in rows of 1% and columns of 5% of the view. Points under a control are passed
    // over, since a tap there would go to the control. Both loop conditions test ground, so the
    // first hit ends the whole search.
    for (float y = 0.3f; y < 0.9f && !ground; y += 0.01f)
        for (float x = 0.1f; x < 0.9f && !ground; x += 0.05f) {
            const engine::Vector2 p(screen.x * x, screen.y * y);
            if (!ui->ControlAt(p) && engine::ScreenRaycast(p, 1000.0f, -1, hit)) ground = p;
        }
    ASSERT_TRUE(ground.has_value()) << "something of the scene lies in the middle of the view";
    // With the settings open a press on the scene does nothing.
    UI().ToggleSettings();
    test_support::TapAt(*engine, *ground);
    EXPECT_FALSE(Data().boyIsPlaying);
    UI().ToggleSettings();
    EXPECT_FALSE(test_support::TapAt(*engine, *ground)) << "the press lands on the scene, not on a control";
    EXPECT_TRUE(Data().boyIsPlaying);
    EXPECT_FALSE(gm->mainUI->IsActive());
}

TEST_F(MainScreen, TheUnlockBarAnimatesToItsStepAndAtFullOpensTheOffer) {
    // The percentage is cut off, not rounded, so 0.999 gives 99% and the label cannot claim 100%
    // early. Values above 1 are held at 100%.
    for (const auto& [value, text] : std::vector<std::pair<float, std::string>>{
             {0.0f, "0%"}, {0.129f, "12%"}, {0.999f, "99%"}, {1.0f, "100%"}, {1.4f, "100%"}})
        EXPECT_EQ(LevelPassedUI::PercentText(value), text) << value;

    WriteSave("\"level\": 3, \"onBoardingPassed\": true, \"currentSkinForAdProgress\": 0.9");
    Build();
    engine->RunFrames(1);
    ASSERT_TRUE(Core().IsSkinForAdAvailable());
    PassWith(0);
    LevelPassedUI& passed = *gm->levelPassedUI;
    ASSERT_TRUE(passed.nextSkinObject->ActiveInHierarchy());
    // The fill is caught on its way at 0.5 s and complete by 1.1 s. The offer check follows the
    // full bar, so at 1.1 s the chance is still unset and at 1.4 s it has been granted.
    RunSeconds(0.5f);
    EXPECT_GT(passed.NextSkinProgress(), 0.9f);
    EXPECT_LT(passed.NextSkinProgress(), 1.0f);
    RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(passed.NextSkinProgress(), 1.0f);
    EXPECT_EQ(passed.nextSkinProgressLabel->text, "100%");
    EXPECT_FALSE(Data().RewardedCharacterChance) << "the check waits 0.25 s";
    RunSeconds(0.3f);
    EXPECT_TRUE(Data().RewardedCharacterChance);
    EXPECT_TRUE(UI().UnlockCharacterForAdsUI()->IsShown());
}

TEST_F(MainScreen, WithNoInterfaceTheFullScreensStillOpen) {
    WriteReturningPlayer(3);
    Build([](GameManager& g) { g.GetGameData()->DEBUG_noUI = true; });
    engine->RunFrames(1);
    EXPECT_TRUE(gm->mainUI->IsActive());
    EXPECT_FALSE(gm->levelProgressUI->IsShown());
    Core().PlayButton();
    Data().DEBUG_noUI = true;
    EXPECT_FALSE(UI().OnBoardingBar()->IsShown());
    PassLevel();
    EXPECT_TRUE(gm->levelPassedUI->IsActive());
}

TEST_F(MainScreen, TheUnlockedCharacterScreenOpensHalfASecondLaterAndAPendingCallIsReplaced) {
    WriteReturningPlayer(3);
    Build();
    engine->RunFrames(1);
    // Times from here: the first call would fire at 0.5 s and the second, made at 0.3 s, at 0.8 s.
    // Still hidden at 0.6 s proves the first was dropped; at 0.9 s the screen shows character 7.
    UI().ShowUnlockedCharacterDelayed(4);
    RunSeconds(0.3f);
    UI().ShowUnlockedCharacterDelayed(7);
    RunSeconds(0.3f);
    UnlockedCharacterScreenUI& screen = *UI().unlockedCharacterScreenUI;
    EXPECT_FALSE(screen.IsShown());
    RunSeconds(0.3f);
    EXPECT_TRUE(screen.IsShown());
    EXPECT_EQ(screen.ShownCount(), 1) << "the pending call was replaced";
    EXPECT_EQ(screen.CharacterIndex(), 7);
}

// ---------------------------------------------------------------- helpers

class Helpers : public ScreensFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because the lines below need its engine. The stretched
        // canvas gives the parts placed on it a rectangle to anchor to.
        ScreensFixture::SetUp();
        ui_ = &AddUi();
        canvas_ = &engine->ActiveScene().CreateObject("Canvas");
        canvas_->AddComponent<engine::Canvas>();
        canvas_->AddComponent<engine::RectTransform>().Stretch();
    }
    // Both pointers refer to things the engine holds, so a test that replaces the engine must set
    // them again.
    engine::UiSystem* ui_ = nullptr;
    engine::Object* canvas_ = nullptr;
};

TEST_F(Helpers, PopUpCenteringStretchesOverTheParent) {
    engine::RectTransform& parent = ScreenParts::Rect(*canvas_, "Parent", {0.5f, 0.5f}, {600.0f, 400.0f});
    engine::RectTransform& child = ScreenParts::Rect(parent.GetObject(), "Child", {0.0f, 1.0f}, {100.0f, 50.0f}, {30.0f, -20.0f});
    child.GetObject().transform.SetLocalScale({0.5f, 0.5f, 1.0f});
    child.GetObject().AddComponent<PopUpCentering>();
    // This parent has no RectTransform, so there is no rectangle to stretch over; the orphan ends
    // with a sizeDelta of -1 by -1.
    engine::Object& bare = engine->ActiveScene().CreateObject("NoRect", canvas_);
    engine::RectTransform& orphan = ScreenParts::Rect(bare, "Orphan", {0.0f, 0.0f}, {10.0f, 10.0f});
    orphan.GetObject().AddComponent<PopUpCentering>();
    engine->RunFrames(1);
    EXPECT_EQ(child.anchorMin, engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(child.anchorMax, engine::Vector2(1.0f, 1.0f));
    EXPECT_EQ(child.pivot, engine::Vector2(0.5f, 0.5f));
    EXPECT_EQ(child.anchoredPosition, engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(child.sizeDelta, engine::Vector2(0.0f, 0.0f));
    // With anchors at the parent's corners, sizeDelta is the difference from the parent's size, so
    // zero yields the full 600 by 400.
    EXPECT_EQ(child.Size(), engine::Vector2(600.0f, 400.0f));
    EXPECT_FLOAT_EQ(child.GetObject().transform.LocalScale().x, 0.5f) << "its scale kept";
    EXPECT_EQ(orphan.sizeDelta, engine::Vector2(-1.0f, -1.0f));
}

TEST_F(Helpers, PopUpAnimationGrowsFromZeroToItsScaleAndRestoresItWhenHidden) {
    engine::RectTransform& box = ScreenParts::Rect(*canvas_, "Box", {0.5f, 0.5f}, {100.0f, 100.0f});
    box.GetObject().transform.SetLocalScale({2.0f, 2.0f, 1.0f});
    PopUpAnimation& pop = box.GetObject().AddComponent<PopUpAnimation>();
    pop.animTimer = 0.3f;
    pop.animPause = 0.1f;
    engine->RunFrames(1);
    EXPECT_FLOAT_EQ(pop.startScale.x, 2.0f);
    pop.Pop();
    EXPECT_FLOAT_EQ(box.GetObject().transform.LocalScale().x, 0.0f);
    RunSeconds(0.08f);
    EXPECT_FLOAT_EQ(box.GetObject().transform.LocalScale().x, 0.0f) << "waits animPause at 0";
    float peak = 0.0f;
    // Sampled every frame because the overshoot is brief and would be missed by looking at the end
    // alone.
    for (int i = 0; i < 30; ++i) {
        engine->RunFrames(1);
        peak = std::max(peak, box.GetObject().transform.LocalScale().x);
    }
    EXPECT_GT(peak, 2.0f) << "a small overshoot";
    EXPECT_LT(peak, 2.3f);
    EXPECT_FLOAT_EQ(box.GetObject().transform.LocalScale().x, 2.0f);
    pop.Pop();
    // The 0.1 s pause and a third of the 0.3 s growth have passed, so hiding interrupts a running
    // pop. The scale must be back at once, without another frame.
    RunSeconds(0.2f);
    box.GetObject().SetActive(false);
    EXPECT_FLOAT_EQ(box.GetObject().transform.LocalScale().x, 2.0f) << "hidden mid-pop: back to its scale";
    EXPECT_FALSE(pop.IsPopping());
}

TEST_F(Helpers, AButtonSinksWhileHeldAndSpringsBackToItsSize) {
    engine::Button& button = ScreenParts::LabelledButton(*canvas_, "B", "OK", {0.5f, 0.5f}, {400.0f, 190.0f},
                                                         {0.0f, 0.0f}, ScreenParts::Leaf(), ScreenParts::kHeading);
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    engine->RunFrames(1);
    const engine::Vector2 centre = test_support::CentreOf(button);
    // BeginFrame opens the input frame, the pointer event goes in next, and the engine frame then
    // reads it. The later loops keep this order without new events, which is how a held or
    // released pointer looks.
    engine::InputControl::BeginFrame();
    engine::InputControl::PointerDown(centre);
    engine->RunFrames(1);
    for (int i = 0; i < 10; ++i) {
        engine::InputControl::BeginFrame();
        engine->RunFrames(1);
    }
    EXPECT_FLOAT_EQ(button.GetObject().transform.LocalScale().x, PressFeedback::kPressedScale);
    engine::InputControl::BeginFrame();
    engine::InputControl::PointerUp(centre);
    engine->RunFrames(1);
    float peak = 0.0f;
    for (int i = 0; i < 20; ++i) {
        engine::InputControl::BeginFrame();
        engine->RunFrames(1);
        peak = std::max(peak, button.GetObject().transform.LocalScale().x);
    }
    EXPECT_GT(peak, 1.0f);
    EXPECT_FLOAT_EQ(button.GetObject().transform.LocalScale().x, 1.0f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Helpers, ThePlayIconShowsTheNamedPictureAndKeepsItsMarkForAnUnknownOne) {
    std::vector<std::string> info;
    const int id = engine::Log::Subscribe([&](engine::LogLevel level, const std::string& text) {
        if (level == engine::LogLevel::Info && text.find("Ad icon") != std::string::npos) info.push_back(text);
    });
    WriteReturningPlayer(3);
    Build();
    // The known name goes first. As the first collected message must mention shiny_icon, this
    // order also shows that ad_icon logged nothing.
    for (const std::string name : {"ad_icon", "shiny_icon"}) {
        Data().adIconAndroid = name;
        engine::Object& icon = ScreenParts::AdIcon(*canvas_, "Icon", {0.5f, 0.5f}, 100.0f, {0.0f, 0.0f});
        engine->RunFrames(1);
        EXPECT_EQ(icon.GetComponent<PlayIcon>()->Picture(), PlayIcon::kAdIconPicture) << name;
        engine->ActiveScene().Destroy(icon);
        engine->RunFrames(1);
    }
    // The callback holds a reference to the local info, so it must be removed before the test
    // returns; the assertion that may return early comes after it.
    engine::Log::Unsubscribe(id);
    ASSERT_FALSE(info.empty());
    EXPECT_NE(info.front().find("shiny_icon"), std::string::npos);
}

TEST_F(Helpers, FittedCaptionsShrinkToTheirBoxButNotBelowSixtyPercent) {
    engine::Text& label = ScreenParts::Caption(*canvas_, "L", "", {0.5f, 0.5f}, {600.0f, 100.0f}, {0.0f, 0.0f}, 76.0f);
    struct Case {
        const char* text;
        float size;
    };
    // The expected sizes count 0.8 em a letter and 0.32 em a space. NOCHMAL VERSUCHEN is 13.12 em,
    // giving 600 / 13.12 = 45.73, just above the floor of 45.6. The long caption is 24.32 em and
    // would need 24.67, so it stops at the floor.
    const Case cases[] = {
        {"NEXT", 76.0f},                 // 3.2 em x 76 fits 600
        {"NOCHMAL VERSUCHEN", 600.0f / (16 * 0.8f + 0.32f)},
        {"A VERY VERY VERY VERY LONG CAPTION", 76.0f * 0.6f},
        {"コンティニュー", 76.0f},          // 7 em x 76 = 532
    };
    for (const Case& c : cases) {
        // One label serves all the cases, so the last one returning to 76 after the shrunken ones
        // shows that each fit starts from the original size, not from the current one.
        FittedText::Set(label, c.text);
        EXPECT_EQ(label.text, c.text);
        EXPECT_NEAR(label.fontSize, c.size, 0.01f) << c.text;
        // At the floor the long caption is about 1109 wide in a box of 600, so it runs past the
        // edges on one line instead of wrapping.
        EXPECT_EQ(label.horizontalOverflow, engine::HorizontalOverflow::Overflow);
    }
}
