// The HTTP side of `frostline serve`, on a real socket: what it refuses,
// with the status and a reason, and that it serves the page and a game
// that answers.

#include "serve/serve_http.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <fstream>
#include <list>
#include <mutex>
#include <thread>

#include <unistd.h>

#include "platform/services/test_server.h"
#include "serve_fixture.h"
#include "serve/serve_loop.h"
#include "support/test_folder.h"

namespace {

using frost::Json;
using namespace frost::app::serve;

// Runs a whole server inside the test process: one thread answers HTTP, another runs the game's
// loop, and the test's own thread plays the pages. The two sides meet in the hub, through which
// requests and submitted jobs reach the game. A page opens its stream before it sends commands,
// because its token arrives there and commands are checked against it. Each stream is read on a
// thread of its own into a buffer guarded by that stream's mutex.
class ServeHttp : public ServeWorld {
protected:
    void SetUp() override {
        page.write("index.html", "<!doctype html><title>Frostline</title>");
        start("MainMenu");
        front = std::make_unique<HttpFront>(hub, page.path());
        // Port 0 asks the system for a free port, and the number returned is the one client()
        // connects to. Binding before the threads start means port is written before they can read
        // it.
        port = front->bind(0);
        http = std::thread([this] { front->run(); });
        game = std::thread([this] { runGame(host, hub, stop); });
    }
    // The game's loop ends first, then the hub is closed and the HTTP side stopped. The streams go
    // last: clearing them joins their readers, and a reader stays inside Get until the server ends
    // its response.
    void TearDown() override {
        stop = true;
        game.join();
        hub.close();
        front->stop();
        http.join();
        streams.clear();
    }
    // The token of a page whose stream is open: the stream's first event.
    std::string openPage() {
        // The reader keeps a reference to this element while later pages add more, which std::list
        // allows because its elements never move.
        Stream& stream = streams.emplace_back();
        stream.reader = std::jthread([this, &stream] {
            httplib::Client client("127.0.0.1", port);
            client.Get("/api/stream", [&](const char* data, std::size_t length) {
                std::lock_guard lock(stream.mutex);
                stream.received.append(data, length);
                return true;
            });
        });
        // The sleep is the loop's step, so it runs after that round's lock is released and the
        // reader can append meanwhile.
        for (;; std::this_thread::sleep_for(std::chrono::milliseconds(1))) {
            std::lock_guard lock(stream.mutex);
            const auto at = stream.received.find("data: ");
            // A chunk may end anywhere, so the line counts only once its newline is there. For
            // data: {"token":"ab"} found at 0, the newline is at 20 and substr(6, 14) is the JSON.
            const auto end = at == std::string::npos ? at : stream.received.find('\n', at);
            if (end != std::string::npos) return Json::parse(stream.received.substr(at + 6, end - at - 6))["token"];
        }
    }
    httplib::Result post(const std::string& body) {
        return client().Post("/api/command", body, "application/json");
    }
    httplib::Client client() { return httplib::Client("127.0.0.1", port); }
    // Reads through the result, so a response must have come: the loop over the cases asserts that
    // first. A body without an error field gives an empty string.
    static std::string reason(const httplib::Result& r) { return Json::parse(r->body).value("error", ""); }

    testing_support::TestFolder page{"serve-page"};
    Hub hub;
    // With false, scenario lines are refused; the cases below expect that refusal to name
    // --inspect.
    GameHost host{world, false};
    std::unique_ptr<HttpFront> front;
    int port = 0;
    std::atomic<bool> stop{false};
    std::thread http, game;
    // Members are destroyed in reverse order, so reader is joined before the buffer and the mutex
    // it uses are gone.
    struct Stream {
        std::mutex mutex;
        std::string received;
        std::jthread reader;
    };
    std::list<Stream> streams;
};

TEST_F(ServeHttp, ServesThePageAndTheGamesState) {
    const auto page = client().Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("<title>Frostline</title>"), std::string::npos);
    const auto state = client().Get("/api/state");
    ASSERT_TRUE(state);
    EXPECT_EQ(state->status, 200);
    EXPECT_EQ(Json::parse(state->body)["scene"], "MainMenu");
}

