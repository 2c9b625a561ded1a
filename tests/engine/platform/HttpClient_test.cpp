/*
 * Runs HttpClient against a local HTTP server, and once against a bare socket, to check results,
 * limits, cancellation and the thread that callbacks run on. SetUp registers the routes and starts
 * the server; a test then either calls GetBlocking for a direct result, or Get or Post followed by
 * DeliverUntil, which pumps DeliverCompleted until the callbacks have run. Route handlers run on
 * the server's threads, so what they record is read back under the fixture's mutex or through an
 * atomic. Callbacks run on the test's own thread, so their counters are plain ints. The last test
 * covers UrlEncode and needs no server.
 */
#include "engine/platform/HttpClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/support/LoopbackServer.h"

namespace engine {
namespace {

using testing_support::LoopbackServer;

class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        server.Server().Get("/hello", [this](const httplib::Request& request, httplib::Response& response) {
            {
                // The handler runs on a server thread while the test body reads the same string on
                // its own thread.
                std::lock_guard lock(mutex);
                receivedAuthorization = request.get_header_value("Authorization");
            }
            response.set_content("hello body", "text/plain");
        });
        server.Server().Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("not here", "text/plain");
        });
        server.Server().Get("/broken", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
            response.set_content("oops", "text/plain");
        });
        server.Server().Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            // Three seconds is far beyond the 0.3 second timeout used below, so the client gives
            // up first. The flag is set after the wait returns, which lets a test tell whether the
            // answer was still being held back.
            server.SleepUnlessStopped(3.0);
            slowFinished = true;
            response.set_content("late", "text/plain");
        });
        server.Server().Get("/big", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(100000, 'x'), "text/plain");
        });
        server.Server().Get("/streamed", [](const httplib::Request&, httplib::Response& response) {
            // No Content-Length: the limit must hold while the body arrives.
            response.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
                // 50 chunks of 4096 bytes make 204800 bytes, far over the 1000 byte limit that the
                // test sets.
                const std::string chunk(4096, 'y');
                for (int i = 0; i < 50; ++i) {
                    // write fails once the client has dropped the connection; returning false then
                    // ends the response instead of producing the remaining chunks.
                    if (!sink.write(chunk.data(), chunk.size())) return false;
                }
                // Marks the end of the chunked body; without it the client could not tell that the
                // response is complete.
                sink.done();
                return true;
            });
        });
        server.Server().Post("/events", [this](const httplib::Request& request, httplib::Response& response) {
            {
                std::lock_guard lock(mutex);
                receivedBody = request.body;
                receivedContentType = request.get_header_value("Content-Type");
            }
            // The status depends on the body alone, so one route serves both the accepted and the
            // refused POST.
            response.status = request.body.empty() ? 400 : 202;
        });
        server.Server().Get("/redirect", [this](const httplib::Request&, httplib::Response& response) {
            // The address is built when a request arrives, by which time Start has run.
            // set_redirect answers with 302 unless told otherwise.
            response.set_redirect(server.Url("/hello"));
        });
        // Comes after all the routes are registered, so no request can meet a half-filled route
        // table. A fatal failure here keeps the test body from running.
        ASSERT_GT(server.Start(), 0);
    }

    // Delivers on this thread until count callbacks ran (bounded, so a bug fails instead of hanging).
    void DeliverUntil(HttpClient& client, int& delivered, int count) {
        // At most 1000 rounds with 5 ms pauses, so roughly five seconds before giving up. One
        // DeliverCompleted call may run several callbacks or none, hence the check of the count
        // both before and after it.
        for (int i = 0; i < 1000 && delivered < count; ++i) {
            client.DeliverCompleted();
            if (delivered < count) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // A fatal assertion in a helper leaves the helper alone: the calling test goes on to its
        // own checks.
        ASSERT_EQ(delivered, count);
    }

    LoopbackServer server;
    // Guards the three received strings below, which handlers write and tests read.
    std::mutex mutex;
    std::string receivedAuthorization;
    std::string receivedBody;
    std::string receivedContentType;
    std::atomic<bool> slowFinished{false};
};

TEST_F(HttpClientTest, SuccessSendsHeadersAndDeliversOnTheCallingThread) {
    HttpClient client;
    HttpResponse result;
    std::thread::id callbackThread;
    int delivered = 0;
    client.Get(server.Url("/hello"), {{"Authorization", "Bearer test-token"}}, {},
               [&](const HttpResponse& response) {
                   result = response;
                   callbackThread = std::this_thread::get_id();
                   ++delivered;
               });
    // Holds even if the transfer has already finished: a request counts as pending until its
    // callback has been delivered, and nothing has been delivered yet.
    EXPECT_EQ(client.PendingCount(), 1);
    DeliverUntil(client, delivered, 1);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, "hello body");
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_EQ(client.PendingCount(), 0);
    std::lock_guard lock(mutex);
    EXPECT_EQ(receivedAuthorization, "Bearer test-token");
}

