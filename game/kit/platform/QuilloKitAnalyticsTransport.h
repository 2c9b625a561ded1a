#pragma once
// The desktop analytics transport: appends every event to an outbox file, one JSON object per line
// ({"name":..., "envelope":{...}, "fps":...}), and, when an analytics address is configured, posts
// each line there in the background, retrying with a growing delay. Like a device's event queue
// the outbox is bounded: past its cap it is cut to its newest lines.
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace QuilloKitSpace {

class QuilloKitAnalyticsTransport {
public:
    // Posts body to url and calls done(true) on success, from the main thread, later.
    using Sender = std::function<void(const std::string& url, const std::string& body, std::function<void(bool)> done)>;

    // Default cap of the outbox file.
    static constexpr std::size_t kDefaultOutboxCapBytes = 4 * 1024 * 1024;

    // outbox: the file lines are appended to. analyticsUrl "" keeps events in the outbox only.
    // A line that would take the outbox past outboxCapBytes first cuts it to its newest lines,
    // within half the cap (whole lines only).
    QuilloKitAnalyticsTransport(std::filesystem::path outbox, std::string analyticsUrl, Sender sender,
                                std::size_t outboxCapBytes = kDefaultOutboxCapBytes);

    // The outbox line of one event (the envelope text is put in as it is).
    static std::string OutboxLine(const std::string& eventName, const std::string& envelopeJson, const std::string& fps);

    // Appends the event to the outbox and queues it for posting; false when the outbox write failed.
    bool Send(const std::string& eventName, const std::string& envelopeJson, const std::string& fps);
    // Starts due posts; nowSeconds is real time in seconds.
    void Update(double nowSeconds);

    // Lines waiting to be posted.
    std::size_t PendingCount() const { return queue_.size(); }
    const std::filesystem::path& OutboxPath() const { return outbox_; }

    // Most lines kept for posting; older ones are dropped first (they stay in the outbox).
    static constexpr std::size_t kMaxQueued = 1000;
    // Retry delays grow from the first to the last, in seconds of real time.
    static constexpr double kFirstRetrySeconds = 1.0;
    static constexpr double kLastRetrySeconds = 60.0;

private:
    // Cuts the outbox to its newest lines within half the cap; false when it could not.
    bool RotateOutbox();

    std::filesystem::path outbox_;
    std::size_t outboxCapBytes_;
    std::size_t outboxBytes_ = 0;
    std::string analyticsUrl_;
    Sender sender_;
    std::deque<std::string> queue_;
    bool inFlight_ = false;
    double nextAttempt_ = 0.0;
    double retryDelay_ = kFirstRetrySeconds;
    bool warnedNoSender_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace QuilloKitSpace
