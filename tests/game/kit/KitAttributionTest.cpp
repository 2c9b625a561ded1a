// The attribution bridge: start-up after the kit, the SDK's configuration, the device identifier,
// the search for the record and its checks, what is stored and reported, relaunches, and the
// desktop stand-in's own answers.
#include <string>
#include <vector>

#include "game/kit/QuilloKit.h"
#include "game/kit/QuilloKitManager.h"
#include "game/kit/attribution/QuilloKitAttribution.h"
#include "game/kit/attribution/QuilloKitAttributionSdk.h"
#include "tests/game/kit/KitServicesFixture.h"

namespace kit_test {
namespace {

using namespace QuilloKitSpace;
using Sdk = QuilloKitAttributionSdk;

constexpr const char* kAttributionToken = "attr-token-7f3c";

class KitAttributionTest : public KitServicesTest {
protected:
    // Launches with attribution on; script (when given) replaces the stand-in's answers before the
    // bridge starts.
    void LaunchWithAttribution(const Sdk::Script* script = nullptr) {
        WriteStoredConfig(kAttributionToken, /*offlineTime=*/false);
        Launch(Options());
        if (script) Sdk::script = *script;
        ASSERT_TRUE(StartUp());
    }
    // Runs until the SDK has been asked for its record that many times.
    void RunUntilChecks(std::size_t checks) {
        ASSERT_TRUE(RunUntil([&] { return Sdk::attributionChecks.size() >= checks; }));
    }
    static Sdk::Attribution Paid() {
        Sdk::Attribution record;
        record.adid = "5f0c2e7a9b1d4c3e8f6a0b2c4d6e8f01";
        record.network = "Video Network";
        record.adgroup = "group-b";
        record.campaign = "spring";
        record.creative = "bat-30s";
        record.clickLabel = "label-1";
        record.trackerName = "Video Network::spring::group-b::bat-30s";
        record.trackerToken = "abc123";
        record.costType = "cpi";
        record.costAmount = 0.25;
        record.costCurrency = "EUR";
        return record;
    }
    static Sdk::Attribution WithReferrer(const std::string& referrer) {
        Sdk::Attribution record = Paid();
        record.network = "Social Installs";
        record.fbInstallReferrer = referrer;
        return record;
    }
};

// The bridge waits for the kit, then: launch parameter, "attribution_start", the SDK's start.
TEST_F(KitAttributionTest, StartsTheSdkOnceTheKitIsInitialized) {
    WriteStoredConfig(kAttributionToken, false);
    Launch(Options());
    EXPECT_FALSE(Sdk::IsStarted());
    ASSERT_TRUE(StartUp());
    ASSERT_TRUE(RunUntil([] { return Sdk::IsStarted(); }));

    ASSERT_EQ(plugin->Named("attribution_start").size(), 1u);
    EXPECT_EQ(plugin->Named("attribution_start")[0].Envelope().at("context"), kAttributionToken);
    ASSERT_EQ(Sdk::launchParameters.size(), 1u);
    EXPECT_EQ(Sdk::launchParameters[0], (std::pair<std::string, std::string>{"app_version", kAppVersion}));
    EXPECT_EQ(Sdk::startConfig.appToken, kAttributionToken);
    EXPECT_EQ(Sdk::startConfig.environment, "production");
    EXPECT_TRUE(Sdk::startConfig.costDataRequested);
    EXPECT_EQ(Sdk::startConfig.externalDeviceId, QuilloKitManager::deviceId);
    EXPECT_TRUE(Sdk::startConfig.sendInBackground);
    // The attribution app token stays out of the SDK's log lines.
    for (const auto& call : Sdk::calls) EXPECT_EQ(call.find(kAttributionToken), std::string::npos) << call;
    // Start-up events come first.
    std::vector<std::string> names;
    for (const auto& e : plugin->events) names.push_back(e.name);
    const auto at = std::find(names.begin(), names.end(), "attribution_start");
    EXPECT_NE(std::find(names.begin(), at, "app_start"), at);
}

TEST_F(KitAttributionTest, WithoutAnAttributionTokenTheBridgeStaysOff) {
    WriteStoredConfig("", false);
    Launch(Options());
    ASSERT_TRUE(StartUp());
    RunRealSeconds(10.0);
    EXPECT_FALSE(Sdk::IsStarted());
    EXPECT_EQ(QuilloKitAttribution::instance, nullptr);
    EXPECT_TRUE(plugin->Named("attribution_start").empty());
    EXPECT_TRUE(plugin->Named("conversion_data").empty());
}

// A record that never comes is asked for at 5, 10, 20, 35, 55, 80, 110 s after the start, then
// every 30 s, without end.
TEST_F(KitAttributionTest, ChecksFallAt5_10_20_35_55_80_110_140AndEvery30SecondsAfter) {
    Sdk::Script never;
    never.attribution.reset();
    LaunchWithAttribution(&never);
    RunUntilChecks(10);
    const std::vector<double> expected{5, 10, 20, 35, 55, 80, 110, 140, 170, 200};
    ASSERT_EQ(Sdk::attributionChecks.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_DOUBLE_EQ(Sdk::attributionChecks[i] - Sdk::StartedAt(), expected[i]) << "check " << i;
    EXPECT_TRUE(plugin->Named("conversion_data").empty());
}

// The device identifier is asked every 500 ms until known and kept in memory only.
TEST_F(KitAttributionTest, TheDeviceIdentifierIsPolledUntilKnownAndNotSaved) {
    Sdk::Script script;
    script.adid = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";
    script.adidDelaySeconds = 1.2;
    script.attribution.reset();
    LaunchWithAttribution(&script);
    ASSERT_TRUE(RunUntil([] { return Sdk::IsStarted(); }));
    const double started = Sdk::StartedAt();
    ASSERT_TRUE(RunUntil([] { return !QuilloKitManager::externalDeviceId.empty(); }));
    EXPECT_DOUBLE_EQ(Now() - started, 1.5) << "the first poll at or after 1.2 s";
    EXPECT_EQ(QuilloKitManager::externalDeviceId, script.adid);
    EXPECT_EQ(Settings().at("externalDeviceId"), "");
    // Later events carry it.
    QuilloKit::SendEvent("probe", "");
    EXPECT_EQ(plugin->Named("probe").at(0).Envelope().at("external_device_id"), script.adid);
}

// A paid record found at the third check: stored, reported once with every field, and the
// envelope of "conversion_data" still carries the previous values while the next event carries
// the new ones.
TEST_F(KitAttributionTest, AFoundRecordIsStoredAndReportedOnceWithThePreviousValuesInItsEnvelope) {
    WriteSettings(R"({"deviceId": "dev-1", "source": "Old Network", "campaign": "old", "tracker": "t0"})");
    Sdk::Script script;
    script.attribution = Paid();
    script.attributionDelaySeconds = 15.0;  // none at 5 and 10 s, found at 20 s
    LaunchWithAttribution(&script);
    ASSERT_TRUE(RunUntil([&] { return !plugin->Named("conversion_data").empty(); }));
    EXPECT_DOUBLE_EQ(Now() - Sdk::StartedAt(), 20.0);

    const auto conversion = plugin->Named("conversion_data");
    ASSERT_EQ(conversion.size(), 1u);
    const auto envelope = conversion[0].Envelope();
    EXPECT_EQ(envelope.at("source"), "Old Network");
    EXPECT_EQ(envelope.at("campaign"), "old");
    EXPECT_EQ(envelope.at("tracker"), "t0");
    const auto payload = engine::ordered_json::parse(envelope.at("context").get<std::string>());
    std::vector<std::string> keys;
    for (auto it = payload.begin(); it != payload.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"adid", "network", "adgroup", "campaign", "creative", "clickLabel",
                                              "trackerName", "trackerToken", "costType", "costAmount", "costCurrency",
                                              "fbInstallReferrer", "tryCount"}));
    EXPECT_EQ(payload.at("adid"), Paid().adid);
    EXPECT_EQ(payload.at("network"), "Video Network");
    EXPECT_EQ(payload.at("adgroup"), "group-b");
    EXPECT_EQ(payload.at("clickLabel"), "label-1");
    EXPECT_EQ(payload.at("trackerName"), Paid().trackerName);
    EXPECT_EQ(payload.at("costType"), "cpi");
    EXPECT_DOUBLE_EQ(payload.at("costAmount").get<double>(), 0.25);
    EXPECT_EQ(payload.at("costCurrency"), "EUR");
    EXPECT_EQ(payload.at("fbInstallReferrer"), "");
    EXPECT_EQ(payload.at("tryCount"), 2);

