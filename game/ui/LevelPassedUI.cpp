/*
 * Builds and drives the screen shown after a passed level: the coins won, progress towards the
 * next character, and the way on to the next level. Initialize takes the game's data,
 * BuildInterface creates the hidden widgets, and ActivateTab fills and shows them. ActivateTab
 * first settles whether a character is granted or an unlock offer is coming, and keeps both
 * answers in members. CheckForCoinsMult reads them to choose between the multiplier offer and the
 * next-level control, and SkinBarAnim ends by asking for the unlock offer. DeactivateTab clears
 * that state and stops the bar.
 */
#include "game/ui/LevelPassedUI.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/batter/GameInput.h"
#include "game/data/GameData.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"
#include "game/ui/CoinRewardedMultButton.h"
#include "game/ui/CoinRewardedMultTab.h"
#include "game/ui/CoinsMultAnim.h"
#include "game/ui/CollectedCoins.h"
#include "game/ui/FireWorks.h"
#include "game/ui/GameUI.h"
#include "game/ui/LevelProgressUI.h"
#include "game/ui/MoneyUI.h"
#include "game/ui/PopUpAnimation.h"
#include "game/ui/FittedText.h"
#include "game/ui/ScreenParts.h"
#include "game/world/Level.h"

using engine::Vector2;
using engine::Vector4;

namespace {

// Looked up at each press, so nothing is held between levels; null without a manager, which the
// caller must check.
GameInput* Input() {
    GameManager* gm = GameManager::instance();
    return gm ? gm->GetGameInput() : nullptr;
}

// An empty reference is skipped quietly, so these helpers can be called before BuildInterface has
// run.
void SetActive(const engine::Ref<engine::Object>& o, bool active) {
    if (engine::Object* object = o.Get()) object->SetActive(active);
}

void SetActive(const engine::Ref<engine::Button>& b, bool active) {
    if (engine::Button* button = b.Get()) button->GetObject().SetActive(active);
}

}  // namespace

// Must run before ActivateTab: without these references the coin row stays hidden and neither the
// multiplier nor the unlock offer can appear. With no GameManager the references stay empty, yet
// initialized_ is still set.
void LevelPassedUI::Initialize() {
    if (GameManager* gm = GameManager::instance()) {
        gameData = gm->gameData;
        gameCore = gm->gameCore;
    }
    initialized_ = true;
}

