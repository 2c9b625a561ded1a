/*
 * Builds the shop screen in code and runs it: choosing a character, buying it, earning coins and
 * leaving. BuildInterface creates the widgets and leaves the tab hidden; ActivateTab then finds
 * the button of the saved character and draws the screen from it. A choice travels through
 * pickedButton: the buttons go to rest, the chosen one refreshes its lock display, and the mark,
 * the action controls and the model follow from its isUnlocked flag. That order matters, because
 * the later steps trust the flag as it stands. Balance, locks and selection live in GameData,
 * looked up through GameManager at each use.
 */
#include "game/ui/ShopScreenUI.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/audio/AudioManager.h"
#include "game/characters/CharacterName.h"
#include "game/characters/ShopButtonCondition.h"
#include "game/data/GameData.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"
#include "game/ui/CoinsMultAnim.h"
#include "game/ui/ComingSoon.h"
#include "game/ui/ConditionTab.h"
#include "game/ui/FittedText.h"
#include "game/ui/GameUI.h"
#include "game/ui/ModelStand.h"
#include "game/ui/MoneyUI.h"
#include "game/ui/PopUpAnimation.h"
#include "game/ui/ScreenParts.h"
#include "game/ui/ShopButton.h"
#include "game/ui/ShopButtonMainUI.h"
#include "game/ui/ShopCategoryButton.h"
#include "game/ui/ShopCharacterName.h"
#include "game/ui/ShopMoneyPrice.h"
#include "game/ui/ShopUnlockStripe.h"

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

// The layout, in canvas units from the top edge (the canvas matches width; taller phones get more
// room at the bottom). The back control sits where the gear does on other screens.
constexpr float kStandTop = 310.0f, kStandHeight = 520.0f;
// The stand ends at 310 + 520 = 830, 20 above the action controls. The condition card shares this
// top and is 190 high, so it ends at 1040, 10 above the note line.
constexpr float kActionTop = 850.0f;
constexpr float kNoteTop = 1050.0f;
constexpr float kTabsTop = 1125.0f, kTabHeight = 110.0f;
// The tab row is built 20 taller than its tabs, so it ends at 1125 + 130 = 1255, exactly where the
// grid begins. Moving one of these values means moving the others.
constexpr float kGridTop = 1255.0f, kGridHeight = 530.0f;
constexpr int kColumns = 6;
// The step is the cell plus a gap of 8. Six columns take 984 of the grid card's 1020 units. The
// third row ends at 2 * 164 + 156 = 484 within a content height of 490, so a category holds 18
// buttons in view.
constexpr float kCell = 156.0f, kStep = 164.0f;
// The first model's turn about the vertical axis, degrees.
constexpr float kFirstYaw = 200.0f;

// An empty reference is skipped, so callers can switch parts that were not built without testing
// them first.
void SetActive(const engine::Ref<engine::Object>& o, bool on) {
    if (engine::Object* obj = o.Get()) obj->SetActive(on);
}
// Goes from a component to its owning object, because a control is hidden by switching off the
// whole object with its children. For a Ref to Object the plain overload above wins, as C++
// prefers a non-template on an equal match.
template <class T>
void SetActive(const engine::Ref<T>& c, bool on) {
    if (T* component = c.Get()) component->GetObject().SetActive(on);
}
// Reads the object's own switch and not its parents', so an action control still counts as shown
// while the whole tab is off.
template <class T>
bool Shown(const engine::Ref<T>& c) {
    const T* component = c.Get();
    return component && component->GetObject().ActiveSelf();
}
bool Shown(const engine::Ref<engine::Object>& o) {
    const engine::Object* obj = o.Get();
    return obj && obj->ActiveSelf();
}

// A padlock from shapes: a shackle ring over a body with a keyhole.
engine::Object& LockIcon(engine::Object& parent, const std::string& name, float size) {
    engine::Object& box = ScreenParts::Rect(parent, name, Vector2(0.5f, 0.5f), Vector2(size), Vector2(0.0f, 6.0f)).GetObject();
    ScreenParts::Disc(box, name + " shackle", Vector2(0.5f, 1.0f), size * 0.62f, Vector2(0.0f, -size * 0.02f),
                      ScreenParts::Ink());
    // The hole is painted, not cut out: its grey equals the default backImageLockedColorIdle of
    // ShopButton. The parts are stacked in order of creation, so the body must come after both
    // discs to cover the lower part of the ring. The offsets keep the discs concentric: for size
    // 66 the ring is (40.9 - 23.8) / 2, about 8.6 units wide on each side.
    ScreenParts::Disc(box, name + " hole", Vector2(0.5f, 1.0f), size * 0.36f, Vector2(0.0f, -size * 0.15f),
                      Vector4(0.5f, 0.5f, 0.5f, 1.0f));
    engine::Image& body = ScreenParts::Panel(box, name + " body", Vector2(0.5f, 0.0f), Vector2(size * 0.86f, size * 0.56f),
                                             Vector2(0.0f, 0.0f), ScreenParts::Ink(), size * 0.12f);
    ScreenParts::Disc(body.GetObject(), name + " keyhole", Vector2(0.5f, 0.5f), size * 0.16f, Vector2(0.0f, 2.0f),
                      ScreenParts::Mist());
    return box;
}

// A left arrow (back).
void BackArrow(engine::Object& parent) {
    ScreenParts::Shape(parent, "BackArrowHead", Vector2(0.5f, 0.5f), Vector2(56.0f, 70.0f), Vector2(-18.0f, 4.0f),
                       ScreenParts::Cream(), {{1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.5f}});
    ScreenParts::Panel(parent, "BackArrowBar", Vector2(0.5f, 0.5f), Vector2(48.0f, 22.0f), Vector2(18.0f, 4.0f),
                       ScreenParts::Cream(), 6.0f);
}

}  // namespace

// ---------------------------------------------------------------- references

GameData* ShopScreenUI::Data() const {
    // The manager is looked up on each call and may be absent, so this getter and the ones below
    // can return null; callers have to test the result.
    GameManager* gm = GameManager::instance();
    return gm ? gm->GetGameData() : nullptr;
}
GameCore* ShopScreenUI::Core() const {
    GameManager* gm = GameManager::instance();
    return gm ? gm->GetGameCore() : nullptr;
}
GameUI* ShopScreenUI::UI() const {
    GameManager* gm = GameManager::instance();
    return gm ? gm->GetGameUI() : nullptr;
}
AudioManager* ShopScreenUI::Audio() const {
    GameManager* gm = GameManager::instance();
    return gm ? gm->audioManager.Get() : nullptr;
}
AdManager* ShopScreenUI::Ads() const {
    GameManager* gm = GameManager::instance();
    return gm ? gm->adManager.Get() : nullptr;
}

