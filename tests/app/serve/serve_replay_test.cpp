// A recording played back behind the page: its lines at the game's paced
// frames, the page's input refused while it plays, its failures and a state
// that went another way shown where they happened, and a jump to a frame.

#include "serve/serve_replay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "scenario/state_hash.h"
#include "serve/serve_host.h"
#include "session/session.h"
#include "support/test_folder.h"

namespace {

namespace fs = std::filesystem;
using frost::Json;
using namespace frost::app::serve;

// Plays scenario files through a GameHost and checks that the page's view of the replay matches
// what the world did. A test writes its lines to a temporary folder, gives the host a Replay on
// the same world, and then calls frame() or runSlice() to move it on. What happened is read from
// two sides: the "replay" part of a snapshot, and the world's own frame count and state hash. The
// members depend on their order, as the world reference is taken from the session and the host is
// built on that world.
class Replaying : public ::testing::Test {
protected:
    static frost::app::SessionOptions options() {
        frost::app::SessionOptions o;
        o.contentRoot = FROSTLINE_CONTENT_DIR;
        return o;
    }
    // The host takes ownership of the Replay, which must be built on the very world this host
    // runs, or the lines would act on one world and the frames on another.
    void playFile(const fs::path& file) { host.play(std::make_unique<Replay>(file, world)); }
    void play(const std::string& text) { playFile(folder.write("replayed.scn", text)); }
    // Each call takes a new snapshot, so the value is that of the moment: call it again after
    // running frames instead of keeping the result.
    Json status() { return Json::parse(host.snapshot({}))["replay"]; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) host.frame();
    }
    // The state after these lines, as `run` would leave it.
    std::string stateAfter(const std::vector<std::string>& lines) {
        // A session of its own keeps these lines out of the fixture's world, so a test can work
        // out its expected hashes before the replay has run a frame.
        frost::app::Session other(options());
        std::ostringstream out;
        frost::app::Scenario scenario(other.world(), out);
        for (const std::string& l : lines) scenario.execute(l);
        return frost::app::scenario::stateHash(other.world());
    }

    testing_support::TestFolder folder{"replay"};
    frost::app::Session session{options()};
    frost::World& world = session.world();
    GameHost host{world, false};
};

TEST_F(Replaying, TheLinesRunAtTheGamesFramesAndTheReplayStopsAtItsEnd) {
    // Both hashes are needed before play(), since they are written into the text: one as the state
    // noted after the press, the other in the closing expect line.
    const std::string pressed = stateAfter({"load MainMenu", "frames 5", "press @PlayButton"});
    const std::string ended = stateAfter({"load MainMenu", "frames 5", "press @PlayButton", "frames 3"});
    play("# a recording\nload MainMenu\nframes 5\npress @PlayButton  # state " + pressed + "\nframes 3\nexpect state " +
         ended + "\n");
    EXPECT_EQ(status()["frames"], 9) << "load runs a frame, and then 5 and 3";
    EXPECT_EQ(status()["lines"], 6);
    host.frame();
    EXPECT_EQ(world.time().frameCount(), 1);
    EXPECT_EQ(world.activeSceneName(), "MainMenu");
    frames(3);
    EXPECT_EQ(status()["line"], 3) << "the frames line is under way";
    frames(2);
    EXPECT_EQ(world.time().frameCount(), 6);
    EXPECT_EQ(status()["line"], 4) << "the press is next, before the next frame";
    // These three take the world from 6 to 9, the last frame of the file, yet the expect line has
    // still to run, so the replay has not ended.
    frames(3);
    EXPECT_FALSE(status()["ended"].get<bool>());
    // This call runs the expect line and finds the end of the file. It adds no frame to the world,
    // whose count stays at 9 below.
    host.frame();
    EXPECT_TRUE(status()["ended"].get<bool>()) << status();
    EXPECT_FALSE(status().contains("failure")) << status();
    EXPECT_TRUE(host.pacing().paused) << "an ended replay holds the game";
    EXPECT_EQ(world.time().frameCount(), 9);
    EXPECT_EQ(frost::app::scenario::stateHash(world), ended);
}

TEST_F(Replaying, TheFixedSessionPlaysBackToItsEndAsRunReplaysIt) {
    playFile(fs::path(__FILE__).parent_path() / "golden" / "fixed_session.scn");
    // The bound makes a replay that never ends fail the check below instead of hanging the test.
    for (int i = 0; i < 1000 && !status()["ended"].get<bool>(); ++i) host.frame();
    EXPECT_TRUE(status()["ended"].get<bool>());
    EXPECT_FALSE(status().contains("failure")) << status();
    EXPECT_EQ(world.time().frameCount(), status()["frames"].get<std::int64_t>());
}

