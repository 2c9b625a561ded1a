/*
 * Builds and runs two full-screen tabs under the canvas, the ordinary main screen and the timed
 * dragon offer, and ActivateTab shows one and hides the other. Presses on the controls, and taps
 * on the scene behind them, are passed to GameInput, which is looked up at the moment of the
 * press. ActivateTab also starts the offer's countdown; OnUpdate drains it and, when it runs out,
 * rebuilds the scene and asks GameUI for the main screen. BuildInterface has to come first,
 * because the other methods skip objects that are not set, and Initialize supplies the record that
 * the level, zone pictures and offer depend on.
 */
#include "game/ui/MainUI.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenRaycast.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/batter/GameInput.h"
#include "game/data/GameData.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"
#include "game/ui/GameUI.h"
#include "game/ui/LevelProgressUI.h"
#include "game/ui/PopUpAnimation.h"
#include "game/ui/FittedText.h"
#include "game/ui/ScreenParts.h"
#include "game/ui/ShopButtonMainUI.h"

using engine::Vector2;
using engine::Vector4;

namespace {

// Looked up on each press and not stored, so the listeners can be connected before GameInput
// exists. The result may be null and callers check it.
GameInput* Input() {
    GameManager* gm = GameManager::instance();
    return gm ? gm->GetGameInput() : nullptr;
}

constexpr int kDots = 5;  // levels in one environment block (levelTypeChangeEveryXLevel)

// The environments the zone strip can picture, by level type, with the disc's colour.
struct ZoneLook {
    const char* levelType;
    Vector4 colour;
};
// The level type doubles as the name of the picture object, which is how ShowPicture finds it. A
// new entry also needs its own branch in BuildZonePicture, or it gets the castle drawing.
const ZoneLook kZoneLooks[] = {
    {GameData::LevelTypeShips, {0.16f, 0.55f, 0.9f, 1.0f}},
    {GameData::LevelTypeBalloons, {0.45f, 0.78f, 0.98f, 1.0f}},
    {GameData::LevelTypeCars, {0.56f, 0.58f, 0.64f, 1.0f}},
    {GameData::LevelTypeSpaceships, {0.3f, 0.16f, 0.55f, 1.0f}},
    {GameData::LevelTypeCastle, {0.42f, 0.66f, 0.3f, 1.0f}},
};

}  // namespace

// ---------------------------------------------------------------- tap anywhere

void PlayButtonScreen::OnUpdate() {
    // Acts on the moment of pressing, as the play button does with onDown. The cheap tests come
    // first and the raycast last.
    if (!engine::Input::PointerPressed()) return;
    GameManager* gm = GameManager::instance();
    GameUI* ui = gm ? gm->GetGameUI() : nullptr;
    // With the settings open, a tap outside their controls must not start the level.
    if (ui && ui->IsSettingsOpened()) return;
    // A press on a control belongs to that control, not to the scene behind it.
    engine::Engine* e = engine::Engine::Current();
    const engine::UiSystem* system = e ? e->GetSystem<engine::UiSystem>() : nullptr;
    // Without this test a press on the play button would start the level twice, once through the
    // button and once from here, and a press on the skins button would start it as well.
    if (system && system->PressLandedOnControl()) return;
    engine::RaycastHit hit;
    // The press has to meet something in the scene within 1000 units; a press on empty space
    // starts nothing. What was hit doesn't matter, so hit is not read afterwards.
    if (!engine::ScreenRaycast(engine::Input::PointerPosition(), 1000.0f, -1, hit)) return;
    // Counts accepted taps, including one that finds no GameInput to pass it to.
    ++starts;
    if (GameInput* input = Input()) input->PlayButtonPressed();
}

// ---------------------------------------------------------------- main screen

void MainUI::Initialize() {
    // Without a GameManager both references stay unset. The main tab can still be shown then, with
    // level 1 in the caption, no skins button and the zone strip left as it was.
    if (GameManager* gm = GameManager::instance()) {
        gameData = gm->gameData;
        gameCore = gm->gameCore;
    }
    initialized_ = true;
}

