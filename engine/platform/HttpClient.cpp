/*
 * Runs HTTP transfers through libcurl on a pool of threads that grows on demand. A request enters
 * queue_, a worker takes it and runs Perform without holding the lock, and the result waits in
 * completed_ until DeliverCompleted hands it to its callback on the calling thread. GetBlocking
 * skips both queues and calls Perform directly. mutex_ guards the queues, the thread list, the
 * counters and stopping_, while cancel_ is atomic because curl's progress callback reads it
 * without the lock.
 */
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// libcurl wants its global setup done before other use; call_once also makes a second thread
// building a client wait until the setup has finished.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Rounds up, so 0.0004 s becomes 1 ms and not 0, which Perform takes as "no limit set". The cap of
// 2.0e9 fits a 32-bit long.
long Milliseconds(double seconds) {
    // Written as a negation so that NaN also gives 0.
    if (!(seconds > 0)) return 0;
    return static_cast<long>(std::min(std::ceil(seconds * 1000.0), 2.0e9));
}

// Loopback traffic must never go through a proxy from the environment.
bool IsLoopbackHost(const std::string& url) {
    CURLU* handle = curl_url();
    if (handle == nullptr) return false;
    bool loopback = false;
    char* host = nullptr;
    if (curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(handle, CURLUPART_HOST, &host, 0) == CURLUE_OK && host != nullptr) {
        const std::string name = host;
        loopback = name == "localhost" || name.rfind("127.", 0) == 0 || name == "[::1]" || name == "::1";
        curl_free(host);
    }
    curl_url_cleanup(handle);
    return loopback;
}

// State that one Perform call shares with its curl callbacks. It lives on Perform's stack, and
// cancel must be set before the transfer starts because OnProgress dereferences it unchecked.
struct Transfer {
    std::string body;
    std::size_t maxBodyBytes = 0;
    bool overLimit = false;
    const std::atomic<bool>* cancel = nullptr;
};

// Checks the limit before appending, so body never grows past it: with a limit of 1000 and 900
// bytes held, a 200-byte piece is refused whole, while a 100-byte piece still fits.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer->maxBodyBytes > 0 && transfer->body.size() + bytes > transfer->maxBodyBytes) {
        transfer->overLimit = true;
        return 0;  // makes curl abort with a write error
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// A nonzero result makes curl stop with CURLE_ABORTED_BY_CALLBACK, which Perform reports as
// "Request cancelled".
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* transfer = static_cast<Transfer*>(user);
    return transfer->cancel->load() ? 1 : 0;
}

// A line break inside a name or value would start a further header line in the request.
bool HasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

}  // namespace

// At least one worker is allowed, since with a limit of 0 Enqueue would store requests that no
// thread takes. Threads start in Enqueue, not here.
HttpClient::HttpClient(int maxWorkers) : maxWorkers_(std::max(1, maxWorkers)) {
    GlobalInit();
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so that a worker cannot check its wait condition, miss the change and
        // then sleep through the wake-up.
        stopping_ = true;
        queue_.clear();
        completed_.clear();
    }
    cancel_ = true;
    wake_.notify_all();
    // Joined without the lock, because a worker needs it once more to see stopping_ and leave.
    // workers_ cannot grow meanwhile, as Enqueue refuses new requests.
    for (std::thread& worker : workers_) worker.join();
}

HttpClient& HttpClient::Shared() {
    static HttpClient shared;
    return shared;
}

void HttpClient::Get(const std::string& url, const HttpHeaders& headers, const HttpOptions& options,
                     Callback callback) {
    Enqueue(Request{url, headers, options, std::move(callback), false, {}});
}

void HttpClient::Post(const std::string& url, const HttpHeaders& headers, std::string body,
                      const HttpOptions& options, Callback callback) {
    Request request{url, headers, options, std::move(callback), true, std::move(body)};
    Enqueue(std::move(request));
}

void HttpClient::Enqueue(Request request) {
    std::lock_guard lock(mutex_);
    // The request is dropped here: its callback never runs and pending_ does not count it.
    if (stopping_) return;
    queue_.push_back(std::move(request));
    ++pending_;
    // A new thread needs no wake-up, as it finds the queue filled before it would wait. When all
    // workers are busy at the limit, the notification reaches nobody and the request is found when
    // a worker comes round again.
    if (idleWorkers_ == 0 && static_cast<int>(workers_.size()) < maxWorkers_) {
        workers_.emplace_back([this] { WorkerLoop(); });
    } else {
        wake_.notify_one();
    }
}

HttpResponse HttpClient::GetBlocking(const std::string& url, const HttpHeaders& headers,
                                     const HttpOptions& options) {
    return Perform(url, headers, options);
}

