#pragma once
// The kit's services (server clock, offline time, attribution) on an exact real-time clock: frames
// of a quarter second, and frames of no time while an HTTP request is out, so a loopback server's
// answers cost no clock time and the tracker's steps fall exactly 1 s apart.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "tests/game/kit/KitTestFixture.h"
#include "tests/support/LoopbackServer.h"

namespace kit_test {

// A loopback server whose "/info" follows the test's script: online answers 200 with ts_int,
// offline answers 503; a held server keeps each request open until released. Every other path
// answers 404.
class ScriptedInfoServer {
public:
    ScriptedInfoServer();
    int Start() { return server.Start(); }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(server.Port()); }
    // "/info" requests seen so far.
    int Requests() const { return requests.load(); }
    // Authorization headers of the "/info" requests, in order.
    std::vector<std::string> Authorizations() const;

    std::atomic<bool> online{true};
    std::atomic<bool> hold{false};     // keep each request open until released
    std::atomic<bool> release{false};
    std::atomic<int> serverTime{1767225600};

    testing_support::LoopbackServer server;

private:
    std::atomic<int> requests{0};
    mutable std::mutex mutex_;
    std::vector<std::string> authorizations_;
};

class KitServicesTest : public KitTest {
protected:
    static constexpr float kStep = 0.25f;

    // Writes the stored configuration document of the test game: the attribution app token (""
    // leaves attribution off) and the offline-time switch.
    void WriteStoredConfig(const std::string& attributionToken, bool offlineTime);
    // Writes the kit's settings file before a launch.
    void WriteSettings(const std::string& membersJson);
    // The kit's settings file as it is now.
    engine::ordered_json Settings() const;

    // The test options, online at the given address ("" offline).
    QuilloKitSpace::QuilloKitOptions Options(const std::string& serverAddress = "");
    // Runs frames until the kit is initialized (false after 20 s of wall time).
    bool StartUp();
    // One frame: of no time while an HTTP request is out (pausing a little, so it can come back),
    // else of kStep seconds of real time.
    void Step();
    // Frames until that much real time passed on the engine's clock (requests still out are waited for).
    void RunRealSeconds(double seconds);
    // Frames until the condition holds; false after 20 s of wall time (a hang guard only).
    bool RunUntil(const std::function<bool()>& condition);
    // Frames of no time until no HTTP request is out.
    void SettleHttp();
    // Seconds of real time on the engine's clock.
    static double Now();
};

}  // namespace kit_test
