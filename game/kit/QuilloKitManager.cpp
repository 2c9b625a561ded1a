/*
 * Starts the kit and turns game calls into analytics events. Bootstrap stores the options and
 * leads through QuilloKitConfig::init to Init, which loads the saved values, creates the
 * persistent component and starts StartupRoutine on it. That routine passes consent, advertising
 * identifier and remote configuration, each with a time bound, and only then sets initialized,
 * which the attribution routines wait for. The event methods end in
 * QuilloKitPlatformManager::SendEvent, and savedSettings supplies the level and stage where the
 * caller gives none. While the component lives, it counts frames for the ping, drives the plug-in
 * and listens for focus changes.
 */
#include "game/kit/QuilloKitManager.h"

#include <chrono>
#include <climits>
#include <cmath>
#include <ctime>

#include "engine/core/AppEvents.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Paths.h"
#include "game/data/SettingsUtils.h"
#include "game/kit/QuilloKitConfig.h"
#include "game/kit/QuilloKitDebug.h"
#include "game/kit/QuilloKitPlatformManager.h"
#include "game/kit/ads/QuilloKitAds.h"
#include "game/kit/attribution/QuilloKitAttribution.h"
#include "game/kit/attribution/QuilloKitAttributionSdk.h"
#include "game/kit/attribution/QuilloKitOfflineManager.h"
#include "game/kit/attribution/QuilloKitServerManager.h"
#include "game/kit/localization/QuilloKitLocalization.h"
#include "game/kit/platform/QuilloKitCrashReporter.h"
#include "game/kit/platform/QuilloKitDesktopPlugin.h"
#include "game/kit/remote_config/QuilloKitRemoteConfig.h"

#ifndef BACKSWING_KIT_RESOURCE_DIR
#error "BACKSWING_KIT_RESOURCE_DIR comes from game/kit/CMakeLists.txt"
#endif