void MainUI::BuildInterface(engine::Object& canvas) {
    // ---- the ordinary main screen ----
    engine::Object& tab = ScreenParts::Fill(canvas, "MainTab").GetObject();
    mainTab = &tab;
    tab.AddComponent<PlayButtonScreen>();

    engine::Object& top = ScreenParts::Rect(tab, "TopBlock", Vector2(0.5f, 1.0f), Vector2(1000.0f, 420.0f),
                                            Vector2(0.0f, -ScreenParts::kHudRowTop - 160.0f))
                              .GetObject();
    // The animation sits on the block with the caption and zone strip, not on the whole tab;
    // ActivateTab replays it when the main screen opens.
    mainPop = &top.AddComponent<PopUpAnimation>();
    mainPop->animTimer = 0.3f;
    levelPassedLabel = &ScreenParts::Caption(top, "LevelLabel", ScreenParts::LevelCaption(1), Vector2(0.5f, 1.0f),
                                             Vector2(1000.0f, 170.0f), Vector2(0.0f, -10.0f), ScreenParts::kDisplay);

    // The zone strip: current environment, the block's five levels as dots, next environment.
    engine::Image& strip = ScreenParts::Panel(top, "ZoneStrip", Vector2(0.5f, 0.0f), Vector2(820.0f, 150.0f),
                                              Vector2(0.0f, 60.0f), Vector4(0.03f, 0.07f, 0.2f, 0.5f), 75.0f);
    engine::Object& current = ScreenParts::Rect(strip.GetObject(), "CurrentZonePicture", Vector2(0.0f, 0.5f),
                                                Vector2(170.0f), Vector2(30.0f, 0.0f))
                                  .GetObject();
    engine::Object& next = ScreenParts::Rect(strip.GetObject(), "NextZonePicture", Vector2(1.0f, 0.5f),
                                             Vector2(170.0f), Vector2(-30.0f, 0.0f))
                               .GetObject();
    // Either slot receives the complete set of pictures, all hidden, so a change of environment
    // later is a matter of switching objects, with nothing to build.
    BuildZonePicture(current);
    BuildZonePicture(next);
    currentZonePicture = &current;
    nextZonePicture = &next;
    // Makes one row of five dots and returns it. It is called twice for two rows in the same place
    // on the strip, of which UpdateZoneBar shows one at a time.
    auto buildDots = [&](const char* name, std::vector<engine::Ref<engine::Object>>& fills) {
        engine::Object& row = ScreenParts::Rect(strip.GetObject(), name, Vector2(0.5f, 0.5f), Vector2(420.0f, 80.0f))
                                  .GetObject();
        for (int i = 0; i < kDots; ++i) {
            // Steps of 74 from -148 put the dots at -148, -74, 0, 74 and 148, centred on the row.
            // A change to kDots needs a new starting value to stay centred.
            const Vector2 at(-148.0f + 74.0f * static_cast<float>(i), 0.0f);
            engine::Image& dot = ScreenParts::Disc(row, std::string(name) + " " + std::to_string(i),
                                                   Vector2(0.5f, 0.5f), 52.0f, at, ScreenParts::Mist());
            // The fill is a child of the dot, so hiding it leaves the pale disc behind as an unlit
            // dot.
            engine::Image& fill = ScreenParts::Disc(dot.GetObject(), std::string(name) + " fill " + std::to_string(i),
                                                    Vector2(0.5f, 0.5f), 40.0f, Vector2(0.0f), ScreenParts::Sunflower());
            // Appended from left to right, so the index in the list is the dot's place in the row;
            // UpdateZoneBar depends on that.
            fills.push_back(&fill.GetObject());
        }
        return &row;
    };
    dots = buildDots("Dots", dotsFill);
    dotsEasy = buildDots("DotsEasy", dotsFillEasy);

    // The bottom band: the play control, the skins button beside it, and the tap hint.
    const float playY = ScreenParts::kSafeBottom + 330.0f;
    // One variable receives the text of three buttons in turn. It has to be stored in its own
    // reference before the next button is built, or that reference would get the wrong text.
    engine::Text* label = nullptr;
    engine::Button& play = ScreenParts::LabelledButton(tab, "PlayButton", "PLAY", Vector2(0.5f, 0.0f),
                                                       Vector2(600.0f, 210.0f), Vector2(80.0f, playY),
                                                       ScreenParts::Sunflower(), ScreenParts::kTitle, &label, 110.0f);
    ScreenParts::PlayTriangle(play.GetObject(), "PlayIcon", Vector2(0.0f, 0.5f), 90.0f, Vector2(105.0f, 4.0f),
                              ScreenParts::Cream());
    // Uses onDown, so the level starts at the touch and not at the release; the skins and dragon
    // buttons wait for onClick. The listener holds this, so it must not be called after the
    // component is gone.
    play.onDown.AddListener([this] { PlayButtonPressed(); });
    playButton = &play;
    playLabel = label;
    engine::Button& skins = ScreenParts::RoundButton(tab, "SkinsButton", Vector2(0.0f, 0.0f),
                                                     ScreenParts::kRoundButton, Vector2(60.0f, playY + 20.0f),
                                                     ScreenParts::Sky());
    ScreenParts::PersonIcon(skins.GetObject(), "SkinsIcon", Vector2(0.5f, 0.5f), 100.0f, Vector2(0.0f, 4.0f),
                            ScreenParts::Cream());
    // The English words given while building are starting values; RefreshTexts replaces them with
    // the localized ones when a tab opens.
    skinsLabel = &ScreenParts::Caption(skins.GetObject(), "SkinsLabel", "Skins", Vector2(0.5f, 0.0f),
                                       Vector2(260.0f, 70.0f), Vector2(0.0f, -40.0f), ScreenParts::kCaption);
    skins.onClick.AddListener([] {
        if (GameInput* input = Input()) input->ShopButtonPressed();
    });
    // Kept twice on purpose: the button itself, and its object, which ActivateTab shows or hides
    // and EnableShopButton searches for the attention mark.
    skinsControl = &skins;
    skinsButton = &skins.GetObject();
    tapToPlayLabel = &ScreenParts::Caption(tab, "TapToPlay", "Tap to play", Vector2(0.5f, 0.0f),
                                           Vector2(900.0f, 90.0f), Vector2(0.0f, ScreenParts::kSafeBottom + 120.0f),
                                           ScreenParts::kBody);
    tab.SetActive(false);

    // ---- the dragon offer ----
    engine::Object& dragon = ScreenParts::Fill(canvas, "DragonTab").GetObject();
    dragonTab = &dragon;
    engine::Image& card = ScreenParts::Card(dragon, "DragonCard", Vector2(0.5f, 0.5f), Vector2(920.0f, 760.0f),
                                            Vector2(0.0f, 120.0f));
    // The animation is added to the parent of the image that Card returns. The parent is used
    // without a test, so Card has to return an image that has one.
    dragonPop = &card.GetObject().transform.Parent()->AddComponent<PopUpAnimation>();
    dragonPop->animTimer = 0.3f;
    dragonTitle = &ScreenParts::Ribbon(card.GetObject(), "DragonRibbon", "Dragon level!", ScreenParts::Coral(), 780.0f);
    // A flame from shapes: the dragon's promise.
    ScreenParts::Shape(card.GetObject(), "Flame", Vector2(0.5f, 0.5f), Vector2(200.0f, 240.0f), Vector2(0.0f, 90.0f),
                       ScreenParts::Coral(),
                       {{0.5f, 0.0f}, {0.9f, 0.25f}, {0.95f, 0.55f}, {0.75f, 0.8f}, {0.62f, 1.0f}, {0.55f, 0.72f},
                        {0.38f, 0.9f}, {0.3f, 0.62f}, {0.08f, 0.55f}, {0.1f, 0.25f}});
    ScreenParts::Shape(card.GetObject(), "FlameCore", Vector2(0.5f, 0.5f), Vector2(110.0f, 140.0f),
                       Vector2(0.0f, 55.0f), ScreenParts::Sunflower(),
                       {{0.5f, 0.0f}, {0.95f, 0.35f}, {0.7f, 1.0f}, {0.45f, 0.6f}, {0.05f, 0.35f}});
    dragonText = &ScreenParts::Label(card.GetObject(), "DragonText", "Watch an ad to fight the dragon for a big reward",
                                     Vector2(0.5f, 0.0f), Vector2(820.0f, 200.0f), Vector2(0.0f, 190.0f),
                                     ScreenParts::kBody);
    // The track keeps its full width; the timer stretched over it shrinks through fillAmount,
    // which OnUpdate lowers as time passes.
    engine::Image& track = ScreenParts::Panel(card.GetObject(), "DragonTimerTrack", Vector2(0.5f, 0.0f),
                                              Vector2(640.0f, 30.0f), Vector2(0.0f, 60.0f), ScreenParts::Mist(), 15.0f);
    engine::Image& timer = ScreenParts::Fill(track.GetObject(), "DragonTimer").GetObject().AddComponent<engine::Image>();
    timer.color = ScreenParts::Coral();
    timer.cornerRadius = 15.0f;
    timer.fillMethod = engine::FillMethod::Horizontal;
    timer.raycastTarget = false;
    dragonTimerBar = &timer;
    engine::Button& dragonPlay = ScreenParts::LabelledButton(
        dragon, "DragonPlayButton", "PLAY", Vector2(0.5f, 0.0f), Vector2(640.0f, ScreenParts::kPrimaryHeight),
        Vector2(0.0f, ScreenParts::kSafeBottom + 380.0f), ScreenParts::Violet(), ScreenParts::kHeading, &label, 110.0f);
    ScreenParts::AdIcon(dragonPlay.GetObject(), "DragonAdIcon", Vector2(0.0f, 0.5f), 96.0f, Vector2(110.0f, 4.0f));
    // Nothing is captured here: GameInput is found when the click comes, so this listener doesn't
    // depend on the component.
    dragonPlay.onClick.AddListener([] {
        if (GameInput* input = Input()) input->PlayDragonLevelPressed();
    });
    dragonPlayButton = &dragonPlay;
    dragonPlayLabel = label;
    // Declining by hand goes through GameInput, while an offer that times out is handled by
    // OnUpdate in this class.
    engine::Button& dragonSkip = ScreenParts::TextButton(dragon, "DragonSkipButton", "No, thanks", Vector2(0.5f, 0.0f),
                                                         Vector2(600.0f, ScreenParts::kSecondaryHeight),
                                                         Vector2(0.0f, ScreenParts::kSafeBottom + 170.0f),
                                                         ScreenParts::kBody, &label);
    dragonSkip.onClick.AddListener([] {
        if (GameInput* input = Input()) input->SkipDragonLevelPressed();
    });
    dragonSkipButton = &dragonSkip;
    dragonSkipLabel = label;
    // Both tabs are left hidden, so nothing shows until ActivateTab is called.
    dragon.SetActive(false);
}