TEST_F(Replaying, ThePageWatchesWhileTheReplayDrives) {
    // A hundred frames leave the replay well short of its end while the commands below arrive.
    play(std::string("load MainMenu\nframes 100\n"));
    host.frame();
    for (const Command& c :
         {Command(InputCommand{{{"Horizontal", 1}}, {}, {}}), Command(PressCommand{1}), Command(SlideCommand{1, 2}),
          Command(ChooseCommand{1, 1}), Command(ScenarioCommand{"set pref Coins 5"})}) {
        const Reply r = host.apply(c);
        EXPECT_EQ(r.status, 409) << r.body.dump();
        EXPECT_NE(r.body["error"].get<std::string>().find("replayed.scn back: its lines drive it"), std::string::npos);
    }
    // Pausing and stepping are the viewer's to use during a replay, as they change when frames run
    // and not what the lines do.
    EXPECT_EQ(host.apply(TimeCommand{true, 16}).status, 200);
    EXPECT_EQ(host.apply(StepCommand{}).status, 200);
    // One frame came from the load and one from the step, so neither the refused commands nor the
    // pause ran any.
    EXPECT_EQ(world.time().frameCount(), 2);
}

TEST_F(Replaying, AFailingLineOrAStateThatWentAnotherWayEndsItThere) {
    struct Case {
        std::string text;
        std::string failure;
    };
    // The number after the file name is the line that failed, counted from 1. The second case
    // stops before the hash itself, and the third fails on the last line, where a failure must not
    // pass for an ordinary end.
    const Case cases[] = {
        {"load MainMenu\nframes 2\nexpect pref Coins 1\nframes 50\n", "replayed.scn:3: expected Coins 1, got 1000"},
        {"load MainMenu\nframes 2\nmark  # state 0000000000000000\nframes 50\n",
         "replayed.scn:3: the state after this line is "},
        {"load MainMenu\nframes 2\nexpect scene GamePlay\n", "replayed.scn:3: expected scene GamePlay, got MainMenu"},
    };
    for (const Case& c : cases) {
        // A new session for each case starts the frame count from zero, which the check for 3
        // below relies on.
        frost::app::Session fresh(options());
        GameHost watched(fresh.world(), false);
        watched.play(std::make_unique<Replay>(fs::path(folder.write("replayed.scn", c.text)), fresh.world()));
        // Ten calls are more than the three frames before the failing line (one for load, two for
        // frames 2), so a replay that ran on into frames 50 would pass 3 and be noticed.
        for (int i = 0; i < 10; ++i) watched.frame();
        const Json s = Json::parse(watched.snapshot({}))["replay"];
        EXPECT_TRUE(s["ended"].get<bool>()) << c.text;
        EXPECT_NE(s.value("failure", "").find(c.failure), std::string::npos) << s.dump();
        EXPECT_EQ(fresh.world().time().frameCount(), 3) << "nothing ran after the failure";
    }
}

TEST_F(Replaying, AJumpAheadPlaysOnAndAJumpBehindStartsAgain) {
    using namespace std::chrono_literals;
    play(std::string("load MainMenu\nframes 300\n"));
    host.frame();
    EXPECT_EQ(host.apply(SeekCommand{200}).body["did"], "playing on to frame 200");
    EXPECT_TRUE(host.running());
    // The budget is spent at once, but a slice still runs one frame, from 1 to 2, so even a tiny
    // budget makes progress.
    host.runSlice(0ns);
    EXPECT_EQ(world.time().frameCount(), 2) << "a slice ends with the frame that passes its budget";
    while (host.running()) host.runSlice(10ms);
    // The jump stops on the frame asked for, though the slices are measured in time and not in
    // frames.
    EXPECT_EQ(world.time().frameCount(), 200);
    EXPECT_TRUE(host.pacing().paused);
    EXPECT_FALSE(host.seekAsked());
    // Frame 50 lies behind 200 and a world cannot run backwards, so the host answers and keeps the
    // wanted frame in seekAsked(), where its caller can read it. The jump ahead left that empty.
    EXPECT_EQ(host.apply(SeekCommand{50}).body["did"], "replaying from the start to frame 50");
    EXPECT_EQ(host.seekAsked(), 50);

    // This host was given no Replay, so it refuses a seek whatever the frame.
    GameHost recorded(world, false);
    const Reply r = recorded.apply(SeekCommand{5});
    EXPECT_EQ(r.status, 409);
    EXPECT_EQ(r.body["error"], "only a replay (frostline serve --replay FILE) jumps to a frame");
}

TEST(ReplayFile, AFileThatCannotBePlayedIsToldAsItIs) {
    testing_support::TestFolder folder("replay-file");
    frost::app::SessionOptions o;
    o.contentRoot = FROSTLINE_CONTENT_DIR;
    frost::app::Session session(o);
    const std::string comments = folder.write("comments.scn", "# nothing\n");
    try {
        // The constructor itself must throw, so the file is judged before a host ever holds the
        // replay.
        Replay(comments, session.world());
        FAIL() << "a file without a command was played";
    } catch (const std::runtime_error& e) {
        // The whole message is compared, path included, because std::string's comparison with a C
        // string goes by content.
        EXPECT_EQ(e.what(), comments + ": holds no command, only blank lines and comments");
    }
    EXPECT_THROW(Replay(folder.path() / "missing.scn", session.world()), std::runtime_error);
}

}  // namespace
