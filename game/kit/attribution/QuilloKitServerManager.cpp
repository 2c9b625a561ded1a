#include "game/kit/attribution/QuilloKitServerManager.h"

#include "engine/platform/HttpClient.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "game/kit/QuilloKitManager.h"

namespace QuilloKitSpace {

int QuilloKitServerManager::GetServerTime() {
    const std::string& server = QuilloKitManager::serverUrl;
    if (server.empty()) return -1;
    engine::HttpOptions options;
    options.timeoutSeconds = 3.0;
    options.connectTimeoutSeconds = 3.0;
    options.maxBodyBytes = 64 * 1024;
    const auto response = engine::HttpClient::Shared().GetBlocking(
        server + "/info", {{"Authorization", "Bearer " + QuilloKitManager::appToken}}, options);
    if (!response.ok || response.status != 200) return -1;
    std::string error;
    const auto parsed = engine::ParseJson(response.body, &error);
    if (!parsed) {
        engine::Log::Error("Error parsing server response: " + error);
        return -1;
    }
    int ts = -1;
    engine::ReadOptionalField(*parsed, "ts_int", ts);
    return ts;
}

}  // namespace QuilloKitSpace
