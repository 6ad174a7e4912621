#pragma once
// The network as the game reaches it: whether it is reachable, a ping, and
// GET requests yielding a text or a picture. Every answer comes back
// through the world's main-thread queue, never inside the call that asked.
//
// By default everything is simulated, from the settings: online, pings
// answered in a fixed time, the web served from content/web. Live, the
// reachability is the system's and the ping a real ICMP echo on a thread of
// its own; the web goes live (libcurl, one worker) when a server is named
// for it. Workers stop and are joined when the world ends.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/world.h"
#include "platform/data/codecs.h"
#include "platform/services/simulated_web.h"
#include "platform/services/web_request.h"

namespace frost {

class World;
class HttpClient;
class IcmpProber;

// The simulated network's settings.
struct NetworkSimulation {
    bool online = true;
    int pingMilliseconds = 42;
    float webLatencySeconds = 0.1f;
    static constexpr auto fields() {
        return std::tuple{StructField{"online", &NetworkSimulation::online},
                          StructField{"pingMilliseconds", &NetworkSimulation::pingMilliseconds, Range{-1, 60000}},
                          StructField{"webLatencySeconds", &NetworkSimulation::webLatencySeconds, Range{0, 3600}}};
    }
};

struct NetworkOptions {
    bool live = false;     // the system's reachability and real pings
    std::string liveWeb;   // a live server for the web's addresses; empty: the simulated web
    bool offline = false;  // simulated: start with the network down
};

// What the simulated ping answers.
struct PingAnswer {
    enum Kind { Reply, Fail, None } kind = Reply;
    int milliseconds = 42;
};

class Network final : public WorldService {
public:
    explicit Network(NetworkOptions options = {});
    ~Network() override;
    static Network& of(World& world) { return world.service<Network>(); }
    void attach(World& world) override { world_ = &world; }

    const NetworkOptions& options() const { return options_; }

    // ---- what the game asks --------------------------------------------
    bool reachable() const;
    // `answer` gets the reply time in milliseconds, or a negative time for a
    // failed ping; a ping that is never answered never calls it.
    void ping(const std::string& address, std::function<void(int)> answer);
    WebRequest get(const std::string& url, WebAnswer kind);

    // Size caps of the bodies that count.
    static constexpr std::size_t kMaxTextBytes = 64 * 1024;
    static constexpr std::size_t kMaxPictureBytes = 1024 * 1024;

    // ---- the simulation -------------------------------------------------
    // From the settings: whether the network starts up, the ping time, the
    // web's latency, and where the web's files are.
    void simulate(const NetworkSimulation& simulation, const std::string& server, const std::filesystem::path& folder);
    void setOnline(bool online);
    bool online() const { return online_; }
    void setPingAnswer(PingAnswer answer) { pingAnswer_ = answer; }
    SimulatedWeb& web() { return web_; }

    // ---- counts, for reports ---------------------------------------------
    struct Counts {
        int pings = 0;
        int requests = 0;
        int answered = 0;  // delivered, whatever the answer
        int succeeded = 0;
    };
    const Counts& counts() const { return counts_; }
    // Whether the web's addresses go to a live server (--promo-server).
    bool webIsLive() const { return http_ != nullptr; }

private:
    void deliver(WebRequest request, WebResponse response);
    void deliverAt(double unscaledTime, WebRequest request, WebResponse response);
    void answerPingAt(double unscaledTime, std::function<void(int)> answer, int milliseconds);
    void answerPing(std::uint32_t slot);

    World* world_ = nullptr;
    NetworkOptions options_;
    bool online_ = true;
    float webLatency_ = 0.1f;
    PingAnswer pingAnswer_;
    SimulatedWeb web_;
    Counts counts_;
    // Simulated pings waiting for their answer's time. The queue is handed
    // only the slot, small enough for its callback to hold in place, and the
    // slots are reused: a probe every few seconds allocates nothing.
    struct PendingPing {
        std::function<void(int)> answer;
        int milliseconds = 0;
    };
    std::vector<PendingPing> pendingPings_;
    std::vector<std::uint32_t> freePings_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<IcmpProber> prober_;
};

inline Network& network(World& world) { return Network::of(world); }

}  // namespace frost