// ---------------------------------------------------------------- building

void ShopScreenUI::BuildInterface(engine::Object& canvas, const ShopContent& content) {
    // The advertisement's coin amount before the bonus modifier. Both the label in RefreshTexts
    // and the payout in RewardedGetCoinsWatched are computed from it.
    moneyForRV = content.moneyForRV;
    engine::Object& tab = ScreenParts::Backdrop(canvas, "ShopTab", ScreenParts::Veil()).GetObject();
    shopScreenTab = &tab;

    // The way back, where the gear sits on the other screens.
    engine::Button& back = ScreenParts::RoundButton(tab, "ShopBackButton", Vector2(0.0f, 1.0f), 150.0f,
                                                    Vector2(60.0f, -ScreenParts::kHudRowTop), ScreenParts::Sky());
    BackArrow(back.GetObject());
    // The listeners built here capture this, so the component has to live at least as long as the
    // controls.
    back.onClick.AddListener([this] { BackButtonPressed(); });
    backButton = &back;
    // The title between the back control and the coin counter (top right, about 430 units wide).
    title_ = &ScreenParts::Caption(tab, "ShopTitle", "Characters", Vector2(0.0f, 1.0f), Vector2(380.0f, 120.0f),
                                   Vector2(235.0f, -ScreenParts::kHudRowTop - 15.0f), ScreenParts::kBody,
                                   engine::TextAnchor::MiddleLeft);

    // ---- the stand: the model turns over its background, its name below ----
    engine::Image& stand = ScreenParts::Card(tab, "ShopStand", Vector2(0.5f, 1.0f), Vector2(960.0f, kStandHeight),
                                             Vector2(0.0f, -kStandTop));
    // The model stands in 3D over the panel: the stand renders what stands on its spot into an
    // image over its backdrop (characterBG).
    // The name sits on the card's plate under it, clear of the model's feet.
    ModelStand& modelStand = ModelStand::Build(stand.GetObject(), "CharacterStand", Vector2(0.5f, 1.0f),
                                               Vector2(920.0f, kStandHeight - 150.0f), Vector2(0.0f, -20.0f));
    engine::Image& bg = modelStand.Backdrop();
    bg.cornerRadius = 48.0f;
    characterBG = &bg;
    // The shine lies on the backdrop, behind the model's image.
    engine::Image& glow = ScreenParts::Shape(bg.GetObject(), "Shine", Vector2(0.5f, 0.5f), Vector2(460.0f),
                                             Vector2(0.0f, 30.0f), Vector4(1.0f, 0.86f, 0.3f, 0.55f),
                                             ScreenParts::StarPoints(12, 0.55f));
    glow.GetObject().transform.SetAsFirstSibling();
    shine = &glow.GetObject();
    glow.GetObject().SetActive(false);
    characterSpawnParent = &modelStand.Spot();
    characterSpawnSpot = &modelStand.Spot();
    // One dark material is made once and shared: PlaceModel puts it on the meshes of a locked
    // model in place of their own.
    hideMaterial = std::make_shared<engine::Material>(Vector4(0.12f, 0.14f, 0.24f, 1.0f), "ShopHideMaterial");

    ShopCharacterName& name = stand.GetObject().AddComponent<ShopCharacterName>();
    // The dark copy is created before the front text so that it lies behind it. It sits 4 units to
    // the right and 6 lower, which reads as a shadow.
    engine::Text& black = ScreenParts::Caption(stand.GetObject(), "CharacterNameBlack", "", Vector2(0.5f, 0.0f),
                                               Vector2(820.0f, 110.0f), Vector2(4.0f, 8.0f), ScreenParts::kTitle);
    black.color = ScreenParts::Ink();
    engine::Text& front = ScreenParts::Caption(stand.GetObject(), "CharacterName", "", Vector2(0.5f, 0.0f),
                                               Vector2(820.0f, 110.0f), Vector2(0.0f, 14.0f), ScreenParts::kTitle);
    name.nameText = &front;
    name.nameTextBlack = &black;
    for (engine::Text* t : {&front, &black}) {
        PopUpAnimation& pop = t->GetObject().AddComponent<PopUpAnimation>();
        pop.animTimer = 0.25f;
        (t == &front ? name.namePopUp : name.namePopUpBlack) = &pop;
    }
    shopCharacterName = &name;

    // ---- the action controls: exactly one is up at a time ----
    const Vector2 actionSize(700.0f, ScreenParts::kPrimaryHeight);
    // The four buttons and the condition card share this place, so one left on would overlap the
    // next. That is why TuneButtons begins by hiding them all.
    const Vector2 actionAt(0.0f, -kActionTop);
    // Each LabelledButton call hands its text back through this one pointer, so it has to be
    // copied to its member before the next call overwrites it.
    engine::Text* label = nullptr;
    engine::Button& play = ScreenParts::LabelledButton(tab, "ShopPlayButton", "PLAY", Vector2(0.5f, 1.0f), actionSize,
                                                       actionAt, ScreenParts::Sunflower(), ScreenParts::kHeading, &label,
                                                       110.0f);
    ScreenParts::PlayTriangle(play.GetObject(), "ShopPlayIcon", Vector2(0.0f, 0.5f), 84.0f, Vector2(110.0f, 4.0f),
                              ScreenParts::Cream());
    play.onClick.AddListener([this] { PlayButtonPressed(); });
    playButton = &play;
    playLabel_ = label;
    engine::Button& buy = ScreenParts::LabelledButton(tab, "ShopBuyButton", "BUY", Vector2(0.5f, 1.0f), actionSize,
                                                      actionAt, ScreenParts::Leaf(), ScreenParts::kHeading, &label, 110.0f);
    ScreenParts::CoinIcon(buy.GetObject(), "ShopBuyCoin", Vector2(0.0f, 0.5f), 96.0f, Vector2(105.0f, 4.0f));
    buy.onClick.AddListener([this] { BuyButtonPressed(); });
    buyButton = &buy;
    buyLabel_ = label;
    // The literal captions are first values; RefreshTexts replaces this one with the computed
    // amount each time the shop opens.
    engine::Button& coins = ScreenParts::LabelledButton(tab, "ShopGetCoinsButton", "+400", Vector2(0.5f, 1.0f), actionSize,
                                                        actionAt, ScreenParts::Violet(), ScreenParts::kHeading, &label,
                                                        110.0f);
    ScreenParts::AdIcon(coins.GetObject(), "ShopGetCoinsAdIcon", Vector2(0.0f, 0.5f), 96.0f, Vector2(105.0f, 4.0f));
    ScreenParts::CoinIcon(coins.GetObject(), "ShopGetCoinsCoin", Vector2(1.0f, 0.5f), 84.0f, Vector2(-60.0f, 4.0f));
    coins.onClick.AddListener([this] { GetCoinsForRVButtonPressed(); });
    getCoinsForRV = &coins;
    getCoinsLabel_ = label;
    // Characters won for ads come from the offer after levels; this control only says so (it is
    // not violet: no advertisement plays when it is pressed).
    engine::Button& ads = ScreenParts::LabelledButton(tab, "ShopWatchAdsButton", "UNLOCK WITH ADS", Vector2(0.5f, 1.0f),
                                                      actionSize, actionAt, ScreenParts::Sky(), ScreenParts::kBody, &label);
    ads.onClick.AddListener([this] { WatchAdsToUnlockPressed(); });
    watchAdsToUnlock = &ads;
    watchAdsLabel_ = label;

    engine::Image& panel = ScreenParts::Card(tab, "ShopConditions", Vector2(0.5f, 1.0f), Vector2(900.0f, 190.0f),
                                             Vector2(0.0f, -kActionTop));
    // The component goes on the parent of the card's image, and HideActions switches off the
    // object that owns the component. On the image itself, anything else under that parent would
    // stay visible.
    ConditionTab& condition = panel.GetObject().transform.Parent()->AddComponent<ConditionTab>();
    condition.firstCondition = &ScreenParts::Label(panel.GetObject(), "FirstCondition", "", Vector2(0.5f, 1.0f),
                                                   Vector2(840.0f, 90.0f), Vector2(0.0f, -16.0f), ScreenParts::kBody);
    engine::Image& track = ScreenParts::Panel(panel.GetObject(), "ConditionTrack", Vector2(0.0f, 0.0f),
                                              Vector2(600.0f, 44.0f), Vector2(40.0f, 34.0f), ScreenParts::Mist(), 22.0f);
    engine::Image& fill = ScreenParts::Fill(track.GetObject(), "ConditionFill").GetObject().AddComponent<engine::Image>();
    fill.color = ScreenParts::Sunflower();
    fill.cornerRadius = 22.0f;
    fill.fillMethod = engine::FillMethod::Horizontal;
    fill.fillOrigin = engine::Image::kOriginLeft;
    fill.raycastTarget = false;
    ShopUnlockStripe& stripe = track.GetObject().AddComponent<ShopUnlockStripe>();
    stripe.progressStripe = &fill;
    condition.shopUnlockStripe = &stripe;
    condition.secondCondition = &ScreenParts::Label(panel.GetObject(), "SecondCondition", "", Vector2(1.0f, 0.0f),
                                                    Vector2(220.0f, 80.0f), Vector2(-30.0f, 16.0f), ScreenParts::kBody);
    conditions = &condition;

    // The two notes and the hint lie on the same line. TuneButtons shows at most one of the notes,
    // and the hint belongs to the watch-ads control, which is never up together with them.
    engine::Text& poor = ScreenParts::Caption(tab, "NotEnoughCoins", "Not enough coins", Vector2(0.5f, 1.0f),
                                              Vector2(1000.0f, 70.0f), Vector2(0.0f, -kNoteTop), ScreenParts::kCaption);
    notEnoughCoins = &poor.GetObject();
    notEnoughLabel_ = &poor;
    engine::Text& poorRV = ScreenParts::Caption(tab, "NotEnoughCoinsOnRV", "Not enough coins? Watch an ad",
                                                Vector2(0.5f, 1.0f), Vector2(1000.0f, 70.0f), Vector2(0.0f, -kNoteTop),
                                                ScreenParts::kCaption);
    notEnoughCoinsOnRVAvailable = &poorRV.GetObject();
    notEnoughRVLabel_ = &poorRV;
    engine::Text& hint = ScreenParts::Caption(tab, "WatchAdsHint", "", Vector2(0.5f, 1.0f), Vector2(1000.0f, 70.0f),
                                              Vector2(0.0f, -kNoteTop), ScreenParts::kCaption);
    hint.color = ScreenParts::Sunflower();
    hint.GetObject().SetActive(false);
    watchAdsHint = &hint;
    ComingSoon& note = ads.GetObject().AddComponent<ComingSoon>();
    note.comingSoonText = &hint;
    comingSoon = &note;
    // No button is chosen yet, so no action may show until ActivateTab tunes the controls.
    HideActions();

    // ---- the category row and the grid ----
    engine::Object& row = ScreenParts::Rect(tab, "ShopTabRow", Vector2(0.5f, 1.0f), Vector2(1000.0f, kTabHeight + 20.0f),
                                            Vector2(0.0f, -kTabsTop)).GetObject();
    const int tabs = static_cast<int>(content.categories.size());
    // Up to four tabs keep the full 240: 1000 / 4 - 10 = 240. Five shrink to 190 so that the row
    // still fits in 1000. The max with 1 avoids a division by zero for empty content.
    const float tabWidth = std::min(240.0f, 1000.0f / static_cast<float>(std::max(1, tabs)) - 10.0f);
    engine::Image& line = ScreenParts::Panel(row, "ShopScreenLine", Vector2(0.5f, 0.0f), Vector2(1000.0f, 10.0f),
                                             Vector2(0.0f, 0.0f), ScreenParts::Sky(), 5.0f);
    shopScreenLine = &line.GetObject();
    engine::Image& grid = ScreenParts::Card(tab, "ShopGrid", Vector2(0.5f, 1.0f), Vector2(1020.0f, kGridHeight),
                                            Vector2(0.0f, -kGridTop));
    for (int i = 0; i < tabs; ++i) {
        // Centres the row on x = 0. With four tabs of 240 the spacing is 250, so the first sits at
        // -1.5 * 250 = -375 and the last at 375.
        const float x = (static_cast<float>(i) - (static_cast<float>(tabs) - 1.0f) * 0.5f) * (tabWidth + 10.0f);
        engine::Object& o = ScreenParts::Rect(row, "ShopCategoryButton " + std::to_string(i), Vector2(0.5f, 1.0f),
                                              Vector2(tabWidth, kTabHeight), Vector2(x, 0.0f)).GetObject();
        engine::Image& plate = o.AddComponent<engine::Image>();
        plate.cornerRadius = 34.0f;
        ShopCategoryButton& tabButton = o.AddComponent<ShopCategoryButton>();
        tabButton.categoryIndex = i;
        tabButton.pickedColor = ScreenParts::Sky();
        tabButton.defaultColor = ScreenParts::Cream();
        tabButton.backPickedMark = &plate;
        tabButton.shopScreenUI = this;
        engine::Text& caption = ScreenParts::Label(o, "ShopCategoryLabel " + std::to_string(i), content.categories[size_t(i)].name,
                                                   Vector2(0.5f, 0.5f), Vector2(tabWidth - 20.0f, kTabHeight),
                                                   Vector2(0.0f, 2.0f), ScreenParts::kCaption);
        tabButton.label = &caption;
        engine::Button& control = o.AddComponent<engine::Button>();
        control.targetGraphic = engine::Ref<engine::Graphic>(&plate);
        // Capturing the local reference stays valid after this pass of the loop: it refers to the
        // component itself, which sits on the same object as the control.
        control.onClick.AddListener([&tabButton] { tabButton.PickCategory(); });
        // The category lists grow together, one entry per tab, so a single index finds the button,
        // label, key, name, panel and content of one category. ShowCategory and RefreshTexts
        // depend on this, so an entry must not be skipped in just one list.
        categoryButtons.emplace_back(&tabButton);
        categoryLabels_.emplace_back(&caption);
        categoryKeys_.push_back(content.categories[size_t(i)].key);
        categoryNames_.push_back(content.categories[size_t(i)].name);
        // Comes after the plate and label are linked, because SetPicked passes over missing parts
        // and the tab would keep the colours it was built with.
        tabButton.SetPicked(false);

        engine::Object& panelI = ScreenParts::Fill(grid.GetObject(), "ShopCategoryTab " + std::to_string(i)).GetObject();
        engine::Object& contentI = ScreenParts::Rect(panelI, "ShopCategoryContent " + std::to_string(i),
                                                     Vector2(0.5f, 1.0f), Vector2(kStep * kColumns, kGridHeight - 40.0f),
                                                     Vector2(0.0f, -20.0f)).GetObject();
        categoryTabs.emplace_back(&panelI);
        categoryTabsContent.emplace_back(&contentI);
    }
    // Counts the buttons placed in each category, so each grid fills from its first cell whatever
    // the order of the content. Buttons of categories 0, 1, 0 get slots 0, 0, 1.
    std::vector<int> slots(static_cast<size_t>(tabs), 0);
    for (const ShopContent::Button& b : content.buttons) {
        const size_t category = static_cast<size_t>(b.myCategoryIndex);
        // A negative index has become a huge number in the cast, so this one test drops indices on
        // both sides of the range.
        if (category >= categoryTabsContent.size()) continue;
        BuildButton(*categoryTabsContent[category].Get(), slots[category]++, b);
    }
    // The panels start switched off. Showing one later enables its buttons, and that is when they
    // read the lock table.
    for (auto& panelI : categoryTabs) SetActive(panelI, false);

    // The coins of a watched advertisement fly from the control to the counter.
    engine::Object& flying = ScreenParts::Fill(tab, "ShopCoins").GetObject();
    CoinsMultAnim& anim = flying.AddComponent<CoinsMultAnim>();
    anim.coinsParents = &flying;
    anim.spawnObject = &coins.GetObject();
    coinsMultRVAnim = &anim;
    // This layer fills the tab and is created last, so it lies over the controls; without this
    // line it could take the presses meant for them.
    flying.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
    tab.SetActive(false);
}

