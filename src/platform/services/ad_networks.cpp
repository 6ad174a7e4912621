/*
 * Simulates loading and showing ads on two networks, with the outcomes delivered by callbacks
 * queued on the main thread. Connection and fill rate are judged when a load's callback runs, not
 * when the load is asked for. Ad objects are held weakly by their callbacks, so releasing one
 * silences it. The video network keeps its own stock: starting it requests every configured
 * placement, a finished video requests its placement again, and a failed request is retried. Both
 * networks share one set of counts, one random stream and one queue.
 */
#include "platform/services/ad_networks.h"

#include <algorithm>
#include <cctype>

#include "platform/core/world.h"
#include "platform/services/network.h"

namespace frost {

std::string_view adFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "banner";
        case AdFormat::BigBanner: return "bigbanner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::Video: return "video";
    }
    return "?";
}

// ---- the networks' shared parts -------------------------------------------

void AdNetworks::attach(World& world) {
    world_ = &world;
    random_.reseed(world.seed() ^ 0xad5ad5ad5ad5ad5ULL);
}

bool AdNetworks::online() const { return Network::of(*world_).reachable(); }

void AdNetworks::later(double seconds, std::function<void()> callback) {
    // Even a delay of 0 goes through the queue, so a callback never runs inside the call that
    // asked for it.
    world_->mainThread().postAt(world_->time().unscaledTime() + std::max(0.0, seconds), std::move(callback));
}

bool AdNetworks::fills(float rate) {
    // Drawn before the rate is looked at, so each call uses one number and a changed rate does not
    // shift later draws. A rate of 1 succeeds whatever the draw.
    const float draw = random_.range(0.0f, 1.0f);
    return rate >= 1 || draw < rate;
}

int AdNetworks::visible(AdFormat format) const {
    return static_cast<int>(std::count_if(banners_.begin(), banners_.end(), [format](const std::weak_ptr<Ad>& w) {
        const auto ad = w.lock();
        return ad && ad->format() == format && ad->visible();
    }));
}

// ---- the primary network --------------------------------------------------

std::shared_ptr<Ad> PrimaryAdNetwork::create(AdFormat format, std::string unitId) {
    auto ad = std::make_shared<Ad>(*this, format, std::move(unitId));
    // Tracked weakly for visible(), which skips banners their owner has released.
    if (format == AdFormat::Banner || format == AdFormat::BigBanner) owner_.track(ad);
    return ad;
}

void Ad::load() {
    if (!destroyed_) network_.load(*this);
}

void Ad::show() {
    if (!destroyed_) network_.show(*this);
}

// The banner stays loaded, so it can be shown again without a new load, and is then counted as
// shown again.
void Ad::hide() { visible_ = false; }

void Ad::destroy() {
    destroyed_ = true;
    // An answer still queued finds the ad destroyed and raises and counts nothing, so requested
    // can exceed loaded plus failed.
    visible_ = loaded_ = loading_ = false;
}

void PrimaryAdNetwork::load(Ad& ad) {
    if (ad.loading_) return;  // joins the load under way
    ad.loading_ = true;
    // The earlier fill is given up at once: a full-screen ad cannot be shown until the new answer
    // arrives.
    ad.loaded_ = false;
    AdCounts& counts = owner_.counts(ad.format());
    ++counts.requested;
    const double latency = ad.unitId().empty() ? 0.0 : simulation.latencySeconds;
    owner_.later(latency, [this, &counts, weak = ad.weak_from_this()] {
        const auto ad = weak.lock();
        if (!ad || ad->destroyed_) return;
        // Cleared before any event is raised, so a handler can call load() again and start a new
        // request.
        ad->loading_ = false;
        std::string why;
        // The first reason that applies wins, and a random number is drawn only with a unit id and
        // a connection. An empty why means the ad loaded.
        if (ad->unitId().empty()) {
            why = "the ad unit id is empty";
            owner_.world().log().warning("primary ad network: the " + std::string(adFormatName(ad->format())) +
                                         " cannot load: " + why +
                                         " (the services block of content/settings.json names the ad units)");
        } else if (!owner_.online()) {
            why = "Network error";
        } else if (!owner_.fills(simulation.fillRate)) {
            why = "No fill";
        }
        if (!why.empty()) {
            ++counts.failed;
            ad->failedToLoad.raise(why);
            return;
        }
        ++counts.loaded;
        ad->loaded_ = true;
        ad->loaded.raise();
    });
}

