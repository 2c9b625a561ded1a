#pragma once
// The kit's centre: starts the kit (settings file, launch counter, consent, advertising
// identifier, remote configuration), builds every analytics event, runs the frame-rate ping and
// reacts to the app losing and regaining focus. One per process; its state is static and its
// component lives on the persistent object "[QuilloKit]".
//
// Boot: the game calls QuilloKitManager::Bootstrap(engine) once, before the first scene.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "game/kit/QuilloKitOptions.h"
#include "game/kit/QuilloKitSavedSettings.h"
#include "game/kit/RemoteGameConfig.h"
#include "game/kit/localization/QuilloKitLanguages.h"

namespace QuilloKitSpace {

class QuilloKitPlatformPlugin;

class QuilloKitManager : public engine::Component {
public:
    // --- start-up ---
    // Starts the kit in this engine with the given options (settings, plug-in, limits). Call once,
    // before the first scene; later calls do nothing.
    static void Bootstrap(engine::Engine& engine, QuilloKitOptions options = {});
    // Starts the kit (once): launch counter, settings file, "[QuilloKit]" and the start-up routine.
    static void Init();
    // The consent step's answer from the plug-in.
    void GooleCMPCallback(const std::string& status);

    // --- events (dropped until the kit is initialized) ---
    static void SendEvent(const std::string& eventName, const std::string& context);
    static void SendEvent(const std::string& eventName, int level, int stage, const std::string& context);
    static void SendAdEvent(const std::string& eventName, const std::string& placement, const std::string& context,
                            bool batchMode);
    static void SendAdEvent(const std::string& eventName, const std::string& placement, const std::string& networkName,
                            const std::string& networkPlacementID, double revenue, const std::string& context,
                            bool batchMode);
    static void SendEventPromoShow(const std::string& promoTargetAppName, const std::string& placement);
    static void SendEventPromoClick(const std::string& promoTargetAppName, const std::string& placement);
    static void LevelStart(int level, const std::string& context);
    static void LevelComplete(int level, const std::string& context);
    static void LevelFail(int level, const std::string& context);
    static void StageStart(int level, int stage, const std::string& context);
    static void StageComplete(int level, int stage, const std::string& context);
    static void StageFail(int level, int stage, const std::string& context);
    static void SoftIncome(int amount, int total, const std::string& place);
    static void SoftOutcome(int amount, int total, const std::string& place);
    static void HardIncome(int amount, int total, const std::string& place);
    static void HardOutcome(int amount, int total, const std::string& place);
    static void RewardedButtonActive(const std::string& placement);
    // "game_start" once per process.
    static void LogGameLoadTime();
    // Updates the attribution values (once the kit is initialized, from the next frame on).
    static void SendAttribution(const std::string& source, const std::string& campaign, const std::string& creative,
                                const std::string& trackerToken, const std::string& externalDeviceId,
                                const std::string& adGroup);
    // For attribution services that deliver a key-value record (not called by the game's own
    // bridge): sends "conversion_data" with the text once the kit is initialized, then takes the
    // source from "media_source" (else "af_status") and the campaign from "campaign" and saves.
    static void SendConversionData(const std::map<std::string, std::string>& conversionDataDictionary,
                                   const std::string& conversionData);

    // --- services ---
    static bool RewardedAvailable(const std::string& placement);
    static void ShowRewarded(const std::string& placement, std::function<void(bool)> onRewarded);
    // Asks the maker's server clock; the answer (Unix seconds or -1) comes on the main thread.
    static void GetServerTime(std::function<void(int)> onServerTime);
    static void ShowRatePopup();
    static void CrashReportCustomKey(const std::string& key, const std::string& value);
    static void SaveSettings();
    // The localization's text of key, with the given values put in for {1}..{5}.
    static std::string GetLocalizedText(const std::string& key,
                                        const std::optional<std::string>& val1 = std::nullopt,
                                        const std::optional<std::string>& val2 = std::nullopt,
                                        const std::optional<std::string>& val3 = std::nullopt,
                                        const std::optional<std::string>& val4 = std::nullopt,
                                        const std::optional<std::string>& val5 = std::nullopt);
    static void OverrideLanguage(QuilloKitLanguages language);
    // Whole seconds since 1970-01-01 UTC.
    static std::int64_t CurrentTimestampInSeconds();
    // The remote configuration's debug switch.
    static bool IsDebuggable();

    // --- app focus (the app's window events call these) ---
    static void OnApplicationFocus(bool hasFocus);
    static void OnApplicationPause(bool paused);

    // Back to the state at process start (tests run several launches in one process).
    static void ResetForTests();

    // --- state ---
    static constexpr const char* QuilloKitVersion = "18-04-2024";
    static constexpr const char* QuilloKit_GAME_START_COUNT = "QuilloKit_game_start_count";
    static constexpr const char* kObjectName = "[QuilloKit]";
    static constexpr const char* kZeroGuid = "00000000-0000-0000-0000-000000000000";
    static constexpr const char* kSettingsFileName = "QuilloKitSettings.json";
    // Seconds away from the app after which a return counts as a new session.
    static constexpr std::int64_t kNewSessionSeconds = 120;

    static inline QuilloKitManager* instance = nullptr;
    static inline QuilloKitOptions options;
    static inline std::shared_ptr<QuilloKitPlatformPlugin> plugin;
    static inline QuilloKitSavedSettings savedSettings;
    static inline bool initialized = false;
    static inline bool initStarted = false;
    static inline std::string googleCMPPopupStatus;
    static inline RemoteGameConfig remoteConfig;
    static inline int framesCountFPS = 0;
    static inline std::int64_t timePause = 0;
    static inline std::string applicationVersion;  // the app's own version (never replaced)
    static inline std::string appVersion;
    static inline std::string device;
    static inline std::string deviceId;
    static inline std::string deviceIDFA;
    static inline std::string deviceOS;
    static inline std::string QuilloKitSavePath;
    static inline bool _level_started = false;
    static inline std::string source, campaign, creative, tracker, externalDeviceId, sourceAppId;
    static inline std::string installStore;
    static inline float offlineTime = 0.0f;
    static inline float offlineWaitForSeconds = 10.0f;
    static inline std::string serverUrl;
    static inline std::string appToken;
    static inline std::string adSdkKey;
    static inline int gameStartCount = 0;
    static inline bool isLoadTimeAlreadySent = false;
    // Milliseconds the start-up took (stopwatch).
    static inline long long loadTimeMilliseconds = 0;

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int focusListener_ = 0;
    int pauseListener_ = 0;
    engine::Routine StartupRoutine();
    engine::Routine PingRoutine();
    engine::Routine SendAttributionRoutine(std::vector<std::string> values);
    engine::Routine SendConversionDataRoutine(std::map<std::string, std::string> dictionary, std::string conversionData);
    static void SendPing(int level, int stage, const std::string& fps);
    static std::string LevelText(int level) { return std::to_string(level); }

    int logSubscription_ = 0;
};

}  // namespace QuilloKitSpace
