/*
 * Gathers the kit's addresses, identifiers and keys from two sources and drops the values that
 * fail a check. Load fills a record from the settings file, lets environment variables overwrite
 * it, and only then checks the outcome, so both sources meet the same rules. A refused value is
 * cleared, not replaced by the one from the other source; only the game identifier has a default
 * to fall back on. The helpers hold no state and can be called on their own.
 */
#include "game/kit/QuilloKitServiceSettings.h"

#include <cctype>
#include <cstdlib>

#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "game/kit/QuilloKitConfig.h"

namespace QuilloKitSpace {

namespace {

const char* const kFileName = "backswing-settings.json";

// A token or key goes into a request header: printable ASCII without spaces only.
bool IsHeaderSafe(const std::string& text) {
    // The accepted range is 0x21 to 0x7e, which leaves out line breaks that would end a header
    // early. Read as unsigned, bytes of multi-byte characters are 0x80 or more and fail the upper
    // bound. Empty text passes, so a value that is not configured causes no log line.
    for (unsigned char c : text)
        if (c <= 0x20 || c >= 0x7f) return false;
    return true;
}

std::string LowerAscii(std::string text) {
    // std::tolower is undefined for negative values other than EOF, so each char goes through
    // unsigned char first.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

bool QuilloKitServiceSettings::IsGuid(const std::string& text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // These indexes follow from groups of 8, 4, 4, 4 and 12 digits: the first dash is at 8,
        // the next at 8+1+4 = 13, then 18 and 23, and the last 12 digits fill 24 to 35. A GUID in
        // braces has 38 characters and already failed the length test.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

bool QuilloKitServiceSettings::IsAllowedUrl(const std::string& url) {
    const std::string lower = LowerAscii(url);
    // The prefix is 8 characters long, so at least one more has to follow it.
    if (lower.rfind("https://", 0) == 0) return lower.size() > 8;
    if (lower.rfind("http://", 0) != 0) return false;
    // The host ends at the first '/', '?' or '#'; a port follows the last ':' (or the ']' of IPv6).
    std::string rest = lower.substr(7);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    // With user info, the cut at ':' below would read "localhost:x@other" as localhost, although
    // the real host is the part after the '@'.
    if (rest.find('@') != std::string::npos) return false;  // no user info in front of the host
    std::string host;
    // An IPv6 host contains colons itself, so it is cut after its ']' and not at the first ':'.
    if (!rest.empty() && rest.front() == '[') {
        const auto close = rest.find(']');
        if (close == std::string::npos) return false;
        host = rest.substr(0, close + 1);
    } else {
        host = rest.substr(0, rest.find(':'));
    }
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

// Removes every slash at the end, not just one: "a//" gives "a", and a text of slashes only
// becomes empty.
std::string QuilloKitServiceSettings::TrimTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

QuilloKitServiceSettings QuilloKitServiceSettings::Load(
    const std::filesystem::path& dataFolder, const std::function<std::optional<std::string>(const char*)>& getEnv) {
    QuilloKitServiceSettings settings;
    const auto path = dataFolder / kFileName;
    // With an empty data folder the path would be the bare file name, looked up in the working
    // directory, so the file is skipped.
    if (!dataFolder.empty() && engine::Files::Exists(path)) {
        std::string error;
        const auto text = engine::Files::ReadText(path, &error);
        const auto parsed = text ? engine::ParseJson(*text, &error) : std::nullopt;
        if (!parsed || !parsed->is_object()) {
            engine::Log::Error("Kit settings file " + path.string() + " is unreadable and was ignored: " +
                               (error.empty() ? "not a JSON object" : error));
        } else {
            struct Field {
                const char* key;
                std::string* out;
            };
            const Field fields[] = {{"serverUrl", &settings.serverUrl},
                                    {"appToken", &settings.appToken},
                                    {"gameId", &settings.gameId},
                                    {"adSdkKey", &settings.adSdkKey},
                                    {"analyticsUrl", &settings.analyticsUrl}};
            // Each key is read by itself with its own error text, so one value of the wrong type
            // is logged and the other keys still count.
            for (const Field& field : fields) {
                std::string fieldError;
                if (!engine::ReadOptionalField(*parsed, field.key, *field.out, &fieldError))
                    engine::Log::Error("Kit settings file " + path.string() + ": " + fieldError + "; ignored");
            }
        }
    }

    auto env = getEnv ? getEnv : [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    };
    const std::pair<const char*, std::string*> variables[] = {{"BACKSWING_SERVER_URL", &settings.serverUrl},
                                                              {"BACKSWING_APP_TOKEN", &settings.appToken},
                                                              {"BACKSWING_GAME_ID", &settings.gameId},
                                                              {"BACKSWING_AD_SDK_KEY", &settings.adSdkKey},
                                                              {"BACKSWING_ANALYTICS_URL", &settings.analyticsUrl}};
    // A variable that is set but empty counts as not set, so it cannot blank a value from the
    // file.
    for (const auto& [name, out] : variables)
        if (auto value = env(name); value && !value->empty()) *out = *value;

    // Checks. Values of secrets are never part of a log line.
    // The server address is checked as requests will use it, without its trailing slashes.
    settings.serverUrl = TrimTrailingSlash(settings.serverUrl);
    if (!settings.serverUrl.empty() && !IsAllowedUrl(settings.serverUrl)) {
        engine::Log::Error("Kit server address refused (HTTPS required, plain HTTP only for loopback): " +
                           settings.serverUrl + "; the kit runs offline");
        settings.serverUrl.clear();
    }
    if (!settings.analyticsUrl.empty() && !IsAllowedUrl(settings.analyticsUrl)) {
        engine::Log::Error("Kit analytics address refused (HTTPS required, plain HTTP only for loopback): " +
                           settings.analyticsUrl);
        settings.analyticsUrl.clear();
    }
    if (!settings.gameId.empty() && !IsGuid(settings.gameId)) {
        engine::Log::Error("Kit game identifier is not a GUID: " + settings.gameId + "; using the default");
        settings.gameId.clear();
    }
    // Has to come after the GUID check, which empties a bad identifier, so that a missing and a
    // refused one both end up with the default.
    if (settings.gameId.empty()) settings.gameId = QuilloKitConfig::kDefaultGameId;
    if (!IsHeaderSafe(settings.appToken)) {
        engine::Log::Error("Kit app token holds characters a header cannot carry; it was ignored");
        settings.appToken.clear();
    }
    if (!IsHeaderSafe(settings.adSdkKey)) {
        engine::Log::Error("Kit ad SDK key holds characters it cannot have; it was ignored");
        settings.adSdkKey.clear();
    }
    return settings;
}

}  // namespace QuilloKitSpace
