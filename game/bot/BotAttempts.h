#pragma once
// Follows the game's attempts by watching its state once a frame, for the bot's report: an
// attempt begins when the saved session count grows (every start of play adds one), ends when
// the level-passed or the game-over screen opens, and closes when the main screen is back (or
// the next attempt begins), so the coins and presses of its end screen belong to it.
#include <optional>
#include <string>
#include <vector>

#include "game/bot/BotReport.h"

class BotView;
class GameData;

class BotAttempts {
public:
    // One look at the game; the attempt that closed in this frame, if any.
    std::optional<BotAttempt> Observe(const BotView& view);
    // A control the bot pressed: it belongs to the attempt running or about to begin.
    void NotePress(const std::string& objectName);
    bool InAttempt() const { return phase_ != Phase::Waiting; }
    // Attempts closed so far.
    int Closed() const { return closed_; }
    // The engine's real time (seconds) when an attempt last began, ended or closed.
    double LastChange() const { return lastChange_; }

private:
    enum class Phase { Waiting, Playing, Ended };
    void Begin(const BotView& view, double now);
    void Watch(const BotView& view);
    // The batter who plays the attempt: his catalogue index and name.
    void NoteCharacter(const GameData& data);
    BotAttempt Close(const BotView& view);

    Phase phase_ = Phase::Waiting;
    BotAttempt current_;
    std::vector<std::string> pendingPresses_;  // pressed before the attempt began (the play control)
    int closed_ = 0;
    double lastChange_ = 0.0;
    bool seenGame_ = false;
    int lastSession_ = 0;
    // Counters of the game when the attempt began.
    double startTime_ = 0.0;
    int startMoney_ = 0;
    int startHits_ = 0;
    int startPlainHits_ = 0;
    int startDied_ = 0;
    int startPassedShown_ = 0;
    int startGameOverShown_ = 0;
    int endMainShown_ = 0;
    // Frame-to-frame state.
    float lastLives_ = 0.0f;
    bool lastFever_ = false;
    int lastPerfect_ = 0;
    int lastUserHits_ = 0;
    int streakBase_ = 0;
};