TEST_F(HttpClientTest, ErrorStatusesAreFailuresWithTheirBody) {
    HttpClient client;
    struct Case {
        const char* path;
        long status;
        const char* body;
    };
    // An error status still carries a full response, so status and body are checked along with the
    // failure flag, and the error text has to contain the status number.
    for (const Case& c : {Case{"/missing", 404, "not here"}, Case{"/broken", 500, "oops"}}) {
        const HttpResponse response = client.GetBlocking(server.Url(c.path), {}, {});
        EXPECT_FALSE(response.ok) << c.path;
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.body, c.body);
        EXPECT_NE(response.error.find(std::to_string(c.status)), std::string::npos) << response.error;
    }
}

TEST_F(HttpClientTest, TimeoutFailsWithATimeoutMessage) {
    HttpClient client;
    HttpOptions options;
    options.timeoutSeconds = 0.3;
    const HttpResponse response = client.GetBlocking(server.Url("/slow"), {}, options);
    EXPECT_FALSE(response.ok);
    // Status 0 means that no HTTP answer was received, unlike the 404 and 500 cases, where the
    // server did reply.
    EXPECT_EQ(response.status, 0);
    EXPECT_NE(response.error.find("timed out"), std::string::npos) << response.error;
}

TEST_F(HttpClientTest, RefusedConnectionFailsWithAMessage) {
    // Gives a port that nothing listens on, so the connection attempt itself fails and no route is
    // involved.
    const int port = LoopbackServer::ClosedPort();
    ASSERT_GT(port, 0);
    HttpClient client;
    HttpResponse result;
    int delivered = 0;
    client.Get("http://127.0.0.1:" + std::to_string(port) + "/", {}, {}, [&](const HttpResponse& response) {
        result = response;
        ++delivered;
    });
    DeliverUntil(client, delivered, 1);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(result.error.empty());
}

TEST_F(HttpClientTest, BodyOverTheLimitAbortsTheTransfer) {
    HttpClient client;
    HttpOptions options;
    options.maxBodyBytes = 1000;
    // The two routes reach the limit differently: /big announces its 100000 bytes in
    // Content-Length, while /streamed gives no size, so the excess shows up only as data comes in.
    for (const char* path : {"/big", "/streamed"}) {
        const HttpResponse response = client.GetBlocking(server.Url(path), {}, options);
        EXPECT_FALSE(response.ok) << path;
        // The part received before the abort is dropped, so a caller cannot mistake a cut-off body
        // for a whole one.
        EXPECT_TRUE(response.body.empty()) << path;
        EXPECT_NE(response.error.find("exceeds the limit of 1000 bytes"), std::string::npos)
            << response.error;
    }
    options.maxBodyBytes = 100000;  // exactly the size is fine
    const HttpResponse exact = client.GetBlocking(server.Url("/big"), {}, options);
    EXPECT_TRUE(exact.ok) << exact.error;
    EXPECT_EQ(exact.body.size(), 100000u);
}

TEST_F(HttpClientTest, RedirectsAreFollowedOnlyWhenAsked) {
    HttpClient client;
    // With default options the 302 is itself the result, and it counts as a failure because it is
    // not a success status.
    const HttpResponse plain = client.GetBlocking(server.Url("/redirect"), {}, {});
    EXPECT_FALSE(plain.ok);
    EXPECT_EQ(plain.status, 302);
    HttpOptions options;
    options.followRedirects = true;
    const HttpResponse followed = client.GetBlocking(server.Url("/redirect"), {}, options);
    EXPECT_TRUE(followed.ok) << followed.error;
    EXPECT_EQ(followed.body, "hello body");
}

TEST_F(HttpClientTest, HeaderWithLineBreakIsRejectedBeforeSending) {
    HttpClient client;
    // The CRLF in the value would end the Authorization line and turn the rest into a header of
    // its own. The client must refuse the whole request rather than send a shortened value.
    const HttpResponse response =
        client.GetBlocking(server.Url("/hello"), {{"Authorization", "Bearer x\r\nX-Injected: 1"}}, {});
    EXPECT_FALSE(response.ok);
    EXPECT_NE(response.error.find("Invalid request header"), std::string::npos) << response.error;
    std::lock_guard lock(mutex);
    // Still empty, so the /hello handler never recorded any part of the value.
    EXPECT_EQ(receivedAuthorization, "");
}

