#include "game/kit/QuilloKitConsentDialog.h"

#include "engine/platform/Log.h"

namespace QuilloKitSpace {

void QuilloKitConsentDialog::Show() {
    engine::Log::Info("Consent dialog requested (the interface toolkit is not ready yet)");
}

bool QuilloKitConsentDialog::IsOpen() { return false; }

}  // namespace QuilloKitSpace