// Creates every widget once, in drawing order, and leaves the tab hidden. The English captions are
// placeholders: ActivateTab replaces them with localized text at each showing. References to the
// widgets are kept in members, which the other methods test before use.
void LevelPassedUI::BuildInterface(engine::Object& canvas) {
    engine::Object& tab = ScreenParts::Backdrop(canvas, "LevelPassedTab", ScreenParts::Veil()).GetObject();
    levelPassedTab = &tab;

    // Fireworks first, so the card draws over them.
    engine::Object& fw = ScreenParts::Rect(tab, "FireWorks", Vector2(0.5f, 0.5f), Vector2(10.0f)).GetObject();
    fw.AddComponent<FireWorks>().Build();
    fireWorks = &fw;

    engine::Image& card = ScreenParts::Card(tab, "LevelPassedCard", Vector2(0.5f, 0.5f), Vector2(900.0f, 860.0f),
                                            Vector2(0.0f, 80.0f));
    engine::Object& c = card.GetObject();
    // The pop animation sits on the parent of the image that Card returns, not on the image
    // itself, so that image must have a parent here.
    cardPop = &c.transform.Parent()->AddComponent<PopUpAnimation>();
    cardPop->animTimer = 0.35f;
    headingLabel = &ScreenParts::Ribbon(c, "Ribbon", "Level complete!", ScreenParts::Sunflower(), 800.0f);

    // Three stars: the level's trophy.
    const struct {
        float x, y, size;
    } stars[] = {{-190.0f, -230.0f, 120.0f}, {190.0f, -230.0f, 120.0f}, {0.0f, -185.0f, 170.0f}};
    for (const auto& s : stars) {
        // The rim is created before its star so that it lies behind it, and is 22 units larger: a
        // 120 star gets a 142 rim, 11 units showing on either side.
        ScreenParts::Star(c, "StarRim", Vector2(0.5f, 1.0f), s.size + 22.0f, Vector2(s.x, s.y - 2.0f),
                          ScreenParts::GoldRim());
        ScreenParts::Star(c, "Star", Vector2(0.5f, 1.0f), s.size, Vector2(s.x, s.y), ScreenParts::Gold());
    }
    levelPassedLabel = &ScreenParts::Label(c, "LevelLabel", ScreenParts::LevelCaption(1), Vector2(0.5f, 1.0f),
                                           Vector2(820.0f, 110.0f), Vector2(0.0f, -375.0f), ScreenParts::kHeading);

    // The coin row: coin, base amount, and the bonus pill.
    engine::Object& row = ScreenParts::Rect(c, "CoinRow", Vector2(0.5f, 0.5f), Vector2(760.0f, 150.0f),
                                            Vector2(0.0f, -130.0f))
                              .GetObject();
    coinRow = &row;
    CollectedCoins& coins = row.AddComponent<CollectedCoins>();
    collectedCoins = &coins;
    engine::Object& coinIcon = ScreenParts::CoinIcon(row, "RowCoin", Vector2(0.5f, 0.5f), 130.0f, Vector2(-230.0f, 0.0f));
    engine::Text& base = ScreenParts::Label(row, "CoinsText", "0", Vector2(0.5f, 0.5f), Vector2(300.0f, 150.0f),
                                            Vector2(-10.0f, 4.0f), ScreenParts::kDisplay * 0.85f,
                                            engine::TextAnchor::MiddleLeft);
    // Overflow lets a long amount run past the 300-unit box rather than be cut or wrapped.
    base.horizontalOverflow = engine::HorizontalOverflow::Overflow;
    coins.coinsText = &base;
    engine::Image& pill = ScreenParts::Panel(row, "BonusBar", Vector2(0.5f, 0.5f), Vector2(260.0f, 150.0f),
                                             Vector2(250.0f, 0.0f), ScreenParts::Leaf(), 60.0f);
    coins.bonusBar = &pill.GetObject();
    coins.bonusCoinsText = &ScreenParts::Caption(pill.GetObject(), "BonusCoinsText", "+0", Vector2(0.5f, 0.5f),
                                                 Vector2(240.0f, 80.0f), Vector2(0.0f, 22.0f), ScreenParts::kHeading);
    bonusLabel = &ScreenParts::Caption(pill.GetObject(), "BonusLabel", "bonus", Vector2(0.5f, 0.0f),
                                       Vector2(240.0f, 46.0f), Vector2(0.0f, 10.0f), ScreenParts::kCaption * 0.75f);

    // The way to the next character unlocked by an ad.
    engine::Object& skin = ScreenParts::Rect(c, "NextSkin", Vector2(0.5f, 0.0f), Vector2(800.0f, 170.0f),
                                             Vector2(0.0f, 50.0f))
                               .GetObject();
    nextSkinObject = &skin;
    ScreenParts::Disc(skin, "NextSkinBadge", Vector2(0.0f, 0.5f), 150.0f, Vector2(80.0f, 0.0f), ScreenParts::Violet());
    ScreenParts::PersonIcon(skin, "NextSkinPerson", Vector2(0.0f, 0.5f), 96.0f, Vector2(107.0f, 4.0f),
                            ScreenParts::Cream());
    nextSkinTitle = &ScreenParts::Label(skin, "NextSkinTitle", "Next character", Vector2(0.0f, 1.0f),
                                        Vector2(520.0f, 70.0f), Vector2(260.0f, -10.0f), ScreenParts::kCaption,
                                        engine::TextAnchor::MiddleLeft);
    engine::Image& track = ScreenParts::Panel(skin, "NextSkinTrack", Vector2(0.0f, 0.5f), Vector2(500.0f, 60.0f),
                                              Vector2(260.0f, -28.0f), ScreenParts::Mist(), 30.0f);
    // The fill image covers the track and is revealed from one side through fillAmount, which
    // SetBar writes. It takes no raycasts, being display only.
    engine::Image& fill = ScreenParts::Fill(track.GetObject(), "NextSkinProgressBar").GetObject().AddComponent<engine::Image>();
    fill.color = ScreenParts::Violet();
    fill.cornerRadius = 27.0f;
    fill.fillMethod = engine::FillMethod::Horizontal;
    fill.raycastTarget = false;
    nextSkinProgressBar = &fill;
    nextSkinProgressLabel = &ScreenParts::Caption(track.GetObject(), "NextSkinProgressLabel", "0%", Vector2(0.5f, 0.5f),
                                                  Vector2(300.0f, 60.0f), Vector2(0.0f, 2.0f), ScreenParts::kCaption);

    // The next-level control.
    engine::Text* label = nullptr;
    engine::Button& next = ScreenParts::LabelledButton(tab, "NextButton", "NEXT", Vector2(0.5f, 0.0f),
                                                       Vector2(600.0f, ScreenParts::kPrimaryHeight),
                                                       Vector2(0.0f, ScreenParts::kSafeBottom + 240.0f),
                                                       ScreenParts::Leaf(), ScreenParts::kHeading, &label);
    // The listener holds a plain pointer to this object, which must therefore outlive the button's
    // clicks. The same holds for the other listeners below.
    next.onClick.AddListener([this] { NextLevelButtonPressed(); });
    nextLevelButton = &next;
    // Copied at once, because the local label is reused as the output of the buttons built below.
    nextLabel = label;

    // The multiplier offer: one claim control (x2 or x4) and the decline.
    engine::Object& offer = ScreenParts::Rect(tab, "CoinsMultTab", Vector2(0.5f, 0.0f), Vector2(1000.0f, 480.0f),
                                              Vector2(0.0f, ScreenParts::kSafeBottom + 40.0f))
                                .GetObject();
    coinsMultTab = &offer;
    CoinRewardedMultTab& mult = offer.AddComponent<CoinRewardedMultTab>();
    multTab = &mult;
    // Builds one claim button with its ad icon and amount pill. Both claim buttons get the same
    // place and size, so at most one should be active at a time; the tab component receives both
    // objects below. The lambda captures locals by reference, which is fine because it is called
    // only within this method.
    auto claim = [&](const char* name, int factor, engine::Ref<engine::Text>& caption) -> engine::Button& {
        engine::Button& b = ScreenParts::LabelledButton(offer, name, "CLAIM", Vector2(0.5f, 0.5f),
                                                        Vector2(800.0f, 200.0f), Vector2(0.0f, 70.0f),
                                                        ScreenParts::Violet(), ScreenParts::kBody, &label, 140.0f);
        // The caption is left-aligned in a 290-unit box, narrower than the 800-unit button, to
        // leave room for the ad icon on the left and the 260-unit amount pill on the right.
        label->alignment = engine::TextAnchor::MiddleLeft;
        label->horizontalOverflow = engine::HorizontalOverflow::Overflow;
        if (auto* rect = label->GetObject().GetComponent<engine::RectTransform>()) {
            rect->sizeDelta = Vector2(290.0f, 200.0f);
            rect->anchoredPosition = Vector2(-30.0f, 4.0f);
        }
        caption = label;
        ScreenParts::AdIcon(b.GetObject(), std::string(name) + " ad", Vector2(0.0f, 0.5f), 104.0f, Vector2(100.0f, 4.0f));
        engine::Image& amount = ScreenParts::Panel(b.GetObject(), std::string(name) + " amount", Vector2(1.0f, 0.5f),
                                                   Vector2(260.0f, 120.0f), Vector2(-26.0f, 2.0f),
                                                   Vector4(0.03f, 0.07f, 0.2f, 0.3f), 60.0f);
        ScreenParts::CoinIcon(amount.GetObject(), "coin", Vector2(0.0f, 0.5f), 84.0f, Vector2(20.0f, 0.0f));
        engine::Text& value = ScreenParts::Caption(amount.GetObject(), "coinText", "0", Vector2(0.0f, 0.5f),
                                                   Vector2(140.0f, 110.0f), Vector2(114.0f, 2.0f), ScreenParts::kBody,
                                                   engine::TextAnchor::MiddleLeft);
        value.horizontalOverflow = engine::HorizontalOverflow::Overflow;
        CoinRewardedMultButton& multButton = b.GetObject().AddComponent<CoinRewardedMultButton>();
        // The factor belongs to the button's component, so it must agree with the listener
        // attached below: 2 with ClaimX2ButtonPressed, 4 with ClaimX4ButtonPressed.
        multButton.mult = factor;
        multButton.coinText = &value;
        return b;
    };
    engine::Button& x2 = claim("ClaimX2Button", 2, claimX2Label);
    x2.onClick.AddListener([this] {
        if (CoinRewardedMultTab* t = multTab.Get()) t->ClaimX2ButtonPressed();
    });
    engine::Button& x4 = claim("ClaimX4Button", 4, claimX4Label);
    x4.onClick.AddListener([this] {
        if (CoinRewardedMultTab* t = multTab.Get()) t->ClaimX4ButtonPressed();
    });
    claimX2Button = &x2;
    claimX4Button = &x4;
    // The multiplier tab gets the button objects themselves, while this class keeps its own
    // references to the buttons.
    mult.claimX2 = &x2.GetObject();
    mult.claimX4 = &x4.GetObject();
    // The decline leads on like the next-level control, which the offer hides.
    engine::Button& decline = ScreenParts::TextButton(offer, "ClaimX1Button", "No, thanks", Vector2(0.5f, 0.5f),
                                                      Vector2(600.0f, ScreenParts::kSecondaryHeight),
                                                      Vector2(0.0f, -150.0f), ScreenParts::kBody, &label);
    decline.onClick.AddListener([this] { NextLevelButtonPressed(); });
    declineButton = &decline;
    declineLabel = label;
    mult.claimX1 = &decline.GetObject();
    // Hidden until CheckForCoinsMult decides that the offer applies.
    offer.SetActive(false);

    // The coins of a watched multiplier fly over everything on this screen, to the counter.
    engine::Object& flying = ScreenParts::Fill(tab, "MultCoins").GetObject();
    // Added last under the tab so that it draws above the card and the offer. The row's coin icon
    // is its spawn object; the finish object is set in ActivateTab, because the counter belongs to
    // MoneyUI.
    CoinsMultAnim& anim = flying.AddComponent<CoinsMultAnim>();
    anim.coinsParents = &flying;
    anim.spawnObject = &coinIcon;
    coinsMultAnim = &anim;
    tab.SetActive(false);
}