TEST_F(ServeHttp, RefusesBadRequestsWithAStatusAndAReason) {
    struct Case {
        std::function<httplib::Result()> send;
        int status;
        std::string reason;
    };
    // A real token lets some cases pass the token check and fail on something later, such as the
    // missing object 999999.
    const std::string token = openPage();
    // Each reason is a fragment to be found in the answer's error text. The oversized body has
    // 16384 + 10 = 16394 bytes; %40 and %20 are the URL forms of @ and a space.
    const Case cases[] = {
        {[&] { return client().Get("/nowhere"); }, 404, "no such page or endpoint: GET /nowhere"},
        {[&] { return client().Get("/api/command"); }, 404, "GET /api/command"},
        {[&] { return client().Get("/../../etc/passwd"); }, 404, "no such page"},  // nothing beside the page is served
        {[&] { return post(std::string(kMaxRequestBytes + 10, 'x')); }, 413, "larger than 16384 bytes"},
        {[&] { return post("{\"token\": "); }, 400, "not valid JSON"},
        {[&] { return post(R"({"token":"forged","op":"step"})"); }, 403, "no open page holds this token"},
        {[&] { return post(R"({"token":")" + token + R"(","op":"press","target":999999})"); }, 404, "no object has the id"},
        {[&] { return post(R"({"token":")" + token + R"(","op":"scenario","line":"load GamePlay"})"); }, 403, "--inspect"},
        {[&] { return client().Get("/api/dump"); }, 400, "?id=N"},
        {[&] { return client().Get("/api/dump?id=twelve"); }, 400, "the id of an object"},
        {[&] { return client().Get("/api/dump?id=999999"); }, 404, "no object has the id"},
        {[&] { return client().Get("/api/inspect"); }, 400, "?id=N, or ?target=@Name"},
        {[&] { return client().Get("/api/inspect?id=999999"); }, 404, "it is gone"},
        {[&] { return client().Get("/api/inspect?target=%40Nobody"); }, 404, "no object of MainMenu is @Nobody"},
        {[&] { return client().Get("/api/complete?line=expect%20sc"); }, 403, "--inspect"},
        {[&] { return client().Get("/api/recording"); }, 404, "records nothing"},
        // The new endpoints pass the same gate as the others.
        {[&] { return client().Get("/api/recording", {{"Origin", "http://elsewhere.example"}}); }, 403,
         "may not use this server"},
        {[&] { return client().Get("/api/inspect?id=1", {{"Sec-Fetch-Site", "cross-site"}}); }, 403,
         "a page of another origin"},
    };
    for (const Case& c : cases) {
        const auto r = c.send();
        ASSERT_TRUE(r) << c.reason;
        EXPECT_EQ(r->status, c.status) << r->body;
        if (!c.reason.empty()) {
            EXPECT_NE(reason(r).find(c.reason), std::string::npos) << r->body;
        }
    }
    // The refused scenario line asked for GamePlay, so the unchanged scene shows that the refusal
    // left the game alone.
    EXPECT_EQ(world.activeSceneName(), "MainMenu");
}

TEST_F(ServeHttp, APagesStreamCarriesTheGamesLogLines) {
    openPage();
    // Submitted, not called here, so that the warning is written on the game's thread; get()
    // returns once the job is answered.
    hub.submit([this](GameHost&) {
        world.log().warning("a line for the page");
        return Reply{200, {}};
    }).get();
    Stream& stream = streams.back();
    // The line may arrive after the job is answered. Up to 5000 waits of 1 ms give it at least
    // five seconds, and running out is no failure yet: the assertions below decide.
    for (int i = 0; i < 5000; ++i, std::this_thread::sleep_for(std::chrono::milliseconds(1))) {
        std::lock_guard lock(stream.mutex);
        if (stream.received.find("a line for the page") != std::string::npos) break;
    }
    std::lock_guard lock(stream.mutex);
    const auto at = stream.received.find("event: log\ndata: ");
    ASSERT_NE(at, std::string::npos) << stream.received.substr(0, 400);
    EXPECT_NE(stream.received.find(R"({"frame":)"), std::string::npos);
    EXPECT_NE(stream.received.find(R"("level":"warning","text":"a line for the page")"), std::string::npos)
        << stream.received.substr(at, 400);
}

TEST_F(ServeHttp, TheDrivingPagesCommandIsCarriedOutAndAWatchersIsNot) {
    const std::string driver = openPage();
    // The second page to join only watches, so its valid token earns 409 below, not the 403 of an
    // unknown one.
    const std::string watcher = openPage();
    const auto paused = post(R"({"token":")" + driver + R"(","op":"time","paused":true})");
    ASSERT_TRUE(paused);
    EXPECT_EQ(paused->status, 200) << paused->body;
    const auto refused = post(R"({"token":")" + watcher + R"(","op":"step"})");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 409);
    EXPECT_EQ(post(R"({"token":")" + watcher + R"(","op":"drive"})")->status, 200);
    const auto stepped = post(R"({"token":")" + watcher + R"(","op":"step"})");
    EXPECT_EQ(stepped->status, 200) << stepped->body;
}

// Pages that all ask at once as the server starts: each request is parsed
// on a thread of its own, and every one is answered. Under ThreadSanitizer
// these first parses are where the HTTP library, a build of Debian's that
// the sanitizer cannot see into, was reported to race with itself
// (tests/thread_sanitizer.supp); the client here reads one answer from
// another server first, so that only the server's first parses meet.
TEST_F(ServeHttp, PagesAskingAllAtOnceAreAllAnswered) {
    const frost::testing::TestServer elsewhere;  // every address: 404
    ASSERT_TRUE(httplib::Client(elsewhere.url("")).Get("/"));
    constexpr int kPages = 8;
    std::barrier start(kPages);
    std::atomic<int> answered{0};
    std::vector<std::jthread> pages;
    for (int i = 0; i < kPages; ++i)
        pages.emplace_back([&] {
            httplib::Client page = client();
            start.arrive_and_wait();
            for (const char* path : {"/api/state", "/"})
                if (const auto r = page.Get(path); r && r->status == 200) ++answered;
        });
    // Destroying the jthreads joins them, so the count is final: 8 pages times 2 paths makes 16.
    pages.clear();
    EXPECT_EQ(answered.load(), 2 * kPages);
}

}  // namespace