// Draws a picture for each known level type into the slot, one on top of the other, and leaves
// them all off.
void MainUI::BuildZonePicture(engine::Object& slot) {
    for (const ZoneLook& look : kZoneLooks) {
        engine::Image& disc = ScreenParts::Disc(slot, look.levelType, Vector2(0.5f, 0.5f), 170.0f, Vector2(0.0f),
                                                ScreenParts::Cream());
        engine::Object& d = disc.GetObject();
        ScreenParts::Disc(d, "Back", Vector2(0.5f, 0.5f), 150.0f, Vector2(0.0f), look.colour);
        // Copied into a std::string so that the comparisons below look at the text and not at the
        // address of a character array.
        const std::string type = look.levelType;
        const Vector4 white = ScreenParts::Cream();
        if (type == GameData::LevelTypeShips) {
            ScreenParts::Shape(d, "Sail", Vector2(0.5f, 0.5f), Vector2(70.0f, 80.0f), Vector2(4.0f, 18.0f), white,
                               {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.15f, 1.0f}});
            ScreenParts::Panel(d, "Hull", Vector2(0.5f, 0.5f), Vector2(96.0f, 26.0f), Vector2(0.0f, -36.0f),
                               ScreenParts::Coral(), 13.0f);
        } else if (type == GameData::LevelTypeBalloons) {
            ScreenParts::Disc(d, "Envelope", Vector2(0.5f, 0.5f), 80.0f, Vector2(0.0f, 14.0f), ScreenParts::Coral());
            ScreenParts::Panel(d, "Basket", Vector2(0.5f, 0.5f), Vector2(30.0f, 22.0f), Vector2(0.0f, -44.0f), white,
                               5.0f);
        } else if (type == GameData::LevelTypeCars) {
            ScreenParts::Panel(d, "Cabin", Vector2(0.5f, 0.5f), Vector2(56.0f, 34.0f), Vector2(0.0f, 10.0f), white,
                               10.0f);
            ScreenParts::Panel(d, "Body", Vector2(0.5f, 0.5f), Vector2(100.0f, 34.0f), Vector2(0.0f, -12.0f),
                               ScreenParts::Sunflower(), 12.0f);
            ScreenParts::Disc(d, "WheelL", Vector2(0.5f, 0.5f), 28.0f, Vector2(-28.0f, -32.0f), ScreenParts::Ink());
            ScreenParts::Disc(d, "WheelR", Vector2(0.5f, 0.5f), 28.0f, Vector2(28.0f, -32.0f), ScreenParts::Ink());
        } else if (type == GameData::LevelTypeSpaceships) {
            ScreenParts::Disc(d, "Dome", Vector2(0.5f, 0.5f), 50.0f, Vector2(0.0f, 10.0f), ScreenParts::Sky());
            ScreenParts::Panel(d, "Saucer", Vector2(0.5f, 0.5f), Vector2(110.0f, 30.0f), Vector2(0.0f, -8.0f), white,
                               15.0f);
            ScreenParts::Star(d, "StarA", Vector2(0.5f, 0.5f), 26.0f, Vector2(-40.0f, 40.0f), ScreenParts::Sunflower());
        } else {
            // The castle has no test of its own and is drawn by this last branch, as any type
            // without a branch would be.
            ScreenParts::Panel(d, "Keep", Vector2(0.5f, 0.5f), Vector2(80.0f, 60.0f), Vector2(0.0f, -14.0f), white,
                               4.0f);
            // Merlons at -30, 0 and 30. They reach from 14 to 34 while the keep ends at 16, so
            // they overlap its top by 2 and no gap shows.
            for (int m = 0; m < 3; ++m)
                ScreenParts::Panel(d, "Merlon" + std::to_string(m), Vector2(0.5f, 0.5f), Vector2(20.0f, 20.0f),
                                   Vector2(-30.0f + 30.0f * static_cast<float>(m), 24.0f), white, 3.0f);
        }
        d.SetActive(false);
    }
}