// Shows the screen for the level just passed. The order matters: the character step and the unlock
// progress must be known before CheckForCoinsMult, and the changes for a granted character must
// come after it. Does nothing if the interface has not been built.
void LevelPassedUI::ActivateTab() {
    engine::Object* tab = levelPassedTab.Get();
    if (!tab) return;
    GameManager* gm = GameManager::instance();
    SetActive(nextLevelButton, true);
    tab->SetActive(true);
    SetActive(fireWorks, true);
    if (CoinsMultAnim* anim = coinsMultAnim.Get(); anim && gm)
        if (MoneyUI* money = gm->moneyUI.Get()) anim->finishObject = money->coinBar;
    UpdateCollectedCoins();
    // The unlock progress grows before the multiplier check: the multiplier is not offered when the
    // unlock-for-ad offer follows, nor when the level leads to the unlocked-character screen.
    const NextCharacterStep step = NextCharacterStepNow();
    // Set before CheckForCoinsMult and SkinBarAnim, which both read it.
    grantsCharacter_ = step == NextCharacterStep::Screen;
    // A bar animation left from an earlier showing would write to the same bar as the new one.
    StopRoutine(skinBarRoutine_);
    GameCore* core = gameCore.Get();
    GameData* progress = gameData.Get();
    const bool skinForAd = core && progress && core->IsSkinForAdAvailable();
    // The old value is taken before the increased one is asked for, so the bar can run from one to
    // the other. With no character to unlock by ad both are 0, and no offer follows.
    const float from = skinForAd ? progress->CurrentSkinForAdProgress() : 0.0f;
    const float to = skinForAd ? progress->IncreasedSkinForAdProgress() : 0.0f;
    // The same test as at the end of SkinBarAnim, made ahead of time: going from 0.8 to 1.0 sets
    // it, from 0.6 to 0.8 does not. Keep the two tests in step, or the multiplier and the unlock
    // offer could both appear.
    unlockOfferComing_ = skinForAd && to >= 1.0f && !grantsCharacter_;
    CheckForCoinsMult();
    if (gm)
        if (LevelProgressUI* bar = gm->levelProgressUI.Get()) bar->DeactivateTab();
    const GameData* data = gameData.Get();
    if (engine::Text* t = headingLabel.Get()) FittedText::Set(*t, ScreenParts::Localized("level_completed", "Level complete!"));
    if (engine::Text* t = levelPassedLabel.Get()) t->text = ScreenParts::LevelCaption(data ? data->Level() : 1);
    if (engine::Text* t = nextLabel.Get()) FittedText::Set(*t, ScreenParts::LocalizedUpper("next", "Next"));
    if (engine::Text* t = claimX2Label.Get()) FittedText::Set(*t, ScreenParts::LocalizedUpper("claim_x2", "Claim x2"));
    if (engine::Text* t = claimX4Label.Get()) FittedText::Set(*t, ScreenParts::LocalizedUpper("claim_x4", "Claim x4"));
    if (engine::Text* t = declineLabel.Get()) t->text = ScreenParts::Localized("no_thanks", "No, thanks");
    if (engine::Text* t = bonusLabel.Get()) t->text = ScreenParts::Localized("bonus", "bonus");
    if (engine::Text* t = nextSkinTitle.Get()) t->text = ScreenParts::Localized("next_character", "Next character");
    if (skinForAd) {
        SetActive(nextSkinObject, true);
        // The animation gets both values as arguments, so it does not ask the data for the
        // progress again.
        skinBarRoutine_ = StartRoutine(SkinBarAnim(from, to));
    } else {
        SetActive(nextSkinObject, false);
    }
    if (PopUpAnimation* pop = cardPop.Get()) pop->Pop();
    GameUI* ui = gm ? gm->gameUI.Get() : nullptr;
    // CheckForCoinsMult has just switched the next-level control on, since a granted character
    // rules out the multiplier. Hiding it therefore has to come after that call.
    if (grantsCharacter_) {
        // The unlocked-character screen takes over; its control is the way on.
        SetActive(nextLevelButton, false);
        SetActive(coinsMultTab, false);
        if (ui) ui->ShowUnlockedCharacterDelayed();
    } else if (step == NextCharacterStep::Bar && ui) {
        // The wins bar is shown along with this screen, so the next-level control or the
        // multiplier offer stays in place.
        ui->ShowNextSkinWinsBar();
    }
}

