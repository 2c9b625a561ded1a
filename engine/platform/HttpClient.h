#pragma once
// HTTP GET on worker threads. Results come back on the thread that calls DeliverCompleted (the
// engine calls it once per frame on Shared()), so game callbacks never run on a worker thread.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

// Request headers as name/value pairs, sent in order.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpOptions {
    double timeoutSeconds = 0;          // real seconds for the whole transfer; 0 = no limit
    std::size_t maxBodyBytes = 0;       // a longer body aborts the transfer; 0 = unlimited
    double connectTimeoutSeconds = 15;  // real seconds to connect; 0 = curl's default
    bool followRedirects = false;       // redirects are answers of their own unless asked
};

struct HttpResponse {
    bool ok = false;    // the transfer completed with a 2xx status
    long status = 0;    // the HTTP status, 0 when no answer arrived
    std::string body;   // the body as received (also for error statuses)
    std::string error;  // why ok is false ("" when ok): curl's message or "HTTP status 404"
};

class HttpClient {
  public:
    using Callback = std::function<void(const HttpResponse&)>;

    // A client running at most maxWorkers transfers at once (further requests queue).
    explicit HttpClient(int maxWorkers = 4);
    // Cancels queued and running transfers and waits for the workers; no callback runs afterwards.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The engine's client, delivered once per frame.
    static HttpClient& Shared();

    // Starts a GET; callback runs from a later DeliverCompleted on the delivering thread.
    void Get(const std::string& url, const HttpHeaders& headers, const HttpOptions& options,
             Callback callback);
    // Starts a POST of body (sent as is, with the headers given, e.g. a content type); the answer
    // comes back like a GET's.
    void Post(const std::string& url, const HttpHeaders& headers, std::string body, const HttpOptions& options,
              Callback callback);
    // Performs a GET on the calling thread and returns its result (bounded by options' limits).
    HttpResponse GetBlocking(const std::string& url, const HttpHeaders& headers, const HttpOptions& options);
    // Runs the callbacks of finished transfers on the calling thread; returns how many ran.
    int DeliverCompleted();
    // Requests started with Get whose callback has not run yet.
    int PendingCount() const;

  private:
    struct Request {
        std::string url;
        HttpHeaders headers;
        HttpOptions options;
        Callback callback;
        bool post = false;
        std::string body;
    };
    struct Completed {
        Callback callback;
        HttpResponse response;
    };

    void WorkerLoop();
    void Enqueue(Request request);
    // body is nullptr for a GET.
    HttpResponse Perform(const std::string& url, const HttpHeaders& headers, const HttpOptions& options,
                         const std::string* body = nullptr);

    const int maxWorkers_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> queue_;
    std::vector<Completed> completed_;
    std::vector<std::thread> workers_;
    int idleWorkers_ = 0;
    int pending_ = 0;
    bool stopping_ = false;
    std::atomic<bool> cancel_{false};
};

// Percent-encodes text for a URL query or path segment; A-Z a-z 0-9 - _ . ~ stay as they are.
std::string UrlEncode(const std::string& text);

}  // namespace engine
