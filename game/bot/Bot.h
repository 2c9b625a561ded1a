#pragma once
// The autoplay bot. It plays the game the way a person does, through the primary pointer only:
// its events take the road every window and script event takes (InputControl::WindowPointerEvent),
// once a frame before the engine runs the frame. During play it holds a finger on the screen and
// pushes it past the drag's dead zone to the side where the next ball will cross the bat's sweet
// spot; between attempts it presses the controls of the screens it knows (game/bot/screens/) at
// points where the interface's hit-test finds them. It reads the game's state to decide, never
// moves the batter or calls the game flow, never presses a debug-console control, and draws no
// random numbers, so a seeded headless run is reproduced exactly.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "game/bot/BotAim.h"
#include "game/bot/BotAttempts.h"
#include "game/bot/BotReport.h"
#include "game/bot/BotScreen.h"
#include "game/bot/BotView.h"

namespace engine {
class Button;
class Engine;
}  // namespace engine

class Bot {
public:
    // attempts: how many attempts to play before Done(); a negative number plays on without end.
    Bot(engine::Engine& engine, int attempts);

    // One frame of the bot: looks at the game, then feeds this frame's pointer events. Call it
    // after the frame's own window and script events, right before Engine::Frame.
    void BeforeFrame();
    // The asked number of attempts has closed (the app stops then).
    bool Done() const;
    const BotReport& Report() const { return report_; }
    // Called with every attempt as it closes (the app prints its summary line).
    std::function<void(const BotAttempt&)> onAttempt;
    // Seconds of real time since an attempt last began, ended or closed (the app stops a stuck bot).
    double SecondsWithoutProgress() const;

    // One line on the state of play, for a run that stops because the bot is stuck.
    std::string Describe() const;

    // --- what it did, for tests ---
    // Every press, as "screen name: object name" ("main screen: PlayButton").
    const std::vector<std::string>& Presses() const { return presses_; }
    // The unknown screens it met, as logged.
    const std::vector<std::string>& UnknownScreens() const { return unknown_; }

private:
    void Play();
    void HandleScreens();
    // The first control of an unknown screen that leads back to play; logs the screen.
    engine::Button* LeadOn();
    void Press(engine::Button& button, const std::string& screen);
    void LiftFinger();
    // A pointer event at a screen point (pixels, origin bottom left).
    void Pointer(engine::PointerKind kind, const engine::Vector2& screenPoint);

    BotView view_;
    BotAim aim_;
    BotAttempts attempts_;
    BotReport report_;
    std::vector<std::unique_ptr<BotScreen>> screens_;
    int attemptsWanted_ = -1;

    bool fingerDown_ = false;
    engine::Vector2 fingerAt_{0.0f, 0.0f};
    engine::Vector2 pressAt_{0.0f, 0.0f};  // where the steering finger rests
    bool releasePending_ = false;          // the second frame of a tap
    engine::Vector2 releaseAt_{0.0f, 0.0f};

    BotScreen* upScreen_ = nullptr;  // the known screen up now
    int upFrames_ = 0;               // frames it has been up
    int framesSincePress_ = 1000;
    int idleFrames_ = 0;             // frames off play with nothing known to press
    std::string lastUnknown_;
    std::vector<std::string> presses_;
    std::vector<std::string> unknown_;
};
