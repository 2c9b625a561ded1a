/*
 * Runs one character's button in the shop: its lock, stripe, price and picture, and the scale and
 * colour of its background. GameData holds the unlocked state; isUnlocked is a copy that TuneLock
 * and RestState refresh and the colour choices read. A press goes out to the shop screen, while
 * picking, resting and the unlock effect come in as calls. These share one animation handle and
 * stop the old routine before starting another, so two never write the background at once.
 */
#include "game/ui/ShopButton.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/characters/CharacterPictures.h"
#include "game/characters/ShopButtonCondition.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/ui/ShopMoneyPrice.h"
#include "game/ui/ShopScreenUI.h"
#include "game/ui/ShopUnlockStripe.h"

namespace {
void SetActive(const engine::Ref<engine::Object>& o, bool on) {
    if (engine::Object* obj = o.Get()) obj->SetActive(on);
}
}  // namespace

// Only stores the price, at least 1; the price tag shows it after the next TuneLock or RestState.
void ShopButton::SetNeedMoneyToUnlock(int price) { needMoneyToUnlock = std::max(1, price); }

GameData* ShopButton::Data() const {
    if (GameData* d = gameData.Get()) return d;
    GameManager* gm = GameManager::instance();
    return gm ? gm->GetGameData() : nullptr;
}

ShopButtonCondition* ShopButton::Condition() const {
    if (ShopButtonCondition* c = shopButtonCondition.Get()) return c;
    return GetObject().GetComponent<ShopButtonCondition>();
}

// Missing data or an index outside the list counts as locked.
bool ShopButton::ReadUnlocked() const {
    const GameData* d = Data();
    if (!d || skinIndex < 0 || skinIndex >= static_cast<int>(d->SkinsUnlockedState().size())) return false;
    return d->SkinsUnlockedState()[static_cast<size_t>(skinIndex)];
}

void ShopButton::OnEnable() {
    if (!shopButtonCondition) shopButtonCondition = GetObject().GetComponent<ShopButtonCondition>();
    // Taken only once, because a picked background is enlarged and must not be mistaken for the
    // resting size.
    if (!scaleTaken_)
        if (engine::Object* back = backTransform.Get()) {
            defaultScale = back->transform.LocalScale();
            scaleTaken_ = true;
        }
    // A goal met since the button was last shown unlocks its character now, without announcement.
    GameData* d = Data();
    ShopButtonCondition* c = Condition();
    // A goal below 1 means there is none; without that test a count of 0 against a goal of 0 would
    // unlock the character.
    if (d && !ReadUnlocked() && isUnlockableWithCondition && c && c->NeedCondiiton() >= 1 &&
        c->CurrentConditionState() >= c->NeedCondiiton())
        d->SetSkinUnlocked(skinIndex, true);
    // The picture is rendered from the character's model the first time the button is shown.
    if (engine::Image* picture = skinImage.Get(); picture && !picture->sprite && d)
        picture->sprite = CharacterPictures::Picture(*d, skinIndex);
    // Comes last because it reads both the unlocked state and the picture set above.
    TuneLock();
}

void ShopButton::OnDisable() { RestState(); }

void ShopButton::PickSkinButton() {
    if (ShopScreenUI* shop = shopScreenUI.Get()) shop->ButtonPressed(*this);
}

void ShopButton::TuneLock() {
    isUnlocked = ReadUnlocked();
    const GameData* d = Data();
    const bool hasPicture = skinImage && skinImage->sprite;
    if (isUnlocked) {
        SetActive(lockedSkin, false);
        if (ShopUnlockStripe* s = shopUnlockStripe.Get()) s->GetObject().SetActive(false);
        if (ShopMoneyPrice* p = shopMoneyPrice.Get()) p->GetObject().SetActive(false);
        if (engine::Image* picture = skinImage.Get()) picture->GetObject().SetActive(hasPicture);
        return;
    }
    // A condition takes precedence over a price, so stripe and price never show together. With the
    // flag set but no condition found, the price gets its turn.
    const bool conditioned = isUnlockableWithCondition && Condition();
    if (ShopUnlockStripe* s = shopUnlockStripe.Get()) {
        s->GetObject().SetActive(conditioned);
        if (conditioned) s->SetProgress(ConditionProgress());
    }
    const bool priced = !conditioned && isUnlockableWithMoney;
    if (ShopMoneyPrice* p = shopMoneyPrice.Get()) {
        p->GetObject().SetActive(priced);
        if (priced) p->SetPrice(needMoneyToUnlock, d ? d->Money() : 0);
    }
    if (engine::Image* back = backImage.Get()) back->color = backImageLockedColorIdle;
    SetActive(lockedSkin, true);
    if (engine::Image* picture = skinImage.Get()) picture->GetObject().SetActive(false);
}

