#pragma once
// The settings this build does not carry in code: the maker's server address, the app token, the
// game identifier and the ad SDK key. They come from <data folder>/backswing-settings.json (keys
// serverUrl, appToken, gameId, adSdkKey) and the environment (BACKSWING_SERVER_URL,
// BACKSWING_APP_TOKEN, BACKSWING_GAME_ID, BACKSWING_AD_SDK_KEY), the environment winning.
// The token and the key are secrets: they are never logged, shown or written anywhere.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace QuilloKitSpace {

struct QuilloKitServiceSettings {
    std::string serverUrl;  // "" = offline: the kit starts on the stored or embedded configuration
    std::string appToken;
    std::string gameId;     // a 36-character GUID; the default game identifier when not configured
    std::string adSdkKey;
    // Where analytics events are posted besides the outbox ("" = outbox only). Key analyticsUrl,
    // env BACKSWING_ANALYTICS_URL.
    std::string analyticsUrl;

    // Reads the file in dataFolder and then the environment (getEnv defaults to std::getenv).
    // A missing file is fine; a broken file or a bad value is logged (never its content) and ignored.
    static QuilloKitServiceSettings Load(const std::filesystem::path& dataFolder,
                                         const std::function<std::optional<std::string>(const char*)>& getEnv = {});

    // True for a 36-character GUID (8-4-4-4-12 hexadecimal digits).
    static bool IsGuid(const std::string& text);
    // True for https:// addresses, and for http:// ones whose host is a loopback address.
    static bool IsAllowedUrl(const std::string& url);
    // The address without a trailing slash.
    static std::string TrimTrailingSlash(std::string url);
};

}  // namespace QuilloKitSpace
