#include "game/batter/GameInput.h"

void GameInput::Initialize() {
    // not yet built: everything but being wired.
    initialized_ = true;
}

void GameInput::ConnectController() {
    connected = true;
    ++connects;
}

void GameInput::DisconnectController() { connected = false; }