void ShopButton::PickedState() {
    TuneLock();
    // Repeated calls while picked refresh the lock but do not restart the growth.
    if (!isPicked) {
        StopRoutine(animation_);
        if (GetObject().ActiveInHierarchy())
            animation_ = StartRoutine(PickAnimation(RestColour(), isUnlocked ? buttonImagePickedColor : backImageLockedColorPicked));
        else
            SetFrame(defaultScale * scaleModifier, isUnlocked ? buttonImagePickedColor : backImageLockedColorPicked);
    }
    isPicked = true;
    SetActive(pickedFrame, true);
}

void ShopButton::RestState() {
    StopRoutine(animation_);
    isPicked = false;
    SetActive(pickedFrame, false);
    // Must precede SetFrame, since RestColour chooses by isUnlocked.
    isUnlocked = ReadUnlocked();
    SetFrame(defaultScale, RestColour());
    if (isUnlockableWithMoney && !isUnlocked)
        if (ShopMoneyPrice* p = shopMoneyPrice.Get()) {
            const GameData* d = Data();
            p->SetPrice(needMoneyToUnlock, d ? d->Money() : 0);
        }
}

// Names both colours itself instead of asking isUnlocked, so it does not depend on TuneLock having
// run since the unlocking.
void ShopButton::UnlockAnimation() {
    StopRoutine(animation_);
    if (GetObject().ActiveInHierarchy())
        animation_ = StartRoutine(PickAnimation(backImageDefaultColor, buttonImagePickedColor));
    else
        SetFrame(defaultScale * scaleModifier, buttonImagePickedColor);
}

void ShopButton::SetPickedMark(bool shown) { SetActive(pickedMark, shown); }

void ShopButton::SetPicture(std::shared_ptr<const engine::UiTexture> picture) {
    if (engine::Image* image = skinImage.Get()) image->sprite = std::move(picture);
    TuneLock();
}

engine::Vector4 ShopButton::RestColour() const { return isUnlocked ? backImageDefaultColor : backImageLockedColorIdle; }

void ShopButton::SetFrame(const engine::Vector3& scale, const engine::Vector4& colour) {
    if (engine::Object* back = backTransform.Get()) back->transform.SetLocalScale(scale);
    if (engine::Image* image = backImage.Get()) image->color = colour;
}

// The colours are taken by value because the routine outlives the call that starts it; references
// to the caller's temporaries would dangle after the first wait.
engine::Routine ShopButton::PickAnimation(engine::Vector4 from, engine::Vector4 to) {
    const engine::Vector3 rest = defaultScale;
    const engine::Vector3 grown = defaultScale * scaleModifier;
    float t = 0.0f;
    while (t < pickTimer) {
        t += engine::Time::DeltaTime();
        const float k = pickTimer > 0.0f ? std::clamp(t / pickTimer, 0.0f, 1.0f) : 1.0f;
        SetFrame(rest + (grown - rest) * k, from + (to - from) * k);
        co_await engine::NextFrame{};
    }
    // Also covers a pickTimer of 0 or less, where the loop is skipped and the background jumps
    // straight to its end state.
    SetFrame(grown, to);
}

std::string ShopButton::ConditionFirstPart() const {
    const ShopButtonCondition* c = Condition();
    return c ? c->ConditionWord() : "";
}

std::string ShopButton::ConditionSecondPart() const {
    const ShopButtonCondition* c = Condition();
    if (!c) return "";
    return std::to_string(c->CurrentConditionState()) + "/" + std::to_string(c->NeedCondiiton());
}

// A count of 3 for a goal of 10 gives 0.3; a goal below 1 gives 0 instead of a division by zero.
float ShopButton::ConditionProgress() const {
    const ShopButtonCondition* c = Condition();
    if (!c) return 0.0f;
    const int need = c->NeedCondiiton();
    if (need < 1) return 0.0f;
    return static_cast<float>(c->CurrentConditionState()) / static_cast<float>(need);
}