namespace QuilloKitSpace {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Guards Configure. Bootstrap clears it after storing new options, so that the next Configure
// reads them.
bool configured = false;
// The start-up stopwatch counts the engine's real-time clock: wall time in a window, fixed frames
// in a headless run, so a headless run reports the same load time every time.
double stopwatchStart = 0.0;

// Drops the zeros that std::to_string pads to six decimals: 2.5 goes from "2.500000" to "2.5", and
// 10 from "10.000000" through "10." to "10". The decimal point stops the trimming, so the zero of
// 10 itself survives.
std::string SecondsText(double seconds) {
    std::string text = std::to_string(seconds);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// Posts one outbox line to the analytics address; the transport retries what fails.
void PostAnalytics(const std::string& url, const std::string& body, std::function<void(bool)> done) {
    engine::HttpOptions http;
    http.timeoutSeconds = 10;
    http.connectTimeoutSeconds = 5;
    http.maxBodyBytes = 64 * 1024;
    // The callback owns done by move, because the answer can arrive after this function has
    // returned and its parameters are gone.
    engine::HttpClient::Shared().Post(url, {{"Content-Type", "application/json"}}, body, http,
                                      [done = std::move(done)](const engine::HttpResponse& r) { done(r.ok); });
}

// Takes the settings, the plug-in and the resource folders from the options (once).
void Configure() {
    if (configured) return;
    configured = true;
    auto& o = QuilloKitManager::options;
    const auto dataFolder = engine::Paths::DataFolder();
    // Settings handed over in the options win over the file in the data folder, and the file is
    // then not read at all.
    const QuilloKitServiceSettings settings = o.settings ? *o.settings : QuilloKitServiceSettings::Load(dataFolder);
    QuilloKitManager::serverUrl = QuilloKitServiceSettings::TrimTrailingSlash(settings.serverUrl);
    QuilloKitManager::appToken = settings.appToken;
    QuilloKitManager::adSdkKey = settings.adSdkKey;
    QuilloKitConfig::gameId = settings.gameId.empty() ? QuilloKitConfig::kDefaultGameId : settings.gameId;
    // A plug-in given in the options replaces the desktop one; otherwise the desktop plug-in gets
    // PostAnalytics as its way to send. From here on plugin is set, which StartupRoutine relies
    // on.
    QuilloKitManager::plugin =
        o.plugin ? o.plugin
                 : std::make_shared<QuilloKitDesktopPlugin>(dataFolder, settings.analyticsUrl, PostAnalytics,
                                                            o.outboxCapBytes);
    QuilloKitRemoteConfig::embeddedRoots = o.embeddedRoots;
    if (QuilloKitRemoteConfig::embeddedRoots.empty())
        // The content folder first: an installed game carries the document there and must not
        // depend on a build tree; a development build finds it in its build tree.
        QuilloKitRemoteConfig::embeddedRoots = {engine::Paths::ContentFolder() / "kit",
                                                std::filesystem::path(BACKSWING_KIT_RESOURCE_DIR)};
    QuilloKitManager::applicationVersion = o.applicationVersion ? *o.applicationVersion : engine::Device::AppVersion();
}

}  // namespace

// --- start-up ---

void QuilloKitManager::Bootstrap(engine::Engine& /*engine*/, QuilloKitOptions kitOptions) {
    if (initStarted) return;
    // The options must be in place before init runs, because Configure reads them from there.
    // After the kit has started this line is not reached, so a running kit keeps its options.
    options = std::move(kitOptions);
    configured = false;
    QuilloKitConfig::init();
}

void QuilloKitConfig::init() {
    QuilloKitManager::Init();
}

void QuilloKitManager::Init() {
    if (initStarted) return;
    // Returning before initStarted is set leaves the door open: a later call, made once an engine
    // runs, can still start the kit.
    if (engine::Engine::Current() == nullptr) {
        engine::Log::Error("The kit cannot start without a running engine");
        return;
    }
    Configure();

    CrashReportCustomKey("app_init", "");
    initStarted = true;
    stopwatchStart = engine::Time::RealTimeSinceStart();

    // The raised count is written back at once, so a launch that ends during start-up still
    // counts. LogGameLoadTime later sends it as session_nr.
    gameStartCount = SettingsUtils::GetIntFromPrefs(QuilloKit_GAME_START_COUNT) + 1;
    SettingsUtils::SaveToPref(QuilloKit_GAME_START_COUNT, gameStartCount);

    // The path has to be known before the first SaveSettings below, which does nothing while it is
    // empty.
    QuilloKitSavePath = (engine::Paths::DataFolder() / kSettingsFileName).string();

    engine::Object& object = engine::CreateObject(kObjectName);
    object.MakePersistent();
    instance = &object.AddComponent<QuilloKitManager>();

    // The attribution values live twice: in savedSettings for the file and in the static fields
    // for use at run time. SendAttributionRoutine and SendConversionDataRoutine change both
    // together, and any new writer must do the same.
    savedSettings = QuilloKitSavedSettings::Load(QuilloKitSavePath);
    source = savedSettings.source;
    campaign = savedSettings.campaign;
    creative = savedSettings.creative;
    tracker = savedSettings.tracker;
    externalDeviceId = savedSettings.externalDeviceId;
    sourceAppId = savedSettings.sourceAppId;
    offlineTime = savedSettings.offlineTime;

    appVersion = applicationVersion;
    device = engine::Device::DeviceModel();
    // The identifier is asked of the device only when the file holds none, then saved. Later
    // launches take it from the file, so it stays the same even if the platform should report
    // another one.
    if (savedSettings.deviceId.empty()) {
        savedSettings.deviceId = engine::Device::DeviceUniqueIdentifier();
        SaveSettings();
    }
    deviceId = savedSettings.deviceId;
    deviceOS = engine::Device::OperatingSystem();

    QuilloKitCrashReporter::SetupPushNotifications();
    // The routine belongs to the component, so the object and instance must exist by now.
    // Everything it reads, such as plugin, options and the saved settings, has been filled in
    // above.
    instance->StartRoutine(instance->StartupRoutine());
}

void QuilloKitManager::GooleCMPCallback(const std::string& status) {
    // Writes the same field that StartupRoutine polls; only the exact text "Done" ends the wait
    // there, and any other status leaves it running to its limit.
    googleCMPPopupStatus = status;
}

engine::Routine QuilloKitManager::StartupRoutine() {
    using engine::Time;
    // 1. Consent. The plug-in is trusted to answer, but start-up never waits for it without limit.
    plugin->ShowGoogleCMPPopup([](const std::string& status) { googleCMPPopupStatus = status; });
    double waitStart = Time::RealTimeSinceStart();
    // The status is tested before the first co_await, so a plug-in that answers inside the call
    // above costs no frame.
    while (googleCMPPopupStatus != "Done") {
        if (Time::RealTimeSinceStart() - waitStart >= options.consentWaitLimitSeconds) {
            engine::Log::Warning("Consent step gave no answer within " + SecondsText(options.consentWaitLimitSeconds) +
                                 " s; start-up goes on");
            break;
        }
        co_await engine::NextFrame{};
    }

    // 2. Advertising identifier, bounded the same way.
    plugin->determineAdvertisingInfo();
    // Gives the lookup one frame to get going before CheckIdfa is first asked; the time limit
    // starts after that frame.
    co_await engine::NextFrame{};
    waitStart = Time::RealTimeSinceStart();
    bool idfaTimedOut = false;
    for (;;) {
        bool checking = false;
        try {
            // True means the lookup is still running. An exception ends the wait without setting
            // idfaTimedOut, so IDFA() is still tried below and has its own handler.
            checking = plugin->CheckIdfa();
        } catch (const std::exception& failure) {
            engine::Log::Error(failure.what());
            break;
        }
        if (!checking) break;
        if (Time::RealTimeSinceStart() - waitStart >= options.idfaWaitLimitSeconds) {
            engine::Log::Warning("Advertising identifier lookup gave no answer within " +
                                 SecondsText(options.idfaWaitLimitSeconds) + " s; start-up goes on without it");
            idfaTimedOut = true;
            break;
        }
        co_await engine::NextFrame{};
    }
    // After a timeout the plug-in is not asked again. A timeout and a throwing IDFA() both end in
    // the all-zero identifier, so neither stops the start-up.
    if (idfaTimedOut) {
        deviceIDFA = kZeroGuid;
    } else {
        try {
            deviceIDFA = plugin->IDFA();
        } catch (const std::exception& failure) {
            deviceIDFA = kZeroGuid;
            engine::Log::Error(failure.what());
        }
    }

    // 3. Remote configuration. Each request has its own limit; this bound is the last resort.
    engine::RoutineHandle remote = StartRoutine(QuilloKitRemoteConfig::RemoteConfigRoutine());
    // Room for two requests with a second to spare each, plus one more second: a request timeout
    // of 5 s gives 2 * (5 + 1) + 1 = 13 s.
    const double overallLimit = 2.0 * (options.requestTimeoutSeconds + 1.0) + 1.0;
    // Measured on the steady clock and not on the engine's, because engine time in a headless run
    // follows fixed frames while network requests take true time.
    const auto deadline = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                                   std::chrono::duration<double>(overallLimit));
    while (!QuilloKitRemoteConfig::initialized) {
        if (SteadyClock::now() >= deadline) {
            engine::Log::Warning("Remote configuration took longer than " + SecondsText(overallLimit) +
                                 " s; start-up goes on with the configuration in force");
            // The remote routine is stopped first so that it cannot go on working on the
            // configuration behind the start-up's back. The flag is then set by hand, since the
            // stopped routine no longer will.
            StopRoutine(remote);
            QuilloKitRemoteConfig::initialized = true;
            break;
        }
        co_await engine::WaitRealTime{0.1f};
    }

