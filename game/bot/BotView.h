#pragma once
// What the autoplay bot may see of the running game: read access to the game's state (the
// tuning-and-run record, the screens, the batter and the balls) and the interface controls the
// toolkit's hit-testing finds on the screen. Nothing here moves the batter or calls the flow;
// the bot acts only by pointer input.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {
class Button;
class Engine;
class Object;
class UiSystem;
}  // namespace engine

class GameData;
class GameManager;
class GameUI;
class GameOverUI;
class LevelPassedUI;
class MainUI;

class BotView {
public:
    explicit BotView(engine::Engine& engine) : engine_(engine) {}

    // Takes the running game scene (none while the loading scene runs). Call once a frame.
    void Refresh();
    bool HasGame() const { return manager_ != nullptr && data_ != nullptr; }

    // --- the game's state (nullptr while there is no game scene) ---
    GameManager* Manager() const { return manager_; }
    GameData* Data() const { return data_; }
    GameUI* UI() const;
    MainUI* Main() const;
    LevelPassedUI* LevelPassed() const;
    GameOverUI* GameOver() const;
    engine::UiSystem* Interface() const;

    // --- controls on the screen ---
    // A screen point (pixels, origin bottom left) where the toolkit's hit-test answers this very
    // control: the centre of its rectangle, or another point inside it when the centre is covered.
    // None when the control is hidden, disabled, not interactable, shrunk to nothing, covered
    // everywhere, or part of the debug console.
    std::optional<engine::Vector2> PressPoint(const engine::Button& button) const;
    bool Pressable(const engine::Button* button) const { return button && PressPoint(*button).has_value(); }
    // Every control that PressPoint answers for, in scene order.
    std::vector<engine::Button*> PressableButtons() const;
    // A control of the debug console (or inside it): the bot never presses one.
    bool IsDebugControl(const engine::Object& object) const;
    // The screen a control belongs to: its ancestor just below the canvas root.
    static std::string ScreenOf(const engine::Object& object);

    // A point where a press lands on no control (the finger that steers the batter).
    std::optional<engine::Vector2> FreePoint(const std::vector<engine::Vector2>& candidates) const;

private:
    engine::Engine& engine_;
    GameManager* manager_ = nullptr;
    GameData* data_ = nullptr;
};
