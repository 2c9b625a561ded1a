// The rewarded-ad wrapper on a scripted SDK: the ad unit it asks for, the growing retry wait, one
// callback per show on every path, the events and their texts letter for letter, and placements
// switched off by the configuration.
#include <algorithm>
#include <memory>
#include <string>

#include "engine/platform/Files.h"
#include "game/kit/QuilloKit.h"
#include "game/kit/QuilloKitManager.h"
#include "game/kit/ads/QuilloKitAds.h"
#include "game/kit/attribution/QuilloKitAttributionSdk.h"
#include "game/kit/platform/QuilloKitCrashReporter.h"
#include "game/kit/remote_config/QuilloKitRemoteConfig.h"
#include "tests/game/ads/ScriptedAdsSdk.h"
#include "tests/game/kit/KitTestFixture.h"

namespace ads_test {
namespace {

using namespace QuilloKitSpace;
using kit_test::KitTest;

// A configuration document with the ad settings under test.
std::string Document(bool testAds, const std::string& rewardedId, const std::string& placementsJson = "") {
    // Without placements the result is, for example, {"version": "", "ad_config": {"test_ads":
    // true}, "ad_internals": {"rewarded_id": "unit-7"}}. The arguments go in unescaped, so
    // placementsJson must already be valid JSON; when it is empty the key is left out altogether.
    std::string doc = "{\"version\": \"\", \"ad_config\": {\"test_ads\": " + std::string(testAds ? "true" : "false") +
                      "}, \"ad_internals\": {\"rewarded_id\": \"" + rewardedId + "\"}";
    if (!placementsJson.empty()) doc += ", \"ads_placements\": " + placementsJson;
    return doc + "}";
}

// Launches the kit on a stored configuration with a scripted SDK in place of a real one. A test
// plays the SDK's side through calls such as Pay(), Reward() and Hide(), then reads the outcome in
// three places: the callback given to ShowRewarded(), the events kept by plugin, and the calls
// kept by sdk. The wrapper's state is static, so the SDK has to be set before each launch and
// taken away at the end.
class QuilloKitAdsTest : public KitTest {
protected:
    void TearDown() override {
        KitTest::TearDown();
        // The wrapper's SDK is static and would carry over into the next test. It is removed after
        // the base teardown, so the launch ends with the SDK still in place.
        QuilloKitAds::SetSdk(nullptr);
    }

    // Launches offline on a stored document and runs until the wrapper has set up its rewarded ads.
    void Started(const std::string& document) {
        // The document has to lie under the name for this game and version before Launch(), since
        // the kit starts offline and has no other source for these settings.
        ASSERT_TRUE(engine::Files::WriteTextAtomic(DataFile(QuilloKitRemoteConfig::DocumentName(kGameId, kAppVersion)),
                                                   document, nullptr));
        sdk = std::make_shared<ScriptedAdsSdk>();
        sdk->info = SampleInfo();
        sdk->error.text = "No Fill";
        sdk->error.waterfall.name = "Default";
        sdk->error.waterfall.latencyMillis = 12;
        // Set before Launch(), so that the start-up already talks to the script.
        QuilloKitAds::SetSdk(sdk);
        Launch(TestOptions());
        ASSERT_TRUE(RunUntilInitialized());
        // A few more frames let the first load request go out and be answered, so tests begin with
        // an ad loaded unless they change that.
        engine->RunFrames(3);
    }

    static QuilloKitAdInfo SampleInfo() {
        QuilloKitAdInfo info;
        info.networkName = "NetA";
        info.networkPlacement = "np-1";
        // Events carry this figure twice: as the number 0.0125 in "revenue", and in the context
        // text as "1250", which is 0.0125 x 100000.
        info.revenue = 0.0125;
        info.adUnitIdentifier = "unit-7";
        info.creativeIdentifier = "cr-9";
        info.placement = "";
        info.adFormat = "REWARDED";
        info.waterfall.name = "Default";
        info.waterfall.latencyMillis = 340;
        // One response loaded and one failed, so the waterfall text is checked both with empty
        // error fields and with filled ones.
        info.waterfall.networkResponses = {{"NetA", "AdLoaded", 120, false, "", ""},
                                           {"NetB", "FailedToLoad", 80, true, "NoFill", "nothing to show"}};
        return info;
    }