void ShopScreenUI::BuildButton(engine::Object& content, int slot, const ShopContent::Button& b) {
    // Slots fill row by row from the top left. Slot 8 gives column 2 and row 1: x = -410 + 328 =
    // -82 and y = -164, with columns centred on the content.
    const int col = slot % kColumns, rowIndex = slot / kColumns;
    const Vector2 at(-kStep * (kColumns - 1) * 0.5f + kStep * static_cast<float>(col),
                     -kStep * static_cast<float>(rowIndex));
    const std::string id = std::to_string(b.skinIndex);
    engine::Object& o = ScreenParts::Rect(content, "ShopButton " + id, Vector2(0.5f, 1.0f), Vector2(kCell), at).GetObject();
    ShopButton& button = o.AddComponent<ShopButton>();
    button.skinIndex = b.skinIndex;
    button.myCategoryIndex = b.myCategoryIndex;
    button.isUnlockableWithCondition = b.isUnlockableWithCondition;
    button.isUnlockableWithMoney = b.isUnlockableWithMoney;
    button.isUnlockableWithAds = b.isUnlockableWithAds;
    button.SetNeedMoneyToUnlock(b.needMoneyToUnlock);
    button.backImageDefaultColor = Vector4(0.62f, 0.8f, 0.98f, 1.0f);
    button.backImageLockedColorPicked = Vector4(0.62f, 0.63f, 0.68f, 1.0f);
    button.demonstrationBackColor = ScreenParts::Shade(ScreenParts::Sky(), 1.55f);
    button.shopScreenUI = this;
    // When AddTo gives no component, the button is left without a condition, and its condition
    // texts stay empty.
    if (b.hasCondition)
        if (ShopButtonCondition* c = ShopButtonCondition::AddTo(o, b.condition.kind)) {
            c->conditionWord = b.condition.conditionWord;
            c->conditionKey = b.condition.conditionKey;
            // Only a level condition takes the skin index here. For another kind the cast gives
            // null and nothing is set.
            if (auto* level = dynamic_cast<ShopButtonConditionLevel*>(c)) level->skinIndex = b.condition.skinIndex;
            button.shopButtonCondition = c;
        }

    // The frame is created before the back so that the back covers its middle. With sides of 162
    // and 138, a border of 12 units is left to see around the button.
    engine::Image& frame = ScreenParts::Panel(o, "PickedFrame", Vector2(0.5f, 0.5f), Vector2(kCell + 6.0f), Vector2(0.0f),
                                              ScreenParts::Sunflower(), 38.0f);
    button.pickedFrame = &frame.GetObject();
    engine::Image& back = ScreenParts::Panel(o, "Back", Vector2(0.5f, 0.5f), Vector2(kCell - 18.0f), Vector2(0.0f),
                                             button.backImageDefaultColor, 30.0f);
    // The back receives the presses for the whole cell, as it is also the target graphic of the
    // control added below.
    back.raycastTarget = true;
    button.backTransform = &back.GetObject();
    button.backImage = &back;
    engine::Image& picture = ScreenParts::Panel(back.GetObject(), "SkinImage", Vector2(0.5f, 0.5f), Vector2(kCell - 30.0f),
                                                Vector2(0.0f), Vector4(1.0f), 0.0f);
    button.skinImage = &picture;
    button.lockedSkin = &LockIcon(back.GetObject(), "LockedSkin", 66.0f);
    // A goal's progress along the bottom.
    engine::Image& track = ScreenParts::Panel(back.GetObject(), "UnlockStripe", Vector2(0.5f, 0.0f), Vector2(104.0f, 18.0f),
                                              Vector2(0.0f, 12.0f), ScreenParts::Mist(), 9.0f);
    engine::Image& fill = ScreenParts::Fill(track.GetObject(), "UnlockStripeFill").GetObject().AddComponent<engine::Image>();
    fill.color = ScreenParts::Sunflower();
    fill.cornerRadius = 9.0f;
    fill.fillMethod = engine::FillMethod::Horizontal;
    fill.fillOrigin = engine::Image::kOriginLeft;
    fill.raycastTarget = false;
    ShopUnlockStripe& stripe = track.GetObject().AddComponent<ShopUnlockStripe>();
    stripe.progressStripe = &fill;
    button.shopUnlockStripe = &stripe;
    // A coin character's price on a dark pill.
    engine::Image& pill = ScreenParts::Panel(back.GetObject(), "Price", Vector2(0.5f, 0.0f), Vector2(136.0f, 40.0f),
                                             Vector2(0.0f, 6.0f), Vector4(0.03f, 0.07f, 0.2f, 0.7f), 20.0f);
    ScreenParts::CoinIcon(pill.GetObject(), "PriceCoin", Vector2(0.0f, 0.5f), 30.0f, Vector2(5.0f, 0.0f));
    engine::Text& price = ScreenParts::Caption(pill.GetObject(), "PriceText", "", Vector2(1.0f, 0.5f), Vector2(100.0f, 40.0f),
                                               Vector2(-2.0f, 1.0f), 30.0f);
    price.effect = engine::TextEffect::None;
    price.horizontalOverflow = engine::HorizontalOverflow::Overflow;
    ShopMoneyPrice& money = pill.GetObject().AddComponent<ShopMoneyPrice>();
    money.priceText = &price;
    money.notEnoughMoney = Vector4(1.0f, 0.42f, 0.38f, 1.0f);
    button.shopMoneyPrice = &money;
    // The selected character's mark: a green tick in the corner.
    engine::Image& mark = ScreenParts::Disc(o, "PickedMark", Vector2(1.0f, 1.0f), 48.0f, Vector2(4.0f, 4.0f),
                                            ScreenParts::Leaf());
    ScreenParts::Shape(mark.GetObject(), "Tick", Vector2(0.5f, 0.5f), Vector2(30.0f, 26.0f), Vector2(0.0f, 0.0f),
                       ScreenParts::Cream(),
                       {{0.38f, 0.0f}, {1.0f, 0.78f}, {0.86f, 0.95f}, {0.38f, 0.36f}, {0.14f, 0.6f}, {0.0f, 0.45f}});
    button.pickedMark = &mark.GetObject();
    mark.GetObject().SetActive(false);
    frame.GetObject().SetActive(false);

    engine::Button& control = o.AddComponent<engine::Button>();
    control.targetGraphic = engine::Ref<engine::Graphic>(&back);
    control.onClick.AddListener([&button] { button.PickSkinButton(); });
    shopButtons.emplace_back(&button);
}

