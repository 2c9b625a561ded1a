// The remote configuration: the two requests, the stored document, versions, every fault ending
// with the kit initialized on the configuration already in force, and the shipped document.
#include <atomic>
#include <chrono>
#include <thread>
#include <functional>
#include <mutex>
#include <string>

#include <httplib.h>

#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/platform/Paths.h"
#include "game/kit/QuilloKit.h"
#include "game/kit/QuilloKitConfig.h"
#include "game/kit/QuilloKitManager.h"
#include "game/kit/localization/QuilloKitLocalization.h"
#include "game/kit/remote_config/QuilloKitRemoteConfig.h"
#include "tests/game/kit/KitTestFixture.h"
#include "tests/support/LoopbackServer.h"

namespace kit_test {
namespace {

using namespace QuilloKitSpace;

// A configuration document with values that differ from every default.
std::string Document(const std::string& rewardedId, bool debug, const std::string& version) {
    // ordered_json keeps members in the order they are added, while the plain json type sorts them
    // by name. A kit that parsed the document and wrote it back sorted would therefore store a
    // different text.
    engine::ordered_json doc;
    doc["game_config"] = engine::json::object();
    doc["ad_internals"] = {{"rewarded_id", rewardedId}};
    doc["internals"] = {{"rewarded_enabled", false}};
    // array() forces the outer list to be an array. The list of name and value pairs inside it
    // still becomes an object, so this gives one placement with three members.
    doc["ads_placements"] = engine::json::array(
        {{{"placement", "rew_one_last_chance"}, {"status", "off"}, {"type", "rewarded"}}});
    doc["localization"] = engine::json::array({{{"code", "hello"}, {"en", "Hello " + rewardedId}}});
    doc["version"] = version;
    doc["debug"] = debug;
    doc["mediation_debugger"] = false;
    // Text here, but a boolean in the first answer that ServeConfig sends. The next-launch test
    // expects this "False" to read back as gdpr == false.
    doc["gdpr"] = "False";
    // Spaces and member order on purpose: the stored copy must be the exact text.
    return doc.dump(1);
}

// What one request looked like, as the server saw it.
struct SeenRequest {
    std::string path;
    // The request target as it came over the wire, still percent-encoded; path and query hold
    // decoded values. Escaping can be checked only here.
    std::string target;
    std::map<std::string, std::string> query;
    std::string authorization;
    // Kept apart from the value because get_header_value gives an empty string both for a missing
    // header and for an empty one.
    bool hasAuthorization = false;
};

class KitRemoteConfigTest : public KitTest {
protected:
    // Serves the first answer at /configs/version/... and the document at /doc.
    void ServeConfig(const std::string& document, bool debugInAnswer) {
        // Register the routes before Start(). The handler runs later on a server thread, and it
        // asks for server.Url() per request because the port does not exist yet at this point.
        server.Server().Get(R"(/configs/version/.*)", [this, debugInAnswer](const httplib::Request& req,
                                                                             httplib::Response& res) {
            Record(req);
            // These values contradict Document() on purpose: version "9" against the document's
            // own, mediation_debugger true against false, gdpr true against "False". A test can
            // thus tell which of the two answers a setting came from.
            engine::json answer = {{"version", "9"}, {"debug", debugInAnswer}, {"mediation_debugger", true},
                                   {"gdpr", true}, {"url", server.Url("/doc")}};
            res.set_content(answer.dump(), "application/json");
        });
        // The document is captured by value because callers may pass a temporary that is gone by
        // the time a request arrives.
        server.Server().Get("/doc", [this, document](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            res.set_content(document, "application/json");
        });
    }
    // Called on the server's threads while the test thread may be reading, so everything that
    // touches the list takes the mutex.
    void Record(const httplib::Request& req) {
        std::lock_guard lock(mutex);
        SeenRequest seen;
        seen.path = req.path;
        seen.target = req.target;
        // params can hold a key more than once; here the last value wins, so query.size() counts
        // distinct keys.
        for (const auto& [k, v] : req.params) seen.query[k] = v;
        seen.hasAuthorization = req.has_header("Authorization");
        seen.authorization = req.get_header_value("Authorization");
        requests.push_back(seen);
    }
    // Returns a copy made under the lock, so a caller can go through it while further requests are
    // being recorded.
    std::vector<SeenRequest> Requests() {
        std::lock_guard lock(mutex);
        return requests;
    }
    // Call after server.Start(), since the port is read here and fixed into the address.
    QuilloKitOptions Online() {
        auto o = TestOptions();
        o.settings->serverUrl = "http://127.0.0.1:" + std::to_string(server.Port());
        return o;
    }
    // The app version is part of the file name, which is what separates one version's stored
    // document from another's.
    std::filesystem::path StoredPath(const std::string& version = kAppVersion) const {
        return DataFile(QuilloKitRemoteConfig::DocumentName(kGameId, version));
    }

