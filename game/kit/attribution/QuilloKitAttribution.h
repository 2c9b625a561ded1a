#pragma once
// The attribution bridge: starts the install-attribution SDK once the kit is initialized, learns
// from it where the install came from, stores that in the kit's settings so that every later event
// carries it, and reports the raw record once ("conversion_data"). Its routines run on a
// persistent object of its own, "[QuilloKitAttribution]".
//
// The device-identifier poll and the search for the record run side by side: a device identifier
// that never comes does not hold up the search, whose checks fall at 5, 10, 20, 35, 55, 80, 110 s
// after the SDK started and then every 30 s.
//
// A record is reported when the source it maps to differs from the kit's stored source. For a
// record with an install referrer that source is the referrer's publisher platform, not the
// network, so comparing with the network would report the same install again at every launch.
#include <string>

#include "engine/core/Component.h"
#include "game/kit/attribution/QuilloKitAttributionSdk.h"

namespace QuilloKitSpace {

class QuilloKitAttribution : public engine::Component {
public:
    // The attribution values a record maps to.
    struct Mapped {
        std::string source;
        std::string campaign;
        std::string creative;
    };

    // Creates "[QuilloKitAttribution]" and starts the bridge (once per process; the kit's start-up
    // calls it when the configuration names an attribution app token).
    static void Start();
    // Stores and reports one attribution record found at attempt tryCount.
    static void SendAttributionToQuilloKit(const QuilloKitAttributionSdk::Attribution& attribution, int tryCount);
    // Source, campaign and creative of a record: its own fields, or those of its install referrer
    // (publisher platform "unknown" becomes "fb_unknown"). An install referrer that does not parse
    // falls back to the record's own fields, with a log line.
    static Mapped MapAttribution(const QuilloKitAttributionSdk::Attribution& attribution);

    // Back to a fresh process (tests).
    static void Reset();

    static constexpr const char* kObjectName = "[QuilloKitAttribution]";
    static constexpr float kDeviceIdPollSeconds = 0.5f;
    static constexpr float kFirstCheckSeconds = 5.0f;
    static constexpr float kCheckStepSeconds = 5.0f;
    static constexpr float kLongestCheckGapSeconds = 30.0f;

    static inline QuilloKitAttribution* instance = nullptr;

protected:
    void OnDestroy() override;

private:
    engine::Routine AttributionStartRoutine();
    engine::Routine DeviceIdRoutine();
    engine::Routine TryToGettAttribution();
};

}  // namespace QuilloKitSpace
