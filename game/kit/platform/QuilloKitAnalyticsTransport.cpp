#include "game/kit/platform/QuilloKitAnalyticsTransport.h"

#include <algorithm>
#include <fstream>

#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"

namespace QuilloKitSpace {

QuilloKitAnalyticsTransport::QuilloKitAnalyticsTransport(std::filesystem::path outbox, std::string analyticsUrl,
                                                         Sender sender)
    : outbox_(std::move(outbox)), analyticsUrl_(std::move(analyticsUrl)), sender_(std::move(sender)) {}

std::string QuilloKitAnalyticsTransport::OutboxLine(const std::string& eventName, const std::string& envelopeJson,
                                                    const std::string& fps) {
    const auto text = [](const std::string& s) {
        return engine::json(s).dump(-1, ' ', false, engine::json::error_handler_t::replace);
    };
    return "{\"name\":" + text(eventName) + ",\"envelope\":" + envelopeJson + ",\"fps\":" + text(fps) + "}";
}

bool QuilloKitAnalyticsTransport::Send(const std::string& eventName, const std::string& envelopeJson,
                                       const std::string& fps) {
    const std::string line = OutboxLine(eventName, envelopeJson, fps);
    bool written = false;
    if (!outbox_.empty()) {
        engine::Files::CreateDirectories(outbox_.parent_path());
        std::ofstream out(outbox_, std::ios::app | std::ios::binary);
        out << line << '\n';
        out.flush();
        written = static_cast<bool>(out);
    }
    if (!written) engine::Log::Error("Analytics outbox write failed: " + outbox_.string());

    if (!analyticsUrl_.empty()) {
        if (!sender_) {
            if (!warnedNoSender_)
                engine::Log::Warning("Analytics address configured, but no HTTP sender is available; "
                                     "events stay in the outbox only");
            warnedNoSender_ = true;
        } else {
            if (queue_.size() >= kMaxQueued) queue_.pop_front();
            queue_.push_back(line);
        }
    }
    return written;
}

void QuilloKitAnalyticsTransport::Update(double nowSeconds) {
    if (inFlight_ || queue_.empty() || !sender_ || nowSeconds < nextAttempt_) return;
    inFlight_ = true;
    std::weak_ptr<bool> alive = alive_;
    sender_(analyticsUrl_, queue_.front(), [this, alive, nowSeconds](bool ok) {
        if (alive.expired()) return;
        inFlight_ = false;
        if (ok) {
            if (!queue_.empty()) queue_.pop_front();
            retryDelay_ = kFirstRetrySeconds;
            nextAttempt_ = 0.0;
        } else {
            nextAttempt_ = nowSeconds + retryDelay_;
            engine::Log::Warning("Analytics post failed; retrying in " + std::to_string(static_cast<int>(retryDelay_)) + " s");
            retryDelay_ = std::min(retryDelay_ * 2.0, kLastRetrySeconds);
        }
    });
}

}  // namespace QuilloKitSpace