void ShopScreenUI::AttachMainButton(engine::Object& shopButton) {
    ShopButtonMainUI& mark = shopButton.AddComponent<ShopButtonMainUI>();
    engine::Image& dot = ScreenParts::Disc(shopButton, "ShopAttentionMark", Vector2(1.0f, 1.0f), 58.0f,
                                           Vector2(10.0f, 10.0f), ScreenParts::Coral());
    ScreenParts::Caption(dot.GetObject(), "ShopAttentionMarkText", "!", Vector2(0.5f, 0.5f), Vector2(58.0f), Vector2(0.0f, 2.0f),
                         ScreenParts::kCaption);
    mark.attentionMark = &dot.GetObject();
    mark.shopScreenUI = this;
    shopButtonMainUI = &mark;
    // Adding the component may already have run its OnEnable, before the mark and the shop were
    // linked, so the mark is worked out again here. The answer comes from shopButtons, so the
    // interface has to be built first.
    mark.Refresh();
}

void ShopScreenUI::KeepOverShop(engine::Object& hud) {
    engine::Object* tab = shopScreenTab.Get();
    // Sibling indices can be compared only under one parent; a HUD that lives elsewhere is left
    // where it is.
    if (!tab || hud.transform.Parent() != tab->transform.Parent()) return;
    // Right after the shop among their siblings (the removal shifts the shop when hud came first).
    const int shop = tab->transform.SiblingIndex();
    // With the HUD at 1 and the shop at 4, taking the HUD out moves the shop to 3, so index 4 is
    // right behind it. With the HUD at 6 the shop stays at 4 and the HUD goes to 5.
    hud.transform.SetSiblingIndex(hud.transform.SiblingIndex() < shop ? shop : shop + 1);
}

