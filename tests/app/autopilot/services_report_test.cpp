// The main menu's visit after the story, with a live promotion server that
// fails: the visit goes at the wall clock's pace, so it ends once every
// request has had its answer and the panel stayed down, instead of waiting
// out its two minutes.

#include <gtest/gtest.h>

#include <sstream>

#include "session/frame_pacer.h"
#include "platform/services/network.h"
#include "platform/services/test_server.h"
#include "autopilot/services_report.h"
#include "session/session.h"

namespace frost::app {
namespace {

TEST(ServicesReportTest, AMenuVisitToAFailingLiveServerEndsWithItsAnswers) {
    frost::testing::TestServer server;  // every address: 404
    SessionOptions options;
    options.contentRoot = FROSTLINE_CONTENT_DIR;
    options.network.liveWeb = server.url("");
    Session session(options);
    World& world = session.world();
    world.loadScene("MainMenu");
    world.step();
    ServicesReport report(world);
    FramePacer pacer(world, true);
    const double start = world.time().unscaledTime();
    report.visitMenu(pacer);
    EXPECT_LT(world.time().unscaledTime() - start, ServicesReport::kMenuSeconds / 4);
    EXPECT_GT(server.requests(), 0) << "the menu asked the live server";
    EXPECT_EQ(network(world).counts().answered, network(world).counts().requests);
    std::ostringstream out;
    report.write(out);
    EXPECT_NE(out.str().find("menu: promotion panel not shown"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace frost::app
