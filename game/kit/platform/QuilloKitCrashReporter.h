#pragma once
// Stand-in for the analytics-and-crash-reporting SDK, which has no desktop build: every call is
// written to the log and kept in a list that tests read.
#include "engine/core/RecentList.h"
#include <cstdint>
#include <string>
#include <vector>

namespace QuilloKitSpace {

class QuilloKitCrashReporter {
public:
    // Sets up push notifications (at the kit's start).
    static void SetupPushNotifications();
    // Reports the end of a level.
    static void ReportLevelEnd(std::int64_t level);
    // Reports the revenue of one paid ad (revenue in USD).
    static void ReportAdRevenue(const std::string& adFormat, double revenue, const std::string& networkName,
                                const std::string& adUnitId);
    // Sets a custom key of crash reports.
    static void SetCustomKey(const std::string& key, const std::string& value);
    // The push-notification token ("" on desktop).
    static std::string GetPushToken();

    // Every call so far, as "Name(arguments)" (tests read and clear it).
    static inline engine::RecentList<std::string> calls;
};

}  // namespace QuilloKitSpace
