/*
 * Answers reachability checks, pings and GET requests, each either for real or from a simulation
 * run on the world's unscaled clock. The constructor decides this by creating or not creating the
 * HTTP and ICMP workers, and later calls test those pointers. Worker callbacks do no more than
 * post to the main-thread queue, so the log, the counters and the request state are touched on the
 * main thread. GET answers, live or simulated, meet in deliver(), which turns a raw response into
 * success or failure. A world must be attached before the first ping or request.
 */
#include "platform/services/network.h"

#include <ifaddrs.h>
#include <net/if.h>

#include "platform/base/free_slots.h"
#include "platform/core/world.h"
#include "platform/services/http_client.h"
#include "platform/services/icmp_prober.h"
#include "platform/services/picture_decoder.h"

namespace frost {
namespace {

// Some interface other than the loopback is up and has an address: what a
// phone's reachability reports (a way out, not that the internet answers).
bool systemReachable() {
    // With getifaddrs an entry may carry no address, hence the null test on ifa_addr. The loop
    // stops at the first match, and the list is freed on both outcomes.
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return false;
    bool found = false;
    for (const ifaddrs* a = list; a && !found; a = a->ifa_next)
        found = a->ifa_addr && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) && !(a->ifa_flags & IFF_LOOPBACK);
    ::freeifaddrs(list);
    return found;
}

}  // namespace

// The two live switches are independent: pings can be real while the web stays simulated, or the
// reverse.
Network::Network(NetworkOptions options) : options_(std::move(options)), online_(!options_.offline) {
    if (!options_.liveWeb.empty()) http_ = std::make_unique<HttpClient>();
    if (options_.live) prober_ = std::make_unique<IcmpProber>();
}

// The workers stop first: nothing they still post is delivered.
Network::~Network() {
    http_.reset();
    prober_.reset();
}

void Network::simulate(const NetworkSimulation& simulation, const std::string& server,
                       const std::filesystem::path& folder) {
    // The offline option outranks the settings here, so a network started offline stays down until
    // setOnline() is called.
    if (!options_.offline) online_ = simulation.online;
    pingAnswer_ = {PingAnswer::Reply, simulation.pingMilliseconds};
    webLatency_ = simulation.webLatencySeconds;
    web_.setServer(server);
    web_.setFolder(folder);
}

void Network::setOnline(bool online) { online_ = online; }

bool Network::reachable() const { return options_.live ? systemReachable() : online_; }

void Network::ping(const std::string& address, std::function<void(int)> answer) {
    ++counts_.pings;
    if (prober_) {
        // Queue and world are fetched here, on the calling thread, because the outer lambda runs
        // on the prober's side and should do nothing but post.
        MainThreadQueue& queue = world_->mainThread();
        World* world = world_;
        prober_->ping(address, [&queue, world, answer = std::move(answer)](int ms, const std::string& problem) {
            queue.post([world, answer, ms, problem] {
                if (!problem.empty()) world->log().warning("connection probe: " + problem);
                answer(ms);
            });
        });
        return;
    }
    // Simulated from here on. A due time of 0 has already passed on the clock, so failures ask for
    // no delay.
    const double now = world_->time().unscaledTime();
    if (!online_) {
        answerPingAt(0, std::move(answer), -1);
        return;
    }
    // None drops the callback, yet the ping was already counted above.
    switch (pingAnswer_.kind) {
        case PingAnswer::None:
            return;
        case PingAnswer::Fail:
            answerPingAt(0, std::move(answer), -1);
            return;
        case PingAnswer::Reply:
            // Dividing by 1000.0 keeps the fraction: 42 ms is due at now + 0.042. A setting of -1
            // is clamped to no delay, but the callback still receives -1, a failed ping.
            answerPingAt(now + std::max(0, pingAnswer_.milliseconds) / 1000.0, std::move(answer),
                         pingAnswer_.milliseconds);
            return;
    }
}

void Network::answerPingAt(double unscaledTime, std::function<void(int)> answer, int milliseconds) {
    const std::uint32_t slot = takeSlot(pendingPings_, freePings_);
    pendingPings_[slot] = {std::move(answer), milliseconds};
    // The slot number is captured rather than a reference, since pendingPings_ may reallocate
    // before the answer is due.
    world_->mainThread().postAt(unscaledTime, [this, slot] { answerPing(slot); });
}

