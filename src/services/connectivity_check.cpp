#include "services/connectivity_check.h"

#include "platform/core/first_instance.h"
#include "platform/core/world.h"
#include "platform/data/type_builder.h"
#include "platform/services/network.h"
#include "platform/services/services_settings.h"

const frost::TypeInfo& ConnectivityCheck::typeInfo() {
    static const frost::TypeInfo type = frost::TypeBuilder<ConnectivityCheck>("ConnectivityCheck")
                                            .field("timeOut", &ConnectivityCheck::timeOut, frost::Range{0, 3600})
                                            .field("tempTime", &ConnectivityCheck::tempTime, frost::Range{0, 3600})
                                            .field("busy", &ConnectivityCheck::busy)
                                            .build();
    return type;
}

namespace {
constexpr int kFastestReply = 1;
constexpr int kSlowestReply = 179;
}  // namespace

// Only the first instance is recorded; the probe must sit on the persistent
// ads object, which the facade keeps calling across scene loads.
void ConnectivityCheck::OnCreate() { frost::FirstInstances::of(world()).claim(*this); }

void ConnectivityCheck::CheckInternetConnection(Callback callback) {
    if (busy) return;
    if (!gameObject().activeInHierarchy()) {
        // No probe can run on a switched-off object: it counts as failed, so
        // that the facade's loop goes on.
        EndStoppedProbe(callback);
        return;
    }
    busy = true;
    reply_ = {};
    const frost::SequenceHandle probe = startSequence(Probe(std::move(callback)));
    // The answer finds this check through the probe's sequence: it exists
    // while the sequence runs, and a probe that has ended (answered, timed
    // out or stopped with its object) leaves a late answer unread. The
    // capture fits in the callback's own storage.
    frost::World* world = &this->world();
    frost::network(*world).ping(frost::servicesSettings(*world).pingAddress, [world, probe](int ms) {
        if (auto* check = static_cast<ConnectivityCheck*>(world->scheduler().owner(probe))) check->reply_ = {true, ms};
    });
}

// A probe that cannot finish (its sequence stopped with its object) clears
// `busy` and answers offline in the next frame, or the loop would die.
void ConnectivityCheck::EndStoppedProbe(const Callback& callback) {
    busy = false;
    tempTime = 0;
    world().mainThread().post([callback] { callback(false, -1); });
}

frost::Sequence ConnectivityCheck::Probe(Callback callback) {
    struct StopGuard {
        frost::Ref<ConnectivityCheck> check;
        Callback callback;
        bool finished = false;
        ~StopGuard() {
            if (!finished)
                if (ConnectivityCheck* c = check.get()) c->EndStoppedProbe(callback);
        }
    } guard{this, callback};
    while (!reply_.done) {
        if (tempTime >= timeOut) break;
        tempTime += world().time().deltaTime();
        co_await frost::WaitForEndOfFrame{};
    }
    guard.finished = true;
    busy = false;
    const float noted = tempTime;
    tempTime = 0;
    const bool online = noted < timeOut && reply_.done && reply_.time >= kFastestReply && reply_.time <= kSlowestReply;
    callback(online, reply_.done ? reply_.time : -1);
}
