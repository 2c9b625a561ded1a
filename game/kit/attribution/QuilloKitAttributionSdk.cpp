#include "game/kit/attribution/QuilloKitAttributionSdk.h"

#include "engine/platform/Log.h"

namespace QuilloKitSpace {

namespace {
void Record(const std::string& call) {
    QuilloKitAttributionSdk::calls.push_back(call);
    engine::Log::Info("[Attribution] " + call);
}
}  // namespace

void QuilloKitAttributionSdk::TrackEvent(const std::string& token,
                                         const std::vector<std::pair<std::string, std::string>>& partnerParameters) {
    std::string call = "TrackEvent(" + token;
    for (const auto& [key, value] : partnerParameters) call += ", " + key + "=" + value;
    Record(call + ")");
}

void QuilloKitAttributionSdk::TrackAdRevenue(const std::string& source, double amount, const std::string& currency,
                                             const std::string& network, const std::string& placement) {
    Record("TrackAdRevenue(" + source + ", " + std::to_string(amount) + " " + currency + ", " + network + ", " +
           placement + ")");
}

}  // namespace QuilloKitSpace