    CrashReportCustomKey("remote_config_init", "");
    // Init filled appVersion with the app's own version; a version named by the remote
    // configuration takes its place, while applicationVersion keeps the original value.
    if (!QuilloKitRemoteConfig::version.empty()) appVersion = QuilloKitRemoteConfig::version;
    // Has to come after the remote step and before the first event. OnApplicationFocus makes the
    // same call again when a new session begins.
    plugin->Init(appToken, QuilloKitConfig::gameId);
    const auto& gameSettings = QuilloKitRemoteConfig::gameSettings;
    // An empty id in the remote settings switches the service off, both here and for facebook_id
    // below.
    if (!gameSettings.adjust_id.empty()) {
        QuilloKitAttribution::Start();
        CrashReportCustomKey("attribution_start", "");
    }
    if (!gameSettings.facebook_id.empty()) plugin->initializeFB();
    QuilloKitAds::Init();

    // Must be set before the events below, which would otherwise be dropped. It also releases the
    // attribution and conversion routines that wait for it.
    initialized = true;
    // Seconds become rounded milliseconds: 1.2346 s on the stopwatch gives 1235.
    loadTimeMilliseconds = std::llround((Time::RealTimeSinceStart() - stopwatchStart) * 1000.0);
    installStore = plugin->getInstallStore();