// ---------------------------------------------------------------- opening and closing

void ShopScreenUI::ActivateTab() {
    if (GameUI* ui = UI()) ui->HideSettings();
    SetActive(shine, false);
    // The tab has to be on before ShowCategory runs: the buttons of a panel become enabled, and
    // read the lock table, only when their parents are active too.
    SetActive(shopScreenTab, true);
    RefreshTexts();
    if (shopButtons.empty()) return;
    const GameData* data = Data();
    const int selected = data ? data->SkinIndex() : 0;
    // A saved index no button has (an edited or older save) takes the first button.
    ShopButton* chosen = ButtonOf(selected);
    if (!chosen) {
        engine::Log::Info("Shop: no button for the saved character " + std::to_string(selected) + "; the first is chosen");
        chosen = shopButtons.front().Get();
    }
    // Set before ShowCategory, which compares against pickedButton to decide whether the category
    // it shows holds the chosen character.
    pickedButton = chosen;
    ResetCategories();
    ShowCategory(chosen->myCategoryIndex);
    // Category 1 is the coin tab. Landing on it at opening counts as having seen it, the same as
    // choosing it through PickCategory.
    if (chosen->myCategoryIndex == 1)
        if (ShopButtonMainUI* mark = shopButtonMainUI.Get()) mark->Deactivate();
    // ShowCategory has already drawn the chosen button, but this puts it to rest with the others,
    // so PickedState has to follow.
    AllButtonsToRest();
    chosen->PickedState();
    RefreshSelectedMark(*chosen);
    TuneButtons(*chosen);
    PlaceModel();
}

