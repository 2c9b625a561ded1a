// The kit's settings file, <data folder>/backswing-settings.json (QuilloKitServiceSettings::Load),
// read once with no environment and once under an environment that sets every value.
//
// Contracts: nothing escapes; the game identifier is always a GUID; an address in use is one the
// address rule allows, and the server address has no trailing slash; the token and the SDK key are
// header-safe; a file value is taken exactly when it is a string that passes its check, otherwise
// the default stays; the environment wins over any file; the environment's secrets never reach a
// log line.
#include <cctype>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "fuzz/FuzzEnvironment.h"
#include "game/kit/QuilloKitConfig.h"
#include "game/kit/QuilloKitServiceSettings.h"

namespace {

using QuilloKitSpace::QuilloKitServiceSettings;

// Printable ASCII without spaces: what a request header can carry. Written out here rather than
// borrowed from the loader, so the check does not share the loader's mistakes.
bool HeaderSafe(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x21 || c > 0x7e) return false;
    return true;
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// The string the file holds under key, when it holds a string there.
std::optional<std::string> FileString(const std::optional<engine::json>& file, const char* key) {
    if (!file || !file->is_object()) return std::nullopt;
    const auto it = file->find(key);
    if (it == file->end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// The address the kit should use for a file value: the server address loses its trailing slashes
// (request paths are appended to it) and is checked as it will be used.
std::string ExpectedAddress(const std::optional<std::string>& value, bool isServer) {
    if (!value) return "";
    const std::string address = isServer ? QuilloKitServiceSettings::TrimTrailingSlash(*value) : *value;
    return !address.empty() && QuilloKitServiceSettings::IsAllowedUrl(address) ? address : "";
}

void CheckInvariants(const QuilloKitServiceSettings& s) {
    FUZZ_REQUIRE(QuilloKitServiceSettings::IsGuid(s.gameId));
    for (const std::string* address : {&s.serverUrl, &s.analyticsUrl}) {
        if (address->empty()) continue;
        FUZZ_REQUIRE(QuilloKitServiceSettings::IsAllowedUrl(*address));
        FUZZ_REQUIRE(StartsWithNoCase(*address, "https://") || StartsWithNoCase(*address, "http://"));
    }
    // Request paths are appended to the server address.
    FUZZ_REQUIRE(s.serverUrl.empty() || s.serverUrl.back() != '/');
    FUZZ_REQUIRE(HeaderSafe(s.appToken));
    FUZZ_REQUIRE(HeaderSafe(s.adSdkKey));
}

// The file alone decides.
void CheckFileOnly(const std::string& text) {
    const auto file = engine::ParseJson(text);
    const auto s = QuilloKitServiceSettings::Load(
        fuzz::FuzzEnvironment::Folder(),
        [](const char*) -> std::optional<std::string> { return std::nullopt; });
    CheckInvariants(s);

    FUZZ_REQUIRE(s.serverUrl == ExpectedAddress(FileString(file, "serverUrl"), true));
    FUZZ_REQUIRE(s.analyticsUrl == ExpectedAddress(FileString(file, "analyticsUrl"), false));
    const auto gameId = FileString(file, "gameId");
    FUZZ_REQUIRE(s.gameId == (gameId && QuilloKitServiceSettings::IsGuid(*gameId)
                                  ? *gameId
                                  : std::string(QuilloKitSpace::QuilloKitConfig::kDefaultGameId)));
    const auto token = FileString(file, "appToken");
    FUZZ_REQUIRE(s.appToken == (token && HeaderSafe(*token) ? *token : ""));
    const auto key = FileString(file, "adSdkKey");
    FUZZ_REQUIRE(s.adSdkKey == (key && HeaderSafe(*key) ? *key : ""));
}

// Every value set in the environment: whatever the file says, the environment's values are used,
// and the secrets stay out of the log.
void CheckEnvironmentWins() {
    static const std::string kToken = "env-token-5c1e9d2b7a";
    static const std::string kKey = "env-sdk-key-0f4b8e61";
    static const std::string kServer = "https://config.example.test";
    static const std::string kAnalytics = "http://127.0.0.1:9/events";
    static const std::string kGame = "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d";

    std::mutex mutex;
    std::vector<std::string> lines;
    const int id = engine::Log::Subscribe([&](engine::LogLevel, const std::string& line) {
        std::lock_guard lock(mutex);
        lines.push_back(line);
    });
    const auto s = QuilloKitServiceSettings::Load(fuzz::FuzzEnvironment::Folder(),
                                                  [](const char* name) -> std::optional<std::string> {
                                                      const std::string n = name;
                                                      if (n == "BACKSWING_SERVER_URL") return kServer + "/";
                                                      if (n == "BACKSWING_APP_TOKEN") return kToken;
                                                      if (n == "BACKSWING_GAME_ID") return kGame;
                                                      if (n == "BACKSWING_AD_SDK_KEY") return kKey;
                                                      if (n == "BACKSWING_ANALYTICS_URL") return kAnalytics;
                                                      return std::nullopt;
                                                  });
    engine::Log::Unsubscribe(id);

    CheckInvariants(s);
    FUZZ_REQUIRE(s.serverUrl == kServer);
    FUZZ_REQUIRE(s.appToken == kToken);
    FUZZ_REQUIRE(s.gameId == kGame);
    FUZZ_REQUIRE(s.adSdkKey == kKey);
    FUZZ_REQUIRE(s.analyticsUrl == kAnalytics);
    for (const std::string& line : lines) {
        FUZZ_REQUIRE(line.find(kToken) == std::string::npos);
        FUZZ_REQUIRE(line.find(kKey) == std::string::npos);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzEnvironment::Init();
    fuzz::FuzzEnvironment::ClearFolder();
    fuzz::FuzzEnvironment::WriteBytes(fuzz::FuzzEnvironment::Folder() / "backswing-settings.json", data,
                                      size);
    CheckFileOnly(std::string(reinterpret_cast<const char*>(data), size));
    CheckEnvironmentWins();
    return 0;
}
