// The kit's settings (file and environment), its saved settings file, the desktop plug-in's
// outbox and delivery, and the secrets that must never leave memory.
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "game/kit/QuilloKit.h"
#include "game/kit/QuilloKitConfig.h"
#include "game/kit/QuilloKitManager.h"
#include "game/kit/QuilloKitSavedSettings.h"
#include "game/kit/QuilloKitServiceSettings.h"
#include "game/kit/platform/QuilloKitAnalyticsTransport.h"
#include "game/kit/platform/QuilloKitDesktopPlugin.h"
#include "tests/game/kit/KitTestFixture.h"

namespace kit_test {
namespace {

using namespace QuilloKitSpace;

// A file that cannot be opened gives an empty list, and the newline that ends the last line adds
// no empty entry.
std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(KitServiceSettings, TheEnvironmentWinsOverTheFile) {
    testing_support::TempDir dir;
    ASSERT_TRUE(engine::Files::WriteTextAtomic(
        dir.Path() / "backswing-settings.json",
        R"({"serverUrl":"https://file.example","appToken":"file-token","gameId":"11111111-2222-3333-4444-555555555555","adSdkKey":"file-key"})"));
    // The lookup is passed to Load as a function, so the test uses this map and leaves the
    // environment of the process alone.
    std::map<std::string, std::string> env = {{"BACKSWING_APP_TOKEN", "env-token"},
                                              {"BACKSWING_SERVER_URL", "https://env.example/"}};
    const auto settings = QuilloKitServiceSettings::Load(dir.Path(), [&](const char* name) -> std::optional<std::string> {
        auto it = env.find(name);
        if (it == env.end()) return std::nullopt;
        return it->second;
    });
    // The variable's value ends in a slash and the setting does not: Load trims it as well as
    // preferring it over the file.
    EXPECT_EQ(settings.serverUrl, "https://env.example");
    EXPECT_EQ(settings.appToken, "env-token");
    // These two have no variable in the map, so the choice is made key by key: one variable being
    // set does not discard the rest of the file.
    EXPECT_EQ(settings.gameId, "11111111-2222-3333-4444-555555555555");
    EXPECT_EQ(settings.adSdkKey, "file-key");
}

struct UrlCase {
    const char* url;
    bool allowed;
};

TEST(KitServiceSettings, PlainHttpOnlyForLoopback) {
    // The refused hosts include one that merely starts with the loopback address and one with a
    // user part before it, so the rule has to compare the whole host and not a prefix. The scheme
    // matches in either case, needs a host after it and may not be left out.
    const UrlCase cases[] = {
        {"https://config.example.com", true},  {"HTTPS://config.example.com/x", true},
        {"http://127.0.0.1:8080", true},       {"http://localhost/x", true},
        {"http://[::1]:9000/", true},          {"http://config.example.com", false},
        {"http://127.0.0.1.evil.com/", false}, {"http://user@127.0.0.1.evil.com/", false},
        {"ftp://127.0.0.1/", false},           {"https://", false},
        {"127.0.0.1:80", false},
    };
    for (const auto& c : cases) EXPECT_EQ(QuilloKitServiceSettings::IsAllowedUrl(c.url), c.allowed) << c.url;
}

TEST(KitServiceSettings, BadValuesFallBackAndSecretsAreNeverLogged) {
    testing_support::TempDir dir;
    LogCapture logs;
    // Three of the four values break a rule: plain HTTP to a host that is not loopback, a game id
    // written as a path, and a token with spaces and a line break. The ad key is acceptable, so
    // the test also covers a secret that is kept.
    std::map<std::string, std::string> env = {{"BACKSWING_SERVER_URL", "http://config.example.com"},
                                              {"BACKSWING_GAME_ID", "../../etc/passwd"},
                                              {"BACKSWING_APP_TOKEN", "secret token\r\nX-Evil: 1"},
                                              {"BACKSWING_AD_SDK_KEY", "k3y-that-is-secret"}};
    const auto settings = QuilloKitServiceSettings::Load(dir.Path(), [&](const char* name) -> std::optional<std::string> {
        auto it = env.find(name);
        if (it == env.end()) return std::nullopt;
        return it->second;
    });
    // A refused value is replaced on its own: the address and token become empty and the game id
    // its default, while the valid key next to them is still taken.
    EXPECT_EQ(settings.serverUrl, "");
    EXPECT_EQ(settings.gameId, QuilloKitConfig::kDefaultGameId);
    EXPECT_EQ(settings.appToken, "");
    EXPECT_EQ(settings.adSdkKey, "k3y-that-is-secret");
    // "secret" occurs in both the refused token and the accepted key, so this covers a message
    // that would quote a bad value as well as one that would print a good one.
    for (const auto& line : logs.Lines()) {
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
        EXPECT_EQ(line.find("k3y"), std::string::npos) << line;
    }
    EXPECT_TRUE(logs.Contains("Kit server address refused"));

    // A broken file is logged and ignored.
    ASSERT_TRUE(engine::Files::WriteTextAtomic(dir.Path() / "backswing-settings.json", "{\"appToken\": \"abc"));
    const auto fromBroken = QuilloKitServiceSettings::Load(dir.Path(), [](const char*) { return std::nullopt; });
    EXPECT_EQ(fromBroken.appToken, "");
    EXPECT_TRUE(logs.Contains("Kit settings file"));
}

// "https:///" passed the address rule and then lost its slashes, leaving "https:" as the server:
// an address is checked as it will be used.
TEST(KitServiceSettings, AnAddressOfOnlySlashesIsRefused) {
    testing_support::TempDir dir;
    LogCapture logs;
    for (const char* url : {"https:///", "HTTPS:////"}) {
        SCOPED_TRACE(url);
        const auto env = [url](const char* name) -> std::optional<std::string> {
            if (std::string(name) == "BACKSWING_SERVER_URL") return url;
            return std::nullopt;
        };
        // Once the trailing slashes are trimmed nothing is left after the scheme, so there is no
        // host to accept. The upper-case form with an extra slash must end the same way.
        EXPECT_EQ(QuilloKitServiceSettings::Load(dir.Path(), env).serverUrl, "");
    }
    // The capture spans both turns of the loop, so two lines mean one refusal for each address.
    EXPECT_EQ(logs.Count("Kit server address refused"), 2);
}

TEST(KitSavedSettings, WritesItsKeysInOrderAndReadsThemBack) {
    QuilloKitSavedSettings s;
    s.deviceId = "dev";
    s.level = 3;
    s.offlineTime = 12.5f;
    const auto j = s.ToJson();
    // The keys are compared as a sequence, so adding, renaming or moving a member of the record
    // fails here, even where the values would still read back.
    std::vector<std::string> keys;
    for (const auto& item : j.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"deviceId", "source", "campaign", "creative", "tracker",
                                              "externalDeviceId", "sourceAppId", "offlineTime", "level", "stage",
                                              "trackingPopupShown", "registeredSKAD"}));
    const auto back = QuilloKitSavedSettings::FromText(j.dump());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->deviceId, "dev");
    EXPECT_EQ(back->level, 3);
    EXPECT_FLOAT_EQ(back->offlineTime, 12.5f);
    // A member of the wrong type refuses the whole text instead of falling back to a default
    // level, and so does valid JSON that is not an object.
    EXPECT_FALSE(QuilloKitSavedSettings::FromText("{\"level\": \"three\"}").has_value());
    EXPECT_FALSE(QuilloKitSavedSettings::FromText("[1]").has_value());
}

// An offline time past float's range used to load as infinity and be saved as null, a file the next
// launch refused (losing the device id with it). Such a file is refused at once, and whatever is
// loaded is saved so that it loads again.
TEST(KitSavedSettings, ANumberTheRecordCannotHoldRefusesTheFileInsteadOfBreakingTheNextOne) {
    std::string error;
    // The largest float is about 3.4028235e38. 1e39 is still a valid JSON number and fits a
    // double, so it is the narrowing to float that has to refuse it, naming the member in the
    // error.
    EXPECT_FALSE(QuilloKitSavedSettings::FromText(R"({"deviceId": "dev", "offlineTime": 1e39})", &error));
    EXPECT_NE(error.find("offlineTime"), std::string::npos) << error;

    testing_support::TempDir dir;
    const auto path = dir.Path() / "QuilloKitSettings.json";
    // Just inside the range: the nearest float to this number is the largest finite one, which the
    // next check expects exactly.
    ASSERT_TRUE(engine::Files::WriteTextAtomic(path, R"({"deviceId": "dev", "offlineTime": 3.4028234e38})"));
    const auto first = QuilloKitSavedSettings::Load(path);
    EXPECT_EQ(first.offlineTime, std::numeric_limits<float>::max());
    // Saving and loading once more shows that the extreme value is written as a number that reads
    // back to the same float, with the device id still beside it.
    ASSERT_TRUE(first.Save(path));
    const auto second = QuilloKitSavedSettings::Load(path);
    EXPECT_EQ(second.deviceId, "dev");
    EXPECT_EQ(second.offlineTime, first.offlineTime);
}

class KitLaunchSettingsTest : public KitTest {};

// Three launches share one data folder, and each must end before the next begins, so whatever the
// later ones know of the earlier ones has come from disk.
TEST_F(KitLaunchSettingsTest, TheFirstLaunchFixesTheDeviceIdAndACorruptFileStartsAnew) {
    Launch(TestOptions());
    ASSERT_TRUE(RunUntilInitialized());
    const auto path = DataFile("QuilloKitSettings.json");
    const auto first = QuilloKitSavedSettings::FromText(*engine::Files::ReadText(path));
    ASSERT_TRUE(first.has_value());
    EXPECT_FALSE(first->deviceId.empty());
    const std::string id = first->deviceId;
    EndLaunch();

    Launch(TestOptions());
    ASSERT_TRUE(RunUntilInitialized());
    // The id equals the one read from the file after the first launch, so the second launch loaded
    // it and did not make a new one.
    EXPECT_EQ(QuilloKitManager::deviceId, id);
    EXPECT_EQ(QuilloKitManager::gameStartCount, 2);
    EndLaunch();

    // Replaced between launches, so the third one meets the broken text when it starts.
    ASSERT_TRUE(engine::Files::WriteTextAtomic(path, "{not json"));
    Launch(TestOptions());
    ASSERT_TRUE(RunUntilInitialized());
    EXPECT_TRUE(logs->Contains("QuilloKit save file was invalid!"));
    // With the file unreadable the kit goes on with default values instead of failing to start.
    EXPECT_EQ(QuilloKitManager::savedSettings.level, 0);
    EXPECT_EQ(QuilloKitManager::source, "");
    // The broken text has to be gone after this launch, or every later one would start anew as
    // well.
    EXPECT_TRUE(QuilloKitSavedSettings::FromText(*engine::Files::ReadText(path)).has_value());  // rewritten
}

// A long headless run sends a frame-rate ping every 20 s for ever; the outbox stays under its cap
// and still ends with the newest ping.
TEST_F(KitLaunchSettingsTest, TheOutboxStaysUnderItsCapOverALongHeadlessRun) {
    // Small enough to be reached many times over: one ping every 20 s makes 180 an hour and 1080
    // in six hours.
    constexpr std::size_t kCap = 16 * 1024;
    auto options = TestOptions();
    options.plugin = std::make_shared<QuilloKitDesktopPlugin>(dir.Path(), "", nullptr, kCap);
    Launch(options);
    ASSERT_TRUE(RunUntilInitialized());
    const auto outbox = DataFile(QuilloKitDesktopPlugin::kOutboxName);
    std::uintmax_t largest = 0;
    for (int hour = 0; hour < 6; ++hour) {  // six hours of frames: over a thousand pings
        // 60 frames a second for 60 minutes of 60 seconds: 216000 frames, an hour of game time.
        // The size is sampled after each such hour.
        engine->RunFrames(60 * 60 * 60);
        largest = std::max(largest, std::filesystem::file_size(outbox));
        ASSERT_LE(std::filesystem::file_size(outbox), kCap) << "after hour " << hour + 1;
    }
    EXPECT_GT(largest, kCap / 2);  // it did fill up, more than once
    const auto lines = ReadLines(outbox);
    ASSERT_FALSE(lines.empty());
    // Trimming must drop the oldest lines; if it dropped new ones, the last line would not be a
    // ping.
    EXPECT_EQ(engine::json::parse(lines.back())["name"], "ping");
    EXPECT_TRUE(logs->Contains("Analytics outbox reached"));
}

TEST_F(KitLaunchSettingsTest, TheDesktopPluginWritesEveryEventToTheOutboxWithoutSecrets) {
    auto options = TestOptions();
    options.plugin = std::make_shared<QuilloKitDesktopPlugin>(dir.Path(), "");
    // Both secrets share the text "do-not-leak", so one search finds either of them wherever it
    // might be written.
    options.settings->appToken = "tok-do-not-leak";
    options.settings->adSdkKey = "key-do-not-leak";
    Launch(options);
    ASSERT_TRUE(RunUntilInitialized());
    QuilloKit::LevelStart(2, "go");

    const auto lines = ReadLines(DataFile(QuilloKitDesktopPlugin::kOutboxName));
    // Start-up itself sends three events, so the level's event is the fourth and last line.
    ASSERT_EQ(lines.size(), 4u);  // app_start, app_store, fcm_token, level_start
    const auto last = engine::ordered_json::parse(lines.back());
    std::vector<std::string> keys;
    for (const auto& item : last.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "envelope", "fps"}));
    EXPECT_EQ(last["name"], "level_start");
    EXPECT_EQ(last["envelope"]["level"], 2);
    EXPECT_EQ(last["envelope"]["context"], "go");
    EXPECT_EQ(last["envelope"]["install_store"], "desktop");
    EXPECT_EQ(last["envelope"]["device_idfa"], "");
    EXPECT_EQ(last["fps"], "");
    // The three places the kit writes to in this test are searched in turn: the outbox, the log
    // and the saved settings file.
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("do-not-leak"), std::string::npos);
    }
    for (const auto& line : logs->Lines()) EXPECT_EQ(line.find("do-not-leak"), std::string::npos) << line;
    EXPECT_EQ(engine::Files::ReadText(DataFile("QuilloKitSettings.json"))->find("do-not-leak"), std::string::npos);
}

