/*
 * Brings the game's configuration into force, first from disk and then from the server.
 * RemoteConfigRoutine applies a local document, then makes two requests: the first answer names an
 * address and some flags, the second request fetches the document from that address. ApplyDocument
 * copies a parsed document into the shared settings, for local and fetched text alike. EmbedConfig
 * stores an accepted document under the name that LoadLocalGameConfig looks for at a later start.
 * Each way out of the routine sets initialized, whether or not the fetch worked.
 */
#include "game/kit/remote_config/QuilloKitRemoteConfig.h"

#include <algorithm>
#include <chrono>
#include <cctype>
#include <memory>

#include "engine/math/Random.h"
#include "engine/platform/Files.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "game/kit/QuilloKitConfig.h"
#include "game/kit/QuilloKitManager.h"
#include "game/kit/QuilloKitServiceSettings.h"
#include "game/kit/localization/QuilloKitLocalization.h"

namespace QuilloKitSpace {

namespace {

using Clock = std::chrono::steady_clock;

std::string Lower(std::string text) {
    // The cast matters: std::tolower is undefined for negative values, which a plain char can hold
    // for bytes above 0x7F.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string SecondsText(double seconds) {
    std::string text = std::to_string(seconds);
    // 10 becomes 10.000000, then "10." and finally 10; 2.5 becomes 2.5. The erase stops at the
    // point, so zeros of the whole part survive.
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

// The name ties a document to one game and one app version, so a new version does not pick up the
// document of the old one. Storing, loading and the embedded lookup must all use this form.
std::string QuilloKitRemoteConfig::DocumentName(const std::string& gameId, const std::string& version) {
    return "GameConfig_" + gameId + "_" + version;
}

std::string QuilloKitRemoteConfig::BuildRemoteConfigUrl() {
    const int requestId = engine::Random::Range(100000000, 900000000);
    // The ids and the version are encoded so that characters such as & or / in them cannot change
    // the shape of the address. serverUrl goes in as it is.
    return QuilloKitManager::serverUrl + "/configs/version/" + engine::UrlEncode(QuilloKitConfig::gameId) + "/" +
           engine::UrlEncode(QuilloKitManager::applicationVersion) + "?request_id=" + std::to_string(requestId) +
           "&device_idfa=" + engine::UrlEncode(QuilloKitManager::deviceIDFA) +
           "&device_id=" + engine::UrlEncode(QuilloKitManager::deviceId);
}

// Parsing comes before any setting is touched, so a false return leaves the configuration in force
// as it was. With refuseFlawed, a document without a version or with values that had to be ignored
// is refused too; without it, such values are only logged.
bool QuilloKitRemoteConfig::ApplyDocument(const std::string& text, std::string* error, bool refuseFlawed) {
    std::string problems;
    auto config = QuilloKitRemoteJSONConfig::Parse(text, error, &problems);
    if (!config) return false;
    if (refuseFlawed && (config->version.empty() || !problems.empty())) {
        if (error != nullptr)
            *error = config->version.empty() && problems.empty() ? "it names no version"
                     : config->version.empty()                   ? "it names no version; " + problems
                                                                 : problems;
        return false;
    }
    if (!problems.empty()) engine::Log::Warning("[REMOTECONFIG] Document values ignored: " + problems);
    QuilloKitLocalization::Setup(config->localization);
    // Starts from defaults again, so nothing set there under an earlier document carries over.
    QuilloKitManager::remoteConfig = RemoteGameConfig{};
    gameSettings = config->game_settings;
    gameInternalSettings = config->internals;
    adsConfig = config->ad_config;
    adsInternalSettings = config->ad_internals;
    adsPlacmentSettings = config->ads_placements;
    // Must come last: the lines above copy out of config, and the move empties it.
    remoteJsonConfig = std::move(*config);
    return true;
}

std::optional<std::string> QuilloKitRemoteConfig::LoadEmbedded(const std::string& name) {
    for (const auto& root : embeddedRoots) {
        const auto path = root / name;
        if (!engine::Files::Exists(path)) continue;
        std::string error;
        // A file that exists but cannot be read is logged and the next root is tried, so the order
        // of embeddedRoots decides which copy wins.
        if (auto text = engine::Files::ReadText(path, &error)) return text;
        engine::Log::Error("Embedded GameConfig unreadable: " + path.string() + ": " + error);
    }
    return std::nullopt;
}

void QuilloKitRemoteConfig::LoadLocalGameConfig(const std::string& gameId, const std::string& appVersion) {
    const std::string name = DocumentName(gameId, appVersion);
    const auto folder = engine::Paths::DataFolder();
    std::string text;
    if (!folder.empty() && engine::Files::Exists(folder / name)) {
        std::string error;
        if (auto stored = engine::Files::ReadText(folder / name, &error))
            text = *stored;
        else
            engine::Log::Error("LoadLocalGameConfig exception: " + error);
    } else {
        engine::Log::Info("Local GameConfig for version " + appVersion + " not found");
    }

    // A stored document that no longer parses must not leave the game on bare defaults when the
    // shipped one is at hand: fall back to it.
    bool fromStored = !text.empty();
    // Two passes are enough. If the stored text fails to apply, it is cleared and the second pass
    // loads the embedded one; if that fails too, fromStored is false and the method returns. A
    // missing, unreadable or empty stored file goes to the embedded one in the first pass.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (text.empty()) {
            fromStored = false;
            if (auto embedded = LoadEmbedded(name))
                text = *embedded;
            else
                engine::Log::Info("Embedded GameConfig for version " + appVersion + " not found");
        }
        // Neither source had a document, so the settings stay as they are.
        if (text.empty()) return;

        std::string error;
        if (ApplyDocument(text, &error)) {
            debug = remoteJsonConfig.debug;
            mediation_debugger = remoteJsonConfig.mediation_debugger;
            // The document holds this flag as text, so True and TRUE count as well; any other text
            // means false.
            gdpr = Lower(remoteJsonConfig.gdpr) == "true";
            return;
        }
        engine::Log::Error("LoadLocalGameConfig Resources exception: " + error);
        if (!fromStored) return;
        text.clear();
    }
}

void QuilloKitRemoteConfig::EmbedConfig(const std::string& jsonString, const std::string& gameId) {
    const auto folder = engine::Paths::DataFolder();
    // This text is logged when the folder is empty, because the condition below then stops before
    // the write can set its own error.
    std::string error = "no data folder";
    if (!folder.empty() &&
        engine::Files::WriteTextAtomic(folder / DocumentName(gameId, QuilloKitManager::applicationVersion), jsonString,
                                       &error))
        return;
    engine::Log::Error("Save exception: " + error);
}

// The url and callbacks are taken by value because a coroutine keeps its own copies while
// suspended; a reference to a caller's temporary could dangle. A run that reaches its end calls
// one of the two callbacks, if it is set.
engine::Routine QuilloKitRemoteConfig::GetRemoteConfig(std::string url, bool useAuth, TextCallback onSuccess,
                                                       TextCallback onError) {
    struct Pending {
        bool done = false;
        engine::HttpResponse response;
    };
    const QuilloKitOptions& limits = QuilloKitManager::options;
    // Shared with the client's callback, which may still run after the deadline has ended this
    // coroutine; its own pointer keeps the record alive.
    auto pending = std::make_shared<Pending>();
    engine::HttpHeaders headers;
    if (useAuth) headers.emplace_back("Authorization", "Bearer " + QuilloKitManager::appToken);
    engine::HttpOptions http;
    http.timeoutSeconds = limits.requestTimeoutSeconds;
    // Connecting is never allowed more time than the whole request.
    http.connectTimeoutSeconds = std::min(limits.connectTimeoutSeconds, limits.requestTimeoutSeconds);
    http.maxBodyBytes = limits.maxResponseBytes;
    engine::HttpClient::Shared().Get(url, headers, http, [pending](const engine::HttpResponse& response) {
        pending->done = true;
        pending->response = response;
    });

    // The transfer has its own limit; this one also covers a request stuck in the client's queue.
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(limits.requestTimeoutSeconds + 1.0));
    // A named lambda: g++ 12 destroys a temporary one with captures inside co_await twice.
    auto answered = [pending, deadline] { return pending->done || Clock::now() >= deadline; };
    co_await engine::WaitUntil(answered);