    CrashReportCustomKey("app_start", "");
    SendEvent("app_start", std::string(QuilloKitVersion) + "; Load time: " + std::to_string(loadTimeMilliseconds) + "ms");
    SendEvent("app_store", installStore);
    SendEvent("fcm_token", QuilloKitCrashReporter::GetPushToken());

    StartRoutine(PingRoutine());
    if (QuilloKitRemoteConfig::gameInternalSettings.offline_time_enabled)
        QuilloKitOfflineManager::StartTracking(savedSettings, QuilloKitSavePath, offlineWaitForSeconds);
}

// --- frame-rate ping ---

engine::Routine QuilloKitManager::PingRoutine() {
    using engine::Time;
    // Takes one frame-rate sample about every second and sends the collected ones when a level
    // starts or ends, or after 20 rounds. lastState remembers whether a level was running during
    // the window that the samples come from.
    double windowStart = Time::RealTimeSinceStart();
    int seconds = 0;
    bool lastState = _level_started;
    std::vector<int> samples;
    for (;;) {
        co_await engine::WaitRealTime{1.0f};
        ++seconds;
        const double now = Time::RealTimeSinceStart();
        // Frames counted by OnUpdate over the time that really passed: 61 frames in 1.02 s give
        // 59.8, stored as 59.
        const float quotient = static_cast<float>(framesCountFPS) / static_cast<float>(now - windowStart);
        // If the clock has not moved, the division gives infinity or NaN, and converting those to
        // int is undefined in C++. INT_MIN stands in for such a sample.
        const int sample = std::isfinite(quotient) ? static_cast<int>(quotient) : INT_MIN;
        windowStart = now;
        framesCountFPS = 0;

        const bool changed = _level_started != lastState;
        // The list goes out before the current sample is added, so in an undisturbed run the first
        // ping holds the samples of rounds 1 to 19 and the sample of round 20 opens the next list.
        if (changed || seconds >= 20) {
            std::string fps = "[";
            // Builds a JSON array by hand: samples 60 and 59 become "[60,59]", and no samples
            // become "[]".
            for (std::size_t i = 0; i < samples.size(); ++i) fps += (i ? "," : "") + std::to_string(samples[i]);
            fps += "]";
            // The old state decides, not the new one: the samples were taken before the change.
            // When a level has just ended, the ping still carries that level; when one has just
            // begun, it carries 0 and 0.
            if (lastState)
                SendPing(savedSettings.level, savedSettings.stage, fps);
            else
                SendPing(0, 0, fps);
            samples.clear();
            seconds = 0;
        }
        // A second in which the state changed mixes frames from inside and outside the level, so
        // its sample belongs to neither list and is left out.
        if (!changed) samples.push_back(sample);
        lastState = _level_started;
    }
}

void QuilloKitManager::SendPing(int level, int stage, const std::string& fps) {
    // The arguments after the stage are, in order: context, frame rates, placement, network name,
    // network placement id, revenue and batch mode. Four of them are neighbouring strings, so the
    // compiler does not notice a swap.
    QuilloKitPlatformManager::SendEvent("ping", level, stage, "", fps, "", "", "", 0.0, true);
}

