#pragma once
// The records of the remote configuration: the configuration document and its parts, and the
// first request's answer. Keys missing from a document leave a record's default; a key of the
// wrong type keeps the default too and is named in the problems text.
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "game/kit/localization/LocalizationData.h"

namespace QuilloKitSpace {

struct QuilloKitGameSettings {
    std::string facebook_id;
    std::string facebook_name;
    std::string facebook_client_token;
    std::string ga_key;
    std::string ga_secret;
    std::string admob_id;
    std::string adjust_id;
    std::string adjust_level_end_token;
    int adjust_level_end = -1;    // level whose completion goes to attribution; off when <= 0
    int firebase_level_end = -1;  // level whose completion goes to the crash reporter; off when <= 0
    int notification_level_show = 0;
};

struct QuilloKitGameInternals {
    bool gdpr_enabled = false;
    bool offline_time_enabled = false;
    bool rewarded_enabled = true;
    bool notification_enabled = true;
    bool firebase_ads_events_enabled = true;
    bool banner_enabled = true;
    bool interstitial_enabled = true;
    bool use_banner_version_settings = false;
};

struct QuilloKitAdsConfig {
    bool test_ads = false;
    int after_rewarded = 45;  // seconds
    int after_start = 30;     // seconds
    int after_first_start = 0;
    int between_interstitial = 35;
    std::vector<int> between_interstitial_array;
};

struct QuilloKitAdsInternals {
    std::string rewarded_id;
    std::string banner_id;
    std::string interstitial_id;
    std::string banner_enabled;
};

struct QuilloKitAdsPlacments {
    std::string placement;
    std::string status;  // "on" lets ads show for the placement; anything else blocks them
    std::string type;
};

// The configuration document (also the stored and the embedded file).
struct QuilloKitRemoteJSONConfig {
    engine::json game_config = engine::json::object();
    QuilloKitGameSettings game_settings;
    QuilloKitGameInternals internals;
    QuilloKitAdsConfig ad_config;
    QuilloKitAdsInternals ad_internals;
    std::optional<std::vector<QuilloKitAdsPlacments>> ads_placements;  // nullopt: no list
    std::vector<LocalizationData> localization;
    std::string version;
    bool debug = false;
    bool mediation_debugger = false;
    std::string gdpr;  // "true"/"false" in any letter case

    // Parses a document; nullopt (and *error) when the text is not a JSON object.
    static std::optional<QuilloKitRemoteJSONConfig> Parse(const std::string& text, std::string* error,
                                                          std::string* problems = nullptr);
};

// The first request's answer.
struct RemoteConfigResponse {
    std::string version;
    bool debug = false;
    bool mediation_debugger = false;
    bool gdpr = false;
    std::string url;

    // Parses the answer; nullopt (and *error) when it is not a JSON object or carries no url.
    static std::optional<RemoteConfigResponse> Parse(const std::string& text, std::string* error);
};

}  // namespace QuilloKitSpace