// Switches on the one child whose name is the wanted type and switches the others off. Other
// objects placed directly in the slot would be hidden as well, so it should hold nothing but
// pictures.
void MainUI::ShowPicture(engine::Object& slot, const std::string& levelType) {
    // Types without their own picture (onboarding, a boss ship level) show the sea, as ships sail there.
    bool known = false;
    for (const ZoneLook& look : kZoneLooks) known = known || levelType == look.levelType;
    const std::string shown = known ? levelType : std::string(GameData::LevelTypeShips);
    for (engine::Object* child : slot.transform.Children()) child->SetActive(child->Name() == shown);
}

// Reads the answer back from the objects: the name of the first active child, or an empty string
// when no picture has been chosen yet.
std::string MainUI::ShownPicture(const engine::Object& slot) {
    for (engine::Object* child : slot.transform.Children())
        if (child->ActiveSelf()) return child->Name();
    return "";
}

void MainUI::ActivateTab(bool dragonLevel) {
    GameData* data = gameData.Get();
    GameManager* gm = GameManager::instance();
    GameUI* ui = gm ? gm->GetGameUI() : nullptr;
    // The offer needs the caller's request and the record's consent. If either is lacking, the
    // ordinary screen opens, so asking for the dragon doesn't guarantee it.
    if (data && dragonLevel && data->IsDragonLevelAvailable()) {
        if (ui) ui->HideOnBoardingScreen();
        if (engine::Object* d = dragonTab.Get()) d->SetActive(true);
        if (engine::Object* m = mainTab.Get()) m->SetActive(false);
        // Milliseconds to seconds: 5000 becomes 5. The division is done in float, so 2500 gives
        // 2.5 and not 2.
        timeToHideDragon = static_cast<float>(data->dragonLevelOfferTimeMS) / 1000.0f;
        // Keeps the full length, because timeToHideDragon counts down and the bar needs the share
        // that is left.
        dragonOfferSeconds_ = timeToHideDragon;
        if (engine::Image* bar = dragonTimerBar.Get()) bar->fillAmount = 1.0f;
        if (PopUpAnimation* pop = dragonPop.Get()) pop->Pop();
        RefreshTexts();
        // Leaves here, so the zone strip, the skins button and the level bar are not touched while
        // the offer is up.
        return;
    }
    if (engine::Object* d = dragonTab.Get()) d->SetActive(false);
    if (engine::Object* m = mainTab.Get()) m->SetActive(true);
    RefreshTexts();
    // The bar of the last attempt would otherwise stay on screen with the main tab.
    if (gm)
        if (LevelProgressUI* bar = ui ? ui->GetLevelProgressUI() : nullptr) bar->DeactivateTab();
    UpdateZoneBar();
    // On level 1, or without a record, the skins button is hidden; it appears from level 2.
    if (engine::Object* skins = skinsButton.Get()) skins->SetActive(data && data->Level() > 1);
    if (PopUpAnimation* pop = mainPop.Get()) pop->Pop();
}