// --- events ---

void QuilloKitManager::SendEvent(const std::string& eventName, const std::string& context) {
    // Uses the level and stage last started. They come from the settings file, so after a restart
    // they are those of the previous run until a new level or stage begins.
    SendEvent(eventName, savedSettings.level, savedSettings.stage, context);
}

void QuilloKitManager::SendEvent(const std::string& eventName, int level, int stage, const std::string& context) {
    QuilloKitPlatformManager::SendEvent(eventName, level, stage, context, "", "", "", "", 0.0, true);
}

void QuilloKitManager::SendAdEvent(const std::string& eventName, const std::string& placement,
                                   const std::string& context, bool batchMode) {
    // Unlike the other event methods, the two ad variants leave batch mode to the caller instead
    // of passing true.
    QuilloKitPlatformManager::SendEvent(eventName, savedSettings.level, savedSettings.stage, context, "", placement, "",
                                        "", 0.0, batchMode);
}

void QuilloKitManager::SendAdEvent(const std::string& eventName, const std::string& placement,
                                   const std::string& networkName, const std::string& networkPlacementID,
                                   double revenue, const std::string& context, bool batchMode) {
    QuilloKitPlatformManager::SendEvent(eventName, savedSettings.level, savedSettings.stage, context, "", placement,
                                        networkName, networkPlacementID, revenue, batchMode);
}

void QuilloKitManager::SendEventPromoShow(const std::string& promoTargetAppName, const std::string& placement) {
    QuilloKitPlatformManager::SendEvent("promo_show", savedSettings.level, savedSettings.stage,
                                        "{\"promo_target_app_name\":\"" + promoTargetAppName + "\"}", "", placement,
                                        "", "", 0.0, true);
}

void QuilloKitManager::SendEventPromoClick(const std::string& promoTargetAppName, const std::string& placement) {
    QuilloKitPlatformManager::SendEvent("promo_click", savedSettings.level, savedSettings.stage,
                                        "{\"promo_target_app_name\":\"" + promoTargetAppName + "\"}", "", placement,
                                        "", "", 0.0, true);
}

void QuilloKitManager::LevelStart(int level, const std::string& context) {
    CrashReportCustomKey("level_start", LevelText(level));
    // The level is passed explicitly because savedSettings.level still holds the previous one
    // here. It is stored and saved next, so that events without a level of their own carry the new
    // one.
    SendEvent("level_start", level, 0, context);
    savedSettings.level = level;
    SaveSettings();
    _level_started = true;
}

void QuilloKitManager::LevelComplete(int level, const std::string& context) {
    SendEvent("level_complete", level, 0, context);
    // Only the running flag changes; savedSettings.level keeps the finished level, which
    // PingRoutine needs for the last ping of that level.
    _level_started = false;
    const auto& gs = QuilloKitRemoteConfig::gameSettings;
    // The milestone fires on exact equality: with adjust_level_end at 10, completing level 10
    // reports it and levels 9 and 11 do not. A value of 0 or less turns it off, as does an empty
    // token. The check for firebase_level_end works alike but needs no token.
    if (level == gs.adjust_level_end && gs.adjust_level_end > 0 && !gs.adjust_level_end_token.empty())
        QuilloKitAttributionSdk::TrackEvent(gs.adjust_level_end_token, {{"level", LevelText(level)}});
    if (level == gs.firebase_level_end && gs.firebase_level_end > 0) QuilloKitCrashReporter::ReportLevelEnd(level);
}

void QuilloKitManager::LevelFail(int level, const std::string& context) {
    SendEvent("level_fail", level, 0, context);
    _level_started = false;
}

void QuilloKitManager::StageStart(int level, int stage, const std::string& context) {
    SendEvent("stage_start", level, stage, context);
    // Stored after the event, like the level in LevelStart. StageComplete and StageFail leave the
    // saved stage as it is, so events between two stages still carry the last one started.
    savedSettings.stage = stage;
    SaveSettings();
}

void QuilloKitManager::StageComplete(int level, int stage, const std::string& context) {
    SendEvent("stage_complete", level, stage, context);
}

