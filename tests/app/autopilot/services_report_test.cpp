// The main menu's visit after the story, with a live promotion server: the
// visit goes at the wall clock's pace, so it ends once nothing more will
// show (every request answered and the panel down, or the icon's rotation
// stopped), instead of waiting out its two minutes.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "session/frame_pacer.h"
#include "platform/services/network.h"
#include "platform/services/test_server.h"
#include "autopilot/services_report.h"
#include "session/session.h"

namespace frost::app {
namespace {

// The main menu's visit over a live server: how long it took on the
// unscaled clock, the network's counts and the report's lines.
struct MenuVisit {
    explicit MenuVisit(frost::testing::TestServer& server) {
        SessionOptions options;
        options.contentRoot = FROSTLINE_CONTENT_DIR;
        options.network.liveWeb = server.url("");
        Session session(options);
        World& world = session.world();
        world.loadScene("MainMenu");
        world.step();
        ServicesReport services(world);
        FramePacer pacer(world, true);
        const double start = world.time().unscaledTime();
        services.visitMenu(pacer);
        seconds = world.time().unscaledTime() - start;
        requests = network(world).counts().requests;
        answered = network(world).counts().answered;
        std::ostringstream out;
        services.write(out);
        report = out.str();
    }
    double seconds = 0;
    int requests = 0, answered = 0;
    std::string report;
};

TEST(ServicesReportTest, AMenuVisitToAFailingLiveServerEndsWithItsAnswers) {
    frost::testing::TestServer server;  // every address: 404
    MenuVisit visit(server);
    EXPECT_LT(visit.seconds, ServicesReport::kMenuSeconds / 4);
    EXPECT_GT(server.requests(), 0) << "the menu asked the live server";
    EXPECT_EQ(visit.answered, visit.requests);
    EXPECT_NE(visit.report.find("menu: promotion panel not shown"), std::string::npos) << visit.report;
}

std::string fileOf(const std::string& path) {
    std::ifstream in(std::string(FROSTLINE_CONTENT_DIR) + "/web/" + path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A link file of one line: the icon shows the first game, and its rotation
// rightly stops at the missing second line. Nothing more will show, and the
// visit ends there instead of waiting out its two minutes for the pictures
// that will never come up.
TEST(ServicesReportTest, AMenuVisitEndsOnceTheIconHasNothingMoreToShow) {
    frost::testing::TestServer server;
    for (const char* file : {"promo/landscape.txt", "promo/portrait.txt", "promo/first_landscape.png",
                             "promo/second_landscape.png", "promo/first_portrait.png", "promo/second_portrait.png",
                             "more_games/gold_rush.png", "more_games/river_train.png", "more_games/snow_ranger.jpg"})
        server.answer("/" + std::string(file), frost::testing::Reply::of(200, fileOf(file)));
    server.answer("/more_games/links.txt", frost::testing::Reply::of(200, "market://details?id=com.frostline.goldrush"));
    MenuVisit visit(server);
    EXPECT_LT(visit.seconds, ServicesReport::kMenuSeconds / 4);
    EXPECT_NE(visit.report.find("menu: promotion panel shown, more-games icon showed 1 pictures"), std::string::npos)
        << visit.report;
}

}  // namespace
}  // namespace frost::app
