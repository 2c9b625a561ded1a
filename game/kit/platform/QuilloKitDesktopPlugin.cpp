/*
 * Carries the kit's platform calls out on desktop. Init builds the analytics transport, SendEvent
 * hands events to it and Update drives its posts, so Init has to come before the first event or
 * that event is dropped. The remaining calls need no transport: they answer at once or only write
 * to the log.
 */
#include "game/kit/platform/QuilloKitDesktopPlugin.h"

#include <ctime>

#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace QuilloKitSpace {

namespace {
// Taken while the program loads, which is as close to the process start as the game can see.
const std::int64_t kProcessStartUnixSeconds = static_cast<std::int64_t>(std::time(nullptr));
}  // namespace

QuilloKitDesktopPlugin::QuilloKitDesktopPlugin(std::filesystem::path dataFolder, std::string analyticsUrl,
                                               QuilloKitAnalyticsTransport::Sender sender,
                                               std::size_t outboxCapBytes)
    : dataFolder_(std::move(dataFolder)),
      outboxCapBytes_(outboxCapBytes),
      analyticsUrl_(std::move(analyticsUrl)),
      sender_(std::move(sender)) {}

void QuilloKitDesktopPlugin::Init(const std::string& /*appToken*/, const std::string& gameId) {
    // A repeated Init keeps the running transport, and with it the queued lines and the retry
    // delay.
    if (transport_) return;
    // Without a data folder the path stays empty; the transport then writes no file but can still
    // post.
    const auto outbox = dataFolder_.empty() ? std::filesystem::path() : dataFolder_ / kOutboxName;
    transport_ = std::make_unique<QuilloKitAnalyticsTransport>(outbox, analyticsUrl_, sender_, outboxCapBytes_);
    engine::Log::Info("Kit analytics transport started for game " + gameId + ", outbox " + outbox.string() +
                      (analyticsUrl_.empty() ? "" : ", posting to " + analyticsUrl_));
}

void QuilloKitDesktopPlugin::SendEvent(const std::string& eventName, const std::string& envelopeJson,
                                       const std::string& fps) {
    if (!transport_) {
        engine::Log::Warning("Kit event before the transport started was dropped: " + eventName);
        return;
    }
    // The result is not needed here, as the transport logs a failed write itself.
    transport_->Send(eventName, envelopeJson, fps);
}

void QuilloKitDesktopPlugin::ShowGoogleCMPPopup(StatusCallback onStatus) {
    // The callback runs before this method returns, so the caller must have its own state ready
    // before the call.
    if (onStatus) onStatus("Done");
}

void QuilloKitDesktopPlugin::initializeFB() {
    engine::Log::Info("Kit plug-in: social-network SDK start requested (none on desktop)");
}

void QuilloKitDesktopPlugin::showRatePopup() {
    engine::Log::Info("Kit plug-in: store-rating prompt requested (none on desktop)");
}

std::int64_t QuilloKitDesktopPlugin::getApplicationStartTimestamp() {
    return kProcessStartUnixSeconds;
}

void QuilloKitDesktopPlugin::Update() {
    // Retry times are reckoned on this clock, so each call must pass the same one.
    if (transport_) transport_->Update(engine::Time::RealTimeSinceStart());
}

}  // namespace QuilloKitSpace