// Hides both tabs whichever was open. The remaining offer time is not cleared, but it stops
// counting because OnUpdate wants the dragon tab active.
void MainUI::DeactivateTab() {
    if (engine::Object* d = dragonTab.Get()) d->SetActive(false);
    if (engine::Object* m = mainTab.Get()) m->SetActive(false);
}

void MainUI::UpdateZoneBar() {
    GameData* data = gameData.Get();
    // Without a record the pictures and dots keep their last state.
    if (!data) return;
    if (engine::Object* slot = currentZonePicture.Get()) ShowPicture(*slot, data->levelType);
    if (engine::Object* slot = nextZonePicture.Get()) ShowPicture(*slot, data->nextZoneLevelType);
    const int level = data->Level();
    // The row called dots serves the easy levels and dotsEasy the others. One row is switched on
    // and the other off, since they share the same place.
    if (data->isEasyLevel()) {
        if (engine::Object* o = dotsEasy.Get()) o->SetActive(false);
        if (engine::Object* o = dots.Get()) o->SetActive(true);
        // The level counts from 1, so the test is "less than": level 3 lights the dots 0, 1 and 2,
        // and from level 5 on all five are lit.
        for (size_t i = 0; i < dotsFill.size(); ++i)
            if (engine::Object* o = dotsFill[i].Get()) o->SetActive(static_cast<int>(i) < level);
    } else {
        if (engine::Object* o = dotsEasy.Get()) o->SetActive(true);
        if (engine::Object* o = dots.Get()) o->SetActive(false);
        // zoneLevelIndex is compared with the dot's own index, including the equal case: index 0
        // lights one dot and index 2 lights three.
        for (size_t i = 0; i < dotsFillEasy.size(); ++i)
            if (engine::Object* o = dotsFillEasy[i].Get()) o->SetActive(data->zoneLevelIndex >= static_cast<int>(i));
    }
}

