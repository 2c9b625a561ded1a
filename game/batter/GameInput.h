#pragma once
// Touch input that drives the batter. Stand-in: tracks whether the controller is connected; touch handling is not yet built.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class GameInput : public engine::Component {
public:
    // Takes its references at the wiring of the game scene.
    void Initialize();
    bool IsInitialized() const { return initialized_; }

    // Lets touches move the batter / stops them.
    void ConnectController();
    void DisconnectController();
    bool IsConnected() const { return connected; }
    bool connected = false;
    int connects = 0;

private:
    bool initialized_ = false;
};