    testing_support::LoopbackServer server;
    std::mutex mutex;
    std::vector<SeenRequest> requests;
};

// Follows one good start-up from the requests to the applied settings and the stored file.
// Document and first answer disagree on every switch, so the expectations below show that records
// and version come from the document and the switches from the first answer.
TEST_F(KitRemoteConfigTest, FetchesInTwoStepsStoresTheDocumentAndTakesSwitchesFromTheFirstAnswer) {
    const std::string document = Document("unit-from-server", /*debug=*/false, "2.5");
    ServeConfig(document, /*debugInAnswer=*/true);
    ASSERT_GT(server.Start(), 0);
    auto options = Online();
    auto idfaPlugin = plugin;  // set by Online()
    // The space and the "&" need escaping. Sent raw, "ad id&1" would end the value at "ad id" and
    // add a fourth key named "1", which the count of three keys below would catch.
    plugin->idfa = "ad id&1";
    Launch(options);
    ASSERT_TRUE(RunUntilInitialized());

    const auto seen = Requests();
    // Exactly two: a repeated request would fail here, and the indexes below rely on both entries
    // being there.
    ASSERT_EQ(seen.size(), 2u);
    // First request: path, query keys, bearer token.
    EXPECT_EQ(seen[0].path, std::string("/configs/version/") + kGameId + "/" + kAppVersion);
    ASSERT_EQ(seen[0].query.size(), 3u);
    const std::string requestId = seen[0].query.at("request_id");
    ASSERT_EQ(requestId.size(), 9u);
    // With the length check above this bounds the id to 100000000 through 899999999, nine digits
    // without a leading zero.
    EXPECT_GE(std::stoll(requestId), 100000000);
    EXPECT_LT(std::stoll(requestId), 900000000);
    EXPECT_EQ(seen[0].query.at("device_idfa"), "ad id&1");
    // The decoded value alone cannot tell "%20" from "+", as both decode to a space in a query.
    // The raw target shows which form was sent.
    EXPECT_NE(seen[0].target.find("device_idfa=ad%20id%261"), std::string::npos) << seen[0].target;
    EXPECT_EQ(seen[0].query.at("device_id"), QuilloKitManager::deviceId);
    EXPECT_FALSE(QuilloKitManager::deviceId.empty());
    EXPECT_EQ(seen[0].authorization, "Bearer test-token-5b1e");
    // Second request: the named address, no authorization.
    EXPECT_EQ(seen[1].path, "/doc");
    // The document's address is taken from the first answer and may name another host, so the
    // bearer token must stay with the first request.
    EXPECT_FALSE(seen[1].hasAuthorization);

    // Applied: records, localization table, version; switches from the first answer.
    EXPECT_EQ(QuilloKitRemoteConfig::adsInternalSettings.rewarded_id, "unit-from-server");
    EXPECT_FALSE(QuilloKitRemoteConfig::gameInternalSettings.rewarded_enabled);
    EXPECT_EQ(QuilloKitLocalization::GetLocalizedText("hello"), "Hello unit-from-server");
    // "2.5" is the document's version; the first answer said "9". appVersion() must give the same
    // value.
    EXPECT_EQ(QuilloKitRemoteConfig::version, "2.5");
    EXPECT_EQ(QuilloKit::appVersion(), "2.5");
    // The document says debug false and the first answer says true, so true here proves which one
    // decides.
    EXPECT_TRUE(QuilloKit::debug());
    EXPECT_TRUE(QuilloKitRemoteConfig::mediation_debugger);
    EXPECT_TRUE(QuilloKitRemoteConfig::gdpr);

    // Stored unchanged.
    const auto stored = engine::Files::ReadText(StoredPath());
    ASSERT_TRUE(stored.has_value());
    // Compared as text, not as parsed JSON: a copy written again with other spacing or member
    // order would fail.
    EXPECT_EQ(*stored, document);
}

// Three launches share one data folder: the first stores the document, the second runs on it while
// its server fails, and the third has another app version and must find nothing.
TEST_F(KitRemoteConfigTest, TheStoredDocumentIsAppliedOnTheNextLaunchAndANewVersionIgnoresIt) {
    ServeConfig(Document("stored-unit", false, "1"), false);
    ASSERT_GT(server.Start(), 0);
    Launch(Online());
    ASSERT_TRUE(RunUntilInitialized());
    ASSERT_TRUE(engine::Files::Exists(StoredPath()));
    EndLaunch();

    // Next launch, the server holds the first request and then fails: the stored document is in
    // force while the request is out, and stays in force afterwards, with its own switches.
    testing_support::LoopbackServer failing;
    // Written by the server's thread and polled by the test thread, hence atomic.
    std::atomic<bool> received{false};
    failing.Server().Get(R"(/configs/version/.*)", [&](const httplib::Request&, httplib::Response& res) {
        received = true;
        // Holding the answer leaves the test 0.3 s to look at the state while the request is still
        // out. Without the pause the failure could be handled before the checks below run.
        failing.SleepUnlessStopped(0.3);
        res.status = 500;
    });
    ASSERT_GT(failing.Start(), 0);
    // Online() would point at the first server, which still answers well, so the address of the
    // failing one is set by hand.
    auto next = TestOptions();
    next.settings->serverUrl = "http://127.0.0.1:" + std::to_string(failing.Port());
    Launch(next);
    // A real-time limit: if the request is not sent, the loop ends after 5 s and the ASSERT below
    // fails instead of the test hanging.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!received && std::chrono::steady_clock::now() < until) {
        // The kit advances by frames, so they must keep running for the request to go out; the
        // short sleep gives the server's thread time to receive it.
        engine->RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(received);
    // Start-up still waits for the answer, yet the stored document is already applied. Both must
    // hold at the same moment.
    EXPECT_FALSE(QuilloKit::initialized());
    EXPECT_EQ(QuilloKitRemoteConfig::adsInternalSettings.rewarded_id, "stored-unit");
    ASSERT_TRUE(RunUntilInitialized());
    // Checked again after the failure, because handling the error must not reset the settings to
    // their defaults.
    EXPECT_EQ(QuilloKitRemoteConfig::adsInternalSettings.rewarded_id, "stored-unit");
    EXPECT_FALSE(QuilloKitRemoteConfig::gdpr);  // the document's own "False"
    EXPECT_EQ(QuilloKitRemoteConfig::version, "");  // never taken from a stored document
    EXPECT_TRUE(logs->Contains("Problem with getting 1st remote config."));
    EndLaunch();

    // A new app version does not read the old version's document.
    auto newer = TestOptions();
    // Another version gives another file name, so the stored and the embedded lookup both miss and
    // the defaults stay in force.
    newer.applicationVersion = "3.4.6";
    Launch(newer);
    ASSERT_TRUE(RunUntilInitialized());
    EXPECT_EQ(QuilloKitRemoteConfig::adsInternalSettings.rewarded_id, "");
    // The stored document turned this off, so true also shows that nothing from the previous
    // launch remained in these static settings.
    EXPECT_TRUE(QuilloKitRemoteConfig::gameInternalSettings.rewarded_enabled);
    EXPECT_TRUE(logs->Contains("Local GameConfig for version 3.4.6 not found"));
    EXPECT_TRUE(logs->Contains("Embedded GameConfig for version 3.4.6 not found"));
}

// Each fault must end the start-up with the kit initialized and the stored document in force.
struct FaultCase {
    // Also becomes the suffix of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    // Registers the server's behaviour; url() names /doc on this server.
    std::function<void(testing_support::LoopbackServer&)> serve;
    // A part of a log line, not the whole line. It proves that start-up failed at the intended
    // step and not at some earlier one.
    const char* expectedLog;
    // Seconds each request may take in this case (short where the limit is what is tested).
    double requestTimeout = 2.0;
};

// GoogleTest finds this overload by argument lookup and prints the case by name; otherwise it
// would dump the bytes of the struct.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds just the parameter. TestWithParam would bring in a second testing::Test
// base next to the one from KitRemoteConfigTest.
class KitRemoteConfigFaultTest : public KitRemoteConfigTest, public ::testing::WithParamInterface<FaultCase> {};

// The first answer names docUrl, or /doc on this server when docUrl is empty (the port is known
// only once the server runs).
void AnswerFirst(testing_support::LoopbackServer& s, const std::string& docUrl) {
    s.Server().Get(R"(/configs/version/.*)", [&s, docUrl](const httplib::Request&, httplib::Response& res) {
        const std::string url = docUrl.empty() ? s.Url("/doc") : docUrl;
        // debug is true here and false in the stored document, so a switch applied before the
        // second request succeeded would show up in the test.
        res.set_content(engine::json({{"version", "1"}, {"debug", true}, {"url", url}}).dump(), "application/json");
    });
}

// Up to FirstAnswerWithoutUrl the first request is at fault. From DocumentNotJson on, the first
// answer is good and the document it names is refused or cannot be fetched. Cases that give no
// time limit use 2 seconds.
const FaultCase kFaults[] = {
    {"Status500",
     [](testing_support::LoopbackServer& s) {
         s.Server().Get(R"(/configs/version/.*)", [](const httplib::Request&, httplib::Response& res) {
             res.status = 500;
             // The body names a url although the status is 500. A client that read the body
             // without looking at the status would go on to a second request and log a different
             // problem.
             res.set_content("{\"url\":\"http://127.0.0.1:1/x\"}", "application/json");
         });
     },
     "Problem with getting 1st remote config."},
    {"Status404",
     [](testing_support::LoopbackServer& s) {
         s.Server().Get(R"(/configs/version/.*)", [](const httplib::Request&, httplib::Response& res) {
             res.status = 404;
         });
     },
     "Problem with getting 1st remote config."},
    {"NeverAnswers",
     [](testing_support::LoopbackServer& s) {
         s.Server().Get(R"(/configs/version/.*)", [&s](const httplib::Request&, httplib::Response& res) {
             // Far longer than the 0.4 s limit of this case. The wait ends early when the server
             // stops, so the end of the test need not last 30 s.
             s.SleepUnlessStopped(30.0);
             res.set_content("{}", "application/json");
         });
     },
     "time limit", 0.4},
    {"SlowDrip",
     [](testing_support::LoopbackServer& s) {
         s.Server().Get(R"(/configs/version/.*)", [&s](const httplib::Request&, httplib::Response& res) {
             // Sends one space every 0.05 s without end, about 8 bytes within the 0.4 s limit.
             // Since data keeps arriving, a limit on silence between reads would not trigger; the
             // limit must cover the whole request. A failed write returns false and ends the
             // response.
             res.set_chunked_content_provider("application/json", [&s](size_t, httplib::DataSink& sink) {
                 s.SleepUnlessStopped(0.05);
                 return sink.write(" ", 1);
             });
         });
     },
     "time limit", 0.4},
    {"FirstAnswerNotJson",
     [](testing_support::LoopbackServer& s) {
         s.Server().Get(R"(/configs/version/.*)", [](const httplib::Request&, httplib::Response& res) {
             // The status is left at success, so the failure has to come from reading the body.
             res.set_content("<html>oops", "text/html");
         });
     },
     "1st remote config answer is unusable"},
    {"FirstAnswerWithoutUrl",
     [](testing_support::LoopbackServer& s) {
         s.Server().Get(R"(/configs/version/.*)", [](const httplib::Request&, httplib::Response& res) {
             // Valid JSON with a usable switch, but nothing to fetch. The whole answer is dropped,
             // debug included.
             res.set_content("{\"version\":\"1\",\"debug\":true}", "application/json");
         });
     },
     "1st remote config answer is unusable"},
    {"DocumentNotJson",
     [](testing_support::LoopbackServer& s) {
         AnswerFirst(s, "");
         s.Server().Get("/doc", [](const httplib::Request&, httplib::Response& res) {
             res.set_content("{\"ad_internals\": {", "application/json");
         });
     },
     "2nd remote config is not a valid document"},
    {"DocumentWithEveryMemberWrongTyped",
     [](testing_support::LoopbackServer& s) {
         AnswerFirst(s, "");
         s.Server().Get("/doc", [](const httplib::Request&, httplib::Response& res) {
             res.set_content(R"({"game_config": 1, "game_settings": [], "internals": "x", "ad_config": 2,
                                 "ad_internals": {"rewarded_id": 5}, "ads_placements": {}, "localization": 3,
                                 "version": 9, "debug": "yes", "mediation_debugger": 0, "gdpr": false})",
                             "application/json");
         });
     },
     "2nd remote config is not a valid document: "},
    {"DocumentWithOneWrongTypedMember",
     [](testing_support::LoopbackServer& s) {
         AnswerFirst(s, "");
         s.Server().Get("/doc", [](const httplib::Request&, httplib::Response& res) {
             // One bad member is enough to refuse a fetched document. Parse() by itself accepts
             // such a text, keeps the default and names the problem; applying that result would
             // replace the stored rewarded_id with an empty one.
             res.set_content(R"({"version": "2", "ad_internals": {"rewarded_id": 5}})", "application/json");
         });
     },
     "ad_internals.\"rewarded_id\""},
    {"DocumentWithoutVersion",
     [](testing_support::LoopbackServer& s) {
         AnswerFirst(s, "");
         s.Server().Get("/doc", [](const httplib::Request&, httplib::Response& res) {
             // All that is present is well typed. If the document were applied, rewarded_id would
             // read "from-server" instead of the stored value.
             res.set_content(R"({"ad_internals": {"rewarded_id": "from-server"}})", "application/json");
         });
     },
     "it names no version"},
    {"UnreachableDocument",
     [](testing_support::LoopbackServer& s) {
         AnswerFirst(s, "http://127.0.0.1:" + std::to_string(testing_support::LoopbackServer::ClosedPort()) + "/doc");
     },
     "Problem with getting 2nd remote config from URL: "},
    {"DocumentOverPlainHttpElsewhere",
     [](testing_support::LoopbackServer& s) { AnswerFirst(s, "http://example.invalid/doc"); },
     "2nd remote config address refused"},
    {"HugeBody",
     [](testing_support::LoopbackServer& s) {
         AnswerFirst(s, "");
         // Built before the server runs, so the answer starts at once; 16 times the test's cap.
         auto body = std::make_shared<std::string>("{\"version\":\"" + std::string(1024 * 1024, 'x') + "\"}");
         // The handler shares the body through the pointer, so copying the handler does not copy
         // the megabyte. The text is valid JSON with a version, which leaves its size as the
         // reason for refusal: 1048576 characters against a cap of 65536 bytes.
         s.Server().Get("/doc", [body](const httplib::Request&, httplib::Response& res) {
             res.set_content(*body, "application/json");
         });
     },
     "exceeds the limit"},
};

