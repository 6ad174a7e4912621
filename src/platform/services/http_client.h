#pragma once
// GET requests over libcurl, all on one worker thread. Only http and https
// are spoken, also across redirects; a transfer has a connect and a total
// time-out and a size cap, and is cancelled when the client goes (its
// destructor joins the worker). The client knows nothing of the world: its
// answers are handed to a callback on the worker thread, which the network
// service posts to the main-thread queue.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/web_request.h"

namespace frost {

struct HttpLimits {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
    long maxRedirects = 5;
};

class HttpClient {
public:
    // Called on the worker thread, once per request (never for one cancelled
    // by the client's end). `error` is empty when the transfer completed,
    // whatever its status.
    using Done = std::function<void(WebResponse)>;

    explicit HttpClient(HttpLimits limits = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // An address that is not http or https is refused at once (through Done).
    void get(std::string url, std::size_t maxBytes, Done done);

    struct Transfer;  // the worker's record of one request

private:
    void work();
    void startWaiting(void* multi);
    void finish(void* multi, Transfer& transfer, int code);

    HttpLimits limits_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Transfer>> waiting_;
    bool stopping_ = false;
    void* multi_ = nullptr;  // the worker's CURLM, woken from other threads
    std::vector<std::unique_ptr<Transfer>> active_;  // the worker's own
    std::thread worker_;
};

}  // namespace frost
