// The scenario commands and expectations of the services: the simulated
// network (`network`, `ping`, `web`) and ad networks (`adnet`), and what
// went out (`expect analytics`, `expect ads`, `expect image`).

#include "platform/base/file_bytes.h"
#include "platform/core/first_instance.h"
#include "platform/services/ad_networks.h"
#include "platform/services/analytics.h"
#include "platform/services/network.h"
#include "platform/ui/raw_image.h"
#include "scenario/scenario_values.h"

namespace frost::app::scenario {
namespace {

// Reads one value that must be a text and moves `i` past it, by one token for a literal or two for
// `= TARGET`. A bare number such as 200 comes back from valueAt as a number, so it is refused
// here; quoted, it passes.
std::string textAt(const Line& l, std::size_t& i, const char* usage) {
    if (i >= l.tokens.size()) throw ScenarioFailure(std::string("usage: ") + usage);
    const Json v = valueAt(l, i);
    if (!v.is_string()) fail("a text", show(v));
    return v.get<std::string>();
}

// Both ends of the range are allowed, so 0 means at once. The range test is negated as a whole so
// that a NaN, for which each comparison is false, is refused too.
double secondsAt(const Line& l, std::size_t& i) {
    const Json v = valueAt(l, i);
    if (!v.is_number() || !(v.get<double>() >= 0 && v.get<double>() <= 3600)) fail("seconds from 0 to 3600", show(v));
    return v.get<double>();
}

// Looks the token up by its text in the name table of E, so a quoted name matches as a bare one
// does. The caller makes sure that `i` is within the line. Nothing is returned after the loop
// because fail throws.
template <class E>
E enumAt(const Line& l, std::size_t i) {
    for (const auto& [name, value] : EnumNames<E>::values)
        if (l.tokens[i].text == name) return value;
    fail(Codec<E>::kind(), l.tokens[i].text);
}

}  // namespace

// network online | network offline
void networkCommand(const Line& l) {
    // The exact count comes before anything else, since the next lines read tokens[1] without a
    // check of their own.
    need(l.tokens, 2, "network online|offline");
    const bool online = isWord(l.tokens[1], "online");
    if (!online && !isWord(l.tokens[1], "offline")) throw ScenarioFailure("usage: network online|offline");
    network(l.world).setOnline(online);
}

// ping MILLISECONDS | ping fail | ping none
void pingCommand(const Line& l) {
    need(l.tokens, 2, "ping MILLISECONDS|fail|none");
    if (isWord(l.tokens[1], "fail")) return network(l.world).setPingAnswer({PingAnswer::Fail, -1});
    if (isWord(l.tokens[1], "none")) return network(l.world).setPingAnswer({PingAnswer::None, -1});
    const Json ms = literal(l.tokens[1]);
    // A number with a fraction, or a text, is refused before the range is looked at. The range is
    // tested on the long long, so the cast to int below cannot cut anything off.
    if (!ms.is_number_integer() || ms.get<long long>() < -1000 || ms.get<long long>() > 60000)
        throw ScenarioFailure("ping takes a whole number of milliseconds (-1000 to 60000), fail or none");
    const int time = static_cast<int>(ms.get<long long>());
    // The sign picks the outcome: `ping 80` is a reply after 80 and `ping 0` a reply at 0, while
    // `ping -5` is a failure that carries -5. The word `fail` gives the same kind of failure with
    // -1.
    network(l.world).setPingAnswer(time < 0 ? PingAnswer{PingAnswer::Fail, time} : PingAnswer{PingAnswer::Reply, time});
}

// web URL STATUS ["BODY" | file PATH] [after SECONDS] | web URL stall | web URL served
void webCommand(const Line& l) {
    const char* usage = "web URL STATUS [\"BODY\" | file PATH] [after SECONDS] | web URL stall | web URL served";
    // The URL may be written as `= TARGET`, which takes two tokens, so everything after it is
    // found through `i` and not at fixed places: `i` is 2 after a plain URL and 3 after a TARGET.
    std::size_t i = 1;
    const std::string url = textAt(l, i, usage);
    if (i >= l.tokens.size()) throw ScenarioFailure(std::string("usage: ") + usage);
    SimulatedWeb& web = network(l.world).web();
    // `served` and `stall` count only as the last word of the line. With anything after them they
    // are read as a status below, which fails because they are not numbers.
    if (isWord(l.tokens[i], "served") && i + 1 == l.tokens.size()) return web.clearOverride(url);
    WebOverride answer;
    if (isWord(l.tokens[i], "stall") && i + 1 == l.tokens.size()) {
        answer.stall = true;
        return web.override(url, answer);
    }
    const Json status = literal(l.tokens[i++]);
    if (!status.is_number_integer() || status.get<long long>() < 100 || status.get<long long>() > 599)
        throw ScenarioFailure("a web answer's status is a whole number from 100 to 599");
    answer.status = static_cast<int>(status.get<long long>());
    // The body and the delay may come in either order, and a repeated one replaces the earlier.
    // For `web "u" 200 "hi" after 2` the loop starts at `i` = 3, takes the body, meets `after` at
    // 4, reads the seconds at 5 and ends with `i` = 6. A quoted "after" or "file" is a body, as
    // isWord refuses quoted tokens.
    while (i < l.tokens.size()) {
        if (isWord(l.tokens[i], "after")) {
            answer.delaySeconds = secondsAt(l, ++i);
        } else if (isWord(l.tokens[i], "file") && i + 1 < l.tokens.size()) {
            const std::string path = l.tokens[i + 1].text;
            // The name is checked without its last extension, and before the path is joined to the
            // content folder and read. A name with no dot is checked whole, since rfind then gives
            // npos.
            if (!isPlainContentName(path.substr(0, path.rfind('.')), true))
                throw ScenarioFailure("\"" + path + "\" is not a file under content/web");
            if (!readFileBytes(content(l.world).root() / "web" / path, answer.body))
                throw ScenarioFailure("no file " + path + " under content/web");
            i += 2;
        } else {
            answer.body = textAt(l, i, usage);
        }
    }
    // The override is set only once the whole line has been read, so a line that fails part way
    // leaves the simulated web as it was.
    web.override(url, answer);
}

// How long the networks' next full-screen ads play: the primary network's
// interstitials and rewarded videos (both, or the one named, with or without
// the network), or the video network's videos.
void adnetShow(const Line& l, const char* usage) {
    // Expects the 4 or 5 tokens, with `show` second from the end, that adnetCommand has already
    // checked for. With 5 tokens the network is tokens[1] and the format tokens[2]; with 4,
    // tokens[1] names either a format or a network.
    const Tokens& t = l.tokens;
    const bool withNetwork = t.size() == 5;
    if (withNetwork && !isWord(t[1], "primary")) throw ScenarioFailure(std::string("usage: ") + usage);
    const std::string& which = t[withNetwork ? 2 : 1].text;
    // `adnet primary show 5` sets both of the primary network's times, and `adnet rewarded show 5`
    // only the rewarded one. In the long form neither `primary` nor `video` is taken as a format,
    // so `adnet primary video show 5` ends in the usage message.
    const bool interstitial = which == "interstitial" || (!withNetwork && which == "primary");
    const bool rewarded = which == "rewarded" || (!withNetwork && which == "primary");
    const bool video = !withNetwork && which == "video";
    if (!interstitial && !rewarded && !video) throw ScenarioFailure(std::string("usage: ") + usage);
    // The seconds are the last token, so they can only be a literal: a `= TARGET` would need two.
    // The simulations are changed only after the number has passed.
    std::size_t i = t.size() - 1;
    const auto seconds = static_cast<float>(secondsAt(l, i));
    PrimaryNetworkSimulation& primary = adNetworks(l.world).primary.simulation;
    if (interstitial) primary.showSeconds = seconds;
    if (rewarded) primary.rewardedShowSeconds = seconds;
    if (video) adNetworks(l.world).video.simulation.showSeconds = seconds;
}

// adnet primary|video fill RATE | latency SECONDS | result RESULT | show SECONDS
// adnet [primary] interstitial|rewarded show SECONDS
void adnetCommand(const Line& l) {
    const char* usage =
        "adnet primary|video fill RATE | latency SECONDS | result RESULT | show SECONDS | "
        "adnet [primary] interstitial|rewarded show SECONDS";
    // The `show` forms are tried first because they differ in length, which the exact count below
    // would refuse. The size is tested before 2 is taken from it, so the index cannot wrap around
    // on a short line.
    if ((l.tokens.size() == 4 || l.tokens.size() == 5) && isWord(l.tokens[l.tokens.size() - 2], "show"))
        return adnetShow(l, usage);
    need(l.tokens, 4, usage);
    const bool primary = isWord(l.tokens[1], "primary");
    if (!primary && !isWord(l.tokens[1], "video")) throw ScenarioFailure(std::string("usage: ") + usage);
    AdNetworks& ads = adNetworks(l.world);
    std::size_t i = 3;
    if (isWord(l.tokens[2], "fill")) {
        const Json rate = valueAt(l, i);
        // The ends count as valid: 0 and 1 are both accepted, 1.5 is not.
        if (!rate.is_number() || !(rate.get<double>() >= 0 && rate.get<double>() <= 1)) fail("a fill rate from 0 to 1", show(rate));
        (primary ? ads.primary.simulation.fillRate : ads.video.simulation.fillRate) = rate.get<float>();
    } else if (isWord(l.tokens[2], "latency")) {
        const auto seconds = static_cast<float>(secondsAt(l, i));
        (primary ? ads.primary.simulation.latencySeconds : ads.video.simulation.latencySeconds) = seconds;
    } else if (isWord(l.tokens[2], "result")) {
        // Each network has its own enum of results, so the word is looked up in the table of the
        // network named, and a word that one accepts may be refused by the other.
        if (primary)
            ads.primary.simulation.rewardedResult = enumAt<RewardedShowResult>(l, 3);
        else
            ads.video.simulation.result = enumAt<VideoShowResult>(l, 3);
    } else {
        throw ScenarioFailure(std::string("usage: ") + usage);
    }
}

// expect analytics EVENT [PARAMETER VALUE] | expect analytics count EVENT|all VALUE
void analyticsExpectation(const Line& l) {
    const char* usage = "expect analytics EVENT [PARAMETER VALUE] | expect analytics count EVENT|all VALUE";
    const auto& events = analytics(l.world).events();
    // `count` must be unquoted here. An event that is itself named count can still be checked for
    // a parameter by quoting it: `expect analytics "count" PARAMETER VALUE`.
    if (l.tokens.size() >= 5 && isWord(l.tokens[2], "count")) {
        const std::string& name = l.tokens[3].text;
        const Expected e = expectedAt(l, 4);
        long long found = 0;
        // The comparison adds 1 for a match and 0 otherwise, and the name `all` matches each
        // event. No event at all gives 0, which an expected 0 accepts.
        for (const AnalyticsEvent& ev : events) found += name == "all" || ev.name == name;
        if (!holds(e, found)) fail(name + " analytics events " + e.written, std::to_string(found));
        return;
    }
    // Four tokens are a parameter without its value, so only 3, or 5 and more, get through;
    // expectedAt may use several tokens for the value.
    if (l.tokens.size() != 3 && l.tokens.size() < 5) throw ScenarioFailure(std::string("usage: ") + usage);
    const std::string& name = l.tokens[2].text;
    const bool withParameter = l.tokens.size() >= 5;
    std::string seen;
    // One matching event is enough, whatever the others hold. Events of the same name that do not
    // match leave their parameters in `seen`, so that the failure can show what was sent instead.
    for (const AnalyticsEvent& ev : events) {
        if (ev.name != name) continue;
        if (!withParameter) return;
        const std::string& parameter = l.tokens[3].text;
        // The parameter is looked for before it is read, so an event without it counts as a
        // mismatch and goes into `seen` like one with a wrong value.
        if (ev.parameters.contains(parameter) && holds(expectedAt(l, 4), ev.parameters[parameter])) return;
        seen += (seen.empty() ? "" : ", ") + show(ev.parameters);
    }
    fail("an analytics event " + name + (withParameter ? " with " + l.tokens[3].text + " " + expectedAt(l, 4).written : ""),
         seen.empty() ? "none" : seen);
}

// expect ads requested|loaded|failed|shown|closed|visible FORMAT VALUE
void adsExpectation(const Line& l) {
    const char* usage = "expect ads requested|loaded|failed|shown|closed|visible banner|bigbanner|interstitial|rewarded|video VALUE";
    if (l.tokens.size() < 5) throw ScenarioFailure(std::string("usage: ") + usage);
    const AdNetworks& ads = adNetworks(l.world);
    // The format is found by comparing the word with adFormatName of each value listed here, so a
    // new AdFormat has to be added to this list, and to the usage text, before a scenario can name
    // it.
    std::optional<AdFormat> format;
    for (const AdFormat f : {AdFormat::Banner, AdFormat::BigBanner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Video})
        if (l.tokens[3].text == adFormatName(f)) format = f;
    if (!format) throw ScenarioFailure(std::string("usage: ") + usage);
    const AdCounts& c = ads.counts(*format);
    const std::string& what = l.tokens[2].text;
    long long found = 0;
    if (what == "requested") found = c.requested;
    else if (what == "loaded") found = c.loaded;
    else if (what == "failed") found = c.failed;
    else if (what == "shown") found = c.shown;
    else if (what == "closed") found = c.closed;
    else if (what == "visible") found = ads.visible(*format);
    else throw ScenarioFailure(std::string("usage: ") + usage);
    const Expected e = expectedAt(l, 4);
    if (!holds(e, found)) fail(l.tokens[3].text + " " + what + " " + e.written, std::to_string(found));
}

// expect image TARGET ADDRESS|none
void imageExpectation(const Line& l) {
    if (l.tokens.size() < 4) throw ScenarioFailure("usage: expect image TARGET ADDRESS|none");
    auto* image = objectOf(l.world, l.tokens[2].text).getComponent<RawImage>();
    if (image == nullptr) throw ScenarioFailure(l.tokens[2].text + " is not a raw image");
    const std::string shown = image->texture ? image->texture->source : "none";
    // A bare `none` wants no texture at all. A quoted "none" goes on to the comparison below as an
    // address.
    if (isWord(l.tokens[3], "none")) {
        if (image->texture) fail(l.tokens[2].text + " showing no picture", shown);
        return;
    }
    const Expected e = expectedAt(l, 3);
    // The texture is tested as well as the text because `shown` is "none" for an empty image:
    // without that test, an expected address of "none" would match an image with no picture.
    if (!image->texture || !holds(e, shown)) fail(l.tokens[2].text + " showing " + e.written, shown);
}

}  // namespace frost::app::scenario