TEST_P(KitRemoteConfigFaultTest, EndsInitializedWithTheStoredConfigurationInForce) {
    const std::string stored = Document("stored-before-fault", false, "1");
    // Must be on disk before Launch(), as start-up reads it before the remote answer arrives.
    ASSERT_TRUE(engine::Files::WriteTextAtomic(StoredPath(), stored));
    GetParam().serve(server);
    ASSERT_GT(server.Start(), 0);

    auto options = Online();
    // Overrides the limit for this case, so that the two time limit cases finish in under a
    // second.
    options.requestTimeoutSeconds = GetParam().requestTimeout;
    Launch(options);
    ASSERT_TRUE(RunUntilInitialized());
    EXPECT_TRUE(QuilloKit::initialized());
    EXPECT_EQ(QuilloKitRemoteConfig::adsInternalSettings.rewarded_id, "stored-before-fault");
    EXPECT_FALSE(QuilloKit::debug());  // no first answer's switch was taken
    // The text after << is evaluated only when the check fails, so the log is joined just for a
    // failing case.
    EXPECT_TRUE(logs->Contains(GetParam().expectedLog)) << GetParam().name << ":\n" << [&] {
        std::string all;
        for (const auto& line : logs->Lines()) all += line + "\n";
        return all;
    }();
    EXPECT_EQ(*engine::Files::ReadText(StoredPath()), stored);  // the stored document is untouched
    // Exactly one: a fault must neither skip the rest of the start-up nor run it twice.
    EXPECT_EQ(plugin->Named("app_start").size(), 1u);           // start-up ran to its end
}

