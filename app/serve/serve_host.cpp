#include "serve/serve_host.h"

#include <cmath>

#include "platform/data/content_error.h"
#include "platform/data/dump.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"
#include "scenario/scenario.h"
#include "serve/serve_view.h"
#include "scenario/scenario_tokens.h"

namespace frost::app::serve {
namespace {

Reply ok(Json body = Json::object()) {
    body["ok"] = true;
    return {200, std::move(body)};
}

Reply refused(int status, const std::string& reason) { return {status, {{"error", reason}}}; }

template <class... F>
struct Visitor : F... {
    using F::operator()...;
};
template <class... F>
Visitor(F...) -> Visitor<F...>;  // clang 14 does not deduce an aggregate's arguments

}  // namespace

GameHost::GameHost(World& world, bool inspect, std::uint64_t firstId)
    : world_(world),
      inspect_(inspect),
      ids_(firstId),
      input_(world),
      scenario_(inspect ? std::make_unique<Scenario>(world, scenarioOut_) : nullptr) {}

GameHost::~GameHost() {
    if (run_) endRun(refused(503, "the game has stopped"));
}

void GameHost::apply(const Command& command, Answer answer) {
    const auto* line = std::get_if<ScenarioCommand>(&command);
    const std::optional<std::int64_t> frames = line && scenario_ && !quit() ? framesOf(line->line) : std::nullopt;
    if (!frames) return answer(now(command));
    if (*frames > kMaxScenarioFrames) {
        const long seconds = std::lround(static_cast<double>(kMaxScenarioFrames) * world_.time().frameDuration());
        return answer(refused(400, "a line from the page runs at most " + std::to_string(kMaxScenarioFrames) +
                                       " frames (" + std::to_string(seconds) + " s of the game); this one would run " +
                                       std::to_string(*frames)));
    }
    if (run_) return answer(refused(409, "another scenario line is still running its frames; wait for its answer"));
    run_ = FrameRun{*frames, std::move(answer)};
}

Reply GameHost::apply(const Command& command) {
    std::optional<Reply> reply;
    apply(command, [&](Reply r) { reply = std::move(r); });
    while (!reply) runSlice(std::chrono::milliseconds(100));
    return *reply;
}

Reply GameHost::now(const Command& command) {
    if (quit() && !std::holds_alternative<StartCommand>(command) && !std::holds_alternative<ReleaseCommand>(command))
        return refused(409, "the game has quit: start it again first (\"op\": \"start\")");
    try {
        return std::visit(Visitor{
                              [&](const InputCommand& c) { return ok({{"did", input_.apply(c)}}); },
                              [&](const PressCommand& c) { return press(c); },
                              [&](const SlideCommand& c) { return slide(c); },
                              [&](const ChooseCommand& c) { return choose(c); },
                              [&](const TimeCommand& c) { return time(c); },
                              [&](const StepCommand&) { return step(); },
                              [&](const ScenarioCommand& c) { return scenario(c); },
                              [&](const StartCommand&) { return start(); },
                              [&](const ReleaseCommand&) {
                                  input_.release();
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
    button->Press();
    return ok({{"did", "pressed " + o.name()}});
}

Reply GameHost::slide(const SlideCommand& c) {
    GameObject& o = shown(c.target, "slider");
    auto* slider = o.getComponent<Slider>();
    if (slider == nullptr || !slider->enabled()) return refused(404, o.path() + " carries no slider that is switched on");
    if (const auto roles = uiRoles(world_); roles.contains(&o) && roles.at(&o) == "bar")
        return refused(403, o.path() + " is a bar of the display: it shows a value and takes none");
    slider->SetValue(c.value);
    return ok({{"value", slider->value}});
}

Reply GameHost::choose(const ChooseCommand& c) {
    GameObject& o = shown(c.target, "drop-down");
    auto* dropdown = o.getComponent<Dropdown>();
    if (dropdown == nullptr || !dropdown->enabled())
        return refused(404, o.path() + " carries no drop-down that is switched on");
    dropdown->SetValue(c.value);
    return ok({{"value", dropdown->value}});
}

Reply GameHost::time(const TimeCommand& c) {
    if (c.paused) pacing_.paused = *c.paused;
    if (c.speed) pacing_.speed = *c.speed;
    return ok({{"paused", pacing_.paused}, {"speed", pacing_.speed}});
}

Reply GameHost::step() {
    if (!pacing_.paused) return refused(409, "the game is running: pause it before stepping a frame");
    frame();
    return ok({{"frame", world_.time().frameCount()}});
}

Reply GameHost::scenario(const ScenarioCommand& c) {
    if (!scenario_) return refused(403, "scenario lines are carried out only by a server started with --inspect");
    scenarioOut_.str("");
    try {
        scenario_->execute(c.line);
    } catch (const ScenarioFailure& e) {
        return refused(422, e.what());
    }
    return ok({{"output", scenarioOut_.str()}});
}

std::optional<std::int64_t> GameHost::framesOf(const std::string& line) const {
    // Read as the language reads them; a line of another shape is the
    // language's to refuse, and runs no frame.
    try {
        const scenario::Tokens tokens = scenario::tokenize(line);
        if (tokens.size() != 2) return std::nullopt;
        const Json n = scenario::literal(tokens[1]);
        if (scenario::isWord(tokens[0], "frames") && n.is_number_integer() && n.get<std::int64_t>() >= 0)
            return n.get<std::int64_t>();
        if (scenario::isWord(tokens[0], "wait") && n.is_number() && n.get<double>() >= 0 && n.get<double>() <= 1e9)
            return world_.framesFor(n.get<double>());
    } catch (const ScenarioFailure&) {
    }
    return std::nullopt;
}

void GameHost::runSlice(std::chrono::steady_clock::duration budget) {
    if (!run_) return;
    const auto until = std::chrono::steady_clock::now() + budget;
    try {
        // Each frame as the language's `frames 1`: the line's frames are
        // what they would be run whole.
        while (run_->left > 0 && !quit()) {
            scenario_->execute("frames 1");
            --run_->left;
            if (std::chrono::steady_clock::now() >= until) break;
        }
    } catch (const ScenarioFailure& e) {
        return endRun(refused(422, e.what()));
    }
    if (run_->left == 0 || quit()) endRun(ok({{"output", ""}}));
}

void GameHost::endRun(Reply reply) {
    Answer answer = std::move(run_->answer);
    run_.reset();
    answer(std::move(reply));
}

Reply GameHost::start() {
    if (!quit()) return refused(409, "the game is running; it starts again once it has quit");
    startAsked_ = true;
    return ok({{"did", "started the game again"}});
}

Reply GameHost::dump(ObjectId id) {
    const GameObject* o = ids_.find(id);
    if (o == nullptr) return refused(404, "no object has the id " + std::to_string(id) + " (it may have been destroyed)");
    return {200, dumpObject(*o)};
}

void GameHost::frame() {
    try {
        world_.step();
    } catch (const ContentError& e) {
        world_.log().error(std::string("the scene could not be loaded; the running one goes on: ") + e.what());
    }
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
    return s.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace frost::app::serve
