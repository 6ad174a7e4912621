#include "platform/services/http_client.h"

#include <stdexcept>

#include "platform/core/program_modules.h"

namespace frost {
namespace {

std::unique_ptr<HttpTransfers> makeTransfers(const HttpLimits& limits) {
    std::string whyNot;
    std::unique_ptr<HttpTransfers> transfers(
        moduleFunction<MakeHttpTransfers>(kHttpClientModule, kHttpClientEntry)(limits, whyNot));
    if (!transfers) throw std::runtime_error(whyNot);
    return transfers;
}

}  // namespace

HttpClient::HttpClient(HttpLimits limits) : transfers_(makeTransfers(limits)) {}

HttpClient::~HttpClient() = default;

void HttpClient::get(std::string url, std::size_t maxBytes, Done done) {
    transfers_->get(std::move(url), maxBytes, std::move(done));
}

}  // namespace frost
