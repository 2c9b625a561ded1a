/*
 * Turns each reporting call into text such as ReportLevelEnd(3), adds it to the shared calls list
 * and logs it, and does nothing more with it. Each method goes through Record, which keeps the
 * list and the log in step.
 */
#include "game/kit/platform/QuilloKitCrashReporter.h"

#include "engine/platform/Log.h"

namespace QuilloKitSpace {

namespace {
void Record(const std::string& call) {
    QuilloKitCrashReporter::calls.push_back(call);
    engine::Log::Info("[CrashReporter] " + call);
}
}  // namespace

void QuilloKitCrashReporter::SetupPushNotifications() { Record("SetupPushNotifications()"); }

void QuilloKitCrashReporter::ReportLevelEnd(std::int64_t level) {
    Record("ReportLevelEnd(" + std::to_string(level) + ")");
}

void QuilloKitCrashReporter::ReportAdRevenue(const std::string& adFormat, double revenue,
                                             const std::string& networkName, const std::string& adUnitId) {
    // std::to_string writes six decimals, so a revenue of 0.0123 is recorded as 0.012300.
    Record("ReportAdRevenue(" + adFormat + ", " + std::to_string(revenue) + ", " + networkName + ", " + adUnitId + ")");
}

void QuilloKitCrashReporter::SetCustomKey(const std::string& key, const std::string& value) {
    Record("SetCustomKey(" + key + ", " + value + ")");
}

std::string QuilloKitCrashReporter::GetPushToken() {
    Record("GetPushToken()");
    return "";
}

}  // namespace QuilloKitSpace
