#pragma once
// Taps the way a player does, for suites that drive real interface controls through the engine.
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace test_support {

// A press and a release at a screen point, one frame each (the edges cleared between frames, as
// the window does); true when the press landed on an interface control rather than the scene.
inline bool TapAt(engine::Engine& engine, engine::Vector2 point) {
    engine::InputControl::BeginFrame();
    engine::InputControl::PointerDown(point);
    engine.RunFrames(1);
    const engine::UiSystem* ui = engine.GetSystem<engine::UiSystem>();
    const bool onInterface = ui != nullptr && ui->PressLandedOnControl();
    engine::InputControl::BeginFrame();
    engine::InputControl::PointerUp(point);
    engine.RunFrames(1);
    return onInterface;
}

// The centre of a control's rectangle in screen pixels.
inline engine::Vector2 CentreOf(const engine::Button& button) {
    return button.GetObject().GetComponent<engine::RectTransform>()->ScreenRect().Center();
}

}  // namespace test_support
