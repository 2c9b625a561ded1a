#pragma once
// The coin counter. Stand-in: the shown state and the counter's text; its look and its pop are
// not yet built.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameData;

class MoneyUI : public engine::Component {
public:
    // Takes its references at the wiring of the game scene.
    void Initialize();
    bool IsInitialized() const { return initialized_; }

    void ActivateTab();
    void DeactivateTab();
    // Hides the counter after the given seconds of game time.
    void DeactivateTabDelayed(float gameSeconds = 2.0f);
    bool IsShown() const { return shown; }
    bool shown = false;
    // Shows the saved money, without the pop (the advertising-break reward uses it).
    void UpdateMoneyNOPOP();
    // The counter's text: the saved money in decimal.
    std::string moneyText;

private:
    engine::Routine HideAfter(float gameSeconds);
    engine::RoutineHandle hideRoutine_;

public:

private:
    bool initialized_ = false;
    engine::Ref<GameData> gameData;
};