void QuilloKitManager::StageFail(int level, int stage, const std::string& context) {
    SendEvent("stage_fail", level, stage, context);
}

namespace {
std::string CurrencyContext(int amount, int total, const std::string& place) {
    // For 50, 200 and "shop" the result is {"amount":50,"total":200,"place":"shop"}, with the two
    // amounts as JSON numbers.
    return "{\"amount\":" + std::to_string(amount) + ",\"total\":" + std::to_string(total) + ",\"place\":\"" + place +
           "\"}";
}
}  // namespace

void QuilloKitManager::SoftIncome(int amount, int total, const std::string& place) {
    SendEvent("soft_income", CurrencyContext(amount, total, place));
}
void QuilloKitManager::SoftOutcome(int amount, int total, const std::string& place) {
    SendEvent("soft_outcome", CurrencyContext(amount, total, place));
}
void QuilloKitManager::HardIncome(int amount, int total, const std::string& place) {
    SendEvent("hard_income", CurrencyContext(amount, total, place));
}
void QuilloKitManager::HardOutcome(int amount, int total, const std::string& place) {
    SendEvent("hard_outcome", CurrencyContext(amount, total, place));
}

void QuilloKitManager::RewardedButtonActive(const std::string& placement) {
    // The name tells whether an ad was ready at the moment the button was shown. The placement is
    // sent twice, as context and as placement.
    const char* name = RewardedAvailable(placement) ? "rew_pre" : "rew_nofill";
    QuilloKitPlatformManager::SendEvent(name, savedSettings.level, savedSettings.stage, placement, "", placement, "",
                                        "", 0.0, true);
}

void QuilloKitManager::LogGameLoadTime() {
    if (isLoadTimeAlreadySent) return;
    // Only an event the kit took counts as sent: one asked for before the start-up finished is
    // dropped like any other event, and a later call still sends it.
    if (!initialized || !plugin) {
        engine::Log::Warning("game_start asked for before the kit finished its start-up: not sent");
        return;
    }
    CrashReportCustomKey("game_start", "");
    const std::int64_t started = plugin->getApplicationStartTimestamp();
    // Both times are whole Unix seconds, so the difference is too. In a headless run the start
    // time cancels out and the engine's own seconds remain: 3.7 s gives 3.
    const std::int64_t loadTime = CurrentTimestampInSeconds() - started;
    isLoadTimeAlreadySent = QuilloKitPlatformManager::SendEvent(
        "game_start", savedSettings.level, savedSettings.stage,
        "{\"load_time\": \" " + std::to_string(loadTime) + "\",\"session_nr\": \"" + std::to_string(gameStartCount) +
            "\"}",
        "", "", "", "", 0.0, true);
}

void QuilloKitManager::SendAttribution(const std::string& newSource, const std::string& newCampaign,
                                       const std::string& newCreative, const std::string& trackerToken,
                                       const std::string& newExternalDeviceId, const std::string& adGroup) {
    // Without a component there is nothing to run the routine on, so values that come before Init
    // or after the object is gone are dropped.
    if (instance == nullptr) return;
    // The order of this list is a contract with SendAttributionRoutine, which reads it by index;
    // adGroup comes last and ends up in sourceAppId.
    instance->StartRoutine(instance->SendAttributionRoutine(
        {newSource, newCampaign, newCreative, trackerToken, newExternalDeviceId, adGroup}));
}

engine::Routine QuilloKitManager::SendAttributionRoutine(std::vector<std::string> values) {
    // Never in the same frame: an event sent right after this call still carries the old values.
    co_await engine::NextFrame{};
    engine::WaitUntil kitReady{[] { return initialized; }};  // named: see GetRemoteConfig
    co_await kitReady;
    // Each value goes to the saved settings and to the static field in one step, so the next
    // launch loads what this run uses.
    source = savedSettings.source = values[0];
    campaign = savedSettings.campaign = values[1];
    creative = savedSettings.creative = values[2];
    tracker = savedSettings.tracker = values[3];
    externalDeviceId = savedSettings.externalDeviceId = values[4];
    sourceAppId = savedSettings.sourceAppId = values[5];
    SaveSettings();
}