// The slot is free again before the answer runs, which may ping anew.
void Network::answerPing(std::uint32_t slot) {
    PendingPing& pending = pendingPings_[slot];
    // Both values go into locals because a ping made inside the callback may grow the vector,
    // leaving `pending` dangling, or refill this very slot.
    const std::function<void(int)> answer = std::move(pending.answer);
    const int milliseconds = pending.milliseconds;
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    pending.answer = nullptr;
    freePings_.push_back(slot);
    answer(milliseconds);
}

WebRequest Network::get(const std::string& url, WebAnswer kind) {
    ++counts_.requests;
    WebRequest request(url, kind);
    const std::size_t cap = kind == WebAnswer::Picture ? kMaxPictureBytes : kMaxTextBytes;
    if (!url.starts_with("http://") && !url.starts_with("https://")) {
        world_->log().error("refused to fetch \"" + url.substr(0, 120) + "\": only http and https addresses are fetched");
        deliver(request, {0, {}, "only http and https addresses are fetched"});
        return request;
    }
    if (http_) {
        const std::string& server = web_.server();
        // Only addresses under the simulated server are redirected. The cut keeps the slash: for
        // the path /a/b.txt, that whole piece is appended to liveWeb. Other addresses are fetched
        // as they are.
        const std::string live =
            url.starts_with(server + "/") ? options_.liveWeb + url.substr(server.size()) : url;
        MainThreadQueue& queue = world_->mainThread();
        // The captured request is a copy sharing its state with the one returned, so completing it
        // later is visible to the caller.
        http_->get(live, cap, [this, &queue, request](WebResponse response) {
            queue.post([this, request, response = std::move(response)]() mutable { deliver(request, std::move(response)); });
        });
        return request;
    }
    // Even the unreachable error waits out the latency. With a latency of 0.1 s and an override
    // delay of 2 s, an answer comes about 2.1 s after the call.
    const double at = world_->time().unscaledTime() + webLatency_;
    if (!online_) {
        deliverAt(at, request, {0, {}, "the network is unreachable"});
        return request;
    }
    std::optional<SimulatedWeb::Answer> answer = web_.answer(url);
    if (!answer) return request;  // it never answers
    // A body of exactly the cap passes; one byte more loses the body but keeps the status.
    if (answer->response.body.size() > cap) answer->response = {answer->response.status, {},
                                                                "the body is larger than " + std::to_string(cap) + " bytes"};
    deliverAt(at + answer->delaySeconds, request, std::move(answer->response));
    return request;
}

void Network::deliverAt(double unscaledTime, WebRequest request, WebResponse response) {
    world_->mainThread().postAt(unscaledTime, [this, request, response = std::move(response)]() mutable {
        deliver(request, std::move(response));
    });
}

// Main thread: what the answer counts as.
void Network::deliver(WebRequest request, WebResponse response) {
    ++counts_.answered;
    // A transfer error already present is kept; otherwise a status such as 404 becomes the error,
    // which is what marks the request as failed.
    if (response.error.empty() && (response.status < 200 || response.status > 299))
        response.error = "the server answered " + std::to_string(response.status);
    if (!response.error.empty()) {
        world_->log().info("GET " + request.url() + ": " + response.error);
        request.complete(response.status, {}, nullptr, std::move(response.error));
        return;
    }
    if (request.kind() == WebAnswer::Text) {
        ++counts_.succeeded;
        request.complete(response.status, std::move(response.body), nullptr, {});
        return;
    }
    std::string whyNot;
    // A picture that fails to decode ends with its 2xx status and an error, so status alone does
    // not tell success.
    std::optional<Picture> picture = decodePicture(response.body, whyNot);
    if (!picture) {
        world_->log().info("GET " + request.url() + ": " + whyNot);
        request.complete(response.status, {}, nullptr, std::move(whyNot));
        return;
    }
    ++counts_.succeeded;
    // The source is set before the picture is moved into a shared const object.
    picture->source = request.url();
    request.complete(response.status, {}, std::make_shared<const Picture>(std::move(*picture)), {});
}

}  // namespace frost
