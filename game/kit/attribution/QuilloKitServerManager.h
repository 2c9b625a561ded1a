#pragma once
// The maker's server clock. The question goes out on the engine's HTTP client and the answer
// comes back on the main thread on a later frame, so asking never holds up play.
#include <cstddef>
#include <functional>

namespace QuilloKitSpace {

class QuilloKitServerManager {
public:
    using Answer = std::function<void(int unixSeconds)>;

    // GET <server>/info with the bearer token, within timeLimitSeconds. onAnswer gets its ts_int in
    // Unix seconds, or -1 (another status than 200, no answer in time, no ts_int, a broken answer:
    // "Error parsing server response: " + why is logged). Without a server address the answer is
    // -1 at once, inside this call.
    static void GetServerTime(Answer onAnswer);

    // Seconds of wall-clock time a question may take, connecting included (tests shorten it).
    static constexpr double kTimeLimitSeconds = 3.0;
    static inline double timeLimitSeconds = kTimeLimitSeconds;
    // Longest answer accepted, in bytes.
    static constexpr std::size_t kMaxAnswerBytes = 64 * 1024;
};

}  // namespace QuilloKitSpace