int HttpClient::DeliverCompleted() {
    std::vector<Completed> ready;
    {
        std::lock_guard lock(mutex_);
        // Taking the batch out under the lock lets the callbacks run without it, so they may call
        // Get, Post or PendingCount without deadlock. Results finishing meanwhile wait for the
        // next call.
        ready.swap(completed_);
        pending_ -= static_cast<int>(ready.size());
    }
    for (Completed& done : ready) {
        if (done.callback) done.callback(done.response);
    }
    return static_cast<int>(ready.size());
}

int HttpClient::PendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_;
}

void HttpClient::WorkerLoop() {
    std::unique_lock lock(mutex_);
    while (true) {
        // Changed only under the lock, which wait releases while sleeping, so Enqueue counts a
        // worker as idle only while it is inside the wait.
        ++idleWorkers_;
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        --idleWorkers_;
        // Tested before the queue is touched: the destructor has emptied it, and front() on an
        // empty deque is undefined.
        if (stopping_) return;
        Request request = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        HttpResponse response =
            Perform(request.url, request.headers, request.options, request.post ? &request.body : nullptr);
        lock.lock();
        // The client is being destroyed, so the result is discarded instead of queued.
        if (stopping_) return;
        completed_.push_back(Completed{std::move(request.callback), std::move(response)});
    }
}

HttpResponse HttpClient::Perform(const std::string& url, const HttpHeaders& headers,
                                 const HttpOptions& options, const std::string* body) {
    HttpResponse response;
    // Checked before curl allocates anything, so the early return has nothing to free. A colon in
    // a name would move the split: "A:B" with value "c" would arrive as header "A".
    for (const auto& [name, value] : headers) {
        if (name.empty() || HasLineBreak(name) || HasLineBreak(value) ||
            name.find(':') != std::string::npos) {
            response.error = "Invalid request header \"" + name + "\"";
            return response;
        }
    }
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        response.error = "Cannot start an HTTP transfer";
        return response;
    }
    Transfer transfer;
    transfer.maxBodyBytes = options.maxBodyBytes;
    transfer.cancel = &cancel_;
    char errorText[CURL_ERROR_SIZE] = {0};

    curl_slist* headerList = nullptr;
    for (const auto& [name, value] : headers) {
        // "Name;" is curl's way to send a header with an empty value ("Name:" would remove it).
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        headerList = curl_slist_append(headerList, line.c_str());
    }

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    if (body != nullptr) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // curl keeps this pointer without copying, so body must outlive the transfer. The explicit
        // size lets it contain zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }
    // Keeps curl from using signals for timeouts, which do not mix with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Without this curl never calls OnProgress, and cancel_ would have no effect.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    if (headerList != nullptr) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);
    if (const long ms = Milliseconds(options.timeoutSeconds); ms > 0)
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, ms);
    if (const long ms = Milliseconds(options.connectTimeoutSeconds); ms > 0) {
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, ms);
    }
    if (options.maxBodyBytes > 0) {
        // Lets curl refuse early when the server announces too large a size; OnBody covers bodies
        // whose length is not announced.
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    }
    if (options.followRedirects) {
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    }
    if (IsLoopbackHost(url)) curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");

    const CURLcode result = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    // Freed only after the transfer, since curl reads the list without copying it.
    curl_slist_free_all(headerList);
    curl_easy_cleanup(curl);

    response.body = std::move(transfer.body);
    // Tested first, because an abort from OnBody reaches result as a plain write error and would
    // get a less useful message.
    if (transfer.overLimit || result == CURLE_FILESIZE_EXCEEDED) {
        response.error =
            "Response body exceeds the limit of " + std::to_string(options.maxBodyBytes) + " bytes";
        response.body.clear();
    } else if (result == CURLE_ABORTED_BY_CALLBACK) {
        response.error = "Request cancelled";
    } else if (result != CURLE_OK) {
        response.error = errorText[0] != '\0' ? std::string(errorText) : curl_easy_strerror(result);
    } else if (response.status < 200 || response.status > 299) {
        // An unfollowed redirect ends here too: a 302 gives "HTTP status 302" with ok false and
        // its body kept.
        response.error = "HTTP status " + std::to_string(response.status);
    } else {
        response.ok = true;
    }
    return response;
}

// Works byte by byte, so a UTF-8 character becomes several escapes: "a é" turns into "a%20%C3%A9".
std::string UrlEncode(const std::string& text) {
    static const char* digits = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size() * 3);
    // The unsigned type matters: a byte such as 0xC3 could be negative as a plain char, and c >> 4
    // would index before digits.
    for (const unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            encoded.push_back(static_cast<char>(c));
        } else {
            encoded.push_back('%');
            encoded.push_back(digits[c >> 4]);
            encoded.push_back(digits[c & 0xf]);
        }
    }
    return encoded;
}

}  // namespace engine
