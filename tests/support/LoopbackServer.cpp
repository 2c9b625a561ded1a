/*
 * Runs an HTTP server for tests on a background thread, after binding its port on the caller's
 * thread so the number is known at once. An atomic flag links Stop to slow handlers, which poll it
 * while they sleep.
 */
#include "tests/support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace testing_support {

LoopbackServer::~LoopbackServer() { Stop(); }

int LoopbackServer::Start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        port_ = 0;
        return 0;
    }
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Requests made right after Start must find the server accepting.
    for (int i = 0; i < 2000 && !server_.is_running(); ++i) {
        // Polls for up to 2000 waits of 1 ms, about two seconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return port_;
}

void LoopbackServer::Stop() {
    // Set before the join, so that a sleeping handler wakes within about 5 ms instead of holding
    // it up.
    stopping_ = true;
    // Without a running thread, as after a failed Start or an earlier Stop, there is nothing to
    // stop.
    if (thread_.joinable()) {
        server_.stop();
        thread_.join();
    }
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::SleepUnlessStopped(double seconds) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!stopping_ && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

int LoopbackServer::ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the OS choose; getsockname then reads the choice.
    address.sin_port = 0;
    int port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

}  // namespace testing_support
