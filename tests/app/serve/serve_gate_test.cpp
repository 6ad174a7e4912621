// What the gate of `frostline serve` lets through: the page's own requests,
// under each name this machine goes by, and a program's that says nothing
// of an origin. (What it refuses, the server's security tests try from
// clients of their own.)

#include "serve/serve_gate.h"

#include <gtest/gtest.h>

namespace {

using namespace frost::app::serve;

TEST(ServeGate, LetsThePagesOwnRequestsAndAProgramsThrough) {
    struct Case {
        const char* what;
        frost::HttpAsk head;
    };
    const Case cases[] = {
        {"the page", {"GET", "/", {}, {}, {{"host", "127.0.0.1:8080"}}}},
        {"the page's stream, opened as localhost",
         {"GET", "/api/stream", {}, {}, {{"host", "localhost:8080"}, {"sec-fetch-site", "same-origin"}}}},
        {"a command of the page opened as [::1]",
         {"POST",
          "/api/command",
          {},
          {},
          {{"host", "[::1]:8080"}, {"origin", "http://[::1]:8080"}, {"content-type", "application/json"}}}},
        {"names and types in any case, and the charset JSON is in",
         {"POST",
          "/api/command",
          {},
          {},
          {{"host", "LocalHost:8080"},
           {"origin", "http://localhost:8080"},
           {"content-type", "Application/JSON; charset=UTF-8"}}}},
        {"a dump, with the page as its referrer",
         {"GET",
          "/api/dump",
          {},
          {{"id", "3"}},
          {{"host", "127.0.0.1:8080"}, {"referer", "http://127.0.0.1:8080/index.html"}}}},
        {"the state, typed in the address bar",
         {"GET", "/api/state", {}, {}, {{"host", "127.0.0.1:8080"}, {"sec-fetch-site", "none"}}}},
        {"a program's command",
         {"POST", "/api/command", {}, {}, {{"host", "127.0.0.1:8080"}, {"content-type", "application/json"}}}},
        // The page's files are no API: another page may link to them (and the
        // answers' headers keep it from framing or loading them).
        {"a file asked for by another page",
         {"GET", "/app.js", {}, {}, {{"host", "127.0.0.1:8080"}, {"origin", "http://evil.example"}}}},
    };
    for (const Case& c : cases) {
        try {
            admit(c.head, 8080);
        } catch (const Refusal& r) {
            ADD_FAILURE() << c.what << " was refused: " << r.status() << " " << r.what();
        }
    }
}

}  // namespace
