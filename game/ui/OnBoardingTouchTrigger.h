#pragma once
// On the onboarding hint: hides its own object at the first touch (a press of the primary pointer).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameData;
class GameUI;

class OnBoardingTouchTrigger : public engine::Component {
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::Ref<GameData> gameData;
    engine::Ref<GameUI> gameUI;
};