    void RunSeconds(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame. With a frame time of 1/60, for example, 12
        // s gives 720 frames even if the division lands just under it.
        engine->RunFrames(static_cast<int>(seconds / engine->Options().fixedFrameTime + 0.5));
    }

    // Names of the ad events sent since the last clear, in order.
    std::vector<std::string> AdEventNames() const {
        std::vector<std::string> names;
        // The name has to begin with "rew_", so waterfall_info_rew_loaded and its like are left
        // out.
        for (const auto& e : plugin->events)
            if (e.name.rfind("rew_", 0) == 0) names.push_back(e.name);
        return names;
    }

    std::shared_ptr<ScriptedAdsSdk> sdk;
};

TEST_F(QuilloKitAdsTest, AdUnitFollowsTestSwitchAndConfiguredId) {
    struct Case {
        bool testAds;
        std::string rewardedId;
        std::string expectedUnit;  // "" : no request at all
    };
    // The test switch wins over the configured id, so "testId" is used even when the id is empty.
    // With the switch off and no id there is no unit, and then nothing may be requested.
    const Case cases[] = {{true, "unit-7", "testId"}, {false, "unit-7", "unit-7"}, {false, "", ""}, {true, "", "testId"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("test_ads " + std::to_string(c.testAds) + ", rewarded_id \"" + c.rewardedId + "\"");
        Started(Document(c.testAds, c.rewardedId));
        EXPECT_EQ(QuilloKitAds::_rewardedVideoAdUnits, c.expectedUnit);
        // A failed load would be repeated after 5 s, so 12 s are enough to show that a loaded ad
        // is not requested again and that a missing unit never leads to a request.
        RunSeconds(12.0);
        if (c.expectedUnit.empty()) {
            EXPECT_EQ(sdk->Count("LoadRewardedAd"), 0);
            EXPECT_TRUE(plugin->Named("rew_fetch").empty());
            EXPECT_FALSE(QuilloKit::RewardedAvailable("rew_one_last_chance"));
            int answers = 0;
            // Starts as true, so the check below passes only if the callback really delivered
            // false.
            bool answer = true;
            // Two shows in a row prove that a refusal leaves nothing behind that would swallow the
            // next answer.
            for (int i = 0; i < 2; ++i)
                QuilloKit::ShowRewarded("rew_double_earnings", [&](bool ok) {
                    ++answers;
                    answer = ok;
                });
            EXPECT_EQ(answers, 2);
            EXPECT_FALSE(answer);
            // The refusal comes before the show counts as started, so neither the event nor the
            // SDK call may appear.
            EXPECT_TRUE(plugin->Named("rew_start").empty());
            EXPECT_EQ(sdk->Count("ShowRewardedAd"), 0);
        } else {
            ASSERT_EQ(sdk->Count("LoadRewardedAd"), 1);
            EXPECT_EQ(sdk->calls[std::find(sdk->calls.begin(), sdk->calls.end(), "LoadRewardedAd(" + c.expectedUnit + ")") -
                                 sdk->calls.begin()],
                      "LoadRewardedAd(" + c.expectedUnit + ")");
            EXPECT_TRUE(QuilloKit::RewardedAvailable("rew_one_last_chance"));
        }
        // Closes this row's launch, so that the next row starts the kit anew on its own document.
        EndLaunch();
    }
}

TEST_F(QuilloKitAdsTest, FailedLoadsRetryAfterAGrowingWaitThatStopsAt35Seconds) {
    ASSERT_TRUE(engine::Files::WriteTextAtomic(DataFile(QuilloKitRemoteConfig::DocumentName(kGameId, kAppVersion)),
                                               Document(false, "unit-7"), nullptr));
    sdk = std::make_shared<ScriptedAdsSdk>();
    // Set before the launch, so that the very first request already fails.
    sdk->loadAnswer = ScriptedAdsSdk::LoadAnswer::Failed;
    QuilloKitAds::SetSdk(sdk);
    Launch(TestOptions());
    ASSERT_TRUE(RunUntilInitialized());
    // Enough time to reach the request at 175 s and see the wait stay at its limit; the next would
    // be due at about 210 s.
    RunSeconds(200.0);
    ASSERT_GE(sdk->loadTimes.size(), 8u);
    const double first = sdk->loadTimes[0];
    // Requests at 0, 5, 15, 30, 50, 75, 105, 140 s, then 35 s apart.
    const double expected[] = {0, 5, 15, 30, 50, 75, 105, 140, 175};
    for (std::size_t i = 0; i < std::size(expected) && i < sdk->loadTimes.size(); ++i)
        EXPECT_NEAR(sdk->loadTimes[i] - first, expected[i], 0.1) << "request " << i;
    for (std::size_t i = 8; i < sdk->loadTimes.size(); ++i)
        EXPECT_LE(sdk->loadTimes[i] - sdk->loadTimes[i - 1], 35.0 + 0.1) << "request " << i;
    // Each failed request sends one event of each of these three kinds, so all three counts equal
    // the number of requests.
    EXPECT_EQ(plugin->Named("rew_not_loaded").size(), sdk->loadTimes.size());
    EXPECT_EQ(plugin->Named("waterfall_info_rew_not_loaded").size(), sdk->loadTimes.size());
    EXPECT_EQ(plugin->Named("rew_fetch").size(), sdk->loadTimes.size());
}

TEST_F(QuilloKitAdsTest, AnOutstandingRequestIsNotRepeatedAndBlocksShows) {
    ASSERT_TRUE(engine::Files::WriteTextAtomic(DataFile(QuilloKitRemoteConfig::DocumentName(kGameId, kAppVersion)),
                                               Document(false, "unit-7"), nullptr));
    sdk = std::make_shared<ScriptedAdsSdk>();
    sdk->loadAnswer = ScriptedAdsSdk::LoadAnswer::Held;
    QuilloKitAds::SetSdk(sdk);
    Launch(TestOptions());
    ASSERT_TRUE(RunUntilInitialized());
    // Failed loads would have been retried at 5 and 15 s by now. A request still waiting for its
    // answer must keep the count at one.
    RunSeconds(30.0);
    EXPECT_EQ(sdk->Count("LoadRewardedAd"), 1);
    EXPECT_FALSE(QuilloKit::RewardedAvailable("rew_double_earnings"));
    sdk->AnswerLoaded();
    // No frame runs after the answer, so the ad becomes available within the notification itself.
    EXPECT_TRUE(QuilloKit::RewardedAvailable("rew_double_earnings"));
    EXPECT_EQ(QuilloKitAds::rewardedFetchCount, 0.0f);
}

TEST_F(QuilloKitAdsTest, EveryShowPathCallsBackExactlyOnce) {
    struct Case {
        const char* name;
        bool loaded;
        int path;  // 0: not loaded, 1: display fails, 2: paid + reward + close, 3: paid + close early
        bool expected;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"no ad loaded", false, 0, false, {}},
        {"display fails", true, 1, false, {"rew_start"}},
        {"watched to the end", true, 2, true, {"rew_start", "rew_paid", "rew_shown", "rew_closed"}},
        {"closed early", true, 3, false, {"rew_start", "rew_paid", "rew_closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Started(Document(false, "unit-7"));
        if (!c.loaded) {
            // Started() has already loaded an ad, so its absence has to be set on both sides: in
            // the SDK's own readiness and in the wrapper's flag.
            sdk->ready = false;
            QuilloKitAds::rewardedFetched = false;
        }
        // Drops the start-up events, so that the list begins with the show.
        plugin->events.clear();
        int answers = 0;
        // Starts as the opposite of the expected answer, so a callback that never came cannot
        // pass.
        bool answer = !c.expected;
        QuilloKit::ShowRewarded("rew_one_last_chance", [&](bool ok) {
            ++answers;
            answer = ok;
        });
        if (c.path == 0) {
            EXPECT_EQ(answers, 1) << "answered at once";
        }
        if (c.path == 1) sdk->DisplayFailed();
        if (c.path >= 2) {
            EXPECT_EQ(answers, 0) << "no answer while the ad plays";
            EXPECT_TRUE(QuilloKitAds::rewardedShowing);
            // The payment comes before the reward and also in the early close: revenue is reported
            // for an ad that was shown, whether or not it was watched to the end.
            sdk->Pay();
            if (c.path == 2) sdk->Reward();
            sdk->Hide();
        }
        // A stray second close or display failure must not call back again.
        sdk->Hide();
        sdk->DisplayFailed();
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(answer, c.expected);
        EXPECT_FALSE(QuilloKitAds::rewardedShowing);
        std::vector<std::string> names = AdEventNames();
        // Loads send events of their own around the show; they are taken out so that the order of
        // the show's events can be compared.
        names.erase(std::remove_if(names.begin(), names.end(),
                                   [](const std::string& n) { return n == "rew_fetch" || n == "rew_loaded"; }),
                    names.end());
        // The stray close after the answer still reports its "rew_closed"; compare the show's own.
        names.resize(std::min(names.size(), c.events.size()));
        EXPECT_EQ(names, c.events);
        // A new load routine follows every show that started.
        if (c.path > 0) {
            // One second is shorter than the first retry wait of 5 s, so the second request comes
            // from the show having ended and not from a retry.
            RunSeconds(1.0);
            EXPECT_GE(sdk->Count("LoadRewardedAd"), 2);
        }
        EndLaunch();
    }
}

TEST_F(QuilloKitAdsTest, EventsAndContextsLetterForLetter) {
    // Start-up: the networks, the first fetch and its load.
    ASSERT_TRUE(engine::Files::WriteTextAtomic(DataFile(QuilloKitRemoteConfig::DocumentName(kGameId, kAppVersion)),
                                               Document(false, "unit-7"), nullptr));
    sdk = std::make_shared<ScriptedAdsSdk>();
    sdk->info = SampleInfo();
    // Two networks, so that the comma between entries is checked as well.
    sdk->networks = {{"NetA", "1.2.0", "9.1"}, {"NetB", "3.0", "3.0.1"}};
    QuilloKitAds::SetSdk(sdk);
    Launch(TestOptions());
    ASSERT_TRUE(RunUntilInitialized());
    engine->RunFrames(3);

    const auto networks = plugin->Named("networks_info");
    ASSERT_EQ(networks.size(), 1u);
    // The context is a string that holds JSON, not a nested object, so it is compared as text.
    EXPECT_EQ(networks[0].Envelope()["context"],
              "[{\"network\": \"NetA\", \"AdapterVersion\": \"1.2.0\", \"SdkVersion\": \"9.1\"},"
              "{\"network\": \"NetB\", \"AdapterVersion\": \"3.0\", \"SdkVersion\": \"3.0.1\"}]");
    EXPECT_EQ(networks[0].Envelope()["batch_mode"], true);

    const auto fetch = plugin->Named("rew_fetch");
    ASSERT_EQ(fetch.size(), 1u);
    EXPECT_EQ(fetch[0].Envelope()["placement"], "");
    EXPECT_EQ(fetch[0].Envelope()["context"], "");
    EXPECT_EQ(fetch[0].Envelope()["batch_mode"], true);

    const auto loaded = plugin->Named("rew_loaded");
    ASSERT_EQ(loaded.size(), 1u);
    // Spacing counts: the blank inside " Default" and the one before the comma after " unit-7"
    // belong to the expected text. Tidying the format would fail here.
    EXPECT_EQ(loaded[0].Envelope()["context"],
              "{\"waterfall_info_name\": \" Default\", \"waterfall_info_latency\": \"340\", \"network\": \"NetA\", "
              "\"ad_unit_identifier\": \" unit-7\" , \"network_placement\":\"np-1\", \"creative_identifier\":\"cr-9\", "
              "\"placement\": \"\", \"revenue_cpm\": \"1250\"}");
    EXPECT_EQ(loaded[0].Envelope()["placement"], "");
    EXPECT_EQ(loaded[0].Envelope()["ad_network"], "NetA");
    EXPECT_EQ(loaded[0].Envelope()["network_placement_id"], "np-1");
    EXPECT_DOUBLE_EQ(loaded[0].Envelope()["revenue"].get<double>(), 0.0125);
    EXPECT_EQ(loaded[0].Envelope()["batch_mode"], false);
    const auto waterfall = plugin->Named("waterfall_info_rew_loaded");
    ASSERT_EQ(waterfall.size(), 1u);
    EXPECT_EQ(waterfall[0].Envelope()["context"],
              "[{\"network_name\":\"NetA\",\"ad_load_state\":\"AdLoaded\", \"latency\":\"120\", \"error_code\":\"\", "
              "\"error_message\":\"\"},{\"network_name\":\"NetB\",\"ad_load_state\":\"FailedToLoad\", "
              "\"latency\":\"80\", \"error_code\":\"NoFill\", \"error_message\":\"nothing to show\"}]");
    EXPECT_EQ(waterfall[0].Envelope()["batch_mode"], true);

    // A show to its end.
    plugin->events.clear();
    bool answer = false;
    QuilloKit::ShowRewarded("rew_double_earnings", [&](bool ok) { answer = ok; });
    // The SDK gets the ad unit first and the placement second.
    EXPECT_EQ(sdk->calls.back(), "ShowRewardedAd(unit-7, rew_double_earnings)");
    // The script's notifications pass on this info, so the placement is filled in for the payment
    // and everything after it.
    sdk->info.placement = "rew_double_earnings";
    sdk->Pay();
    sdk->Click();
    sdk->Reward();
    // The next load (asked for at the close) fails.
    sdk->error.text = "No Fill";
    sdk->error.waterfall.name = "Default";
    sdk->error.waterfall.latencyMillis = 12;
    // Has to be set before Hide(), because the next load is requested and answered inside that
    // call, with no frame in between.
    sdk->loadAnswer = ScriptedAdsSdk::LoadAnswer::Failed;
    sdk->Hide();
    EXPECT_TRUE(answer);
    // The key "placement" occurs twice in this text, first with a leading blank. Comparing strings
    // checks both, where parsed JSON would usually keep one.
    const std::string adText =
        "{\"placement\": \" rew_double_earnings\", \"network\": \"NetA\", \"ad_unit_identifier\": \" unit-7\" , "
        "\"network_placement\":\"np-1\", \"creative_identifier\":\"cr-9\", \"placement\": \"rew_double_earnings\", "
        "\"revenue_cpm\": \"1250\"}";
    struct Expected {
        const char* name;
        std::string placement;
        std::string context;
    };
    // Clicks and closes leave the placement field empty and name it only in the context. The start
    // and the shown event carry just the placement's name as their context.
    const Expected expected[] = {{"rew_start", "rew_double_earnings", "rew_double_earnings"},
                                 {"rew_paid", "rew_double_earnings", adText},
                                 {"rew_clicked", "", adText},
                                 {"rew_shown", "rew_double_earnings", "rew_double_earnings"},
                                 {"rew_closed", "", adText}};
    // At least five, not exactly five, because the load requested at the close adds its own events
    // after these.
    ASSERT_GE(plugin->events.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].name);
        const auto env = plugin->events[i].Envelope();
        EXPECT_EQ(plugin->events[i].name, expected[i].name);
        EXPECT_EQ(env["placement"], expected[i].placement);
        EXPECT_EQ(env["context"], expected[i].context);
        EXPECT_EQ(env["batch_mode"], false);
        // rew_start carries no network fields; the notifications carry the ad's.
        EXPECT_EQ(env["ad_network"], i == 0 ? "" : "NetA");
    }
    // The paid revenue went to attribution and to the crash reporter.
    const auto& attribution = QuilloKitAttributionSdk::calls;
    // Calls are matched by how they begin, since their arguments follow the name. One paid
    // notification must give one report, or the revenue would count twice.
    EXPECT_EQ(std::count_if(attribution.begin(), attribution.end(),
                            [](const std::string& c) { return c.rfind("TrackAdRevenue", 0) == 0; }),
              1);
    const auto& crash = QuilloKitCrashReporter::calls;
    EXPECT_EQ(std::count_if(crash.begin(), crash.end(),
                            [](const std::string& c) { return c.rfind("ReportAdRevenue", 0) == 0; }),
              1);

    // The failed load after the close: the failure text, no network fields.
    const auto failed = plugin->Named("rew_not_loaded");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].Envelope()["context"],
              "{\"error_info\": \"No Fill\", \"waterfall_info_name\": \" Default\", \"waterfall_info_latency\": \"12\" }");
    EXPECT_EQ(failed[0].Envelope()["ad_network"], "");
    // No ad came, so the revenue is zero and not the sample's 0.0125.
    EXPECT_EQ(failed[0].Envelope()["revenue"].get<double>(), 0.0);
    EXPECT_EQ(failed[0].Envelope()["batch_mode"], false);
    // The finished show's placement is cleared at the close, so it cannot be attached to a later
    // ad.
    EXPECT_EQ(QuilloKitAds::rewarded_placement, "");
}