// cpp-httplib drops headers with empty values, so this one reads the raw request off a socket.
TEST_F(HttpClientTest, PostSendsTheBodyAndReportsTheStatus) {
    HttpClient client;
    int delivered = 0;
    HttpResponse accepted, refused;
    const std::string line = R"({"name":"game_start","fps":"60"})";
    client.Post(server.Url("/events"), {{"Content-Type", "application/json"}}, line, HttpOptions{5, 0, 5},
                [&](const HttpResponse& r) {
                    accepted = r;
                    ++delivered;
                });
    DeliverUntil(client, delivered, 1);
    EXPECT_TRUE(accepted.ok) << accepted.error;
    EXPECT_EQ(accepted.status, 202);
    {
        // Needed although the response has been delivered: the handler wrote these strings on
        // another thread, and the lock makes its writes visible here.
        std::lock_guard lock(mutex);
        EXPECT_EQ(receivedBody, line);
        EXPECT_EQ(receivedContentType, "application/json");
    }
    client.Post(server.Url("/events"), {}, "", HttpOptions{5, 0, 5}, [&](const HttpResponse& r) {
        refused = r;
        ++delivered;
    });
    // The counter carries on from the first POST, so the wait is for a total of 2.
    DeliverUntil(client, delivered, 2);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.status, 400);
    // A GET to the same client still is a GET.
    HttpResponse hello = client.GetBlocking(server.Url("/hello"), {}, HttpOptions{5, 0, 5});
    // /hello is registered for GET alone, so a method or body carried over from the POSTs would
    // not bring back this text.
    EXPECT_EQ(hello.body, "hello body");
}

TEST(HttpClientRaw, EmptyHeaderValueIsSentAsAnEmptyHeader) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    // Zero-initialised, so the port is 0 and the system picks a free one; getsockname reads the
    // chosen port back into the same struct.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Listening starts before the client does, so a connection waits in the queue even if the
    // serving thread has not reached accept yet.
    ASSERT_EQ(::listen(listener, 1), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    // Filled by the serving thread without a lock; the test may read it only after the join.
    std::string request;
    std::thread serve([&] {
        const int connection = ::accept(listener, nullptr, nullptr);
        if (connection < 0) return;
        char buffer[4096];
        // TCP may split the request anywhere, so reading goes on until the blank line that ends
        // the headers. A GET has no body to wait for after that.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
            // 0 means that the client closed the connection and a negative value is an error;
            // either would otherwise loop forever.
            if (got <= 0) break;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        (void)::send(connection, answer.data(), answer.size(), 0);
        ::close(connection);
    });
    HttpClient client;
    const HttpResponse response =
        client.GetBlocking("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/raw",
                           {{"X-Empty", ""}, {"X-Full", "v"}}, {});
    serve.join();
    ::close(listener);
    EXPECT_TRUE(response.ok) << response.error;
    EXPECT_EQ(response.body, "ok");
    // The CRLF in front ties the name to the start of a line, and the one right after the colon
    // proves that the header was sent with no value instead of being left out.
    EXPECT_NE(request.find("\r\nX-Empty:\r\n"), std::string::npos) << request;
    EXPECT_NE(request.find("\r\nX-Full: v\r\n"), std::string::npos) << request;
}

TEST_F(HttpClientTest, ManyRequestsAllCompleteThroughTheWorkerCap) {
    HttpClient client(2);
    int delivered = 0, succeeded = 0;
    // With 2 workers most of the 12 requests have to queue. Indexes 0, 3, 6 and 9 go to /missing,
    // which leaves 12 - 4 = 8 successes.
    for (int i = 0; i < 12; ++i) {
        client.Get(server.Url(i % 3 == 0 ? "/missing" : "/hello"), {}, {}, [&](const HttpResponse& response) {
            ++delivered;
            succeeded += response.ok ? 1 : 0;
        });
    }
    DeliverUntil(client, delivered, 12);
    EXPECT_EQ(succeeded, 8);
}

TEST_F(HttpClientTest, DestroyingTheClientCancelsAndNeverCallsBack) {
    // Declared outside the block because the callbacks refer to it and it is checked after the
    // client is gone.
    int calls = 0;
    {
        // A single worker is kept busy by /slow, so the second request is still queued when the
        // client is destroyed: one running and one waiting request are covered together.
        HttpClient client(1);
        client.Get(server.Url("/slow"), {}, {}, [&calls](const HttpResponse&) { ++calls; });
        client.Get(server.Url("/hello"), {}, {}, [&calls](const HttpResponse&) { ++calls; });
        // Gives the worker time to start the slow transfer. DeliverCompleted is not called in this
        // test, so a callback could come only from a worker or the destructor.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(calls, 0);
    // The transfer was cancelled rather than waited out: the server is still sitting on its answer.
    EXPECT_FALSE(slowFinished.load());
}

TEST(UrlEncode, KeepsUnreservedAndEncodesTheRest) {
    struct Case {
        std::string in;
        std::string out;
    };
    // The two-byte UTF-8 character is encoded byte by byte. The last input passes its length of 2
    // explicitly, as the string would otherwise end at the leading NUL.
    const Case cases[] = {
        {"", ""},
        {"AZaz09-_.~", "AZaz09-_.~"},
        {"a b&c=d/e?f#g+h%", "a%20b%26c%3Dd%2Fe%3Ff%23g%2Bh%25"},
        {"\xC3\xA9", "%C3%A9"},
        {std::string("\0x", 2), "%00x"},
    };
    for (const Case& c : cases) EXPECT_EQ(UrlEncode(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace engine
