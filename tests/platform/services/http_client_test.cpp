// The HTTP client against a local server: what counts as an answer, the
// limits, the schemes it speaks across redirects, and its end.

#include <gtest/gtest.h>

#include <future>

#include "platform/services/http_client.h"
#include "test_server.h"

namespace frost::testing {
namespace {

// Drives the HTTP client against a TestServer and checks the status, body and error of its
// WebResponse. fetch turns the client's callback into a blocking call; the tests about overlap and
// cancelling use the callback directly. Callbacks run on the client's thread, so what they share
// with a test is a promise or an atomic. Where a test has both, the server is declared before the
// client and so outlives it.
constexpr std::size_t kCap = 1000;

// One GET, waited for (the client answers on its own thread).
WebResponse fetch(HttpClient& client, const std::string& url, std::size_t cap = kCap) {
    std::promise<WebResponse> answered;
    auto answer = answered.get_future();
    // The callback refers to a promise on this stack frame, which holds because the next line
    // blocks until the value is set. A callback that never came would leave the test waiting
    // there.
    client.get(url, cap, [&answered](WebResponse r) { answered.set_value(std::move(r)); });
    return answer.get();
}

struct Case {
    const char* name;
    Reply reply;
    int status;             // what the transfer reports
    const char* body;       // what it delivers
    const char* errorPart;  // part of the error; "" when the transfer completed
};

class HttpAnswerTest : public ::testing::TestWithParam<Case> {};

TEST_P(HttpAnswerTest, ReportsWhatTheServerDid) {
    const Case& c = GetParam();
    TestServer server;
    server.answer("/file", c.reply);
    HttpLimits limits;
    limits.totalTimeoutMs = 1500;  // the stall's bound
    HttpClient client(limits);
    const WebResponse r = fetch(client, server.url("/file"));
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.body, c.body);
    // An empty part needs an exact comparison: find("") succeeds in every string, so the substring
    // check would let an unexpected error pass.
    if (*c.errorPart == '\0')
        EXPECT_EQ(r.error, "");
    else
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
}

// Parts such as "imeout" and "rotocol" drop their first letter, so a capital or a small one
// matches. The oversized body is 1001 bytes against a cap of 1000; the truncated one announces 600
// bytes and sends 300. Both keep the 200 from the headers but deliver an empty body.
INSTANTIATE_TEST_SUITE_P(
    Answers, HttpAnswerTest,
    ::testing::Values(Case{"a_file", Reply::of(200, "line one\nline two"), 200, "line one\nline two", ""},
                      // the transfer completes; the network service refuses the status
                      Case{"not_found", Reply::of(404, "Not Found"), 404, "Not Found", ""},
                      Case{"a_stall", Reply::stalled(), 0, "", "imeout"},
                      Case{"an_oversized_body", Reply::of(200, std::string(kCap + 1, 'x')), 200, "", "larger than 1000 bytes"},
                      Case{"a_truncated_body", Reply::truncated(std::string(600, 'y')), 200, "", "ransferred a partial"},
                      Case{"a_redirect_to_another_scheme", Reply::redirect(302, "ftp://127.0.0.1/file"), 302, "",
                           "rotocol"},
                      Case{"a_redirect_to_a_file", Reply::redirect(301, "file:///etc/hostname"), 301, "", "rotocol"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HttpClientTest, FollowsARedirectWithinHttp) {
    TestServer server;
    server.answer("/old", Reply::redirect(301, server.url("/new")));
    server.answer("/new", Reply::of(200, "moved here"));
    HttpClient client;
    const WebResponse r = fetch(client, server.url("/old"));
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "moved here");
}

TEST(HttpClientTest, RefusesOtherSchemesWithoutAsking) {
    HttpClient client;
    // No server runs in this test; the exact text tells a refusal by the client from a connection
    // that failed.
    for (const char* url : {"ftp://127.0.0.1/x", "file:///etc/hostname", "gopher://127.0.0.1/"}) {
        const WebResponse r = fetch(client, url);
        EXPECT_EQ(r.status, 0) << url;
        EXPECT_EQ(r.error, "only http and https addresses are fetched") << url;
    }
}

TEST(HttpClientTest, ServesSeveralRequestsAtOnceOnItsOneWorker) {
    TestServer server;
    server.answer("/slow", Reply::after(std::chrono::milliseconds(300), "slow"));
    server.answer("/quick", Reply::of(200, "quick"));
    HttpClient client;
    std::promise<std::string> first;
    auto order = first.get_future();
    std::atomic<int> answers{0};
    std::promise<void> both;
    auto done = [&](WebResponse r) {
        // The first callback to run takes the first branch, whichever request it belongs to. The
        // check for 2 relies on the callbacks running one after another: on two threads both could
        // read 2 and set the promise twice, which throws.
        if (answers++ == 0) first.set_value(r.body);
        if (answers == 2) both.set_value();
    };
    // The slow request is asked first and held for 300 ms, so "quick" can come first only if the
    // transfers overlap.
    client.get(server.url("/slow"), kCap, done);
    client.get(server.url("/quick"), kCap, done);
    EXPECT_EQ(order.get(), "quick") << "a slow transfer does not hold up the next";
    // The callbacks use locals by reference, and those are destroyed before the client, so the
    // test waits for the second answer.
    both.get_future().wait();
}

TEST(HttpClientTest, EndingTheClientCancelsATransferInFlightWithoutAnAnswer) {
    TestServer server;
    server.answer("/stall", Reply::stalled());
    std::atomic<bool> answered{false};
    {
        HttpClient client;
        // The loop below waits until the server has counted the request, so the client is
        // destroyed with the transfer under way.
        client.get(server.url("/stall"), kCap, [&](WebResponse) { answered = true; });
        while (server.requests() == 0) std::this_thread::yield();
    }  // joins here
    EXPECT_FALSE(answered);
}

}  // namespace
}  // namespace frost::testing
