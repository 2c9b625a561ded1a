#pragma once
// One character of the shop's grid: its frame, its picture (or the lock icon while locked), the
// price of a coin character or the progress bar of a goal, the selected-character mark and the
// chosen frame. Pressing it asks the shop to choose it. Its look follows the saved lock table:
// it reads the table whenever it is enabled (its category shown), and a goal met by then unlocks
// it on the spot.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"

namespace engine {
class Image;
class Object;
struct UiTexture;
}  // namespace engine

class GameData;
class ShopButtonCondition;
class ShopMoneyPrice;
class ShopScreenUI;
class ShopUnlockStripe;

class ShopButton : public engine::Component {
public:
    // --- scene values ---
    int myCategoryIndex = 0;
    int skinIndex = 0;
    bool isUnlockableWithCondition = false;
    bool isUnlockableWithMoney = false;
    bool isUnlockableWithAds = false;
    int NeedMoneyToUnlock() const { return needMoneyToUnlock; }
    // Stores at least 1.
    void SetNeedMoneyToUnlock(int price);
    engine::Ref<ShopButtonCondition> shopButtonCondition;  // the one on this object when enabled
    engine::Ref<engine::Object> backTransform;
    engine::Ref<engine::Image> backImage;
    engine::Vector4 backImageDefaultColor{1.0f};
    engine::Vector4 backImageLockedColorIdle{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Vector4 backImageLockedColorPicked{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Vector4 buttonImagePickedColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Vector4 demonstrationBackColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Vector3 defaultScale{1.0f};  // taken when enabled
    float scaleModifier = 1.1f;
    float pickTimer = 0.3f;  // seconds of game time
    engine::Ref<engine::Object> lockedSkin;
    engine::Ref<engine::Image> skinImage;
    engine::Ref<ShopUnlockStripe> shopUnlockStripe;
    engine::Ref<ShopMoneyPrice> shopMoneyPrice;
    engine::Ref<engine::Object> pickedMark, pickedFrame;
    engine::Ref<ShopScreenUI> shopScreenUI;
    engine::Ref<GameData> gameData;

    // --- state ---
    bool isUnlocked = false;  // the lock table, as last read
    bool isPicked = false;    // chosen in the shop

    // The control's action: the shop chooses this button.
    void PickSkinButton();
    // Reads the lock table and shows the lock, the price or the progress, or the picture.
    void TuneLock();
    // Chosen: the lock display, the choose animation when it was not chosen yet, the frame.
    void PickedState();
    // At rest: not chosen, no frame, the rest colour and scale, the price refreshed.
    void RestState();
    // The frame grows and brightens from the unlocked rest colour to the chosen one.
    void UnlockAnimation();
    void SetPickedMark(bool shown);
    bool IsAnimating() const { return animation_.Running(); }
    // Puts a picture of the character on the button (nullptr: none).
    void SetPicture(std::shared_ptr<const engine::UiTexture> picture);

    // --- the condition, for the shop's panel ---
    // The condition's word ("" without one).
    std::string ConditionFirstPart() const;
    // "reached/needed" in decimal, e.g. "3/10" ("" without a condition).
    std::string ConditionSecondPart() const;
    // reached / needed, not clamped (0 without a condition or with a need below 1).
    float ConditionProgress() const;
    ShopButtonCondition* Condition() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    GameData* Data() const;
    bool ReadUnlocked() const;
    engine::Vector4 RestColour() const;
    void SetFrame(const engine::Vector3& scale, const engine::Vector4& colour);
    engine::Routine PickAnimation(engine::Vector4 from, engine::Vector4 to);

    int needMoneyToUnlock = 1;
    bool scaleTaken_ = false;
    engine::RoutineHandle animation_;
};
