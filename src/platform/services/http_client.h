#pragma once
// GET requests, all on one worker thread. Only http and https are spoken,
// also across redirects; a transfer has a connect and a total time-out and
// a size cap, and is cancelled when the client goes (its end joins the
// worker). The client knows nothing of the world: its answers are handed to
// a callback on the worker thread, which the network service posts to the
// main-thread queue. The transfers themselves are libcurl's, in a module
// loaded as the first client is made (platform/base/program_modules.h).

#include <cstddef>
#include <memory>
#include <string>

#include "platform/services/http_transfers.h"

namespace frost {

class HttpClient {
public:
    using Done = HttpTransfers::Done;

    // Throws std::runtime_error when the HTTP module cannot be loaded.
    explicit HttpClient(HttpLimits limits = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // An address that is not http or https is refused at once (through Done).
    void get(std::string url, std::size_t maxBytes, Done done);

private:
    std::unique_ptr<HttpTransfers> transfers_;
};

}  // namespace frost
