/*
 * Carries out the pages' commands on the game world between frames and turns each outcome into a
 * JSON reply. apply() parks a scenario line that runs frames in run_, for runSlice() to carry on,
 * and sends the rest through now() to the handler for their type. Handlers refuse by returning a
 * 4xx reply or by throwing, which now() turns into one. Input that took effect goes through
 * played() to the recorder. With a replay set, frame() plays that instead, and seekTo_ makes
 * runSlice() run on to a frame.
 */
#include "serve/serve_host.h"

#include <cmath>

#include "platform/data/content_error.h"
#include "platform/data/dump.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"
#include "platform/store/storage.h"
#include "progress/constants.h"
#include "scenario/scenario.h"
#include "serve/serve_lines.h"
#include "serve/serve_log_feed.h"
#include "serve/serve_view.h"
#include "scenario/scenario_tokens.h"
#include "scenario/target_path.h"

namespace frost::app::serve {
namespace {

// The body must be an object or null, since setting a key on any other JSON value throws.
Reply ok(Json body = Json::object()) {
    body["ok"] = true;
    return {200, std::move(body)};
}

Reply refused(int status, const std::string& reason) { return {status, {{"error", reason}}}; }

// Joins several lambdas into one callable whose overloads std::visit picks from by the command's
// type. A command type that no lambda takes fails to compile, so a new one cannot be forgotten in
// now().
template <class... F>
struct Visitor : F... {
    using F::operator()...;
};
template <class... F>
Visitor(F...) -> Visitor<F...>;  // clang 14 does not deduce an aggregate's arguments

}  // namespace

// The scenario writes into scenarioOut_, which is declared before it in the class and so is built
// first and destroyed last. Keep that order.
GameHost::GameHost(World& world, bool inspect, std::uint64_t firstId)
    : world_(world),
      inspect_(inspect),
      ids_(firstId),
      input_(world),
      scenario_(std::make_unique<Scenario>(world, scenarioOut_)) {
    // The mapping only reports lines here. They wait in noted_ until now() or frame() takes them
    // out with std::exchange, so each is recorded once.
    input_.noting([this](std::string line) { noted_.push_back(std::move(line)); });
}

GameHost::~GameHost() {
    if (run_) endRun(refused(503, "the game has stopped"));
}

void GameHost::apply(const Command& command, Answer answer) {
    const auto* line = std::get_if<ScenarioCommand>(&command);
    // Empty for whatever must not be parked: other commands, lines that run no frames, and lines
    // sent without --inspect, during a replay or after the quit. Those last three go on to now(),
    // which words the refusals.
    const std::optional<std::int64_t> frames =
        line && inspect_ && !replay_ && !quit() ? framesOfLine(world_, line->line) : std::nullopt;
    // This comes before the check on run_, so a press or a line without frames still takes effect
    // between the slices of a running line.
    if (!frames) return answer(now(command));
    // The limit itself is allowed: 36000 frames pass and 36001 are refused. At 60 frames a second
    // the message gives 36000 / 60 = 600 s.
    if (*frames > kMaxScenarioFrames) {
        const long seconds = std::lround(static_cast<double>(kMaxScenarioFrames) * world_.time().frameDuration());
        return answer(refused(400, "a line from the page runs at most " + std::to_string(kMaxScenarioFrames) +
                                       " frames (" + std::to_string(seconds) + " s of the game); this one would run " +
                                       std::to_string(*frames)));
    }
    // run_ has room for one answer. Storing a second line over it would drop the first one's
    // answer uncalled, and its page would wait for nothing.
    if (run_) return answer(refused(409, "another scenario line is still running its frames; wait for its answer"));
    run_ = FrameRun{*frames, std::move(answer)};
}

Reply GameHost::apply(const Command& command) {
    std::optional<Reply> reply;
    // The lambda writes to a local by reference, which holds because this method does not return
    // before the answer has come. A command answered at once skips the loop.
    apply(command, [&](Reply r) { reply = std::move(r); });
    while (!reply) runSlice(std::chrono::milliseconds(100));
    return *reply;
}

Reply GameHost::now(const Command& command) {
    // Release stays allowed after the quit, so that held input can still be let go, and start is
    // the way out of this state.
    if (quit() && !std::holds_alternative<StartCommand>(command) && !std::holds_alternative<ReleaseCommand>(command))
        return refused(409, "the game has quit: start it again first (\"op\": \"start\")");
    // Time, step, seek and release are left out, so a page can still pause, step and jump while a
    // replay drives the game.
    const bool pageInput =
        std::holds_alternative<InputCommand>(command) || std::holds_alternative<PressCommand>(command) ||
        std::holds_alternative<SlideCommand>(command) || std::holds_alternative<ChooseCommand>(command) ||
        std::holds_alternative<ScenarioCommand>(command);
    if (replay_ && pageInput)
        return refused(409, "the game plays " + replay_->status()["file"].get<std::string>() +
                                " back: its lines drive it, and the page watches (pause, step, speed, a frame to "
                                "jump to)");
    // Handlers may throw from deep inside a call: a Refusal keeps its own status, and bad content
    // becomes a 422.
    try {
        return std::visit(Visitor{
                              [&](const InputCommand& c) {
                                  // The mapping fills noted_ during apply(), so the lines are
                                  // taken only after it. Emptying noted_ here keeps the next
                                  // frame() from recording them again as something other than
                                  // input.
                                  Reply r = ok({{"did", input_.apply(c)}});
                                  played(std::exchange(noted_, {}), true);
                                  return r;
                              },
                              [&](const PressCommand& c) { return press(c); },
                              [&](const SlideCommand& c) { return slide(c); },
                              [&](const ChooseCommand& c) { return choose(c); },
                              [&](const TimeCommand& c) { return time(c); },
                              [&](const StepCommand&) { return step(); },
                              [&](const ScenarioCommand& c) { return scenario(c); },
                              [&](const StartCommand&) { return start(); },
                              [&](const SeekCommand& c) { return seekCommand(c); },
                              [&](const ReleaseCommand&) {
                                  input_.release();
                                  played(std::exchange(noted_, {}), true);
                                  return ok();
                              },
                              [&](const DriveCommand&) { return refused(400, "the controls change hands at the seats"); },
                          },
                          command);
    } catch (const Refusal& r) {
        return refused(r.status(), r.what());
    } catch (const ContentError& e) {  // a button whose bound action loads a bad scene, ...
        return refused(422, e.what());
    }
}

// Press, slide and choose all look their object up here, which is what keeps hidden objects out of
// a page's reach. The throw ends the handler, and now() makes the reply.
GameObject& GameHost::shown(ObjectId id, const char* what) {
    GameObject* o = ids_.find(id);
    if (o == nullptr) throw Refusal(404, "no object has the id " + std::to_string(id) + " (it may have been destroyed)");
    if (!o->activeInHierarchy()) throw Refusal(403, std::string("the ") + what + " " + o->path() + " is not shown");
    return *o;
}

Reply GameHost::press(const PressCommand& c) {
    GameObject& o = shown(c.target, "button");
    auto* button = o.getComponent<Button>();
    if (button == nullptr) return refused(404, o.path() + " carries no button");
    if (!button->enabled()) return refused(403, "the button " + o.path() + " is switched off");
    if (!button->interactable) return refused(403, "the button " + o.path() + " is not interactable");
    // Pressed first and recorded after: if the bound action throws, the press is answered as a
    // refusal and does not reach the recording.
    button->Press();
    played({"press " + targetOf(world_, o)}, true);
    return ok({{"did", "pressed " + o.name()}});
}

Reply GameHost::slide(const SlideCommand& c) {
    GameObject& o = shown(c.target, "slider");
    auto* slider = o.getComponent<Slider>();
    if (slider == nullptr || !slider->enabled()) return refused(404, o.path() + " carries no slider that is switched on");
    // Some sliders only display a value, and the game's own UI roles tell which. Setting one would
    // change what is shown without a player being able to do so.
    if (const auto roles = uiRoles(world_); roles.contains(&o) && roles.at(&o) == "bar")
        return refused(403, o.path() + " is a bar of the display: it shows a value and takes none");
    slider->SetValue(c.value);
    played({"call " + targetOf(world_, o, ".Slider.SetValue") + " " + exactNumber(c.value)}, true);
    // Read back from the slider rather than echoed, so the page learns what the slider really
    // holds.
    return ok({{"value", slider->value}});
}

Reply GameHost::choose(const ChooseCommand& c) {
    GameObject& o = shown(c.target, "drop-down");
    auto* dropdown = o.getComponent<Dropdown>();
    if (dropdown == nullptr || !dropdown->enabled())
        return refused(404, o.path() + " carries no drop-down that is switched on");
    dropdown->SetValue(c.value);
    // Recorded as a call and not as a press, so that the line carries the choice itself: choosing
    // 2 ends the line in " 2".
    played({"call " + targetOf(world_, o, ".Dropdown.SetValue") + " " + std::to_string(c.value)}, true);
    return ok({{"value", dropdown->value}});
}

// A field the command leaves out keeps its present value, and the reply gives both, so a page that
// changed one also learns the other.
Reply GameHost::time(const TimeCommand& c) {
    if (c.paused) pacing_.paused = *c.paused;
    if (c.speed) pacing_.speed = *c.speed;
    return ok({{"paused", pacing_.paused}, {"speed", pacing_.speed}});
}

// Stepping is refused while the game runs by itself. The frame number in the reply is the one
// after the step.
Reply GameHost::step() {
    if (!pacing_.paused) return refused(409, "the game is running: pause it before stepping a frame");
    frame();
    return ok({{"frame", world_.time().frameCount()}});
}

Reply GameHost::scenario(const ScenarioCommand& c) {
    if (!inspect_) return refused(403, "scenario lines are carried out only by a server started with --inspect");
    // The stream is shared by all lines, so it is emptied first and the reply holds this line's
    // output alone.
    scenarioOut_.str("");
    // Read before the line runs, because the line may move the frame count and the recording needs
    // the frame it started from.
    const std::int64_t from = world_.time().frameCount();
    try {
        scenario_->execute(c.line);
    } catch (const ScenarioFailure& e) {
        // A failed line is handed to the recorder as refused, with its reason, and not as one that
        // was played.
        if (recorder_) recorder_->refused(c.line, e.what());
        return refused(422, e.what());
    }
    // A line that is only a comment, or blank, did nothing to record.
    if (!scenario::tokenize(c.line).empty()) played({c.line}, true, from);
    return ok({{"output", scenarioOut_.str()}});
}

// Seeking comes first, then a parked line. The clock is read after a frame and not before, so each
// call with work left runs at least one frame, however small the budget, and a slow machine still
// gets on.
void GameHost::runSlice(std::chrono::steady_clock::duration budget) {
    const auto until = std::chrono::steady_clock::now() + budget;
    if (seekTo_) {
        // seekTo_ may only be set while a replay is, since replay_ is used unchecked here. A
        // replay that ends early also ends the seek, or the loop would wait for a frame that never
        // comes.
        while (frameCount() < *seekTo_ && !replay_->ended()) {
            frame();
            // seekTo_ stays set, so running() remains true and the next slice goes on from here.
            if (std::chrono::steady_clock::now() >= until) return;
        }
        seekTo_.reset();
        pacing_.paused = true;
        return;
    }
    if (!run_) return;
    try {
        // Each frame as the language's `frames 1`: the line's frames are
        // what they would be run whole.
        while (run_->left > 0 && !quit()) {
            scenario_->execute("frames 1");
            --run_->left;
            if (std::chrono::steady_clock::now() >= until) break;
        }
    } catch (const ScenarioFailure& e) {
        // endRun() empties run_, so this must return before the check below reads it.
        return endRun(refused(422, e.what()));
    }
    // A game that quits partway ends the line too, with the same answer, since no further frame
    // would run to finish it.
    if (run_->left == 0 || quit()) endRun(ok({{"output", ""}}));
}

// Needs run_ to be set. The answer is moved out and run_ cleared before the call, so whoever is
// called finds the host free for another line.
void GameHost::endRun(Reply reply) {
    Answer answer = std::move(run_->answer);
    run_.reset();
    answer(std::move(reply));
}

Reply GameHost::seekCommand(const SeekCommand& c) {
    if (!replay_) return refused(409, "only a replay (frostline serve --replay FILE) jumps to a frame");
    const std::string to = std::to_string(c.frame);
    // A replay only runs forward. At frame 500, a jump to 200 just leaves the wish in seekAsked_
    // for the host's owner, while a jump to 800 sets seekTo_ and runSlice() plays 300 frames. A
    // jump to 500 plays none and pauses.
    if (c.frame < frameCount()) {
        seekAsked_ = c.frame;
        return ok({{"did", "replaying from the start to frame " + to}});
    }
    // Tested after the case above, so a replay that has ended can still be sent back to an earlier
    // frame.
    if (replay_->ended()) return ok({{"did", "the replay ended at frame " + std::to_string(frameCount())}});
    seekTo_ = c.frame;
    return ok({{"did", "playing on to frame " + to}});
}

Reply GameHost::start() {
    if (!quit()) return refused(409, "the game is running; it starts again once it has quit");
    // Only a flag: this host stays quit, and its owner reads startAsked() to begin a new session.
    startAsked_ = true;
    return ok({{"did", "started the game again"}});
}

Reply GameHost::dump(ObjectId id) {
    const GameObject* o = ids_.find(id);
    if (o == nullptr) return refused(404, "no object has the id " + std::to_string(id) + " (it may have been destroyed)");
    return {200, dumpObject(*o)};
}

// Without a recorder this does nothing, so callers need not check. Lines with no starting frame
// given are filed under the present one.
void GameHost::played(std::vector<std::string> lines, bool input, std::optional<std::int64_t> ranFrom) {
    if (recorder_) recorder_->lines(lines, ranFrom.value_or(world_.time().frameCount()), input);
}

void GameHost::begin(const std::string& scene) {
    world_.loadScene(scene);
    // The load is recorded after this frame but filed under frame 0, since the count has moved on
    // by then.
    frame();
    played({"load " + word(scene)}, false, 0);
}

Reply GameHost::inspect(std::optional<ObjectId> id, const std::string& target) {
    GameObject* o = id ? ids_.find(*id) : nullptr;
    // The target is tried only when no id was sent: a stale id gets a 404 even if a target came
    // with it. The name must fit exactly one object, so two objects that match "@Name" also give a
    // 404.
    if (o == nullptr && !id && target.starts_with("@")) {
        const auto found = findObjects(world_, target.substr(1));
        if (found.size() == 1) o = found.front();
    }
    if (o == nullptr)
        return refused(404, id ? "no object has the id " + std::to_string(*id) + ": it is gone"
                               : "no object of " + world_.activeSceneName() + " is " + target + ": it is gone");
    return ok({{"id", ids_.idOf(*o)},
               {"target", targetPath(world_, *o)},
               {"path", o->path()},
               {"scene", world_.activeSceneName()},
               {"frame", world_.time().frameCount()},
               {"dump", dumpObject(*o)}});
}

Reply GameHost::complete(const std::string& lineBefore) {
    if (!inspect_) return refused(403, "scenario lines are carried out only by a server started with --inspect");
    // With no completer wired in, the page gets an empty list and not an error.
    if (!completer_) return ok({{"words", Json::array()}, {"targets", false}});
    LineCompletion found;
    try {
        found = completer_(world_, lineBefore);
    } catch (const std::exception&) {
        // A world that cannot answer completes nothing, as the shell's terminal.
    }
    return ok({{"words", std::move(found.words)}, {"targets", found.targets}});
}

void GameHost::frame() {
    // The replay brings its own lines, so nothing is recorded on this path. The pause at its end
    // keeps the game on the last frame.
    if (replay_) {
        replay_->frame(*scenario_, world_);
        scenarioOut_.str("");  // what a replayed dump prints goes nowhere
        if (replay_->ended()) pacing_.paused = true;
        return;
    }
    // Recorded before the step, so that the lines are filed under the frame count at which they
    // take effect.
    played(std::exchange(noted_, {}), false);
    try {
        world_.step();
    } catch (const ContentError& e) {
        world_.log().error(std::string("the scene could not be loaded; the running one goes on: ") + e.what());
    }
}

// Positions count every line ever written. With 100 dropped, 50 held and 80 taken, written is 150;
// if kKept is at least 50, from is 100, skipped is 20 and all 50 held lines are returned. from is
// never below logTaken_, and the min() keeps the subtraction from wrapping when few lines exist.
std::vector<LogLine> GameHost::takeLog(std::size_t& skipped) {
    const Log& log = world_.log();
    const std::size_t written = log.dropped() + log.lines().size();
    const std::size_t from = std::max({logTaken_, log.dropped(), written - std::min(written, LogFeed::kKept)});
    skipped = from - logTaken_;
    logTaken_ = written;
    return {log.lines().begin() + static_cast<std::ptrdiff_t>(from - log.dropped()), log.lines().end()};
}

Reply GameHost::recording() {
    if (!recorder_) return refused(404, "this server records nothing: it plays a recording back");
    return ok({{"text", recorder_->text(shown())}, {"frame", world_.time().frameCount()}});
}

std::vector<std::string> GameHost::shown() {
    // Copied out of the temporary view, so that the iterator to the player stays valid below.
    const Json items = sceneView(world_, ids_)["items"];
    const auto player = std::find_if(items.begin(), items.end(), [](const Json& i) { return i["kind"] == "player"; });
    std::string where = "scene " + world_.activeSceneName();
    // The stored level counts from zero: a stored 4 is written as "level 5".
    if (world_.activeSceneName() == "GamePlay")
        where += ", level " + std::to_string(prefs(world_).getInt(Constants::CurrentLevel) + 1);
    std::vector<std::string> out{where};
    // The coins as the HUD's counter shows them, else as the store holds them.
    std::string coins = std::to_string(prefs(world_).getInt(Constants::Coins));
    // A std::function because it calls itself on the children. It searches depth first, stops at
    // the first coins node that has a text, and puts that text in coins on the way out.
    std::function<bool(const Json&)> counter = [&](const Json& nodes) {
        for (const Json& n : nodes) {
            if (n.value("role", "") == "coins" && n.contains("text")) return coins = n["text"].get<std::string>(), true;
            if (n.contains("children") && counter(n["children"])) return true;
        }
        return false;
    };
    // The result is not needed: if no counter is found, coins keeps the stored number.
    counter(hudView(world_, ids_));
    if (player == items.end()) {
        out.push_back("coins " + coins + ", no player");
        return out;
    }
    // As the page writes them: a whole number without its point.
    const auto number = [](const Json& v) {
        // 100.0 becomes "100" and 2.5 stays "2.5". A value that is no number, such as null, is
        // written as its JSON.
        return v.is_number() && std::floor(v.get<double>()) == v.get<double>() ? std::to_string(v.get<long long>())
                                                                                 : v.dump();
    };
    out.push_back("coins " + coins + ", health " + number((*player)["health"]) + " of " +
                  number((*player)["maxHealth"]));
    out.push_back("the player at [" + number((*player)["x"]) + ", " + number((*player)["y"]) + ", " +
                  number((*player)["z"]) + "]");
    return out;
}

std::string GameHost::snapshot(const Audience& audience) {
    Json s{{"frame", world_.time().frameCount()},
           {"time", rounded(world_.time().time())},
           {"timeScale", rounded(world_.time().timeScale())},
           {"scene", world_.activeSceneName()},
           {"paused", pacing_.paused},
           {"speed", pacing_.speed == 0 ? Json("max") : Json(pacing_.speed)},
           {"driver", audience.driver.empty() ? Json(nullptr) : Json(audience.driver)},
           {"pages", audience.pages},
           {"inspect", inspect_},
           {"quit", quit()},
           {"world", sceneView(world_, ids_)},
           {"ui", hudView(world_, ids_)}};
    // The replay and recording keys are present only when there is one, so a page can tell the
    // kind of session by them.
    if (replay_) {
        s["replay"] = replay_->status();
        s["replay"]["seeking"] = seekTo_ ? Json(*seekTo_) : Json(nullptr);
    }
    if (recorder_)
        s["recording"] = {{"lines", recorder_->lineCount()},
                          {"bytes", recorder_->bytes()},
                          {"file", recorder_->file() ? Json(recorder_->file()->filename().string()) : Json(nullptr)},
                          {"full", recorder_->full()}};
    // Bytes that are not valid UTF-8 are replaced; by default dump() would throw on them and the
    // page would get no snapshot.
    return s.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace frost::app::serve
