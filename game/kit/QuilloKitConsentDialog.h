#pragma once
// The consent dialog the settings panel opens (QuilloKit::ShowGDPRPopup): an in-game dialog over
// the current scene that asks whether the advertising identifier may be used for personalised ads
// and measurement. The answer is kept in the key-value store under kConsentKey.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
}

namespace QuilloKitSpace {

class QuilloKitConsentDialog : public engine::Component {
public:
    // Opens the dialog in the active scene (a second call while it is open does nothing).
    static void Show();
    // True while the dialog is open.
    static bool IsOpen();
    // The open dialog, or nullptr.
    static QuilloKitConsentDialog* Current();
    // The stored answer: "granted", "denied", or "" before the player chose.
    static std::string StoredChoice();

    // The player's answers (the dialog's buttons call them); each stores and closes.
    void Accept();
    void Decline();

    engine::Button* acceptButton = nullptr;
    engine::Button* declineButton = nullptr;

    static constexpr const char* kConsentKey = "QuilloKit_consent";
    static constexpr const char* kObjectName = "[QuilloKitConsent]";
    // Draws over every screen of the game.
    static constexpr int kSortOrder = 1000;

protected:
    void OnDestroy() override;

private:
    void Close(const std::string& choice);
    bool closing_ = false;
};

}  // namespace QuilloKitSpace