// The envelope is spliced in as text and not parsed and written again, so its key order and its
// escaped quotes stay byte for byte. The frame rates go in as a JSON string: [60] becomes "[60]"
// in quotes.
TEST(KitAnalyticsTransport, OutboxLineKeepsTheEnvelopeTextAsItIs) {
    const std::string envelope = R"({"level":1,"stage":0,"context":"a \"q\""})";
    EXPECT_EQ(QuilloKitAnalyticsTransport::OutboxLine("ev", envelope, "[60]"),
              std::string(R"({"name":"ev","envelope":)") + envelope + R"(,"fps":"[60]"})");
}

// The outbox is a bounded queue: past its cap it keeps its newest whole lines, within half the
// cap, and an outbox left over from an earlier launch counts from its size on disk.
TEST(KitAnalyticsTransport, TheOutboxKeepsItsNewestLinesWithinItsCap) {
    testing_support::TempDir dir;
    const auto path = dir.Path() / "outbox.jsonl";
    // A line such as the one for ev10 takes 39 bytes with its newline, so a hundred events come to
    // nearly 3900 bytes and the cap has to act at least once.
    constexpr std::size_t kCap = 2000;
    int sent = 0;
    {
        // Destroyed at the end of this block, so the file is read, and the second transport
        // opened, with no earlier writer left.
        QuilloKitAnalyticsTransport transport(path, "", {}, kCap);
        for (; sent < 100; ++sent) {
            ASSERT_TRUE(transport.Send("ev" + std::to_string(sent), "{}", ""));
            ASSERT_LE(std::filesystem::file_size(path), kCap) << "after event " << sent;
        }
    }
    auto lines = ReadLines(path);
    ASSERT_FALSE(lines.empty());
    // Whole lines, newest last, in order and without gaps.
    const auto first = engine::json::parse(lines.front())["name"].get<std::string>();
    // Skips the two letters "ev" to get the number. A first index above zero proves that the
    // oldest lines were dropped, and the loop below then expects every later number in turn.
    const int firstIndex = std::stoi(first.substr(2));
    EXPECT_GT(firstIndex, 0);
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(engine::json::parse(lines[i])["name"], "ev" + std::to_string(firstIndex + static_cast<int>(i)));
    EXPECT_EQ(engine::json::parse(lines.back())["name"], "ev99");

    // A later launch starts from the file's size: its first events still respect the cap.
    QuilloKitAnalyticsTransport relaunch(path, "", {}, kCap);
    for (int i = 0; i < 30; ++i, ++sent) {
        ASSERT_TRUE(relaunch.Send("ev" + std::to_string(sent), "{}", ""));
        ASSERT_LE(std::filesystem::file_size(path), kCap);
    }
    lines = ReadLines(path);
    EXPECT_EQ(engine::json::parse(lines.back())["name"], "ev" + std::to_string(sent - 1));
}

