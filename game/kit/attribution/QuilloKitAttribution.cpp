/*
 * Starts the attribution SDK once the kit is ready, then runs two polls on the same component. One
 * copies the device identifier into the kit's memory; the other waits for the attribution record
 * and ends at the first one it gets. A record is mapped to source, campaign and creative, and that
 * mapping serves both the comparison with the stored source and the report, so the two cannot
 * disagree.
 */
#include "game/kit/attribution/QuilloKitAttribution.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "game/kit/QuilloKitManager.h"
#include "game/kit/attribution/AttributionRawData.h"
#include "game/kit/attribution/FbInstallReferrerData.h"
#include "game/kit/remote_config/QuilloKitRemoteConfig.h"

namespace QuilloKitSpace {

namespace {

// The mapping without its log line; *unreadable says why a referrer was not used.
QuilloKitAttribution::Mapped Map(const QuilloKitAttributionSdk::Attribution& attribution, std::string* unreadable) {
    using Mapped = QuilloKitAttribution::Mapped;
    Mapped plain{attribution.network, attribution.campaign, attribution.creative};
    // Leaving before the parse keeps *unreadable empty, so a record without a referrer causes no
    // warning.
    if (attribution.fbInstallReferrer.empty()) return plain;
    const auto referrer = FbInstallReferrerData::Parse(attribution.fbInstallReferrer, unreadable);
    if (!referrer) return plain;
    Mapped mapped;
    // Only the exact text "unknown" is renamed; "facebook" stays "facebook". Once a referrer
    // parses, the record's own fields are no longer used, even for keys the referrer lacks.
    mapped.source = referrer->fb_install_referrer_publisher_platform == "unknown"
                        ? "fb_unknown"
                        : referrer->fb_install_referrer_publisher_platform;
    mapped.campaign = referrer->fb_install_referrer_campaign_group_name;
    mapped.creative = referrer->fb_install_referrer_adgroup_name;
    return mapped;
}

}  // namespace

void QuilloKitAttribution::Start() {
    if (instance != nullptr) return;
    engine::Object& object = engine::CreateObject(kObjectName);
    object.MakePersistent();
    instance = &object.AddComponent<QuilloKitAttribution>();
    instance->StartRoutine(instance->AttributionStartRoutine());
}

void QuilloKitAttribution::OnDestroy() {
    // After Reset and a new Start, the older object may be destroyed while instance already points
    // to the new component; the test keeps that pointer intact.
    if (instance == this) instance = nullptr;
}

void QuilloKitAttribution::Reset() {
    // Reset does not destroy the object, so its routines must be stopped here or they would go on
    // polling.
    if (instance != nullptr) instance->StopAllRoutines();
    instance = nullptr;
}

engine::Routine QuilloKitAttribution::AttributionStartRoutine() {
    // The steps below read the kit's settings, version and device identifier and send an event, so
    // they wait for the kit to be initialized.
    engine::WaitUntil kitReady{[] { return QuilloKitManager::initialized; }};
    co_await kitReady;
    const std::string appToken = QuilloKitRemoteConfig::gameSettings.adjust_id;
    QuilloKitAttributionSdk::AddLaunchParameter("app_version", QuilloKitManager::appVersion);
    QuilloKitManager::SendEvent("attribution_start", appToken);

    QuilloKitAttributionSdk::Config config;
    config.appToken = appToken;
    config.environment = "production";
    config.costDataRequested = true;
    config.externalDeviceId = QuilloKitManager::deviceId;
    config.sendInBackground = true;
    QuilloKitAttributionSdk::Start(config);

    // Started after the SDK, so the search's first wait counts from the SDK's start. Neither
    // routine waits for the other.
    StartRoutine(DeviceIdRoutine());
    StartRoutine(TryToGettAttribution());
}

engine::Routine QuilloKitAttribution::DeviceIdRoutine() {
    for (;;) {
        const std::string adid = QuilloKitAttributionSdk::GetAdid();
        if (!adid.empty()) {
            QuilloKitManager::externalDeviceId = adid;  // in memory only, until a record is stored
            co_return;
        }
        co_await engine::WaitRealTime{kDeviceIdPollSeconds};
    }
}

engine::Routine QuilloKitAttribution::TryToGettAttribution() {
    // With the growing gap below, a record first available 12 s after the start misses the checks
    // at 5 and 10 s and is found at 20 s, with tryCount 2.
    co_await engine::WaitRealTime{kFirstCheckSeconds};
    int tryCount = 0;
    float waitSeconds = kCheckStepSeconds;
    for (;;) {
        const auto attribution = QuilloKitAttributionSdk::GetAttribution();
        if (attribution) {
            std::string unreadable;  // logged when the record is reported
            // Uses Map and drops its message, because MapAttribution logs the same problem when
            // the record is sent. With "Organic" stored and an "Organic" record found, nothing is
            // sent and the search still ends.
            if (Map(*attribution, &unreadable).source != QuilloKitManager::source)
                SendAttributionToQuilloKit(*attribution, tryCount);
            co_return;
        }
        ++tryCount;
        co_await engine::WaitRealTime{waitSeconds};
        // The gap grows from 5 to 30 in steps of 5; at 30 the test fails and the gap stays there.
        if (waitSeconds < kLongestCheckGapSeconds) waitSeconds += kCheckStepSeconds;
    }
}

QuilloKitAttribution::Mapped QuilloKitAttribution::MapAttribution(
    const QuilloKitAttributionSdk::Attribution& attribution) {
    std::string unreadable;
    Mapped mapped = Map(attribution, &unreadable);
    if (!unreadable.empty())
        engine::Log::Warning("Attribution install referrer could not be read (" + unreadable +
                             "); the record's own network, campaign and creative are used");
    return mapped;
}

void QuilloKitAttribution::SendAttributionToQuilloKit(const QuilloKitAttributionSdk::Attribution& attribution,
                                                      int tryCount) {
    const Mapped mapped = MapAttribution(attribution);
    // Goes before the event, so that "conversion_data" is already sent with the new attribution
    // values stored.
    QuilloKitManager::SendAttribution(mapped.source, mapped.campaign, mapped.creative, attribution.trackerToken,
                                      attribution.adid, attribution.adgroup);
    const AttributionRawData data = AttributionRawData::FromRecord(attribution, tryCount);
    // Writes compact JSON on one line. The replace handler swaps invalid UTF-8 bytes for the
    // replacement character; the default handler would throw on them.
    QuilloKitManager::SendEvent(
        "conversion_data", data.ToJson().dump(-1, ' ', false, engine::ordered_json::error_handler_t::replace));
}

}  // namespace QuilloKitSpace