    const std::string prefix = "Error while fetching remote config from " + url + ": ";
    // Still unset means the deadline ended the wait. With a request limit of 10 seconds that
    // happens after about 11.
    if (!pending->done) {
        engine::Log::Warning("[REMOTECONFIG] Request time limit of " + SecondsText(limits.requestTimeoutSeconds) +
                             " s reached");
        if (onError) onError(prefix + "no answer within the time limit");
        co_return;
    }
    const engine::HttpResponse& response = pending->response;
    if (response.ok) {
        if (onSuccess) onSuccess(response.body);
        co_return;
    }
    // Leaving out the first letter matches both timeout and Timeout. The test only adds a log
    // line; the error callback runs either way.
    if ((response.error.find("timed out") != std::string::npos ||
                                  response.error.find("imeout") != std::string::npos))
        engine::Log::Warning("[REMOTECONFIG] Request time limit of " + SecondsText(limits.requestTimeoutSeconds) +
                             " s reached");
    if (onError) onError(prefix + response.error);
}

engine::Routine QuilloKitRemoteConfig::RemoteConfigRoutine() {
    const std::string appVersion = QuilloKitManager::applicationVersion;
    // Done before any request, so the game has settings in force while the fetch runs and keeps
    // them if it fails.
    LoadLocalGameConfig(QuilloKitConfig::gameId, appVersion);

    if (QuilloKitManager::serverUrl.empty()) {
        engine::Log::Info("[REMOTECONFIG] No configuration server is set: the kit runs offline");
        // Says that the attempt is over, not that a configuration was fetched.
        initialized = true;
        co_return;
    }

    std::string firstBody;
    // The lambda may write to firstBody by reference because this routine stays suspended, with
    // its locals alive, until the awaited request ends.
    co_await GetRemoteConfig(
        BuildRemoteConfigUrl(), true, [&firstBody](const std::string& body) { firstBody = body; },
        [](const std::string& error) { engine::Log::Error("[REMOTECONFIG] 1st remote config error: " + error); });
    // Covers a failed request as well as a successful answer with no body, since both leave the
    // text empty.
    if (firstBody.empty()) {
        initialized = true;
        engine::Log::Error("Problem with getting 1st remote config.");
        co_return;
    }

    std::string error;
    const auto response = RemoteConfigResponse::Parse(firstBody, &error);
    if (!response) {
        initialized = true;
        engine::Log::Error("[REMOTECONFIG] 1st remote config answer is unusable: " + error);
        co_return;
    }
    // The address comes out of the first answer, so it is checked before any request goes to it.
    if (!QuilloKitServiceSettings::IsAllowedUrl(response->url)) {
        initialized = true;
        engine::Log::Error("[REMOTECONFIG] 2nd remote config address refused (HTTPS required): " + response->url);
        co_return;
    }

    std::string document;
    // Sent without the authorization header, so the app token does not go to the address the first
    // answer named.
    co_await GetRemoteConfig(
        response->url, false, [&document](const std::string& body) { document = body; },
        [](const std::string& why) { engine::Log::Error("[REMOTECONFIG] 2nd remote config error: " + why); });
    if (document.empty()) {
        initialized = true;
        engine::Log::Error("Problem with getting 2nd remote config from URL: " + response->url);
        co_return;
    }

    // A fetched document replaces the stored one, so it is taken only when it applies cleanly:
    // one broken answer must not throw away a good document, now or at the next launch.
    if (!ApplyDocument(document, &error, /*refuseFlawed=*/true)) {
        initialized = true;
        engine::Log::Error("[REMOTECONFIG] 2nd remote config is not a valid document: " + error +
                           "; the configuration in force stays and the stored document is kept");
        co_return;
    }
    // Only a fetched document sets version in this routine; loading the local one leaves it alone.
    version = remoteJsonConfig.version;
    // These flags come from the first answer and replace the ones LoadLocalGameConfig took from
    // the local document.
    debug = response->debug;
    mediation_debugger = response->mediation_debugger;
    gdpr = response->gdpr;
    // Stores the text as received, and only after it has applied. A failed save is logged, but the
    // new settings stay in force for this run.
    EmbedConfig(document, QuilloKitConfig::gameId);
    initialized = true;
}

// Clears only values held in memory. The stored document stays on disk, so a later
// RemoteConfigRoutine can load it again, and embeddedRoots is left as set.
void QuilloKitRemoteConfig::Reset() {
    remoteJsonConfig = {};
    gameSettings = {};
    gameInternalSettings = {};
    adsConfig = {};
    adsInternalSettings = {};
    adsPlacmentSettings.reset();
    version.clear();
    debug = false;
    mediation_debugger = false;
    gdpr = false;
    initialized = false;
}

}  // namespace QuilloKitSpace