void ShopScreenUI::DeactivateTab() {
    SetActive(shine, false);
    SetActive(shopScreenTab, false);
}

bool ShopScreenUI::IsShown() const {
    const engine::Object* tab = shopScreenTab.Get();
    // The parents count as well, so a tab left on under a hidden canvas is not shown; OnUpdate
    // then leaves the model still.
    return tab && tab->ActiveInHierarchy();
}

// ---------------------------------------------------------------- choosing

void ShopScreenUI::ButtonPressed(ShopButton& button) {
    if (AudioManager* audio = Audio()) audio->PlayTap();
    // Pressing the chosen button again gives the tap sound and nothing more, so its model is not
    // destroyed and built anew.
    if (pickedButton.Get() == &button) return;
    SetActive(shine, false);
    pickedButton = &button;
    AllButtonsToRest();
    button.PickedState();
    RefreshSelectedMark(button);
    TuneButtons(button);
    PlaceModel();
}

// A locked character can be looked at but not selected, so the tick stays on the last unlocked
// one. The test uses the button's isUnlocked copy, which means the button must have read the lock
// table before this call.
void ShopScreenUI::RefreshSelectedMark(ShopButton& chosen) {
    if (!chosen.isUnlocked) return;
    if (ShopButton* previous = pickedCharacter.Get()) previous->SetPickedMark(false);
    // Clearing the others in a loop also covers the first call, when pickedCharacter is still
    // empty.
    for (auto& b : shopButtons)
        if (ShopButton* other = b.Get(); other && other != &chosen) other->SetPickedMark(false);
    chosen.SetPickedMark(true);
    pickedCharacter = &chosen;
}

void ShopScreenUI::HideActions() {
    SetActive(buyButton, false);
    SetActive(playButton, false);
    SetActive(getCoinsForRV, false);
    SetActive(watchAdsToUnlock, false);
    if (ConditionTab* c = conditions.Get()) c->GetObject().SetActive(false);
    SetActive(notEnoughCoins, false);
    SetActive(notEnoughCoinsOnRVAvailable, false);
    // The hint's fade stops with the watch-ads control; it is hidden here for a control never shown.
    SetActive(watchAdsHint, false);
}

// The first matching case wins: unlocked, then goal, then money, then ads. A button flagged for
// both a goal and money therefore shows its goal and never the buy control. Since each call starts
// from nothing shown, it can be repeated after any change.
void ShopScreenUI::TuneButtons(ShopButton& button) {
    HideActions();
    GameData* data = Data();
    if (button.isUnlocked) {
        // Looking at an unlocked character already selects it. The index is stored here, not when
        // PLAY is pressed, so leaving through the back control keeps the choice too.
        if (data) data->SetSkinIndex(button.skinIndex);
        SetActive(playButton, true);
    } else if (button.isUnlockableWithCondition) {
        if (ConditionTab* c = conditions.Get()) {
            c->GetObject().SetActive(true);
            c->SetConditions(button.ConditionFirstPart(), button.ConditionSecondPart(), button.ConditionProgress());
        }
    } else if (button.isUnlockableWithMoney) {
        // Equality is enough: at a price of 500, a balance of 500 shows BUY. With 499 the
        // advertisement control appears with its note if one is loaded, otherwise just the plain
        // note. Without data the balance counts as 0, which never pays, as prices are at least 1.
        const int money = data ? data->Money() : 0;
        if (money >= button.NeedMoneyToUnlock()) {
            SetActive(buyButton, true);
            if (engine::Text* t = buyLabel_.Get())
                FittedText::Set(*t, ScreenParts::LocalizedUpper("shop_buy", "Buy") + " " +
                                        std::to_string(button.NeedMoneyToUnlock()));
        } else if (const AdManager* ads = Ads(); ads && ads->IsMoneyRVLoaded()) {
            SetActive(getCoinsForRV, true);
            SetActive(notEnoughCoinsOnRVAvailable, true);
        } else {
            SetActive(notEnoughCoins, true);
        }
    } else if (button.isUnlockableWithAds) {
        // This is the last case: a locked button with none of the three flags shows no control at
        // all.
        SetActive(watchAdsToUnlock, true);
    }
}

// Reads the objects themselves instead of a remembered state. The order is fixed, and a case can
// give two names: the coin advertisement yields getCoins and notEnoughCoinsOnRV.
std::vector<std::string> ShopScreenUI::ShownActions() const {
    std::vector<std::string> shown;
    if (Shown(playButton)) shown.push_back("play");
    if (Shown(buyButton)) shown.push_back("buy");
    if (Shown(getCoinsForRV)) shown.push_back("getCoins");
    if (Shown(watchAdsToUnlock)) shown.push_back("watchAds");
    if (Shown(conditions)) shown.push_back("conditions");
    if (Shown(notEnoughCoins)) shown.push_back("notEnoughCoins");
    if (Shown(notEnoughCoinsOnRVAvailable)) shown.push_back("notEnoughCoinsOnRV");
    return shown;
}

// Runs over the buttons of all categories, hidden ones included, because the previous choice may
// belong to a tab that is not shown.
void ShopScreenUI::AllButtonsToRest() {
    for (auto& b : shopButtons)
        if (ShopButton* button = b.Get()) button->RestState();
}

// ---------------------------------------------------------------- categories

void ShopScreenUI::ResetCategories() {
    // Leaves the shop with no grid on view, so a ShowCategory call has to follow. The stored
    // currentCategoryIndex is not touched.
    for (auto& b : categoryButtons)
        if (ShopCategoryButton* tabButton = b.Get()) tabButton->SetPicked(false);
    for (auto& panel : categoryTabs) SetActive(panel, false);
}

// Switches one category on but hides no other, so ResetCategories must run first or two grids
// would overlap. An index outside the list changes nothing.
void ShopScreenUI::ShowCategory(int index) {
    if (index < 0 || index >= static_cast<int>(categoryTabs.size())) return;
    const size_t i = static_cast<size_t>(index);
    currentCategoryIndex = index;
    // The line moves to the end of the row first and the picked tab after it, so the line covers
    // the lower edge of the other tabs while the picked one lies over the line.
    if (engine::Object* line = shopScreenLine.Get()) line->transform.SetAsLastSibling();
    if (ShopCategoryButton* tabButton = categoryButtons[i].Get()) {
        tabButton->GetObject().transform.SetAsLastSibling();
        tabButton->SetPicked(true);
    }
    SetActive(categoryTabs[i], true);
    // The grid starts at its top row.
    if (engine::Object* content = categoryTabsContent[i].Get())
        if (auto* rect = content->GetComponent<engine::RectTransform>()) rect->anchoredPosition = Vector2(0.0f, -20.0f);
    // Browsing does not change the choice: in another category the controls and the model stay
    // with the chosen button. When its own category comes back, the button is drawn and its
    // controls tuned again, as the balance or the lock may have changed meanwhile.
    ShopButton* chosen = pickedButton.Get();
    if (chosen && chosen->myCategoryIndex == index) {
        chosen->PickedState();
        RefreshSelectedMark(*chosen);
        TuneButtons(*chosen);
    }
}