void QuilloKitManager::SendConversionData(const std::map<std::string, std::string>& conversionDataDictionary,
                                          const std::string& conversionData) {
    if (instance == nullptr) return;
    // The routine takes its parameters by value, so they are copied into the coroutine and stay
    // valid after the caller's references are gone.
    instance->StartRoutine(instance->SendConversionDataRoutine(conversionDataDictionary, conversionData));
}

engine::Routine QuilloKitManager::SendConversionDataRoutine(std::map<std::string, std::string> dictionary,
                                                            std::string conversionData) {
    engine::WaitUntil kitReady{[] { return initialized; }};
    co_await kitReady;
    // Sent before the source and campaign change, so the event still goes out under the old
    // values.
    SendEvent("conversion_data", conversionData);
    auto media = dictionary.find("media_source");
    if (media == dictionary.end()) media = dictionary.find("af_status");
    // Leaves before the campaign is looked at: a record without a source changes and saves
    // nothing, even if it names a campaign.
    if (media == dictionary.end()) {
        engine::Log::Warning("Conversion data names neither media_source nor af_status; the source stays");
        co_return;
    }
    source = savedSettings.source = media->second;
    // A record without a campaign keeps the earlier one, while the new source is still taken and
    // saved.
    if (const auto found = dictionary.find("campaign"); found != dictionary.end())
        campaign = savedSettings.campaign = found->second;
    SaveSettings();
}

// --- services ---

bool QuilloKitManager::RewardedAvailable(const std::string& placement) {
    return QuilloKitAds::RewardedAvailable(placement);
}

void QuilloKitManager::ShowRewarded(const std::string& placement, std::function<void(bool)> onRewarded) {
    QuilloKitAds::ShowRewarded(placement, std::move(onRewarded));
}

void QuilloKitManager::GetServerTime(std::function<void(int)> onServerTime) {
    QuilloKitServerManager::GetServerTime(std::move(onServerTime));
}

void QuilloKitManager::ShowRatePopup() {
    // The plug-in is empty until Configure has run, so a call before that does nothing.
    if (plugin) plugin->showRatePopup();
}

void QuilloKitManager::CrashReportCustomKey(const std::string& key, const std::string& value) {
    QuilloKitCrashReporter::SetCustomKey(key, value);
}

void QuilloKitManager::SaveSettings() {
    // The path is empty until Init sets it, so calls such as LevelStart made earlier write no
    // file.
    if (QuilloKitSavePath.empty()) return;
    savedSettings.Save(QuilloKitSavePath);
}

std::string QuilloKitManager::GetLocalizedText(const std::string& key, const std::optional<std::string>& val1,
                                               const std::optional<std::string>& val2,
                                               const std::optional<std::string>& val3,
                                               const std::optional<std::string>& val4,
                                               const std::optional<std::string>& val5) {
    return QuilloKitLocalization::GetLocalizedText(key, val1, val2, val3, val4, val5);
}

void QuilloKitManager::OverrideLanguage(QuilloKitLanguages language) {
    QuilloKitLocalization::OverrideLanguage(language);
}

std::int64_t QuilloKitManager::CurrentTimestampInSeconds() {
    // A clock given in the options wins over both ways below, which lets a caller control the
    // session and load times.
    if (options.unixClock) return options.unixClock();
    // A headless run counts from the process start on the engine's fixed-frame clock, so the
    // times it reports (the game_start load time) do not depend on how fast the machine is.
    const engine::Engine* engine = engine::Engine::Current();
    if (engine != nullptr && engine->Options().headless && plugin)
        return plugin->getApplicationStartTimestamp() +
               static_cast<std::int64_t>(engine::Time::RealTimeSinceStart());
    return static_cast<std::int64_t>(std::time(nullptr));
}

bool QuilloKitManager::IsDebuggable() {
    return QuilloKitRemoteConfig::debug;
}

// --- focus ---

void QuilloKitManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        // Losing focus and being paused both stamp the time; only regaining focus compares it.
        // Zero means the app has not been left yet.
        timePause = CurrentTimestampInSeconds();
        return;
    }
    // The limit is inclusive: left at 1000, a return at 1120 is a new session and one at 1119 is
    // not.
    if (timePause > 0 && CurrentTimestampInSeconds() - timePause >= kNewSessionSeconds) {
        // Same order as in StartupRoutine: the plug-in is initialized first, then app_start is
        // sent, here with an empty context instead of the load time.
        if (plugin) plugin->Init(appToken, QuilloKitConfig::gameId);
        SendEvent("app_start", "");
    }
}

void QuilloKitManager::OnApplicationPause(bool paused) {
    if (paused) timePause = CurrentTimestampInSeconds();
}

// --- component hooks ---

void QuilloKitManager::OnEnable() {
    QuilloKitDebug::Subscribe();
    // The lambdas capture nothing and call static methods, so they hold no pointer to this
    // component. The returned ids are kept because OnDisable needs them to unsubscribe.
    focusListener_ = engine::AppEvents::SubscribeFocus([](bool hasFocus) { OnApplicationFocus(hasFocus); });
    pauseListener_ = engine::AppEvents::SubscribePause([](bool paused) { OnApplicationPause(paused); });
}

void QuilloKitManager::OnUpdate() {
    // PingRoutine reads this counter and sets it back to zero in every round.
    ++framesCountFPS;
    if (plugin) plugin->Update();
    QuilloKitDebug::ReportPending(engine::Time::RealTimeSinceStart());
}

void QuilloKitManager::OnDisable() {
    QuilloKitDebug::Unsubscribe();
    engine::AppEvents::Unsubscribe(focusListener_);
    engine::AppEvents::Unsubscribe(pauseListener_);
    if (QuilloKitRemoteConfig::gameInternalSettings.offline_time_enabled) QuilloKitOfflineManager::CancelOfflineTask();
}

void QuilloKitManager::OnDestroy() {
    // Only the registered component clears the pointer, so destroying another one leaves instance
    // intact.
    if (instance == this) instance = nullptr;
}

void QuilloKitManager::ResetForTests() {
    // Comes first, because a routine still running would go on with the cleared state;
    // StartupRoutine, for one, uses plugin without testing it for null.
    if (instance != nullptr) instance->StopAllRoutines();
    instance = nullptr;
    options = {};
    plugin.reset();
    savedSettings = {};
    initialized = false;
    initStarted = false;
    googleCMPPopupStatus.clear();
    remoteConfig = {};
    framesCountFPS = 0;
    timePause = 0;
    applicationVersion.clear();
    appVersion.clear();
    device.clear();
    deviceId.clear();
    deviceIDFA.clear();
    deviceOS.clear();
    QuilloKitSavePath.clear();
    _level_started = false;
    source.clear();
    campaign.clear();
    creative.clear();
    tracker.clear();
    externalDeviceId.clear();
    sourceAppId.clear();
    installStore.clear();
    offlineTime = 0.0f;
    serverUrl.clear();
    appToken.clear();
    adSdkKey.clear();
    gameStartCount = 0;
    isLoadTimeAlreadySent = false;
    loadTimeMilliseconds = 0;
    // Without this the next Init would skip Configure and run with no plug-in and empty addresses.
    configured = false;
    // Goes back to the default id and not to an empty one, the same fallback Configure uses.
    QuilloKitConfig::gameId = QuilloKitConfig::kDefaultGameId;
    QuilloKitRemoteConfig::Reset();
    QuilloKitRemoteConfig::embeddedRoots.clear();
    QuilloKitDebug::Reset();
    QuilloKitLocalization::Reset();
    QuilloKitCrashReporter::calls.clear();
    QuilloKitAttribution::Reset();
    QuilloKitOfflineManager::Reset();
    QuilloKitAds::ResetForTests();
    QuilloKitServerManager::timeLimitSeconds = QuilloKitServerManager::kTimeLimitSeconds;
    QuilloKitAttributionSdk::Reset();
}

}  // namespace QuilloKitSpace