// Hides the screen and clears the flags that belong to one passed level, so they cannot affect a
// later CheckForCoinsMult.
void LevelPassedUI::DeactivateTab() {
    grantsCharacter_ = false;
    unlockOfferComing_ = false;
    SetActive(nextLevelButton, true);
    SetActive(fireWorks, false);
    SetActive(coinsMultTab, false);
    // Leaving before the bar has finished also cancels the unlock offer that SkinBarAnim would
    // have asked for at its end.
    StopRoutine(skinBarRoutine_);
    if (engine::Object* tab = levelPassedTab.Get()) tab->SetActive(false);
}

// Reads the state in the hierarchy, so a hidden parent makes this false even while the tab's own
// flag is on.
bool LevelPassedUI::IsActive() const {
    const engine::Object* tab = levelPassedTab.Get();
    return tab && tab->ActiveInHierarchy();
}

// Hides the whole coin row when nothing was collected or there is no data, rather than showing a
// zero.
void LevelPassedUI::UpdateCollectedCoins() {
    const GameData* data = gameData.Get();
    const int amount = data ? data->CollectedCoinsOnCurrentLevel : 0;
    if (amount <= 0) {
        SetActive(coinRow, false);
        return;
    }
    SetActive(coinRow, true);
    UpdateCollectedCoins(amount);
}

