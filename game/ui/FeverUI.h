#pragma once
// The fever bar: shown from the first fever step of a zone, its stripe filled with the fever
// counter in feverAddingColor, turned to feverOnColor while fever runs (and emptied by the fever
// clock). Showing and hiding grow and shrink the bar over scaleChangingTimer; the colour changes
// take colorChangingTimer. A new change of a kind stops the running one. Game time.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine

class FeverUI : public engine::Component {
public:
    engine::Ref<engine::Object> feverTab;
    engine::Ref<engine::Image> feverStripe;
    engine::Ref<engine::Text> feverLabel;
    engine::Vector4 feverAddingColor{1.0f, 0.62f, 0.12f, 1.0f};
    engine::Vector4 feverOnColor{1.0f, 0.2f, 0.25f, 1.0f};
    float scaleChangingTimer = 0.25f;
    float colorChangingTimer = 0.35f;
    // The bar's shown scale; a zero scale is taken as (0.3, 0.3, 0.3) when the bar is shown.
    engine::Vector3 baseScale{1.0f};
    bool tabIsActive = false;

    // Builds the bar under the canvas from content/hud.json, hidden (scene build).
    void BuildInterface(engine::Object& canvas);

    // Logs "FEVER TAB ACTIVATED!", switches the bar on and grows it from nothing to baseScale.
    void ActivateTab();
    // Logs "FEVER TAB DEACTIVATED!" and shrinks the bar to nothing, then switches it off.
    void DeactivateTab();
    // The stripe's colour moves to feverOnColor / back to feverAddingColor.
    void FeverModeOn();
    void FeverModeOff();
    // The stripe's fill, 0 to 1 (clamped).
    void UpdateProgress(float progress);

    // --- read access (tests, the debug console) ---
    bool TabIsActive() const { return tabIsActive; }
    // True on the bar object itself: it stays on while it shrinks away.
    bool IsVisible() const;
    // Between FeverModeOn and FeverModeOff.
    bool FeverLook() const { return feverLook_; }
    float Progress() const;
    engine::Vector4 StripeColour() const;
    float Scale() const;
    // Times the bar was shown.
    int ShownCount() const { return shownCount_; }

private:
    engine::Routine ScaleChange(engine::Vector3 from, engine::Vector3 to, bool switchOffAtEnd);
    engine::Routine ColorChange(engine::Vector4 from, engine::Vector4 to);
    void FirstUpdate();

    engine::RoutineHandle scaleRoutine_;
    engine::RoutineHandle colorRoutine_;
    bool updatedOnce_ = false;
    bool feverLook_ = false;
    int shownCount_ = 0;
};
