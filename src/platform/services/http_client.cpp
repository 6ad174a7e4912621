/*
 * Passes GET requests on to transfers that a loaded module makes and the client owns.
 */
#include "platform/services/http_client.h"

#include "platform/base/program_modules.h"

namespace frost {

HttpClient::HttpClient(HttpLimits limits)
    : transfers_(moduleMade<MakeHttpTransfers>(kHttpClientModule, kHttpClientEntry, limits)) {}

HttpClient::~HttpClient() = default;

void HttpClient::get(std::string url, std::size_t maxBytes, Done done) {
    // The scheme and size cap are not checked here; refusals come from the transfers, through
    // `done`.
    transfers_->get(std::move(url), maxBytes, std::move(done));
}

}  // namespace frost
