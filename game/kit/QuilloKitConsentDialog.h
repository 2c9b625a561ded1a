#pragma once
// The consent dialog the settings panel opens: an in-game dialog over the current scene.
namespace QuilloKitSpace {

class QuilloKitConsentDialog {
public:
    // Opens the dialog (a second call while it is open does nothing).
    static void Show();
    // True while the dialog is open.
    static bool IsOpen();
};

}  // namespace QuilloKitSpace
