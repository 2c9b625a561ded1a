#pragma once
// The kit's configuration: first the document stored on the device (or the one shipped with the
// app), then the one fetched from the maker's configuration server in two steps (an authorized
// request that names the document's address, then the document). The fetched document is stored
// for the next launch. The routine always ends with initialized set, within bounded time.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/kit/remote_config/QuilloKitRemoteJSONConfig.h"

namespace QuilloKitSpace {

class QuilloKitRemoteConfig {
public:
    using TextCallback = std::function<void(const std::string&)>;

    // --- the routine (started by the kit's start-up) ---
    // Stored or embedded document, then the two requests; ends with initialized = true.
    static engine::Routine RemoteConfigRoutine();
    // One GET of url (with the bearer token when useAuth): onSuccess(body) or onError(why), within
    // the request time limit.
    static engine::Routine GetRemoteConfig(std::string url, bool useAuth, TextCallback onSuccess, TextCallback onError);
    // The first request's address: server + "/configs/version/" + game + "/" + version + query.
    static std::string BuildRemoteConfigUrl();
    static std::string GetRemoteConfigUrl() { return BuildRemoteConfigUrl(); }

    // --- documents ---
    // Applies the stored document of this game and version, else the embedded one.
    static void LoadLocalGameConfig(const std::string& gameId, const std::string& version);
    // Stores a fetched document's text unchanged for the next launch.
    static void EmbedConfig(const std::string& jsonString, const std::string& gameId);
    // Parses and applies a document; false (and *error) when it is not a valid document. A
    // document read with problems applies what it can, the rest keeping defaults, unless
    // refuseFlawed: then a document without a version or with any member of the wrong type is
    // refused whole and nothing changes (a fetched document is stored, and must be usable again).
    static bool ApplyDocument(const std::string& text, std::string* error, bool refuseFlawed = false);
    // "GameConfig_" + gameId + "_" + version.
    static std::string DocumentName(const std::string& gameId, const std::string& version);
    // The embedded document of that name from the embedded roots, if any.
    static std::optional<std::string> LoadEmbedded(const std::string& name);

    // --- switches ---
    static bool IsGdprEnabled() { return gameInternalSettings.gdpr_enabled; }
    static bool IsGdprForEurope() { return gdpr; }
    static bool IsNotUserConsentSet() { return gameInternalSettings.gdpr_enabled && gdpr; }

    // Back to the values before any configuration (tests; a new process starts there anyway).
    static void Reset();

    // --- state, as the other kit parts read it ---
    static inline QuilloKitRemoteJSONConfig remoteJsonConfig;
    static inline QuilloKitGameSettings gameSettings;
    static inline QuilloKitGameInternals gameInternalSettings;
    static inline QuilloKitAdsConfig adsConfig;
    static inline QuilloKitAdsInternals adsInternalSettings;
    static inline std::optional<std::vector<QuilloKitAdsPlacments>> adsPlacmentSettings;
    static inline std::string version;
    static inline bool debug = false;
    static inline bool mediation_debugger = false;
    static inline bool gdpr = false;
    static inline bool initialized = false;

    // Folders searched for embedded documents, in order (set at start-up).
    static inline std::vector<std::filesystem::path> embeddedRoots;
};

}  // namespace QuilloKitSpace
