#pragma once
// A cpp-httplib server on 127.0.0.1 at a port the OS picks, running on its own thread.
// Register handlers on Server() before Start(); Stop() (or the destructor) shuts it down.
#include <atomic>
#include <string>
#include <thread>

#include <httplib.h>

namespace testing_support {

class LoopbackServer {
public:
    LoopbackServer() = default;
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // The server, for registering handlers before Start.
    httplib::Server& Server() { return server_; }
    // Binds 127.0.0.1 at a free port and serves on a thread; returns the port (0 on failure).
    int Start();
    // Stops serving and joins the thread; handlers waiting in SleepUnlessStopped return early.
    void Stop();

    int Port() const { return port_; }
    // "http://127.0.0.1:<port><path>".
    std::string Url(const std::string& path) const;

    // For slow handlers: sleeps up to seconds of real time, returning early once Stop is called.
    void SleepUnlessStopped(double seconds) const;

    // A port on 127.0.0.1 that was free a moment ago and has no listener now (for refused connections).
    static int ClosedPort();

private:
    httplib::Server server_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    int port_ = 0;
};

}  // namespace testing_support
