#pragma once
// Stand-in for the install-attribution SDK, which has no desktop build: every call is written to
// the log and kept in a list that tests read.
#include <string>
#include <utility>
#include <vector>

namespace QuilloKitSpace {

class QuilloKitAttributionSdk {
public:
    // Reports an event with its token and partner parameters.
    static void TrackEvent(const std::string& token, const std::vector<std::pair<std::string, std::string>>& partnerParameters);
    // Reports the revenue of one paid ad.
    static void TrackAdRevenue(const std::string& source, double amount, const std::string& currency,
                               const std::string& network, const std::string& placement);

    // Every call so far, as "Name(arguments)" (tests read and clear it).
    static inline std::vector<std::string> calls;
};

}  // namespace QuilloKitSpace
