#pragma once
// The bridge to the kit's platform plug-in: builds an event's envelope from the manager's current
// values and hands it over.
#include <string>

#include "game/kit/QuilloKitSendEventJson.h"

namespace QuilloKitSpace {

class QuilloKitPlatformManager {
public:
    // Sends one event; dropped before the kit is initialized and for an empty name. A revenue of
    // -1 or below is not copied (the envelope keeps 0). True when the plug-in took the event.
    static bool SendEvent(const std::string& eventName, int level, int stage, const std::string& context,
                          const std::string& fps, const std::string& placement, const std::string& adNetwork,
                          const std::string& networkPlacementID, double revenue, bool batchMode);
    // The envelope the manager's current values give for these event fields.
    static QuilloKitSendEventJson BuildEnvelope(int level, int stage, const std::string& context,
                                                const std::string& placement, const std::string& adNetwork,
                                                const std::string& networkPlacementID, double revenue, bool batchMode);
};

}  // namespace QuilloKitSpace
