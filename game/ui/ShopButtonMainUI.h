#pragma once
// The attention mark on the main screen's shop button: shown exactly when a coin character is
// still locked and the balance pays for it. The shop switches it off when its coin tab is opened;
// the game flow switches it on again after a passed level or a game over.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

class ShopScreenUI;

class ShopButtonMainUI : public engine::Component {
public:
    engine::Ref<engine::Object> attentionMark;
    engine::Ref<ShopScreenUI> shopScreenUI;

    // Shows or hides the mark from the buttons and the balance.
    void Refresh();
    // Hides the mark and switches the component off.
    void Deactivate();
    bool IsMarkShown() const;

protected:
    void OnEnable() override { Refresh(); }
};