void PrimaryAdNetwork::show(Ad& ad) {
    AdCounts& counts = owner_.counts(ad.format());
    if (ad.format() == AdFormat::Banner || ad.format() == AdFormat::BigBanner) {
        if (ad.loaded_ && !ad.visible_) {
            ad.visible_ = true;
            ++counts.shown;
        }
        return;
    }
    if (!ad.loaded_) return;
    // One load pays for one showing, even a failed one; a second show() does nothing until the ad
    // is loaded again.
    ad.loaded_ = false;
    const auto weak = ad.weak_from_this();
    // This ending is neither opened nor closed, and does not count as shown.
    if (ad.format() == AdFormat::Rewarded && simulation.rewardedResult == RewardedShowResult::Failed) {
        owner_.later(0, [weak] {
            if (const auto a = weak.lock()) a->failedToShow.raise("the video could not be shown");
        });
        return;
    }
    ++counts.shown;
    owner_.later(0, [weak] {
        if (const auto a = weak.lock()) a->opened.raise();
    });
    const float seconds = ad.format() == AdFormat::Rewarded ? simulation.rewardedShowSeconds : simulation.showSeconds;
    // The reward comes before closed. The result setting is read again here, so a change made
    // while the video plays decides whether a reward is given.
    owner_.later(seconds, [this, &counts, weak] {
        const auto a = weak.lock();
        if (!a) return;
        if (a->format() == AdFormat::Rewarded && simulation.rewardedResult == RewardedShowResult::Rewarded)
            a->rewarded.raise(simulation.rewardAmount, simulation.rewardType);
        ++counts.closed;
        a->closed.raise();
    });
}

// ---- the video network ----------------------------------------------------

void VideoAdNetwork::initialize(const std::string& gameId, bool /*testMode*/, Initialised done) {
    // The done of an ignored call never runs. After a failed start both flags are false, so a new
    // call tries again.
    if (initialized_ || initializing_) return;  // the network starts once
    initializing_ = true;
    owner_.later(simulation.latencySeconds, [this, gameId, done = std::move(done)] {
        initializing_ = false;
        // "48213" passes; "4821" and "4821a" do not.
        const bool fiveDigits =
            gameId.size() == 5 && std::all_of(gameId.begin(), gameId.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
        if (!owner_.online()) return done(false, "the network is unreachable");
        if (!fiveDigits) return done(false, "the game id \"" + gameId + "\" is not five digits");
        initialized_ = true;
        done(true, {});
        for (const std::string& placement : simulation.placements) fill(placement);
    });
}

// The callbacks name the placement by its entry in `filling_`, which stays
// put: they fit in a callback's own storage, so a fill, its retries and its
// answer allocate nothing once the placement has been asked for.
void VideoAdNetwork::fill(const std::string& placement) {
    const auto entry = filling_.try_emplace(placement, false).first;
    ready_.try_emplace(placement, false);  // made with the request, not when it fills
    // A request is already under way for this placement; another would be counted twice.
    if (entry->second) return;
    entry->second = true;
    ++owner_.counts(AdFormat::Video).requested;
    owner_.later(simulation.latencySeconds, [this, key = &entry->first] {
        filling_[*key] = false;
        AdCounts& counts = owner_.counts(AdFormat::Video);
        if (!owner_.online() || !owner_.fills(simulation.fillRate)) {
            ++counts.failed;
            // Retries have no limit, and each counts as a new request. With a latency of 1 and a
            // retry of 30, a placement that keeps failing is requested at about 0, 31 and 62
            // seconds.
            owner_.later(simulation.retrySeconds, [this, key] { fill(*key); });
            return;
        }
        ++counts.loaded;
        ready_[*key] = true;
    });
}

bool VideoAdNetwork::isReady(const std::string& placement) const {
    if (!initialized_) return false;
    const auto it = ready_.find(placementOf(placement));
    return it != ready_.end() && it->second;
}

void VideoAdNetwork::show(const std::string& zone, std::function<void(VideoShowResult)> result) {
    // Resolved once and copied into the callback, so the refill goes to the placement shown even
    // if the default changes meanwhile.
    const std::string placement = placementOf(zone);
    if (!isReady(placement)) {
        owner_.later(0, [result = std::move(result)] { result(VideoShowResult::Failed); });
        return;
    }
    // Taken at once, so another show before the refill answers Failed.
    ready_[placement] = false;
    shown_.push_back(placement);
    AdCounts& counts = owner_.counts(AdFormat::Video);
    ++counts.shown;
    owner_.later(simulation.showSeconds, [this, &counts, placement, result = std::move(result)] {
        ++counts.closed;
        result(simulation.result);
        fill(placement);
    });
}

}  // namespace frost