TEST(KitAnalyticsTransport, PostsInOrderAndRetriesWithGrowingDelay) {
    testing_support::TempDir dir;
    std::vector<std::string> posted;
    std::vector<std::function<void(bool)>> waiting;
    QuilloKitAnalyticsTransport transport(dir.Path() / "outbox.jsonl", "https://analytics.example/events",
                                          [&](const std::string& url, const std::string& body,
                                              std::function<void(bool)> done) {
                                              EXPECT_EQ(url, "https://analytics.example/events");
                                              posted.push_back(body);
                                              waiting.push_back(std::move(done));
                                          });
    ASSERT_TRUE(transport.Send("a", "{}", ""));
    ASSERT_TRUE(transport.Send("b", "{}", ""));
    transport.Update(0.0);
    transport.Update(0.0);  // one post at a time
    // The first post has not been completed, so a second Update must not send "b" alongside it.
    ASSERT_EQ(posted.size(), 1u);
    waiting.back()(false);  // fails: retry after the first delay
    // Too early for the retry: a failed post is not repeated on the very next update.
    transport.Update(0.5);
    EXPECT_EQ(posted.size(), 1u);
    transport.Update(QuilloKitAnalyticsTransport::kFirstRetrySeconds);
    ASSERT_EQ(posted.size(), 2u);
    // The failed line stays at the head of the queue, so "b" cannot overtake "a".
    EXPECT_EQ(posted[1], posted[0]);  // the same line again
    waiting.back()(true);
    transport.Update(1.0);
    ASSERT_EQ(posted.size(), 3u);
    EXPECT_NE(posted[2].find("\"name\":\"b\""), std::string::npos);
    waiting.back()(true);
    // Only a successful post takes a line off the queue, and both have now succeeded.
    EXPECT_EQ(transport.PendingCount(), 0u);
    // Three posts were made but the file holds two lines: a retry writes nothing new to the
    // outbox, and delivery does not remove what was written.
    EXPECT_EQ(ReadLines(dir.Path() / "outbox.jsonl").size(), 2u);
}

}  // namespace
}  // namespace kit_test