// Splits a total that already includes the bonus into base and bonus. With modifier 2 and 15
// coins, the base is ceil(7.5) = 8 and the bonus 7; taking the bonus as the remainder keeps the
// sum equal to the total. The split expects a modifier of at least 1, where 1 gives a bonus of 0.
void LevelPassedUI::UpdateCollectedCoins(int amount) {
    const GameData* data = gameData.Get();
    const float modifier = data ? data->CoinBonusModifier() : 2.0f;
    // Zero or a negative modifier cannot be divided by sensibly, so the whole amount then counts
    // as base.
    const int base = modifier > 0.0f ? static_cast<int>(std::ceil(static_cast<float>(amount) / modifier)) : amount;
    if (CollectedCoins* coins = collectedCoins.Get()) coins->UpdateCoins(base, amount - base);
}

// Shows either the multiplier offer or the next-level control, so there is one way on. Relies on
// unlockOfferComing_ and grantsCharacter_ being up to date, which ActivateTab sees to.
void LevelPassedUI::CheckForCoinsMult() {
    GameManager* gm = GameManager::instance();
    const GameData* data = gameData.Get();
    const AdManager* ads = gm ? gm->adManager.Get() : nullptr;
    // Both the x2 and the x4 ad must be loaded, whichever claim button is then shown. Missing data
    // or a missing ad manager means no offer, and the next-level control stays.
    const bool offer = data && ads && data->CollectedCoinsOnCurrentLevel > 0 && data->x2moneyRVenabled &&
                       data->IsTimePassToShowRV() && ads->IsMoneyX2RVLoaded() && ads->IsMoneyX4RVLoaded() &&
                       !data->RewardedCharacterChance && !unlockOfferComing_ && !grantsCharacter_;
    SetActive(coinsMultTab, offer);
    SetActive(nextLevelButton, !offer);
}