    engine->Frame(0.0f);  // the values change from the next frame on
    QuilloKit::SendEvent("probe", "");
    const auto next = plugin->Named("probe").at(0).Envelope();
    EXPECT_EQ(next.at("source"), "Video Network");
    EXPECT_EQ(next.at("campaign"), "spring");
    EXPECT_EQ(next.at("creative"), "bat-30s");
    EXPECT_EQ(next.at("tracker"), "abc123");
    EXPECT_EQ(next.at("external_device_id"), Paid().adid);
    EXPECT_EQ(next.at("source_app_id"), "group-b");
    const auto saved = Settings();
    EXPECT_EQ(saved.at("source"), "Video Network");
    EXPECT_EQ(saved.at("campaign"), "spring");
    EXPECT_EQ(saved.at("creative"), "bat-30s");
    EXPECT_EQ(saved.at("tracker"), "abc123");
    EXPECT_EQ(saved.at("externalDeviceId"), Paid().adid);
    EXPECT_EQ(saved.at("sourceAppId"), "group-b");

    // The search ended with the record.
    const auto checks = Sdk::attributionChecks.size();
    RunRealSeconds(120.0);
    EXPECT_EQ(Sdk::attributionChecks.size(), checks);
    EXPECT_EQ(plugin->Named("conversion_data").size(), 1u);
}

// A relaunch with the same attribution sends no second "conversion_data": for a plain record and
// for an install-referrer record (whose stored source is the publisher platform, not the network).
TEST_F(KitAttributionTest, ARelaunchWithTheSameAttributionSendsNoSecondConversionData) {
    struct Case {
        const char* name;
        Sdk::Attribution record;
        const char* storedSource;
    };
    const Case cases[] = {
        {"plain", Paid(), "Video Network"},
        {"install referrer",
         WithReferrer(R"({"fb_install_referrer_publisher_platform":"instagram",)"
                      R"("fb_install_referrer_campaign_group_name":"cg-1","fb_install_referrer_adgroup_name":"ag-1"})"),
         "instagram"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(DataFile(QuilloKitManager::kSettingsFileName));
        Sdk::Script script;
        script.attribution = c.record;
        for (int launch = 0; launch < 3; ++launch) {
            SCOPED_TRACE(launch);
            LaunchWithAttribution(&script);
            RunRealSeconds(30.0);
            EXPECT_EQ(plugin->Named("attribution_start").size(), 1u);
            EXPECT_EQ(plugin->Named("conversion_data").size(), launch == 0 ? 1u : 0u);
            EXPECT_EQ(Settings().at("source"), c.storedSource);
            EXPECT_EQ(QuilloKitManager::source, c.storedSource);
            EXPECT_EQ(Sdk::attributionChecks.size(), 1u) << "found at the first check, the search ends";
            EndLaunch();
        }
    }
}

// A changed attribution on a later launch is reported again.
TEST_F(KitAttributionTest, ARelaunchWithAnotherNetworkReportsIt) {
    Sdk::Script organic;  // the stand-in's default
    LaunchWithAttribution(&organic);
    RunRealSeconds(10.0);
    ASSERT_EQ(plugin->Named("conversion_data").size(), 1u);
    EndLaunch();
    Sdk::Script paid;
    paid.attribution = Paid();
    LaunchWithAttribution(&paid);
    RunRealSeconds(10.0);
    ASSERT_EQ(plugin->Named("conversion_data").size(), 1u);
    EXPECT_EQ(plugin->Named("conversion_data")[0].Envelope().at("source"), "Organic");
    EXPECT_EQ(Settings().at("source"), "Video Network");
}

// The install referrer gives source, campaign and creative; "unknown" is stored as "fb_unknown";
// a text that does not parse falls back to the record's own fields and says so in the log.
TEST_F(KitAttributionTest, TheInstallReferrerMapsToSourceCampaignAndCreative) {
    struct Case {
        const char* referrer;
        const char* source;
        const char* campaign;
        const char* creative;
        bool unreadable;
    };
    const Case cases[] = {
        {"", "Social Installs", "spring", "bat-30s", false},  // no referrer: the record's own fields
        {R"({"fb_install_referrer_publisher_platform":"facebook","fb_install_referrer_campaign_group_name":"cg",)"
         R"("fb_install_referrer_adgroup_name":"ag"})",
         "facebook", "cg", "ag", false},
        {R"({"fb_install_referrer_publisher_platform":"unknown"})", "fb_unknown", "", "", false},
        {R"({"fb_install_referrer_publisher_platform":"Unknown"})", "Unknown", "", "", false},
        {"{broken", "Social Installs", "spring", "bat-30s", true},
        {R"(["facebook"])", "Social Installs", "spring", "bat-30s", true},
        {R"({"fb_install_referrer_publisher_platform":7})", "Social Installs", "spring", "bat-30s", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.referrer);
        Sdk::Attribution record = WithReferrer(c.referrer);
        const int before = logs->Count("Attribution install referrer could not be read");
        const auto mapped = QuilloKitAttribution::MapAttribution(record);
        EXPECT_EQ(mapped.source, c.source);
        EXPECT_EQ(mapped.campaign, c.campaign);
        EXPECT_EQ(mapped.creative, c.creative);
        EXPECT_EQ(logs->Count("Attribution install referrer could not be read") - before, c.unreadable ? 1 : 0);
    }
}

TEST_F(KitAttributionTest, AnUnknownPublisherPlatformIsStoredAsFbUnknown) {
    Sdk::Script script;
    script.attribution = WithReferrer(R"({"fb_install_referrer_publisher_platform":"unknown",)"
                                      R"("fb_install_referrer_campaign_group_name":"cg-9"})");
    script.attribution->costAmount.reset();
    LaunchWithAttribution(&script);
    RunRealSeconds(10.0);
    EXPECT_EQ(Settings().at("source"), "fb_unknown");
    EXPECT_EQ(Settings().at("campaign"), "cg-9");
    const auto conversion = plugin->Named("conversion_data");
    ASSERT_EQ(conversion.size(), 1u);
    const auto payload = engine::ordered_json::parse(conversion[0].Envelope().at("context").get<std::string>());
    EXPECT_EQ(payload.at("network"), "Social Installs");
    EXPECT_EQ(payload.at("fbInstallReferrer"), script.attribution->fbInstallReferrer);
    EXPECT_DOUBLE_EQ(payload.at("costAmount").get<double>(), 0.0) << "no cost from the service";
    EXPECT_EQ(payload.at("tryCount"), 0);
}

// The desktop stand-in answers by itself: a device identifier after a moment, an organic record
// by the first check, the same identifier on every launch of the install.
TEST_F(KitAttributionTest, TheDesktopStandInReportsAnOrganicInstall) {
    LaunchWithAttribution();
    RunRealSeconds(6.0);
    const auto conversion = plugin->Named("conversion_data");
    ASSERT_EQ(conversion.size(), 1u);
    const auto payload = engine::ordered_json::parse(conversion[0].Envelope().at("context").get<std::string>());
    EXPECT_EQ(payload.at("network"), "Organic");
    EXPECT_EQ(payload.at("tryCount"), 0);
    const std::string adid = payload.at("adid");
    EXPECT_EQ(adid.size(), 32u);
    EXPECT_EQ(adid.find_first_not_of("0123456789abcdef"), std::string::npos) << adid;
    EXPECT_EQ(QuilloKitManager::externalDeviceId, adid);
    EXPECT_EQ(Settings().at("source"), "Organic");
    EndLaunch();

    LaunchWithAttribution();
    RunRealSeconds(2.0);
    EXPECT_EQ(QuilloKitManager::externalDeviceId, adid) << "stable for the install";
}

// Ad revenue and events are taken before the bridge starts, and without an attribution token.
TEST_F(KitAttributionTest, TheStandInAcceptsAdRevenueBeforeTheBridgeStarts) {
    WriteStoredConfig("", false);
    Launch(Options());
    Sdk::TrackAdRevenue("ad_mediation", 0.0125, "USD", "NetworkA", "rew_one_last_chance");
    ASSERT_TRUE(StartUp());
    EXPECT_FALSE(Sdk::IsStarted());
    ASSERT_EQ(Sdk::calls.size(), 1u);
    EXPECT_EQ(Sdk::calls[0], "TrackAdRevenue(ad_mediation, 0.012500 USD, NetworkA, rew_one_last_chance)");
}

// The key-value form of conversion data: sent as given, then source from "media_source" (else
// "af_status") and campaign from "campaign", saved; neither key leaves the source as it was.
TEST_F(KitAttributionTest, SendConversionDataTakesSourceAndCampaignFromTheDictionary) {
    struct Case {
        std::map<std::string, std::string> dictionary;
        const char* source;
        const char* campaign;
    };
    const Case cases[] = {
        {{{"media_source", "net-a"}, {"af_status", "Non-organic"}, {"campaign", "c-1"}}, "net-a", "c-1"},
        {{{"af_status", "Organic"}}, "Organic", "before"},
        {{{"campaign", "c-2"}}, "before", "before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        WriteSettings(R"({"deviceId": "dev-1", "source": "before", "campaign": "before"})");
        Launch(Options());
        QuilloKitManager::SendConversionData(c.dictionary, "{\"raw\":1}");
        EXPECT_TRUE(plugin->Named("conversion_data").empty()) << "waits for the kit";
        ASSERT_TRUE(StartUp());
        engine->Frame(0.0f);
        const auto sent = plugin->Named("conversion_data");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].Envelope().at("context"), "{\"raw\":1}");
        EXPECT_EQ(sent[0].Envelope().at("source"), "before");
        EXPECT_EQ(QuilloKitManager::source, c.source);
        EXPECT_EQ(QuilloKitManager::campaign, c.campaign);
        EXPECT_EQ(Settings().at("source"), c.source);
        EXPECT_EQ(Settings().at("campaign"), c.campaign);
        EndLaunch();
    }
}

}  // namespace
}  // namespace kit_test