void ShopScreenUI::PickCategory(int index) {
    ResetCategories();
    ShowCategory(index);
    if (index == 1)
        if (ShopButtonMainUI* mark = shopButtonMainUI.Get()) mark->Deactivate();
}

// ---------------------------------------------------------------- buying, coins, unlocks

void ShopScreenUI::BuyButtonPressed() {
    if (AudioManager* audio = Audio()) audio->PlayBuyItem();
    ShopButton* button = pickedButton.Get();
    GameData* data = Data();
    // The conditions are tested again at the press, because the control was tuned earlier and the
    // choice or the balance may differ by now. Nothing has been paid or unlocked when this
    // returns.
    if (!button || !data || button->isUnlocked || !button->isUnlockableWithMoney ||
        data->Money() < button->NeedMoneyToUnlock())
        return;
    // The payment and the unlock are stored before anything is redrawn, as the button takes its
    // lock state from the data. A balance of 700 and a price of 500 leave 200.
    data->SetMoney(data->Money() - button->NeedMoneyToUnlock());
    if (GameUI* ui = UI()) ui->UpdateMoneyPopUp();
    data->SetSkinUnlocked(button->skinIndex, true);
    data->SetSkinIndex(button->skinIndex);
    SetActive(shine, true);
    AllButtonsToRest();
    // Has to come before RefreshSelectedMark: until the button reads the table again its
    // isUnlocked is still false, and the mark would be refused.
    button->TuneLock();
    RefreshSelectedMark(*button);
    button->PickedState();
    button->UnlockAnimation();
    // The outcome is known, so PLAY is switched on directly. TuneButtons is not needed, since the
    // skin index was stored above.
    HideActions();
    SetActive(playButton, true);
    // Replaces the dark model with one in its own materials and under its own name, now that
    // isUnlocked is true.
    PlaceModel();
    // Less money and one locked character fewer can both change the answer, so the main screen's
    // mark is worked out again.
    if (ShopButtonMainUI* mark = shopButtonMainUI.Get()) mark->Refresh();
}

void ShopScreenUI::GetCoinsForRVButtonPressed() {
    if (AudioManager* audio = Audio()) {
        audio->PlayTap();
        audio->PlayTap();
    }
    // No coins are credited here; the payout is made in RewardedGetCoinsWatched, which is told
    // whether the advertisement was watched.
    if (AdManager* ads = Ads()) ads->ShowMoneyRV();
}

void ShopScreenUI::RewardedGetCoinsWatched(bool watched) {
    GameData* data = Data();
    if (watched && data) {
        // Rounds up, so a fraction goes to the player: a modifier of 1.25 on 50 gives 62.5 and
        // pays 63. RefreshTexts uses the same formula; change both together or the label will
        // promise another amount.
        const int amount = static_cast<int>(std::ceil(data->CoinBonusModifier() * static_cast<float>(moneyForRV)));
        // Just one of the two paths runs. The direct write is for the case without a core.
        if (GameCore* core = Core()) core->CoinCollected(amount);
        else data->SetMoney(data->Money() + amount);
        // The flying coins are decoration: the amount is credited above even if the shop has been
        // closed in the meantime.
        if (CoinsMultAnim* anim = coinsMultRVAnim.Get(); anim && IsShown()) {
            GameManager* gm = GameManager::instance();
            if (MoneyUI* money = gm ? gm->moneyUI.Get() : nullptr) anim->finishObject = money->coinBar;
            anim->SpawnCoins();
        }
    }
    // Done for an unwatched advertisement as well, so the controls match the present balance and
    // whether another advertisement is loaded. After a payout the chosen character may have become
    // affordable, and BUY takes the place of the offer.
    AllButtonsToRest();
    if (ShopButton* button = pickedButton.Get()) {
        button->PickedState();
        TuneButtons(*button);
    }
}

void ShopScreenUI::PickUnlockedCharacter(int index) {
    if (shopButtons.empty()) return;
    ShopButton* found = ButtonOf(index);
    if (!found) found = shopButtons.front().Get();
    // Stored before the button is pressed, so that the redraw finds the character unlocked. The
    // write goes by the button found, so an index no button has unlocks the first button's
    // character.
    if (GameData* data = Data()) data->SetSkinUnlocked(found->skinIndex, true);
    if (ShopButton* previous = pickedButton.Get()) previous->RestState();
    ButtonPressed(*found);
    // ButtonPressed stops early if this button was already chosen. ShowCategory still refreshes
    // the button, its mark and its controls, because it belongs to the category being shown.
    ResetCategories();
    ShowCategory(found->myCategoryIndex);
    if (AudioManager* audio = Audio()) audio->PlaySkinUnlocked();
    // The shine comes last, since ButtonPressed switches it off for a new choice.
    SetActive(shine, true);
}

// The index is a place in shopButtons, in the order of building, and not a skin index as in
// ButtonOf.
std::string ShopScreenUI::GetCondition(int index) const {
    if (index < 0 || index >= static_cast<int>(shopButtons.size())) return "";
    const ShopButton* button = shopButtons[static_cast<size_t>(index)].Get();
    if (!button || !button->Condition()) return "";
    return button->ConditionFirstPart();
}

bool ShopScreenUI::AnyCharacterBuyable() const {
    const GameData* data = Data();
    if (!data) return false;
    // The table is read directly and not through the buttons' isUnlocked, which can be out of
    // date: buttons read it when enabled, and this question is asked from the main screen with the
    // shop hidden.
    const auto& unlocked = data->SkinsUnlockedState();
    for (const auto& b : shopButtons) {
        const ShopButton* button = b.Get();
        if (!button || !button->isUnlockableWithMoney) continue;
        // A skin index outside the table counts as not locked, so such a button cannot raise the
        // mark.
        const bool locked = button->skinIndex >= 0 && button->skinIndex < static_cast<int>(unlocked.size()) &&
                            !unlocked[static_cast<size_t>(button->skinIndex)];
        if (locked && button->NeedMoneyToUnlock() <= data->Money()) return true;
    }
    return false;
}