// True for either tab, so an open dragon offer counts as the main screen being active too. Use
// IsDragonOfferShown to tell them apart.
bool MainUI::IsActive() const {
    const engine::Object* tab = mainTab.Get();
    const engine::Object* dragon = dragonTab.Get();
    return (tab && tab->ActiveInHierarchy()) || (dragon && dragon->ActiveInHierarchy());
}

bool MainUI::IsDragonOfferShown() const {
    const engine::Object* dragon = dragonTab.Get();
    return dragon && dragon->ActiveInHierarchy();
}

// Runs the countdown of the dragon offer; the ordinary main screen needs nothing here.
void MainUI::OnUpdate() {
    engine::Object* dragon = dragonTab.Get();
    // Also makes the time-out happen once: when the time has reached zero, later frames stop at
    // this line until ActivateTab sets a new time.
    if (timeToHideDragon <= 0.0f || !dragon || !dragon->ActiveInHierarchy()) return;
    timeToHideDragon -= engine::Time::DeltaTime();
    // An offer of 5 seconds with 2 left gives 0.4. The max hides the small overshoot of the last
    // frame, and the test on the length avoids dividing by zero.
    if (engine::Image* bar = dragonTimerBar.Get())
        bar->fillAmount = dragonOfferSeconds_ > 0.0f ? std::max(0.0f, timeToHideDragon / dragonOfferSeconds_) : 0.0f;
    if (timeToHideDragon > 0.0f) return;
    // Time is up: the player gets the ordinary level without another press.
    DeactivateTab();
    GameManager* gm = GameManager::instance();
    // The scene is cleared and set up again before the screen is asked for, so the main screen
    // opens over the ordinary level. Without a GameCore this step is skipped and the screen is
    // still requested.
    if (GameCore* core = gameCore.Get()) {
        core->ClearScene();
        core->InitScene(false, false);
    }
    if (GameUI* ui = gm ? gm->GetGameUI() : nullptr) ui->ShowMainScreen(false, false);
}