bool LevelPassedUI::IsMultTabShown() const {
    const engine::Object* tab = coinsMultTab.Get();
    return tab && tab->ActiveInHierarchy();
}

// The decline button disappears with the offer, so the next-level control must come back or the
// player has no way on from this screen.
void LevelPassedUI::HideMultTab() {
    SetActive(coinsMultTab, false);
    SetActive(nextLevelButton, true);
}

// Call after ActivateTab, which gives the animation the counter to fly to.
void LevelPassedUI::CoinsGainAnim() {
    if (CoinsMultAnim* anim = coinsMultAnim.Get()) anim->SpawnCoins();
}

void LevelPassedUI::HideFireWorks() { SetActive(fireWorks, false); }

// Shared by the next-level control and the decline button, so both lead on in the same way.
void LevelPassedUI::NextLevelButtonPressed() {
    if (GameInput* input = Input()) input->NextLevelButtonPressed();
}

// Rounds down so that 100% appears only when the bar is full: 0.999 gives 99%. Values outside the
// range are held, so 1.3 gives 100% and -0.1 gives 0%.
std::string LevelPassedUI::PercentText(float value) {
    const int percent = std::min(100, static_cast<int>(std::floor(value * 100.0f)));
    return std::to_string(std::max(0, percent)) + "%";
}

