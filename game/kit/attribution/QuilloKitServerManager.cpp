/*
 * Asks the server's /info address for its clock and reduces each outcome to one int, so a caller
 * tells failure by -1 alone. GetServerTime sends the request, and ServerTimeOf judges the response
 * before the callback runs.
 */
#include "game/kit/attribution/QuilloKitServerManager.h"

#include <utility>

#include "engine/platform/HttpClient.h"
#include "engine/platform/Log.h"
#include "game/kit/QuilloKitManager.h"
#include "game/kit/attribution/QuilloKitServerTime.h"

namespace QuilloKitSpace {

namespace {

int ServerTimeOf(const engine::HttpResponse& response) {
    if (!response.ok || response.status != 200) return -1;
    std::string error;
    const auto answer = QuilloKitServerTime::Parse(response.body, &error);
    if (!answer) {
        engine::Log::Error("Error parsing server response: " + error);
        return -1;
    }
    // An answer without the field still holds the struct's default of -1.
    return answer->ts_int;
}

}  // namespace

void QuilloKitServerManager::GetServerTime(Answer onAnswer) {
    const std::string& server = QuilloKitManager::serverUrl;
    if (server.empty()) {
        // Runs before this function returns, so the caller's state must be ready before it asks.
        if (onAnswer) onAnswer(-1);
        return;
    }
    engine::HttpOptions options;
    options.timeoutSeconds = timeLimitSeconds;
    options.connectTimeoutSeconds = timeLimitSeconds;
    options.maxBodyBytes = kMaxAnswerBytes;
    engine::HttpClient::Shared().Get(server + "/info", {{"Authorization", "Bearer " + QuilloKitManager::appToken}},
                                     options, [onAnswer = std::move(onAnswer)](const engine::HttpResponse& response) {
                                         // Judged even without a callback, so a parse error is
                                         // still logged.
                                         const int serverTime = ServerTimeOf(response);
                                         if (onAnswer) onAnswer(serverTime);
                                     });
}

}  // namespace QuilloKitSpace
