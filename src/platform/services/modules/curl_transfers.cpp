// The module frostline-http-client: HTTP transfers over libcurl's multi
// interface, all on one worker thread.

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/services/http_transfers.h"

namespace frost {
namespace {

// Downloads over HTTP for several callers at once, on a single worker thread. get() puts a
// Transfer into waiting_ and wakes the worker, which moves it to active_ and keeps it there until
// curl reports the end, then calls its callback on the worker's own thread. The mutex guards
// waiting_ and stopping_; active_ and the easy handles are touched by the worker alone.
// Destruction ends the loop before the multi handle is freed, and requests still unanswered then
// are dropped without a callback.
struct Transfer {
    std::string url;
    std::size_t maxBytes = 0;
    HttpTransfers::Done done;
    CURL* easy = nullptr;
    std::string body;
    bool tooLarge = false;
};

std::once_flag g_curlReady;

// Called by curl for each piece of the body as it arrives. With a cap of 65536 and 60000 bytes
// held, a piece of 8000 would make 68000, so nothing of it is kept and tooLarge tells finish() why
// the transfer broke off.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (t.body.size() + n > t.maxBytes) {
        t.tooLarge = true;
        return 0;  // aborts the transfer
    }
    t.body.append(data, n);
    return n;
}

bool httpAddress(const std::string& url) { return url.starts_with("http://") || url.starts_with("https://"); }

class CurlTransfers final : public HttpTransfers {
public:
    explicit CurlTransfers(const HttpLimits& limits);
    ~CurlTransfers() override;
    CurlTransfers(const CurlTransfers&) = delete;
    CurlTransfers& operator=(const CurlTransfers&) = delete;

    void get(std::string url, std::size_t maxBytes, Done done) override;

private:
    void work();
    void startWaiting(CURLM* multi);
    void finish(CURLM* multi, Transfer& transfer, int code);

    HttpLimits limits_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Transfer>> waiting_;
    bool stopping_ = false;
    CURLM* multi_ = nullptr;  // woken from other threads
    std::vector<std::unique_ptr<Transfer>> active_;  // the worker's own
    std::thread worker_;
};

CurlTransfers::CurlTransfers(const HttpLimits& limits) : limits_(limits) {
    std::call_once(g_curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    // Started last, since work() reads multi_ and the other members at once.
    worker_ = std::thread([this] { work(); });
}

// The flag is set before the wakeup so that the woken worker sees it, and the join comes before
// the cleanup because the worker still detaches its handles from multi_ on its way out.
CurlTransfers::~CurlTransfers() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    curl_multi_wakeup(multi_);
    worker_.join();
    curl_multi_cleanup(multi_);
}

void CurlTransfers::get(std::string url, std::size_t maxBytes, Done done) {
    auto t = std::make_unique<Transfer>();
    t->url = std::move(url);
    t->maxBytes = maxBytes;
    t->done = std::move(done);
    {
        const std::lock_guard lock(mutex_);
        waiting_.push_back(std::move(t));
    }
    curl_multi_wakeup(multi_);
}

void CurlTransfers::startWaiting(CURLM* multi) {
    std::vector<std::unique_ptr<Transfer>> fresh;
    {
        const std::lock_guard lock(mutex_);
        // The swap empties waiting_ in one step and lets the lock go before any callback runs: a
        // callback may call get(), which takes the same mutex.
        fresh.swap(waiting_);
    }
    for (auto& owned : fresh) {
        if (!httpAddress(owned->url)) {
            owned->done({0, {}, "only http and https addresses are fetched"});
            continue;
        }
        // The raw pointer stays valid when active_ grows, because the Transfer itself lives on the
        // heap. curl keeps it twice: as the private pointer that work() reads back, and as the
        // target of collect().
        Transfer* t = owned.get();
        active_.push_back(std::move(owned));
        t->easy = curl_easy_init();
        CURL* e = t->easy;
        curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
        curl_easy_setopt(e, CURLOPT_PRIVATE, t);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are followed, so the limit on protocols has to hold for each hop as well as
        // for the first address.
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, limits_.maxRedirects);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
        // Refuses a body whose declared length is over the cap; collect() covers one that comes
        // without a length.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->maxBytes));
        // Keeps curl from using signals for its timeouts, which would not do on a thread beside
        // others.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_USERAGENT, "frostline");
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t);
        curl_multi_add_handle(multi, e);
    }
}

// Turns a finished transfer into the one answer its caller gets. An HTTP status such as 404 is no
// error here: curl reports CURLE_OK, and the status and body are passed on for the caller to
// judge.
void CurlTransfers::finish(CURLM* multi, Transfer& t, int code) {
    WebResponse response;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    // Tested before the general failure, since a transfer stopped by collect() ends with curl's
    // write error, whose text would hide the real reason.
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        response.error = "the body is larger than " + std::to_string(t.maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
        response.error = curl_easy_strerror(static_cast<CURLcode>(code));
    } else {
        response.body = std::move(t.body);
    }
    curl_multi_remove_handle(multi, t.easy);
    curl_easy_cleanup(t.easy);
    t.done(std::move(response));
}

void CurlTransfers::work() {
    CURLM* multi = multi_;
    for (;;) {
        {
            const std::lock_guard lock(mutex_);
            if (stopping_) break;
        }
        startWaiting(multi);
        int running = 0;
        curl_multi_perform(multi, &running);
        while (CURLMsg* message = curl_multi_info_read(multi, &running)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &t);
            // The result is copied out first, because the message does not outlive the removal of
            // its handle in finish().
            const int code = message->data.result;
            finish(multi, *t, code);
            // Frees the Transfer, so it must come after finish(), which still works on it by
            // reference.
            std::erase_if(active_, [t](const auto& a) { return a.get() == t; });
        }
        // Sleeps until a socket is ready, a wakeup comes or a second has passed. A wakeup sent
        // while the worker was busy is not lost: it ends the next poll at once.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Cancelled: what is still in flight is dropped without an answer.
    for (const auto& t : active_) {
        curl_multi_remove_handle(multi, t->easy);
        curl_easy_cleanup(t->easy);
    }
    active_.clear();
}

}  // namespace
}  // namespace frost

extern "C" __attribute__((visibility("default"))) frost::HttpTransfers* frostline_http_transfers(
    const frost::HttpLimits& limits, std::string& whyNot) noexcept {
    try {
        return new frost::CurlTransfers(limits);
    } catch (const std::exception& e) {
        whyNot = std::string("the HTTP client cannot start: ") + e.what();
        return nullptr;
    }
}