// Names each test after its case, for instance ".../SlowDrip" instead of ".../3", so adding a case
// in the middle does not rename the others.
INSTANTIATE_TEST_SUITE_P(Faults, KitRemoteConfigFaultTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// The order of fallback is stored document, then embedded one. Both files have the same name and
// differ in folder and content, so rewarded_id shows which was applied.
TEST_F(KitRemoteConfigTest, ACorruptStoredDocumentFallsBackToTheEmbeddedOne) {
    ASSERT_TRUE(engine::Files::WriteTextAtomic(StoredPath(), "{ broken"));
    ASSERT_TRUE(engine::Files::WriteTextAtomic(emptyRoot.Path() / QuilloKitRemoteConfig::DocumentName(kGameId, kAppVersion),
                                               Document("embedded-unit", false, "")));
    Launch(TestOptions());
    ASSERT_TRUE(RunUntilInitialized());
    EXPECT_TRUE(logs->Contains("LoadLocalGameConfig Resources exception: "));
    EXPECT_EQ(QuilloKitRemoteConfig::adsInternalSettings.rewarded_id, "embedded-unit");
}

TEST_F(KitRemoteConfigTest, AnUnconfiguredFirstLaunchFindsTheShippedDocument) {
    auto options = TestOptions();
    // The lookup answers nullopt for every name, so no setting can come from it and the game id
    // below must be the built-in default.
    options.settings = QuilloKitServiceSettings::Load(dir.Path(), [](const char*) { return std::nullopt; });
    options.applicationVersion.reset();  // the app's own version
    options.embeddedRoots.clear();       // the build's own resources
    Launch(options);
    ASSERT_TRUE(RunUntilInitialized());

    EXPECT_EQ(QuilloKitConfig::gameId, QuilloKitConfig::kDefaultGameId);
    EXPECT_FALSE(logs->Contains("Embedded GameConfig for version"));
    ASSERT_TRUE(QuilloKitRemoteConfig::adsPlacmentSettings.has_value());
    // The same eight rewarded placements that IsTheBodyWithTheTextTableMergedIn looks up by name.
    EXPECT_EQ(QuilloKitRemoteConfig::adsPlacmentSettings->size(), 8u);
    EXPECT_FALSE(QuilloKitLocalization::NoLocalizationKey("level"));
    // The size is tested first, so element 0 is not touched when there was no init call.
    EXPECT_TRUE(plugin->initCalls.size() == 1 && plugin->initCalls[0].find(QuilloKitConfig::kDefaultGameId) != std::string::npos);
}

// Parse() has two kinds of failure. A member of the wrong type keeps its default and is named in
// problems, with a result still returned; a text that is not a JSON object gives no result at all.
TEST(KitRemoteJSONConfig, KeysOfTheWrongTypeKeepTheirDefaultsAndAreNamed) {
    struct Case {
        const char* text;
        const char* problem;  // "" when none
    };
    // 99999999999 is a well-formed number but exceeds 2147483647, the largest 32-bit integer, so
    // it counts as a wrong type too.
    const Case cases[] = {
        {R"({"ad_internals": {"rewarded_id": 5}})", "ad_internals.\"rewarded_id\""},
        {R"({"internals": {"rewarded_enabled": "yes"}})", "internals.\"rewarded_enabled\""},
        {R"({"game_settings": []})", "\"game_settings\" must be an object"},
        {R"({"ads_placements": {"placement": "x"}})", "\"ads_placements\" must be an array"},
        {R"({"ads_placements": [1, {"placement": "rew_one_last_chance", "status": "off"}]})", "not an object"},
        {R"({"game_settings": {"adjust_level_end": 99999999999}})", "adjust_level_end"},
        {R"({"version": "4", "localization": []})", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error, problems;
        const auto config = QuilloKitRemoteJSONConfig::Parse(c.text, &error, &problems);
        ASSERT_TRUE(config.has_value()) << error;
        // All three defaults are checked in every case, so a bad member in one section must not
        // disturb another section either.
        EXPECT_EQ(config->ad_internals.rewarded_id, "");
        EXPECT_TRUE(config->internals.rewarded_enabled);
        EXPECT_EQ(config->game_settings.adjust_level_end, -1);
        // Searching for an empty text succeeds in any string, so the case without a problem needs
        // an exact comparison.
        if (std::string(c.problem).empty())
            EXPECT_EQ(problems, "");
        else
            EXPECT_NE(problems.find(c.problem), std::string::npos) << problems;
    }
    std::string error;
    EXPECT_FALSE(QuilloKitRemoteJSONConfig::Parse("[]", &error).has_value());
    EXPECT_FALSE(QuilloKitRemoteJSONConfig::Parse("", &error).has_value());
    // url is the one member an answer cannot do without: a wrong type or an empty value rejects
    // the whole answer, whereas a bad debug switch below just falls back to false.
    EXPECT_FALSE(RemoteConfigResponse::Parse(R"({"url": 7})", &error).has_value());
    EXPECT_FALSE(RemoteConfigResponse::Parse(R"({"url": ""})", &error).has_value());
    const auto response = RemoteConfigResponse::Parse(R"({"url": "https://x/doc", "debug": "true"})", &error);
    ASSERT_TRUE(response.has_value());
    EXPECT_FALSE(response->debug);  // a switch of the wrong type keeps its default
}

// The interval list used to go through a plain conversion: 2.5 became 2, numbers past 32 bits
// wrapped, true became 1. Any such entry now keeps the default list and is named.
TEST(KitRemoteJSONConfig, TheIntervalListTakesOnlyThirtyTwoBitIntegers) {
    struct Case {
        const char* list;
        std::vector<int> expected;
        bool named;
    };
    // One bad entry drops the whole list: "[30, 2.5]" gives the empty default, not {30}. A plain
    // "[]" gives the same empty list without being a problem, which is why each case also states
    // whether the key must be named.
    const Case cases[] = {
        {"[30, 45, -1]", {30, 45, -1}, false}, {"[]", {}, false},           {"[30, 2.5]", {}, true},
        {"[1, 5000000000]", {}, true},         {"[1e300]", {}, true},        {"[true]", {}, true},
        {"[\"30\"]", {}, true},                {"30", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        std::string error, problems;
        // For the first case this builds {"ad_config": {"after_start": 12,
        // "between_interstitial_array": [30, 45, -1]}}. The valid neighbour after_start must keep
        // its 12 even when the list is refused.
        const std::string text = std::string(R"({"ad_config": {"after_start": 12, )") +
                                 R"("between_interstitial_array": )" + c.list + "}}";
        const auto config = QuilloKitRemoteJSONConfig::Parse(text, &error, &problems);
        ASSERT_TRUE(config.has_value()) << error;
        EXPECT_EQ(config->ad_config.between_interstitial_array, c.expected);
        EXPECT_EQ(config->ad_config.after_start, 12);
        const bool named = problems.find("ad_config.\"between_interstitial_array\"") != std::string::npos;
        EXPECT_EQ(named, c.named) << problems;
    }
}

// Rebuilds the merge from its two sources and compares it with the generated file, so a generated
// document that lags behind an edited source fails here.
TEST(KitShippedDocument, IsTheBodyWithTheTextTableMergedIn) {
    const auto generated = engine::Files::ReadText(BACKSWING_KIT_EMBEDDED_DOCUMENT);
    ASSERT_TRUE(generated.has_value()) << BACKSWING_KIT_EMBEDDED_DOCUMENT;
    const auto table = engine::Files::ReadText(engine::Paths::ContentFolder() / "kit" / "localization.json");
    const auto body = engine::Files::ReadText(engine::Paths::ContentFolder() / "kit" / "GameConfig.json");
    // Both optionals are dereferenced below, so the test has to stop here if either file is
    // missing.
    ASSERT_TRUE(table && body);

    auto expected = engine::json::parse(*body);
    expected["localization"] = engine::json::parse(*table);
    // Compares parsed values: spacing and member order of the generated file do not matter, its
    // content does.
    EXPECT_EQ(engine::json::parse(*generated), expected);

    std::string error, problems;
    const auto parsed = QuilloKitRemoteJSONConfig::Parse(*generated, &error, &problems);
    ASSERT_TRUE(parsed.has_value()) << error;
    // A wrongly typed member would not make Parse() fail, it would just leave a default in force,
    // so the problems text has to be checked as well.
    EXPECT_EQ(problems, "");
    // Every rewarded placement of the game is listed and on.
    const char* placements[] = {QuilloKitConfig::Rew_bossFightPlacement,       QuilloKitConfig::Rew_skinUnlockPlacement,
                                QuilloKitConfig::Rew_skinUnlockInMenuPlacement, QuilloKitConfig::Rew_oneLastChancePlacement,
                                QuilloKitConfig::Rew_bridgePowerUpPlacement,    QuilloKitConfig::Rew_bonusMoneyPlacement,
                                QuilloKitConfig::Rew_bonusMoneyX2Placement,     QuilloKitConfig::Rew_bonusMoneyX4Placement};
    ASSERT_TRUE(parsed->ads_placements.has_value());
    for (const char* p : placements) {
        bool found = false;
        // The && is evaluated before |=, so a single entry must have both the right name and the
        // status "on". An "off" entry does not undo a match found earlier.
        for (const auto& entry : *parsed->ads_placements) found |= entry.placement == p && entry.status == "on";
        EXPECT_TRUE(found) << p;
    }
}

}  // namespace
}  // namespace kit_test
