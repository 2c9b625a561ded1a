#pragma once
// One screen or offer the autoplay bot knows how to leave: it tells whether it is up and which
// of its controls to press. Each lives in a file of its own under game/bot/screens/ and is found
// by the build (see docs/bot.md), so a screen added by any part of the game is taught to the bot
// without touching a shared list.
#include <memory>
#include <vector>

namespace engine {
class Button;
}

class BotView;

class BotScreen {
public:
    virtual ~BotScreen() = default;
    // The name the bot's log uses ("level passed", "continue offer", ...).
    virtual const char* Name() const = 0;
    // Lower numbers are asked first: an offer that opens over a full screen answers before the
    // screen under it. The built-in full screens use 100 to 600 (docs/bot.md has the table).
    virtual int Priority() const = 0;
    // The screen is up now (read from the game's state and the interface).
    virtual bool IsUp(const BotView& view) const = 0;
    // The control to press now, or nullptr to wait this frame (a control still growing in, a
    // countdown the bot lets run). Only controls BotView::Pressable answers for are pressed.
    virtual engine::Button* Choose(BotView& view) = 0;
    // The screen is up and lets something run its course (an advertisement's countdown, the golden
    // chest's show): meanwhile nothing on screen counts as an unknown screen to be left.
    virtual bool Waiting(const BotView& /*view*/) const { return false; }
    // The screen was left or a new attempt began: forget what was chosen on it.
    virtual void Reset() {}
};

// Every screen the build found under game/bot/screens/, ordered by Priority and then by name.
std::vector<std::unique_ptr<BotScreen>> MakeBotScreens();
