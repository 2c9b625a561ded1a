/*
 * Answers from a script and a clock. Start stamps the real time, and the two getters return
 * nothing until their scripted delay after that stamp has passed. Calls that hand data in are
 * logged and listed as text, while GetAttribution only notes when it was asked. All state is
 * static, so Reset has to put back each piece for a fresh run.
 */
#include "game/kit/attribution/QuilloKitAttributionSdk.h"

#include <cstdint>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace QuilloKitSpace {

// Defined outside the class because the nested types' default member values are usable only once
// the enclosing class is complete.
QuilloKitAttributionSdk::Script QuilloKitAttributionSdk::script;
QuilloKitAttributionSdk::Config QuilloKitAttributionSdk::startConfig;

namespace {

void Record(const std::string& call) {
    QuilloKitAttributionSdk::calls.push_back(call);
    engine::Log::Info("[Attribution] " + call);
}

// The bytes are read as unsigned so that values above 127 are not sign-extended into the upper
// bits of the hash. The multiplication wraps modulo 2^64.
std::uint64_t Fnv1a(const std::string& text, std::uint64_t hash) {
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// 32 hex digits that stay the same for the same install, like the SDK's own identifiers.
std::string DerivedAdid(const std::string& externalDeviceId) {
    // An empty identifier gets a fixed seed, so the result is still the same on each run.
    const std::string seed = externalDeviceId.empty() ? "desktop" : externalDeviceId;
    // Two zero-padded halves of 16 digits plus the terminator make 33. The halves hash different
    // texts, so the second does not repeat the first.
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx",
                  static_cast<unsigned long long>(Fnv1a(seed, 14695981039346656037ull)),
                  static_cast<unsigned long long>(Fnv1a(seed + "#adid", 14695981039346656037ull)));
    return text;
}

double SinceStart(double startTime) { return engine::Time::RealTimeSinceStart() - startTime; }

}  // namespace

QuilloKitAttributionSdk::Attribution QuilloKitAttributionSdk::OrganicRecord() {
    Attribution organic;
    organic.network = "Organic";
    organic.trackerName = "Organic";
    return organic;
}

void QuilloKitAttributionSdk::AddLaunchParameter(const std::string& key, const std::string& value) {
    launchParameters.emplace_back(key, value);
    Record("AddLaunchParameter(" + key + "=" + value + ")");
}

void QuilloKitAttributionSdk::Start(const Config& config) {
    // Returning before startTime is set keeps the scripted delays counting from the first Start.
    if (started) {
        Record("Start(ignored: already started)");
        return;
    }
    started = true;
    startTime = engine::Time::RealTimeSinceStart();
    startConfig = config;
    Record("Start(" + config.environment + ", cost data " + (config.costDataRequested ? "on" : "off") +
           ", external device " + config.externalDeviceId + ", background " + (config.sendInBackground ? "on" : "off") +
           ")");
}

std::string QuilloKitAttributionSdk::GetAdid() {
    // The started test is needed because startTime is 0 before Start, which would make the delay
    // look long past. With a delay of 1.0, a call at 0.5 s gets "" and one at exactly 1.0 s gets
    // the identifier.
    if (!started || SinceStart(startTime) < script.adidDelaySeconds) return "";
    return script.adid.empty() ? DerivedAdid(startConfig.externalDeviceId) : script.adid;
}

std::optional<QuilloKitAttributionSdk::Attribution> QuilloKitAttributionSdk::GetAttribution() {
    // Noted before the checks below, so unanswered requests are in the list too.
    attributionChecks.push_back(engine::Time::RealTimeSinceStart());
    if (!started || !script.attribution || SinceStart(startTime) < script.attributionDelaySeconds) return std::nullopt;
    Attribution record = *script.attribution;
    // Fills the copy, not the script, by the same rule as GetAdid, so both report the same
    // identifier unless the script's record names its own.
    if (record.adid.empty())
        record.adid = script.adid.empty() ? DerivedAdid(startConfig.externalDeviceId) : script.adid;
    return record;
}

void QuilloKitAttributionSdk::TrackEvent(const std::string& token,
                                         const std::vector<std::pair<std::string, std::string>>& partnerParameters) {
    std::string call = "TrackEvent(" + token;
    for (const auto& [key, value] : partnerParameters) call += ", " + key + "=" + value;
    Record(call + ")");
}

void QuilloKitAttributionSdk::TrackAdRevenue(const std::string& source, double amount, const std::string& currency,
                                             const std::string& network, const std::string& placement) {
    // std::to_string writes six decimals, so an amount of 0.0123456 is recorded as 0.012346.
    Record("TrackAdRevenue(" + source + ", " + std::to_string(amount) + " " + currency + ", " + network + ", " +
           placement + ")");
}

void QuilloKitAttributionSdk::Reset() {
    // A new Script brings back the default delays and the organic record.
    script = Script{};
    calls.clear();
    attributionChecks.clear();
    startConfig = Config{};
    launchParameters.clear();
    started = false;
    startTime = 0.0;
}

}  // namespace QuilloKitSpace