// The play button ends in the same GameInput call as a tap on the scene, so both ways of starting
// behave alike.
void MainUI::PlayButtonPressed() {
    if (GameInput* input = Input()) input->PlayButtonPressed();
}

// Concerns the mark on the button, not the button's visibility, which ActivateTab decides from the
// level. The counter goes up on each call, even if there is no mark to switch on.
void MainUI::EnableShopButton() {
    ++shopButtonEnabled;
    // The shop's attention mark comes back on (the coin tab switched it off) and looks again.
    if (engine::Object* skins = skinsButton.Get())
        if (::ShopButtonMainUI* mark = skins->GetComponent<::ShopButtonMainUI>()) {
            // Switched on before Refresh, so that the new look is taken with the mark already
            // enabled.
            mark->SetEnabled(true);
            mark->Refresh();
        }
}

// Fills in the texts of both tabs, including the hidden one, whenever ActivateTab opens either of
// them. The second argument of the lookups is the English wording, the same as was used while
// building. Without a record the caption is that of level 1.
void MainUI::RefreshTexts() {
    const GameData* data = gameData.Get();
    if (engine::Text* t = levelPassedLabel.Get()) t->text = ScreenParts::LevelCaption(data ? data->Level() : 1);
    if (engine::Text* t = playLabel.Get()) FittedText::Set(*t, ScreenParts::LocalizedUpper("play", "Play"));
    if (engine::Text* t = tapToPlayLabel.Get()) t->text = ScreenParts::Localized("tap_to_play", "Tap to play");
    if (engine::Text* t = skinsLabel.Get()) t->text = ScreenParts::Localized("skins", "Skins");
    if (engine::Text* t = dragonTitle.Get()) FittedText::Set(*t, ScreenParts::Localized("dragon_offer_title", "Dragon level!"));
    if (engine::Text* t = dragonText.Get())
        t->text = ScreenParts::Localized("dragon_offer_text", "Watch an ad to fight the dragon for a big reward");
    if (engine::Text* t = dragonPlayLabel.Get()) FittedText::Set(*t, ScreenParts::LocalizedUpper("play", "Play"));
    if (engine::Text* t = dragonSkipLabel.Get()) t->text = ScreenParts::Localized("no_thanks", "No, thanks");
}
