/*
 * Writes each analytics event to a file and, when an address is set, also posts it. Send builds
 * the line, appends it to the outbox and puts it in the memory queue; Update, called again and
 * again with the current time, posts the front of that queue, one request at a time. The sender's
 * answer then pops the front or sets a later time for the next try. outboxBytes_ follows the
 * file's size, so Send can tell when to cut it without asking the disk.
 */
#include "game/kit/platform/QuilloKitAnalyticsTransport.h"

#include <algorithm>
#include <fstream>

#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"

namespace QuilloKitSpace {

QuilloKitAnalyticsTransport::QuilloKitAnalyticsTransport(std::filesystem::path outbox, std::string analyticsUrl,
                                                         Sender sender, std::size_t outboxCapBytes)
    : outbox_(std::move(outbox)),
      outboxCapBytes_(outboxCapBytes),
      analyticsUrl_(std::move(analyticsUrl)),
      sender_(std::move(sender)) {
    std::error_code ec;
    if (!outbox_.empty()) {
        // The error-code form does not throw when the file does not exist yet; the count then
        // stays 0.
        const auto size = std::filesystem::file_size(outbox_, ec);
        if (!ec) outboxBytes_ = static_cast<std::size_t>(size);
    }
}

bool QuilloKitAnalyticsTransport::RotateOutbox() {
    std::string error;
    auto text = engine::Files::ReadText(outbox_, &error);
    if (!text) return false;
    // Keep the newest whole lines that fit in half the cap, so rotation happens seldom.
    const std::size_t keep = outboxCapBytes_ / 2;
    std::size_t start = 0;
    if (text->size() > keep) {
        start = text->size() - keep;
        // The search starts one byte before the cut, so a line that begins exactly there is kept.
        // With a cap of 20 and three lines of 5 bytes, start is 5, the newline at 4 is found and
        // the last 10 bytes stay. Without a newline nothing is kept.
        const auto nextLine = text->find('\n', start == 0 ? 0 : start - 1);
        start = nextLine == std::string::npos ? text->size() : nextLine + 1;
    }
    const std::string kept = text->substr(start);
    if (!engine::Files::WriteTextAtomic(outbox_, kept, &error)) {
        engine::Log::Error("Analytics outbox could not be cut to its cap: " + error);
        return false;
    }
    engine::Log::Info("Analytics outbox reached " + std::to_string(outboxCapBytes_) + " bytes; kept its newest " +
                      std::to_string(kept.size()) + " bytes");
    // Reached only after a successful write; on failure the old count stays, so the next Send over
    // the cap tries again.
    outboxBytes_ = kept.size();
    return true;
}

std::string QuilloKitAnalyticsTransport::OutboxLine(const std::string& eventName, const std::string& envelopeJson,
                                                    const std::string& fps) {
    const auto text = [](const std::string& s) {
        // Bytes that are not valid UTF-8 are replaced, where the default handler would throw. The
        // indent of -1 keeps the text on one line.
        return engine::json(s).dump(-1, ' ', false, engine::json::error_handler_t::replace);
    };
    return "{\"name\":" + text(eventName) + ",\"envelope\":" + envelopeJson + ",\"fps\":" + text(fps) + "}";
}

bool QuilloKitAnalyticsTransport::Send(const std::string& eventName, const std::string& envelopeJson,
                                       const std::string& fps) {
    const std::string line = OutboxLine(eventName, envelopeJson, fps);
    bool written = false;
    if (!outbox_.empty()) {
        // The extra byte is the newline. An empty outbox is not cut, so a single line longer than
        // the cap is still written.
        if (outboxBytes_ + line.size() + 1 > outboxCapBytes_ && outboxBytes_ > 0) RotateOutbox();
        engine::Files::CreateDirectories(outbox_.parent_path());
        std::ofstream out(outbox_, std::ios::app | std::ios::binary);
        out << line << '\n';
        // Flushing first makes a failed write show in the stream's state before it is read.
        out.flush();
        written = static_cast<bool>(out);
        if (written) outboxBytes_ += line.size() + 1;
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
    // The answer may come after the transport is destroyed. alive_ dies with it, so the callback
    // must test this before touching any member.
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
            // Doubled after use, so failures in a row wait 1, 2, 4, 8, 16, 32 and then 60 seconds;
            // one success starts again at 1.
            retryDelay_ = std::min(retryDelay_ * 2.0, kLastRetrySeconds);
        }
    });
}

}  // namespace QuilloKitSpace
