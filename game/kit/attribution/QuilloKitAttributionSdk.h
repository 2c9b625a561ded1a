#pragma once
// Stand-in for the install-attribution SDK, which has no desktop build. It behaves like a device
// whose install nobody paid for: a moment after Start it knows its device identifier, and a moment
// later it has an organic attribution record, so the kit's bridge has something to report on
// desktop. Tests script both answers and their delays. Every call is written to the log and kept
// in a list that tests read; events and ad revenue are accepted before Start too (ads may report
// revenue when no attribution token is configured).
#include "engine/core/RecentList.h"
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace QuilloKitSpace {

class QuilloKitAttributionSdk {
public:
    // What the SDK is started with.
    struct Config {
        std::string appToken;               // the attribution app token (the remote adjust_id)
        std::string environment;            // "production"
        bool costDataRequested = false;     // ask for the cost fields of the record
        std::string externalDeviceId;       // the kit's own device identifier
        bool sendInBackground = false;      // reports may go out while the app is in the background
    };

    // The attribution record as the SDK gives it.
    struct Attribution {
        std::string adid;
        std::string network;
        std::string adgroup;
        std::string campaign;
        std::string creative;
        std::string clickLabel;
        std::string trackerName;
        std::string trackerToken;
        std::string costType;
        std::optional<double> costAmount;  // none when the service gave no cost
        std::string costCurrency;
        std::string fbInstallReferrer;     // a JSON text, or ""
    };

    // How the stand-in answers (tests replace it after a launch began, before the bridge starts).
    struct Script {
        // Seconds of real time after Start until GetAdid answers.
        double adidDelaySeconds = 1.0;
        // The device identifier; "" derives a stable one from the external device identifier.
        std::string adid;
        // Seconds of real time after Start until GetAttribution answers.
        double attributionDelaySeconds = 2.0;
        // The record; nullopt never answers. An empty adid in it is filled with the device identifier.
        std::optional<Attribution> attribution = OrganicRecord();
    };

    // --- the SDK's operations ---
    // A key and value attached to every launch the SDK reports.
    static void AddLaunchParameter(const std::string& key, const std::string& value);
    // Starts the SDK (later calls are recorded and ignored).
    static void Start(const Config& config);
    // The SDK's device identifier, "" until it is known.
    static std::string GetAdid();
    // The attribution record, none until it is known.
    static std::optional<Attribution> GetAttribution();
    // Reports an event with its token and partner parameters.
    static void TrackEvent(const std::string& token, const std::vector<std::pair<std::string, std::string>>& partnerParameters);
    // Reports the revenue of one paid ad.
    static void TrackAdRevenue(const std::string& source, double amount, const std::string& currency,
                               const std::string& network, const std::string& placement);

    // --- the stand-in's own ---
    // A record of an install nobody paid for (network and tracker name "Organic").
    static Attribution OrganicRecord();
    // True once Start ran.
    static bool IsStarted() { return started; }
    // Seconds of real time at which Start ran.
    static double StartedAt() { return startTime; }
    // Back to a fresh process (tests).
    static void Reset();

    static Script script;
    // Every call so far, as "Name(arguments)" (the app token is never in it).
    static inline engine::RecentList<std::string> calls;
    // Seconds of real time at which GetAttribution was asked, in order.
    static inline engine::RecentList<double> attributionChecks;
    static Config startConfig;
    static inline engine::RecentList<std::pair<std::string, std::string>> launchParameters;

private:
    static inline bool started = false;
    static inline double startTime = 0.0;
};

}  // namespace QuilloKitSpace
