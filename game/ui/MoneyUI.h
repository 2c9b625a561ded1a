#pragma once
// The coin counter: a pill in the top right corner (inside the safe margin) with a coin and the
// saved money. It slides in and out through its animator's "On" and "Off" triggers and pops
// (scale up, then back over popUpScaleTimer) whenever coins are gained.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class CanvasGroup;
class Object;
class Text;
}  // namespace engine

class GameData;

class MoneyUI : public engine::Component {
public:
    // Takes the tuning record; the pop's two scales come from the counter's laid-out scale.
    void Initialize();
    bool IsInitialized() const { return initialized_; }
    // Builds the counter under the canvas (scene build).
    void BuildInterface(engine::Object& canvas);

    // Shows the counter (trigger "On"); DeactivateTab fires "Off", whose animation hides it.
    void ActivateTab();
    void DeactivateTab();
    // DeactivateTab after the given seconds of game time.
    void DeactivateTabDelayed(float gameSeconds = 2.0f);
    // The saved money into the label; the PopUp form also pops the counter.
    void UpdateMoneyNOPOP();
    void UpdateMoneyPopUp();
    // Stops a running pop, jumps to popUpScale and scales back to defaultScale over popUpScaleTimer.
    void PopUpAnim();

    // True between ActivateTab and DeactivateTab (the slide out may still be running).
    bool IsShown() const { return shown; }
    bool shown = false;

    // --- tuning ---
    float popUpScaleModifier = 1.1f;
    float popUpScaleTimer = 0.25f;  // seconds of game time
    float slideSeconds = 0.25f;     // the On / Off animation, seconds of real time

    // --- interface objects (set by BuildInterface) ---
    engine::Ref<engine::Object> moneyTab;
    engine::Ref<engine::Object> coinBar;
    engine::Ref<engine::Text> moneyText;
    engine::Ref<engine::CanvasGroup> moneyGroup;
    engine::Vector3 defaultScale{1.0f};
    engine::Vector3 popUpScale{1.1f};
    // The animator's triggers in the order they were fired ("On", "Off").
    std::vector<std::string> animatorTriggers;

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    void SetTrigger(const std::string& trigger);
    // The counter's resting height (canvas units from the top anchor).
    float RestY() const;
    engine::Routine HideAfter(float gameSeconds);
    engine::Routine Slide(bool in);
    engine::Routine PopRoutine();

    engine::RoutineHandle hideRoutine_;
    engine::RoutineHandle slideRoutine_;
    engine::RoutineHandle popRoutine_;
    engine::Ref<GameData> gameData;
    bool initialized_ = false;
};
