#pragma once
// The seam between the HTTP client and the module that speaks HTTP
// (modules/curl_transfers.cpp, loaded at the first live request). Only
// standard types cross it, so the module needs nothing of the program, and
// no exception does: the program may carry a C++ runtime of its own, whose
// exceptions the module's could not catch. `done` must not throw.

#include <cstddef>
#include <functional>
#include <string>

#include "platform/services/web_request.h"

namespace frost {

struct HttpLimits {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
    long maxRedirects = 5;
};

class HttpTransfers {
public:
    // Called on the module's worker thread, once per request (never for one
    // cancelled by the transfers' end). `error` is empty when the transfer
    // completed, whatever its status.
    using Done = std::function<void(WebResponse)>;

    virtual ~HttpTransfers() = default;
    virtual void get(std::string url, std::size_t maxBytes, Done done) = 0;
};

inline constexpr const char* kHttpClientModule = "frostline-http-client";
inline constexpr const char* kHttpClientEntry = "frostline_http_transfers";
// The module's entry point: a new set of transfers with its worker running,
// or null with `whyNot` said.
using MakeHttpTransfers = HttpTransfers*(const HttpLimits& limits, std::string& whyNot);

}  // namespace frost