// ---------------------------------------------------------------- leaving

void ShopScreenUI::BackButtonPressed() {
    if (AudioManager* audio = Audio()) audio->PlayTap();
    GameData* data = Data();
    GameUI* ui = UI();
    // Called before the UIState test below, which therefore sees the state this call leaves
    // behind. Without data the dragon level counts as not available.
    if (ui) ui->ShowMainScreen(data && data->IsDragonLevelAvailable(), true);
    DeactivateTab();
    if (ui && ui->UIState == GameUI::MainUIState)
        if (GameCore* core = Core()) core->DEBUG_ResetLevel();
}

void ShopScreenUI::PlayButtonPressed() {
    if (AudioManager* audio = Audio()) audio->PlayTap();
    DeactivateTab();
    GameUI* ui = UI();
    // Unlike the back control, this asks for no screen change: whatever lies under the shop stays,
    // and the reset is requested only if that is the main screen.
    if (ui && ui->UIState == GameUI::MainUIState)
        if (GameCore* core = Core()) core->DEBUG_ResetLevel();
}

void ShopScreenUI::WatchAdsToUnlockPressed() {
    if (AudioManager* audio = Audio()) audio->PlayTap();
    // The text is fetched at each press, so a language changed since the last one takes effect,
    // and it is in place before the note appears.
    if (engine::Text* t = watchAdsHint.Get()) t->text = ScreenParts::Localized("shop_ads_hint", "Win it in the offer after levels");
    if (ComingSoon* note = comingSoon.Get()) note->ShowComingSoon();
}

// ---------------------------------------------------------------- the model

void ShopScreenUI::PlaceModel() {
    ShopButton* button = pickedButton.Get();
    GameData* data = Data();
    engine::Object* spot = characterSpawnSpot.Get();
    if (!button || !data || !spot) return;
    engine::Quaternion rotation = engine::Euler(0.0f, kFirstYaw, 0.0f);
    if (engine::Object* shown = currentCharacter.Get()) {
        // The new model takes over the turn of the old one, so going through characters does not
        // make the stand jump back to the first angle.
        rotation = shown->transform.Rotation();
        engine::Destroy(shown);
        // Cleared at once, so that the return below cannot leave a reference to a destroyed model
        // for OnUpdate to turn.
        currentCharacter = nullptr;
    }
    const int index = button->skinIndex;
    // A skin index without a model leaves the stand empty.
    if (index < 0 || index >= static_cast<int>(data->skins.size())) return;
    engine::Object& model = engine::Instantiate(data->skins[static_cast<size_t>(index)], spot->transform.Position(),
                                                rotation, spot);
    currentCharacter = &model;
    std::string name;
    // Passing true includes inactive children, so a name held on a switched-off part is found too.
    if (const CharacterName* n = model.GetComponentInChildren<CharacterName>(true)) name = n->name;
    if (button->isUnlocked) {
        if (engine::Image* bg = characterBG.Get()) bg->color = button->demonstrationBackColor;
    } else {
        // The meshes lose their own materials and the particles are stopped, so a locked character
        // shows as a dark shape. Inactive children are included, or a part switched on later would
        // appear in its real colours. The changes are made on this instance, not on the entry in
        // skins.
        for (engine::MeshRenderer* mesh : model.GetComponentsInChildren<engine::MeshRenderer>(true))
            mesh->SetSharedMaterial(hideMaterial);
        for (engine::ParticleSystem* particles : model.GetComponentsInChildren<engine::ParticleSystem>(true))
            particles->Stop(true, true);
        name = ScreenParts::Localized("Locked", "Locked");
    }
    if (ShopCharacterName* label = shopCharacterName.Get()) label->SetName(name);
}

std::string ShopScreenUI::ShownName() const {
    const ShopCharacterName* label = shopCharacterName.Get();
    return label ? label->Name() : "";
}

// On duplicate skin indices the first button built wins. With no match the result is null, for
// which ActivateTab and PickUnlockedCharacter take the first button instead.
ShopButton* ShopScreenUI::ButtonOf(int skinIndex) const {
    for (const auto& b : shopButtons)
        if (ShopButton* button = b.Get(); button && button->skinIndex == skinIndex) return button;
    return nullptr;
}

void ShopScreenUI::OnUpdate() {
    if (!IsShown()) return;
    // The step is scaled by the frame time, so the speed does not depend on the frame rate: a
    // speed of 30 over 0.02 seconds turns by 0.6. Multiplying from the left turns the model about
    // the vertical axis of the world even if it is tilted.
    if (engine::Object* model = currentCharacter.Get())
        model->transform.SetRotation(engine::AngleAxis(standTurnSpeed * engine::Time::DeltaTime(), Vector3(0.0f, 1.0f, 0.0f)) *
                                     model->transform.Rotation());
}

void ShopScreenUI::RefreshTexts() {
    if (engine::Text* t = title_.Get()) FittedText::Set(*t, ScreenParts::Localized("shop_title", "Characters"));
    // A category with an empty key shows the name from the content as it is; otherwise that name
    // is passed along with the key to the lookup.
    for (size_t i = 0; i < categoryLabels_.size(); ++i)
        if (engine::Text* t = categoryLabels_[i].Get())
            FittedText::Set(*t, categoryKeys_[i].empty() ? categoryNames_[i]
                                                         : ScreenParts::Localized(categoryKeys_[i], categoryNames_[i]));
    // The buy label is not set here because it contains the price of the chosen character;
    // TuneButtons writes it when the control appears.
    if (engine::Text* t = playLabel_.Get()) FittedText::Set(*t, ScreenParts::LocalizedUpper("play", "Play"));
    GameData* data = Data();
    // Computed exactly as the payout is, so the label shows what will be credited; without data it
    // falls back to the base amount.
    const int amount = data ? static_cast<int>(std::ceil(data->CoinBonusModifier() * static_cast<float>(moneyForRV))) : moneyForRV;
    if (engine::Text* t = getCoinsLabel_.Get()) FittedText::Set(*t, "+" + std::to_string(amount));
    if (engine::Text* t = watchAdsLabel_.Get()) FittedText::Set(*t, ScreenParts::LocalizedUpper("shop_watch_ads", "Unlock with ads"));
    if (engine::Text* t = notEnoughLabel_.Get()) t->text = ScreenParts::Localized("shop_not_enough_coins", "Not enough coins");
    if (engine::Text* t = notEnoughRVLabel_.Get())
        t->text = ScreenParts::Localized("shop_not_enough_coins_rv", "Not enough coins? Watch an ad");
}
