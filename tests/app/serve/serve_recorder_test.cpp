// The recording of a session of `frostline serve`: an ordinary scenario that
// replays the session in a fresh world frame for frame. A fixed session of
// every kind of page input is compared with its golden file and replayed
// with --trace-state, which checks the state noted after each input; the
// store the session found, the file written as it goes, and the cap.

#include "serve/serve_recorder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kits/melee_enemy_controller.h"
#include "kits/player_controller.h"
#include "platform/store/storage.h"
#include "scenario/scenario_runner.h"
#include "scenario/state_hash.h"
#include "serve/serve_host.h"
#include "session/session.h"
#include "support/test_folder.h"
#include "snapshot_ids.h"

namespace {

namespace fs = std::filesystem;
using frost::Json;
using namespace frost::app::serve;

const RecordingStart kStart{1, "0123456789abcdef", "test", false, false};

frost::app::SessionOptions sessionOptions() {
    frost::app::SessionOptions options;
    options.contentRoot = FROSTLINE_CONTENT_DIR;
    return options;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class Recording : public ::testing::Test {
protected:
    void SetUp() override { host.record(&recorder); }

    ObjectId idOf(const std::string& name) { return snapshots::snapshotIdOf(host, name); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) host.frame();
    }
    void apply(const Command& command) {
        const Reply r = host.apply(command);
        ASSERT_EQ(r.status, 200) << r.body.dump();
    }
    void press(const std::string& name) { apply(PressCommand{idOf(name)}); }
    void button(const std::string& name, std::optional<frost::Vec2> aim = std::nullopt) {
        apply(InputCommand{{}, {{name, true}}, aim});
        apply(InputCommand{{}, {{name, false}}, {}});
    }
    frost::Vec3 player() { return world.findObjectsNamed("Player").at(0)->position(); }
    frost::GameObject& named(const std::string& name) { return *world.findObjectsNamed(name).at(0); }

    // What `frostline run` makes of a recording: its exit code, and what it told.
    int replay(const std::string& text, bool traceState, std::string& told) {
        const std::string file = folder.write("session.scn", text);
        frost::app::RunOptions options;
        options.session = sessionOptions();
        options.inputs = {file};
        options.traceState = traceState;
        std::ostringstream out, err;
        const int code = frost::app::runScenarios(options, out, err);
        told = out.str() + err.str();
        return code;
    }

    testing_support::TestFolder folder{"recording"};
    frost::app::Session session{sessionOptions()};
    frost::World& world = session.world();
    Recorder recorder{world, kStart};
    GameHost host{world, true};
};

// The menu, a level card, the stick, the aim and every button, a scenario
// line, the HUD's pause and settings with a slider, and a refused line.
TEST_F(Recording, AFixedSessionIsItsGoldenFileAndReplaysAsAPassingScenario) {
    host.begin("MainMenu");
    frames(30);
    press("PlayButton");
    frames(10);
    press("Level 1");
    frames(60);
    apply(InputCommand{{{"Horizontal", 1}}, {}, {}});
    frames(20);
    apply(InputCommand{{{"Horizontal", 0}, {"Vertical", -0.5f}}, {}, {}});
    frames(6);
    apply(InputCommand{{{"Vertical", 0}}, {}, {}});
    frames(5);
    button("Fire", frost::Vec2{player().x + 10, player().z + 2});
    frames(40);
    apply(ScenarioCommand{"spawn pickups/coin_pouch at " + std::to_string(player().x + 2) + " 0 " +
                          std::to_string(player().z) + " as TestPouch"});
    frames(2);
    button("PickUp");  // no button picks it up, and nothing is recorded
    apply(InputCommand{{{"Horizontal", 1}}, {}, {}});  // walked onto, as the kit collects it
    frames(30);
    apply(InputCommand{{{"Horizontal", 0}}, {}, {}});
    frames(3);
    button("Mount");
    button("Melee");
    frames(10);
    ASSERT_EQ(host.apply(ScenarioCommand{"expect pref Coins 1"}).status, 422);
    press("PauseButton");
    frames(5);
    press("SettingsButton");
    apply(SlideCommand{idOf("HorizontalSensitivity"), 7.25f});
    press("CloseSettingsButton");
    press("ResumeButton");
    frames(15);
    const std::string text = recorder.text(host.shown());

    const fs::path golden = fs::path(__FILE__).parent_path() / "golden" / "fixed_session.scn";
    if (std::getenv("FROSTLINE_UPDATE_GOLDEN")) {
        std::ofstream(golden, std::ios::binary) << text;
    }
    EXPECT_EQ(text, readFile(golden)) << "the recording differs from " << golden.string()
                                      << " (FROSTLINE_UPDATE_GOLDEN=1 writes it anew)";
    std::string told;
    EXPECT_EQ(replay(text, true, told), 0) << told;
    EXPECT_EQ(replay(text, false, told), 0) << told;
}

// The knife swings ahead of the player, where they face: the brute there is
// struck, the one behind is not; the press is recorded and replays.
TEST_F(Recording, TheKnifesSwingAtAnEnemyReplays) {
    host.begin("GamePlay");
    frames(30);
    apply(ScenarioCommand{"set field PlayerReferences.player.rotation [0, 0, 0]"});
    const auto spawn = [&](float dz, const char* name) {
        apply(ScenarioCommand{"spawn enemies/brawler at " + std::to_string(player().x) + " 0 " +
                              std::to_string(player().z + dz) + " as " + name});
    };
    // Their bodies' fronts (0.45 m from their middles) where the blade goes, past where it rests.
    spawn(kits::PlayerController::kMeleeReach + 0.4f, "Ahead");
    spawn(-kits::PlayerController::kMeleeReach - 0.4f, "Behind");
    frames(1);
    const float health = named("Ahead").getComponent<kits::MeleeEnemyController>()->health;
    const Reply swung = host.apply(InputCommand{{}, {{"Melee", true}}, {}});
    EXPECT_EQ(swung.body["did"], "swung the knife");
    apply(InputCommand{{}, {{"Melee", false}}, {}});
    frames(5);
    EXPECT_LT(named("Ahead").getComponent<kits::MeleeEnemyController>()->health, health);
    EXPECT_EQ(named("Behind").getComponent<kits::MeleeEnemyController>()->health, health);
    const std::string text = recorder.text(host.shown());
    EXPECT_NE(text.find("press Melee"), std::string::npos) << text;
    EXPECT_NE(text.find("release Melee"), std::string::npos) << text;
    std::string told;
    EXPECT_EQ(replay(text, true, told), 0) << told;
}

TEST_F(Recording, TheReplayStartsFromTheStoreTheSessionFound) {
    frost::app::Session kept{sessionOptions()};
    auto& prefs = frost::prefs(kept.world());
    prefs.setInt("Coins", 4321);
    prefs.setFloat("Sensivity", 2);
    prefs.setString("Name \"a\"", "snow\nfall");
    frost::saveFile(kept.world()).saveFloat("PlayerCurrentHalth", 40.5f);
    Recorder found(kept.world(), kStart);
    GameHost played(kept.world(), false);
    played.record(&found);
    played.begin("MainMenu");
    for (int i = 0; i < 10; ++i) played.frame();
    const std::string text = found.text(played.shown());
    EXPECT_NE(text.find("# The store as the session found it:\n"
                        "set pref Coins 4321\n"
                        "set pref \"Name \\\"a\\\"\" \"snow\\nfall\"\n"
                        "set pref Sensivity 2.0\n"
                        "set save PlayerCurrentHalth 40.5\n"
                        "load MainMenu\n"
                        "frames 10\n"),
              std::string::npos)
        << text;
    std::string told;
    EXPECT_EQ(replay(text + "expect pref Sensivity 2.0\nexpect pref Coins 5321\n", true, told), 0) << told;
}

TEST_F(Recording, TheFileHoldsTheSessionAsItGoesAndItsEndOnceItEnds) {
    const fs::path file = folder.path() / "live.scn";
    Recorder live(world, kStart, file);
    host.record(&live);
    host.begin("MainMenu");
    frames(5);
    press("PlayButton");
    live.flush(std::chrono::seconds(0));
    const std::string sofar = readFile(file);
    EXPECT_TRUE(sofar.ends_with("load MainMenu\nframes 5\npress @PlayButton  # state " +
                                frost::app::scenario::stateHash(world) + "\n"))
        << sofar;
    frames(5);
    live.flush(std::chrono::hours(1));
    EXPECT_EQ(readFile(file), sofar) << "a second has not gone since the last write";
    live.end(host.shown());
    EXPECT_EQ(readFile(file), live.text({})) << "the file is the recording, ended";
    EXPECT_NE(readFile(file).find("frames 5\n# At frame 11 the page showed:\n#   scene MainMenu\n"), std::string::npos);
    std::string told;
    EXPECT_EQ(replay(readFile(file), true, told), 0) << told;
    EXPECT_THROW(Recorder(world, kStart, folder.path() / "no-such-folder" / "x.scn"), std::runtime_error);
}

TEST_F(Recording, AFullRecordingEndsWhereItFilledAndTheGameGoesOn) {
    host.begin("MainMenu");
    const std::string comment = "# " + std::string(16000, 'x');
    std::size_t lines = 0;
    while (!recorder.full() && lines < 10000) {
        host.frame();
        recorder.lines({"mark  " + comment}, world.time().frameCount(), false);
        ++lines;
    }
    ASSERT_TRUE(recorder.full());
    EXPECT_LE(recorder.bytes(), kMaxRecordingBytes);
    const std::string ended = recorder.text({});
    EXPECT_NE(ended.find("the recording is full (32 MiB): the session went on unrecorded from here"),
              std::string::npos);
    host.frame();
    recorder.lines({"mark"}, world.time().frameCount(), true);
    EXPECT_EQ(recorder.text({}), ended) << "nothing is recorded past the end";
}

// A session of hours holds a second of its recording in memory: the rest is
// in a file of its own, read back when the recording is asked for; where
// the temporary folder takes no file, the recording stays in memory whole.
TEST_F(Recording, ALongRecordingIsHeldInItsFileAndReadBackWhole) {
    const char* folderBefore = std::getenv("TMPDIR");
    const std::string before = folderBefore ? folderBefore : "";
    for (const bool fileTaken : {true, false}) {
        SCOPED_TRACE(fileTaken ? "a temporary file" : "no temporary folder");
        if (!fileTaken) ::setenv("TMPDIR", (folder.path() / "no-such-folder").c_str(), 1);
        Recorder lasting(world, kStart);
        if (folderBefore)
            ::setenv("TMPDIR", before.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        std::string expected;
        for (int i = 0; i < 4000; ++i) {
            host.frame();
            const std::string line = "axis Horizontal 0." + std::to_string(i);
            lasting.lines({line}, world.time().frameCount(), false);
            expected += "frames 1\n" + line + "\n";
            if (i % 100 == 0) lasting.flush(std::chrono::seconds(0));
        }
        lasting.flush(std::chrono::seconds(0));
        EXPECT_GT(lasting.bytes(), 80000u);
        EXPECT_EQ(lasting.heldBytes(), fileTaken ? 0 : lasting.bytes());
        const std::string text = lasting.text({"the end"});
        EXPECT_TRUE(text.starts_with("# A session of frostline serve, recorded from its first frame.\n")) << text;
        EXPECT_NE(text.find(expected + "# At frame "), std::string::npos);
        lasting.lines({"axis Vertical 1"}, world.time().frameCount(), false);
        EXPECT_TRUE(lasting.text({}).find(expected + "axis Vertical 1\n# At frame ") != std::string::npos)
            << "what is not yet written follows what is";
        EXPECT_EQ(lasting.heldBytes(), fileTaken ? std::string("axis Vertical 1\n").size() : lasting.bytes());
    }
}

// A refused line is noted as a comment, which the cap counts as any other:
// a page that sends nothing else still fills the recording, and ends it.
TEST_F(Recording, RefusedLinesFillTheRecordingAsOthersDo) {
    host.begin("MainMenu");
    const std::string line = "dump " + std::string(60000, 'x');
    std::size_t refusals = 0;
    while (!recorder.full() && refusals < 1000) {
        recorder.refused(line, "no such object");
        ++refusals;
    }
    ASSERT_TRUE(recorder.full());
    EXPECT_LE(recorder.bytes(), kMaxRecordingBytes + 1000);
    const std::string ended = recorder.text({});
    EXPECT_NE(ended.find("the recording is full (32 MiB)"), std::string::npos);
    recorder.refused(line, "no such object");
    EXPECT_EQ(recorder.text({}), ended) << "nothing is noted past the end";
}

}  // namespace
