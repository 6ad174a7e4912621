// `frostline serve` tried as an attacker would, from clients of their own:
// only the server's own page (or a program on this machine) may drive it,
// and no request, however framed or paced, holds more of it than its limits.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "served_game.h"

namespace {

using namespace frost::testing;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;

// Each test starts a server of its own, so connections and game state left by one test do not
// reach the next. `host` is read from `game`, so `game` must stay declared before it.
class ServeSecurity : public ::testing::Test {
protected:
    ServedGame game;
    const std::string host = game.host();
    const std::string json = "Content-Type: application/json\r\n";
    // The length is always computed from the body, so a request made here is framed correctly.
    // Tests that need a wrong or missing length build their head directly. `fields` has to consist
    // of whole header lines, each with its line break.
    std::string post(const std::string& fields, const std::string& body,
                     const std::string& target = "/api/command") const {
        return head("POST", target, fields + "Content-Length: " + std::to_string(body.size()) + "\r\n") + body;
    }
    std::string get(const std::string& target, const std::string& fields) const { return head("GET", target, fields); }
};

struct Refused {
    const char* what;
    std::string request;
    int status;
    // Looked for inside the "error" of the answer, so a part of the sentence is enough.
    std::string reason;
};

// Uses EXPECT and not ASSERT, so one wrong answer does not hide the cases after it.
void expectRefused(int port, const std::vector<Refused>& cases) {
    for (const Refused& c : cases) {
        // Within less than the server's wait for a stalled client: a request
        // whose body is refused unread (none is sent) is answered at once.
        const RawAnswer a = exchange(port, c.request, 3s);
        EXPECT_EQ(a.status, c.status) << c.what << ": " << a.body;
        EXPECT_NE(a.reason().find(c.reason), std::string::npos) << c.what << ": " << a.body;
    }
}

TEST_F(ServeSecurity, ServesOnlyItsOwnPageOrAProgramOfThisMachine) {
    Page page(game);
    const std::string port = std::to_string(game.port());
    // Carries the page's real token and a valid operation. A refusal can therefore only come from
    // the header fields under test, and a command that slipped through would really pause the
    // game.
    const std::string pause = Json{{"token", page.token()}, {"op", "time"}, {"paused", true}}.dump();
    // Each case expects its own reason besides the status, since several different rules answer
    // 403. At the end the game must still be unpaused in a state past frame 2; had one of the
    // pause commands been carried out, it would show there.
    expectRefused(
        game.port(),
        {
            {"another name (a page of it rebound to 127.0.0.1)", get("/", "Host: rebound.example:" + port + "\r\n"),
             403, "not this server"},
            {"this machine on another port", get("/api/state", "Host: localhost:1\r\n"), 403, "not this server"},
            {"no Host", "GET / HTTP/1.0\r\n\r\n", 403, "names no Host"},
            {"two Hosts", get("/", host + host), 400, "sent twice"},
            {"a command from another origin",
             post(host + json + "Origin: http://rebound.example:" + port + "\r\n", pause), 403,
             "may not use this server"},
            {"a command from this machine's other origin",
             post(host + json + "Origin: http://localhost:" + port + "\r\n", pause), 403, "may not use this server"},
            {"an opaque origin", post(host + json + "Origin: null\r\n", pause), 403, "may not use this server"},
            {"the stream from another origin", get("/api/stream", host + "Origin: http://127.0.0.1:1\r\n"), 403,
             "may not use this server"},
            {"the stream from another page, by its referrer",
             get("/api/stream", host + "Referer: http://evil.example/a\r\n"), 403, "may not use this server"},
            {"the state from another site, by its fetch metadata",
             get("/api/state", host + "Sec-Fetch-Site: cross-site\r\n"), 403, "Sec-Fetch-Site"},
            {"a form's post", post(host + "Content-Type: application/x-www-form-urlencoded\r\n", "op=time&paused=true"),
             415, "application/json"},
            {"a text post", post(host + "Content-Type: text/plain\r\n", pause), 415, "application/json"},
            {"a form's text post", post(host + "Content-Type: text/plain;charset=UTF-8\r\n", pause), 415,
             "application/json"},
            {"a post of no type", post(host, pause), 415, "without a Content-Type"},
            {"JSON in another charset", post(host + "Content-Type: application/json; charset=latin1\r\n", pause), 415,
             "UTF-8"},
        });
    // None of them reached the game.
    EXPECT_FALSE(page.stateWhere([](const Json& s) { return s["frame"] > 2; })["paused"].get<bool>());
}

TEST_F(ServeSecurity, RefusesBadPathsFramingsAndCommandsWithAReason) {
    // Host and type are the accepted ones here, so what is refused is the body. No page is opened
    // in this test and "t" is a made-up token, yet the expected reasons concern the form of the
    // body: that is judged before the token.
    const auto command = [&](const std::string& body) { return post(host + json, body); };
    expectRefused(
        game.port(),
        {
            // The page would be served as a script.
            {"a NUL in the path", get("/index.html%00.js", host), 400, "NUL or control character (0x00"},
            {"a line break in the path", get("/index.html%0d%0aX:%20y", host), 400, "NUL or control character (0x0d"},
            {"a NUL in the query", get("/api/dump?id=1%00", host), 400, "the query holds a NUL"},
            {"a NUL in a post's path", post(host + json, "{}", "/api/command%00"), 400, "the path holds a NUL"},
            {"a key named twice", command(R"({"token":"t","op":"step","op":"drive"})"), 400, "\"op\" is named twice"},
            {"a key named twice deeper down",
             command(R"({"token":"t","op":"input","axes":{"Vertical":1,"Vertical":0}})"), 400,
             "\"Vertical\" is named twice"},
            {"a NUL in the operation", command(R"({"token":"t","op":"st\u0000ep"})"), 400, "NUL (\\u0000) in \"op\""},
            {"a NUL in the token", command(R"({"token":"t\u0000","op":"step"})"), 400, "NUL (\\u0000) in \"token\""},
            {"a NUL in a line", command(R"({"token":"t","op":"scenario","line":"dump\u0000x"})"), 400, "in \"line\""},
            {"a NUL in a key", command(R"({"token":"t","op":"step","a\u0000":1})"), 400, "a key holds a NUL"},
            {"a method it has no use for", head("PUT", "/api/command", host + "Content-Length: 5\r\n") + "hello", 405,
             "not PUT"},
            {"a question before a cross-origin post", head("OPTIONS", "/api/command", host), 405, "not OPTIONS"},
            {"both framings",
             head("POST", "/api/command", host + json + "Content-Length: 2\r\nTransfer-Encoding: chunked\r\n"), 400,
             "not both or twice"},
            {"two lengths", head("POST", "/api/command", host + json + "Content-Length: 2\r\nContent-Length: 3\r\n"),
             400, "not both or twice"},
            {"a framing other than chunks",
             head("POST", "/api/command", host + json + "Transfer-Encoding: gzip, chunked\r\n"), 400, "chunked only"},
            {"a length that is no number", head("POST", "/api/command", host + json + "Content-Length: 12abc\r\n"), 400,
             "whole number of bytes"},
            {"an encoded body",
             head("POST", "/api/command", host + json + "Content-Encoding: gzip\r\nContent-Length: 5\r\n"), 415,
             "without a Content-Encoding"},
            // Refused before any of the body is read (none is sent).
            {"a length past the limit", head("POST", "/api/command", host + json + "Content-Length: 1000000000\r\n"),
             413, "larger than 16384 bytes"},
            {"chunks to an endpoint that does not exist",
             head("POST", "/nowhere", host + json + "Transfer-Encoding: chunked\r\n"), 404,
             "no such endpoint: POST /nowhere"},
            {"chunks to a route that takes none", get("/api/state", host + "Transfer-Encoding: chunked\r\n"), 400,
             "takes no body"},
            {"a body to a route that takes none", get("/api/state", host + "Content-Length: 100\r\n"), 400,
             "takes no body"},
            {"a request line past the limit", get("/" + std::string(20000, 'a'), host), 414, "too long"},
            {"header fields past the limit", get("/", host + "X-Padding: " + std::string(20000, 'a') + "\r\n"), 431,
             "larger than 16384 bytes"},
            {"many header fields past the limit",
             get(
                 "/", host +
                          [] {
                              std::string fields;
                              // The lines run from 8 bytes ("X-0: a" and its line break) to 11
                              // bytes, 42890 bytes in all. No single field is large, so only a
                              // limit on their sum can refuse them.
                              for (int i = 0; i < 4000; ++i) fields += "X-" + std::to_string(i) + ": a\r\n";
                              return fields;
                          }()),
             431, "larger than 16384 bytes"},
        });
}

// The page cannot be framed by another page, the browser takes every file
// as the type it is served as, and nothing of the API is kept.
TEST_F(ServeSecurity, AnswersForbidFramingAndSniffingAndTheApiIsNeverStored) {
    // The unknown path is included because refusals must carry the same protective headers as the
    // page, its script and the API.
    for (const std::string target : {"/", "/app.js", "/api/state", "/nowhere"}) {
        // Not const, because operator[] on the map adds a missing header as an empty string. The
        // check then fails with the target's name and nothing is thrown.
        RawAnswer a = exchange(game.port(), get(target, host));
        EXPECT_NE(a.headers["content-security-policy"].find("frame-ancestors 'none'"), std::string::npos) << target;
        EXPECT_NE(a.headers["content-security-policy"].find("default-src 'self'"), std::string::npos) << target;
        EXPECT_EQ(a.headers["x-frame-options"], "DENY") << target;
        EXPECT_EQ(a.headers["x-content-type-options"], "nosniff") << target;
        EXPECT_EQ(a.headers["referrer-policy"], "no-referrer") << target;
        EXPECT_EQ(a.headers["connection"], "close") << target;
        if (target.starts_with("/api/")) {
            EXPECT_EQ(a.headers["cache-control"], "no-store") << target;
        }
    }
}

// Bodies of every framing, each far past the limit and sent as fast as the
// server takes them: each is refused with 413 as soon as it passes the
// limit, and the process never holds more than a small multiple of what it
// held idle.
TEST_F(ServeSecurity, BodiesPastTheLimitAreRefusedAsTheyArriveAndMemoryStaysBounded) {
    Page page(game);
    // An ordinary request is answered before the measurement, so the idle figure already includes
    // the cost of a page and a normal exchange.
    exchange(game.port(), get("/api/state", host));
    const long idle = game.peakKilobytes();
    constexpr std::size_t kPiece = 64 * 1024;
    // The most a client will send, 256 MiB. The test accepts less than a quarter of it, 64 MiB:
    // `sent` counts what the local kernel took, which can run ahead of what the server has read.
    constexpr std::size_t kMost = 256 * 1024 * 1024;
    // `head` is sent once, then `piece` is called again and again for as long as the server takes
    // more.
    struct Framing {
        const char* what;
        std::string head;
        std::function<std::string()> piece;
    };
    // 10000 is hexadecimal for 65536, which is kPiece. The two must be changed together, or the
    // chunk's size would no longer match its data.
    const std::string chunk = "10000\r\n" + std::string(kPiece, 'x') + "\r\n";
    // The last two never complete a chunk. One announces ffffffff, that is 4294967295 bytes, so
    // its size alone is past the limit. The other sends "1" and then zeros with no line break, so
    // a server waiting for the end of the size line would read on for ever.
    const Framing framings[] = {
        {"chunks", head("POST", "/api/command", host + json + "Transfer-Encoding: chunked\r\n"), [&] { return chunk; }},
        {"no length: to the end of the connection", head("POST", "/api/command", host + json),
         [] { return std::string(kPiece, 'x'); }},
        {"one chunk past the limit",
         head("POST", "/api/command", host + json + "Transfer-Encoding: chunked\r\n") + "ffffffff\r\n",
         [] { return std::string(kPiece, 'x'); }},
        {"a chunk's size that never ends",
         head("POST", "/api/command", host + json + "Transfer-Encoding: chunked\r\n") + "1",
         [] { return std::string(kPiece, '0'); }},
    };
    for (const Framing& f : framings) {
        RawClient client(game.port());
        ASSERT_TRUE(client.send(f.head)) << f.what;
        std::size_t sent = 0;
        const auto until = Clock::now() + 30s;
        // `answered` is called without a wait here, so it only looks whether the refusal has come
        // and does not slow the sending. The time limit ends the loop if the server neither
        // answers nor stops reading.
        while (sent < kMost && Clock::now() < until && !client.answered()) {
            const std::string piece = f.piece();
            // A failed send is no fault in itself: the server may have refused and closed already.
            // The answer is read below in either case.
            if (!client.send(piece, 1s)) break;
            sent += piece.size();
        }
        const RawAnswer a = client.answer(10s);
        EXPECT_EQ(a.status, 413) << f.what << ": " << a.body;
        EXPECT_NE(a.reason().find("larger than 16384 bytes"), std::string::npos) << f.what << ": " << a.body;
        EXPECT_LT(sent, kMost / 4) << f.what << ": the server read on past the limit";
    }
    const long peak = game.peakKilobytes();
    // Read after all four framings, so the bound holds for them together and not just for one.
    EXPECT_LT(peak, 2 * idle) << "idle " << idle << " kB, then " << peak << " kB";
    // The server still answers its page.
    EXPECT_EQ(page.command({{"op", "time"}, {"speed", 4}}).status, 200);
}

// Connections that trickle their heads a line at a time, more of them than
// an address may hold, beside a page: the page's commands are still
// answered at once, and the game goes on.
TEST_F(ServeSecurity, SlowClientsStarveNeitherThePageNorTheGame) {
    Page page(game);
    const std::int64_t frameBefore = page.stateWhere([](const Json&) { return true; })["frame"];
    std::vector<std::unique_ptr<RawClient>> slow;
    // 48 is more than the 32 connections that one address may hold, so some of these are past the
    // limit. None sends the blank line that would end its head.
    for (int i = 0; i < 48; ++i) {
        slow.push_back(std::make_unique<RawClient>(game.port()));
        slow.back()->send("GET / HTTP/1.1\r\n" + host);
    }
    // Atomic because this thread sets it while the trickling thread reads it.
    std::atomic<bool> done{false};
    // From here to the join only EXPECT may be used. ASSERT would return from the test with the
    // thread still joinable, and its destructor would then end the whole process.
    std::thread trickle([&] {
        // At most 40 lines, 200 ms apart, so the thread ends by itself after about 8 s even if
        // `done` is set late.
        for (int line = 0; !done && line < 40; ++line) {
            // With a wait of 0 the send gives up at once when there is no room. Its result is
            // dropped, since connections that the server has already closed are expected here.
            for (auto& c : slow) c->send("X-Slow: " + std::to_string(line) + "\r\n", 0ms);
            std::this_thread::sleep_for(200ms);
        }
    });
    // Long enough for the trickling to be slow.
    std::this_thread::sleep_for(1500ms);
    for (int i = 0; i < 8; ++i) {
        const auto start = Clock::now();
        // The speed alternates between 1 and 4, so each command asks for something other than the
        // one before.
        const RawAnswer a = page.command({{"op", "time"}, {"speed", i % 2 ? 4 : 1}});
        const auto took = Clock::now() - start;
        EXPECT_EQ(a.status, 200) << a.body;
        EXPECT_LT(took, 1s) << "a command took " << std::chrono::duration<double>(took).count() << " s";
        // Opens a new connection from the same address as the slow clients, so it shows that a
        // plain request gets through as well as the page's commands.
        const RawAnswer state = exchange(game.port(), get("/api/state", host));
        EXPECT_EQ(state.status, 200) << state.body;
    }
    done = true;
    trickle.join();
    // Waits for a state more than 30 frames past the one noted at the start, which a stalled game
    // would never reach.
    EXPECT_TRUE(page.stateWhere([&](const Json& s) { return s["frame"] > frameBefore + 30; }).is_object())
        << "the game stood still beside the slow clients";
}

TEST_F(ServeSecurity, PastItsLimitAnAddressesConnectionIsAnswered503AndStreamsKeepTheirOwnSeats) {
    // Streams are the pages' seats, not the address's connections.
    std::vector<std::unique_ptr<Page>> pages;
    // Each page holds a stream, and eight of them take all the seats. The ninth request is a bare
    // stream without a page, so its refusal can be read as an ordinary answer.
    for (int i = 0; i < 8; ++i) pages.push_back(std::make_unique<Page>(game));
    const RawAnswer ninth = exchange(game.port(), get("/api/stream", host));
    EXPECT_EQ(ninth.status, 503);
    EXPECT_NE(ninth.reason().find("8 pages are open already"), std::string::npos) << ninth.body;
    EXPECT_EQ(pages.front()->command({{"op", "step"}}).status, 409);  // answered: the game runs
    // Connections that have said nothing yet, as many as an address may hold.
    std::vector<std::unique_ptr<RawClient>> held;
    // These only connect and send nothing. With the eight streams, 40 connections are now open
    // from this address, and the one after them is refused for the 32 that are not streams.
    for (int i = 0; i < 32; ++i) held.push_back(std::make_unique<RawClient>(game.port()));
    const RawAnswer refused = exchange(game.port(), get("/", host), 3s);
    EXPECT_EQ(refused.status, 503) << refused.body;
    EXPECT_NE(refused.reason().find("32 connections from 127.0.0.1 are open already"), std::string::npos)
        << refused.body;
    held.clear();
    // The server needs a moment to notice that the clients have hung up, so the request is
    // repeated for up to 5 s. The loop itself checks nothing; the line after it decides.
    for (auto start = Clock::now(); Clock::now() - start < 5s; std::this_thread::sleep_for(50ms))
        if (exchange(game.port(), get("/", host)).status == 200) break;
    EXPECT_EQ(exchange(game.port(), get("/", host)).status, 200);
}

TEST_F(ServeSecurity, ARequestThatStallsIsAnsweredAndEnded) {
    RawClient stalled(game.port());
    // The blank line is missing, so the head stays incomplete and the server has to end the wait
    // by itself.
    stalled.send("GET / HTTP/1.1\r\n" + host);
    const auto start = Clock::now();
    // The client waits longer than the 12 s allowed below, so an answer that comes late is still
    // read and then fails on its time, not as a missing answer.
    const RawAnswer a = stalled.answer(15s);
    EXPECT_EQ(a.status, 408) << a.body;
    EXPECT_NE(a.reason().find("did not arrive within"), std::string::npos) << a.body;
    EXPECT_LT(Clock::now() - start, 12s);
}

// A scenario line from the page that would run past the cap runs nothing
// and is refused at once; one within it is carried out.
TEST_F(ServeSecurity, AScenarioLinePastTheCapIsRefusedAtOnce) {
    Page page(game);
    // While the game is paused only the scenario lines move the frame, which makes the exact count
    // at the end possible.
    ASSERT_EQ(page.command({{"op", "time"}, {"paused", true}}).status, 200);
    // Waits for a state that shows the pause before noting the frame; an earlier state could hold
    // a number that the game has since passed.
    const std::int64_t frame = page.stateWhere([](const Json& s) { return s["paused"] == true; })["frame"];
    struct Line {
        const char* line;
        int status;
        const char* reason;
    };
    // The cap of 36000 frames for 600 s means 60 frames a second, so "wait 400000" asks for about
    // 24 million. "frames 36001" is the first count past the cap and "frames 36000" the last one
    // within it.
    const Line lines[] = {
        {"wait 400000", 400, "at most 36000 frames (600 s of the game); this one would run 23999999"},
        {"wait 1e9", 400, "at most 36000 frames"},
        {"frames 36001", 400, "this one would run 36001"},
        {"frames 10", 200, ""},
        {"frames 36000", 200, ""},
    };
    for (const Line& l : lines) {
        const auto start = Clock::now();
        const RawAnswer a = page.command({{"op", "scenario"}, {"line", l.line}});
        EXPECT_EQ(a.status, l.status) << l.line << ": " << a.body;
        // Searches the whole body, since an accepted line has no "error". The empty reason of the
        // accepted lines is found in any text, so for them the status alone decides.
        EXPECT_NE(a.body.find(l.reason), std::string::npos) << l.line << ": " << a.body;
        if (l.status != 200) {
            // Only refusals are timed: 36000 frames are real work and may take longer.
            EXPECT_LT(Clock::now() - start, 1s) << l.line;
        }
    }
    // Exactly the two accepted lines add up, 10 and 36000. A refused line that ran even one frame
    // before it was turned down would break the equality.
    EXPECT_EQ(exchange(game.port(), get("/api/state", host)).json()["frame"], frame + 10 + 36000);
}

// The menu's quit button, or any other way to the application's quit, ends
// the game shown in the page and not the server: the page is told, and may
// start the game again.
TEST_F(ServeSecurity, QuittingEndsTheGameNotTheServer) {
    Page page(game);
    // Searches the tree depth first and returns the first match. A lambda cannot refer to itself
    // by name, so it is passed in as `self`; the return type has to be written out because of the
    // recursion.
    const auto idOf = [](const Json& list, const std::string& name, const auto& self) -> std::optional<std::uint64_t> {
        for (const Json& e : list) {
            if (e.value("name", "") == name) return e["id"].get<std::uint64_t>();
            if (e.contains("children"))
                if (auto id = self(e["children"], name, self)) return id;
        }
        return std::nullopt;
    };
    const std::function<RawAnswer()> quits[] = {
        [&] {
            // The button may not be there in the first states, so this waits for one that has it
            // and takes the id from that same state.
            const Json menu =
                page.stateWhere([&](const Json& s) { return idOf(s["ui"], "QuitButton", idOf).has_value(); });
            return page.command({{"op", "press"}, {"target", *idOf(menu["ui"], "QuitButton", idOf)}});
        },
        [&] {
            return page.command({{"op", "scenario"}, {"line", "call MainMenuQualityController.QuitGame"}});
        },
    };
    // The second round runs on the game that the first one started again, so each round has to
    // leave a running game in the main menu.
    for (const auto& quit : quits) {
        const RawAnswer pressed = quit();
        ASSERT_EQ(pressed.status, 200) << pressed.body;
        // The quit shows in a state after the command's answer, so it is waited for. Sending the
        // next command sooner could still meet the running game.
        ASSERT_TRUE(page.stateWhere([](const Json& s) { return s["quit"] == true; }).is_object());
        const RawAnswer refused = page.command({{"op", "time"}, {"speed", 4}});
        EXPECT_EQ(refused.status, 409);
        EXPECT_NE(refused.reason().find("the game has quit"), std::string::npos) << refused.body;
        const RawAnswer started = page.command({{"op", "start"}});
        EXPECT_EQ(started.status, 200) << started.body;
        // The condition on the frame makes sure that the new game has really run, and the one on
        // `quit` rules out a state of the old game.
        const Json again = page.stateWhere([](const Json& s) { return s["quit"] == false && s["frame"] > 0; });
        ASSERT_TRUE(again.is_object());
        EXPECT_EQ(again["scene"], "MainMenu");
        // Read in every round, because output lines come in order: one left unread would turn up
        // at the last check in place of "stopped".
        EXPECT_EQ(game.outputLine(10s), "frostline serve: the game starts again");
    }
    // Starting is accepted only after a quit. Here the game from the last round is still running,
    // so the same command gets 409.
    const RawAnswer running = page.command({{"op", "start"}});
    EXPECT_EQ(running.status, 409);
    EXPECT_NE(running.reason().find("the game is running"), std::string::npos) << running.body;
    // Ends the server itself, which no quit above has done; an exit status of 0 shows that it shut
    // down in an orderly way.
    EXPECT_EQ(game.terminate(), 0);
    EXPECT_EQ(game.outputLine(1s), "frostline serve: stopped");
}

}  // namespace
