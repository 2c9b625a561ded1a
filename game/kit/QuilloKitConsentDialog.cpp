/*
 * Builds a modal privacy dialog in code, stores the player's answer and removes itself. Show()
 * creates a root with a canvas, a backdrop and a panel, then connects the two buttons to Accept()
 * and Decline(), which both end in Close(). Close() saves "granted" or "denied" under kConsentKey,
 * the key StoredChoice() reads back. The file-level pointer open marks the one live dialog: Show()
 * sets it, and Close() or OnDestroy() clears it.
 */
#include "game/kit/QuilloKitConsentDialog.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/SettingsUtils.h"
#include "game/kit/localization/QuilloKitLocalization.h"

namespace QuilloKitSpace {

namespace {

// Does not own the dialog, which lives on its engine object. Null means that Show() may build a
// new one.
QuilloKitConsentDialog* open = nullptr;

// The text of key in the player's language; the English words when the table lacks the key
// (before any configuration was applied).
std::string Localized(const std::string& key, const std::string& english) {
    if (QuilloKitLocalization::NoLocalizationKey(key)) return english;
    return QuilloKitLocalization::GetLocalizedText(key);
}

engine::Object& Child(const std::string& name, engine::Object& parent) {
    return engine::CreateObject(name, &parent);
}

engine::Text& Label(engine::Object& object, const std::string& text, float size, engine::TextAnchor alignment) {
    auto& label = object.AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = size;
    label.alignment = alignment;
    label.richText = false;
    label.color = {0.12f, 0.12f, 0.16f, 1.0f};
    return label;
}

engine::Button& MakeButton(engine::Object& panel, const std::string& name, const std::string& caption,
                           const engine::Vector2& position, const engine::Vector4& color) {
    engine::Object& object = Child(name, panel);
    // Both buttons are 340 wide and Show() places them at x -190 and 190, which leaves a gap of 40
    // between them.
    object.AddComponent<engine::RectTransform>().Place({0.5f, 0.0f}, {340.0f, 130.0f}, position);
    auto& background = object.AddComponent<engine::Image>();
    background.color = color;
    background.cornerRadius = 24.0f;
    auto& button = object.AddComponent<engine::Button>();
    engine::Object& text = Child("Text", object);
    text.AddComponent<engine::RectTransform>().Stretch();
    auto& label = Label(text, caption, 44.0f, engine::TextAnchor::MiddleCenter);
    // Replaces the dark colour set by Label(), which suits the light panel but not a coloured
    // button.
    label.color = {1.0f, 1.0f, 1.0f, 1.0f};
    label.fontStyle = engine::FontStyle::Bold;
    return button;
}

}  // namespace

void QuilloKitConsentDialog::Show() {
    if (open != nullptr) return;
    // Checked before anything is created, so a refused call leaves open null and a later Show()
    // can still succeed.
    if (engine::Engine::Current() == nullptr) {
        engine::Log::Error("Consent dialog cannot open without a running engine");
        return;
    }
    engine::Object& root = engine::CreateObject(kObjectName);
    root.AddComponent<engine::RectTransform>().Stretch();
    root.AddComponent<engine::Canvas>().sortOrder = kSortOrder;
    auto& dialog = root.AddComponent<QuilloKitConsentDialog>();
    open = &dialog;

    // A dimmed backdrop that takes every press, so nothing behind the dialog reacts.
    engine::Object& backdrop = Child("Backdrop", root);
    backdrop.AddComponent<engine::RectTransform>().Stretch();
    backdrop.AddComponent<engine::Image>().color = {0.0f, 0.0f, 0.0f, 0.6f};

    engine::Object& panel = Child("Panel", root);
    panel.AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, {920.0f, 860.0f});
    auto& panelImage = panel.AddComponent<engine::Image>();
    panelImage.color = {0.97f, 0.97f, 0.95f, 1.0f};
    panelImage.cornerRadius = 40.0f;

    engine::Object& title = Child("Title", panel);
    title.AddComponent<engine::RectTransform>().Place({0.5f, 1.0f}, {820.0f, 120.0f}, {0.0f, -100.0f});
    Label(title, Localized("consent_title", "Your privacy"), 64.0f, engine::TextAnchor::MiddleCenter).fontStyle =
        engine::FontStyle::Bold;

    engine::Object& body = Child("Body", panel);
    body.AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, {820.0f, 420.0f}, {0.0f, 40.0f});
    Label(body,
          Localized("consent_body", "We use your device's advertising identifier to show ads and to learn how the "
                                    "game is played."),
          42.0f, engine::TextAnchor::MiddleCenter);

    dialog.declineButton = &MakeButton(panel, "DeclineButton", Localized("consent_decline", "Decline"),
                                       {-190.0f, 120.0f}, {0.45f, 0.47f, 0.52f, 1.0f});
    dialog.acceptButton = &MakeButton(panel, "AcceptButton", Localized("consent_accept", "Accept"), {190.0f, 120.0f},
                                      {0.16f, 0.62f, 0.34f, 1.0f});
    // The listeners refer to the dialog component itself, not to a local copy, so they stay valid
    // after Show() returns, for as long as the dialog lives.
    dialog.declineButton->onClick.AddListener([&dialog] { dialog.Decline(); });
    dialog.acceptButton->onClick.AddListener([&dialog] { dialog.Accept(); });
}

bool QuilloKitConsentDialog::IsOpen() { return open != nullptr; }

QuilloKitConsentDialog* QuilloKitConsentDialog::Current() { return open; }

std::string QuilloKitConsentDialog::StoredChoice() { return SettingsUtils::GetStringFromPrefs(kConsentKey); }

void QuilloKitConsentDialog::Accept() { Close("granted"); }

void QuilloKitConsentDialog::Decline() { Close("denied"); }

void QuilloKitConsentDialog::Close(const std::string& choice) {
    // A second press before the object is gone must neither overwrite the stored choice nor
    // destroy the object again.
    if (closing_) return;
    closing_ = true;
    SettingsUtils::SaveToPref(kConsentKey, choice);
    engine::Log::Info("Consent choice stored: " + choice);
    // Cleared now rather than left to OnDestroy(), so IsOpen() is false and Show() can open a new
    // dialog as soon as the choice is stored.
    if (open == this) open = nullptr;
    engine::Destroy(&GetObject());
}

// Covers a dialog removed without an answer, in which case no choice is stored here. The
// comparison keeps a late destruction from clearing the pointer to a newer dialog.
void QuilloKitConsentDialog::OnDestroy() {
    if (open == this) open = nullptr;
}

}  // namespace QuilloKitSpace