TEST_F(QuilloKitAdsTest, APlacementSwitchedOffIsRefusedWhileOthersShow) {
    Started(Document(false, "unit-7",
                     "[{\"placement\": \"rew_one_last_chance\", \"status\": \"off\", \"type\": \"rewarded\"},"
                     " {\"placement\": \"rew_double_earnings\", \"status\": \"on\", \"type\": \"rewarded\"}]"));
    plugin->events.clear();
    // One ad is loaded and shared by all placements, so the different answers here come from the
    // configuration alone.
    EXPECT_FALSE(QuilloKit::RewardedAvailable("rew_one_last_chance"));
    EXPECT_TRUE(QuilloKit::RewardedAvailable("rew_double_earnings"));
    // A placement without an entry is not blocked.
    EXPECT_TRUE(QuilloKit::RewardedAvailable("rew_quadruple_earnings"));
    // Starts as true, so that only a delivered false passes.
    bool offAnswer = true;
    int offAnswers = 0;
    QuilloKit::ShowRewarded("rew_one_last_chance", [&](bool ok) {
        ++offAnswers;
        offAnswer = ok;
    });
    // The refusal is answered inside the call, without waiting for a frame or the SDK.
    EXPECT_EQ(offAnswers, 1);
    EXPECT_FALSE(offAnswer);
    EXPECT_EQ(sdk->Count("ShowRewardedAd"), 0);
    EXPECT_TRUE(plugin->Named("rew_start").empty());
    bool onAnswer = false;
    QuilloKit::ShowRewarded("rew_double_earnings", [&](bool ok) { onAnswer = ok; });
    EXPECT_EQ(sdk->Count("ShowRewardedAd"), 1);
    // The reward has to come before the close; a close without it would answer false, as in the
    // "closed early" case.
    sdk->Reward();
    sdk->Hide();
    EXPECT_TRUE(onAnswer);
    // Exactly one start, and it belongs to the allowed placement: the refused show left no event
    // behind.
    ASSERT_EQ(plugin->Named("rew_start").size(), 1u);
    EXPECT_EQ(plugin->Named("rew_start")[0].Envelope()["placement"], "rew_double_earnings");
}

}  // namespace
}  // namespace ads_test
