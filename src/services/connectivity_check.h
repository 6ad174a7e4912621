#pragma once
// The internet probe of the ads object: a ping to a fixed public address,
// waited for at the end of each frame up to `timeOut` seconds of game time.
// Only one probe runs at a time; a request while one runs is dropped.

#include <functional>

#include "platform/core/component.h"
#include "platform/core/sequence.h"

class ConnectivityCheck : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    float timeOut = 1;
    float tempTime = 0;
    bool busy = false;

    // Online when the ping answered within the time-out in 1 to 179 ms; the
    // ping's time (negative when it failed or never answered).
    using Callback = std::function<void(bool online, int ping)>;

    void OnCreate() override;
    void CheckInternetConnection(Callback callback);

private:
    frost::Sequence Probe(Callback callback);
    void EndStoppedProbe(const Callback& callback);

    // The running probe's ping answer. It is kept from one probe to the
    // next, so that a probe allocates nothing; only the probe that sent the
    // ping takes its answer.
    struct Reply {
        bool done = false;
        int time = -1;
    } reply_;
};