// The member keeps the value as given, while the bar and its caption hold it to 0 to 1 for
// display.
void LevelPassedUI::SetBar(float value) {
    nextSkinProgress_ = value;
    if (engine::Image* bar = nextSkinProgressBar.Get()) bar->fillAmount = std::clamp(value, 0.0f, 1.0f);
    if (engine::Text* t = nextSkinProgressLabel.Get()) t->text = PercentText(value);
}

// Moves the bar from the old progress to the new over one second, then asks for the unlock offer
// if it is full. The coroutine runs across frames, so members such as grantsCharacter_ are read as
// they stand at the end, not at the start.
engine::Routine LevelPassedUI::SkinBarAnim(float from, float to) {
    SetBar(from);
    float t = 0.0f;
    while (t < 1.0f) {
        co_await engine::NextFrame{};
        t += engine::Time::DeltaTime();
        // A straight blend: from 0.5 to 0.75 at t = 0.4 gives 0.6. Holding t at 1 stops a long
        // last frame from overshooting.
        SetBar(from + std::clamp(t, 0.0f, 1.0f) * (to - from));
    }
    // Ends on the exact target, free of any rounding left by the blend.
    SetBar(to);
    // A short pause lets the final bar be seen before an offer appears.
    co_await engine::WaitGameTime{0.25f};
    // On a level that grants a character the offer waits: the progress stays full until the next
    // level passed.
    if (to >= 1.0f && !grantsCharacter_)
        if (GameCore* core = gameCore.Get()) core->CheckForUnlockCharacterForAd();
}

// Decides what this level means for characters won by playing: nothing, a step on the wins bar, or
// the unlocked-character screen. It is more than a query, since it may shorten the stored list of
// characters to win.
LevelPassedUI::NextCharacterStep LevelPassedUI::NextCharacterStepNow() {
    GameData* data = gameData.Get();
    if (!data) return NextCharacterStep::None;
    // Levels that do not advance the level number (onboarding, bonus, dragon) are no step.
    const Level* current = data->CurrentLevel.Get();
    if (data->isOnBoardingLevel || data->isBonusLevel || (current && current->isDragonLevel))
        return NextCharacterStep::None;
    // A character can be granted when its index lies within the unlocked-state list and its entry
    // there is still false. The range test comes first and guards the lookup.
    auto grantable = [data](int index) {
        return index >= 0 && index < static_cast<int>(data->SkinsUnlockedState().size()) &&
               !data->SkinsUnlockedState()[static_cast<size_t>(index)];
    };
    const std::vector<int>& list = data->FreeSkinsForAd();
    // The front entry is the one to grant, so entries that cannot be granted are removed until a
    // usable one leads. With {2, 5, 7} and 2 already unlocked, drop is 1 and {5, 7} is stored. An
    // unlocked entry further back stays until it reaches the front.
    if (data->PassThisLevelUnlockScreen()) {
        size_t drop = 0;
        while (drop < list.size() && !grantable(list[drop])) ++drop;
        if (drop > 0) {
            engine::Log::Info("Level-won characters: " + std::to_string(drop) +
                              " already unlocked (or unknown) entries dropped from the front");
            // The new vector is built in full from the old list before the setter runs. Afterwards
            // list may no longer match the stored one, so the next line asks the data again.
            data->SetFreeSkinsForAd(std::vector<int>(list.begin() + static_cast<std::ptrdiff_t>(drop), list.end()));
        }
        // If every entry was dropped there is no character left to show, and the level counts as
        // no step.
        return data->FreeSkinsForAd().empty() ? NextCharacterStep::None : NextCharacterStep::Screen;
    }
    // The bar counts down to a character only while one is still to be won.
    if (data->NextSkinOn() > 0 && std::any_of(list.begin(), list.end(), grantable)) return NextCharacterStep::Bar;
    // Reached when the countdown is not positive or no listed character can still be granted.
    return NextCharacterStep::None;
}
