// The main menu's promotion panel and more-games icon: the files and
// pictures from the web server, the choice of the advertised game, the
// rotation, and what they do offline or with bad answers.

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/data/content_error.h"
#include "platform/services/services_settings.h"
#include "services/cross_promo_manager.h"
#include "services/json_parsing.h"
#include "services_fixture.h"
#include "support/bad_scene.h"

namespace {

// The accessors look their object up in the world at each call and dereference the result, so a
// test must load the menu before it uses promo(), icon() or panel(). The addresses come from the
// services settings and can be asked for earlier.
class PromotionTest : public ServicesTest {
protected:
    std::string address(const std::string& path) { return frost::servicesSettings(world).address(path); }
    std::string promoFile() { return address("promo/landscape.txt"); }
    // Replaces the answer of one address, after `delay` seconds. Tests call it before load(),
    // because the menu starts asking for its files in its first frames.
    void answer(const std::string& url, int status, std::string body, double delay = 0) {
        frost::WebOverride o;
        o.status = status;
        o.body = std::move(body);
        o.delaySeconds = delay;
        net().web().override(url, o);
    }
    CrossPromoManager& promo() { return *world.findObjectOfType<CrossPromoManager>(); }
    jsonParsing& icon() { return *world.findObjectOfType<jsonParsing>(); }
    frost::GameObject& panel() { return *promo().PromoBgLandScape; }
    // A downloaded texture's source is the address it came from, which is how the tests tell one
    // picture from another; "none" covers both a missing image and an image without a texture.
    std::string shown(const frost::Ref<frost::RawImage>& image) {
        return image && image->texture ? image->texture->source : "none";
    }
    // The index of the icon's picture that is up, or -1.
    int iconPicture() {
        for (std::size_t i = 0; i < icon().GameImageArray.size(); ++i)
            if (icon().GameImageArray[i]->gameObject().activeSelf()) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(PromotionTest, ThePanelAdvertisesTheFirstGameAndItsButtonOpensItsStorePage) {
    load("MainMenu");
    play(1);
    EXPECT_TRUE(panel().activeSelf()) << "shown by itself after the first download";
    EXPECT_EQ(shown(promo().PromoImageForLandScape), address("promo/first_landscape.png"));
    // The file's first game is not the running one, so its link is the one chosen; the second
    // game's link is still kept in the credentials.
    EXPECT_EQ(promo().GameURL, "market://details?id=com.frostline.goldrush");
    EXPECT_EQ(promo().credentials.Gameurl2, "market://details?id=com.frostline.rivertrain");
    promo().GoToPlayStore();
    EXPECT_FALSE(panel().activeSelf());
    EXPECT_EQ(world.application().openedUrls(), (std::vector<std::string>{"market://details?id=com.frostline.goldrush"}));
}

TEST_F(PromotionTest, AFileNamingTheRunningGameFirstAdvertisesTheSecondWithItsPicture) {
    // The first line is compared with the running game's own id. Here they are equal, so the link
    // on the second line is passed over and the third line's, "b", is taken along with the second
    // picture.
    answer(promoFile(), 200, "com.frostline.frontier\nmarket://details?id=a\nmarket://details?id=b");
    load("MainMenu");
    play(1);
    EXPECT_FALSE(promo().firstPromoImageFlag);
    EXPECT_EQ(promo().GameURL, "market://details?id=b");
    EXPECT_EQ(shown(promo().PromoImageForLandScape), address("promo/second_landscape.png"));
}

// The menu's own showing still fetches the first game's picture; the panel's
// button then has no game to open.
TEST_F(PromotionTest, AFileWithTooFewLinesOrNoAnswerChoosesNoGame) {
    // In turn: our own id with no second link to fall back on, another game's id with no link at
    // all, an empty file, and a failed request whose body must not be read as a file.
    for (const auto& [status, body] : std::vector<std::pair<int, std::string>>{
             {200, "com.frostline.frontier\nmarket://details?id=a"}, {200, "com.other"}, {200, ""}, {404, "gone"}}) {
        // A world for each case, so that no link chosen or opened in one case can be seen in the
        // next.
        testing_support::GameWorld fresh;
        frost::WebOverride o;
        o.status = status;
        o.body = body;
        frost::network(fresh).web().override(frost::servicesSettings(fresh).address("promo/landscape.txt"), o);
        fresh.loadScene("MainMenu");
        fresh.step();
        fresh.advance(3);
        auto& p = *fresh.findObjectOfType<CrossPromoManager>();
        EXPECT_EQ(p.GameURL, "") << body;
        // The flag stays true although no game was chosen, so it cannot tell whether there is a
        // link to open; the empty GameURL does.
        EXPECT_TRUE(p.firstPromoImageFlag) << body;
        p.GoToPlayStore();
        EXPECT_TRUE(fresh.application().openedUrls().empty()) << body;
    }
}

TEST_F(PromotionTest, CarriageReturnsNeverMatchAndTheirLinkIsNotOpened) {
    // Lines end at the line feed alone, so each keeps its "\r". The first one then differs from
    // our id and counts as another game, which selects the second line, "\r" included.
    answer(promoFile(), 200, "com.frostline.frontier\r\nmarket://details?id=a\r\nmarket://details?id=b\r\n");
    load("MainMenu");
    play(1);
    EXPECT_TRUE(promo().firstPromoImageFlag) << "\"com.frostline.frontier\\r\" is not the running game";
    EXPECT_EQ(promo().GameURL, "market://details?id=a\r");
    promo().GoToPlayStore();
    EXPECT_TRUE(world.application().openedUrls().empty()) << "a control character stops the link";
    EXPECT_EQ(logged("a space or a control character"), 1);
}

TEST_F(PromotionTest, AShowingBeforeTheFileHasBeenReadFetchesTheFirstPicture) {
    answer(promoFile(), 200, "com.frostline.frontier\nmarket://details?id=a\nmarket://details?id=b", 3);
    load("MainMenu");
    promo().showPromo();
    // One second in, the file, which takes three, has not answered, so the picture comes from the
    // showing alone. The later play(3) passes the file's arrival.
    play(1);
    EXPECT_EQ(shown(promo().PromoImageForLandScape), address("promo/first_landscape.png"));
    EXPECT_EQ(promo().GameURL, "");
    promo().GoToPlayStore();
    EXPECT_TRUE(world.application().openedUrls().empty()) << "no game chosen yet: the press does nothing";
    play(3);
    EXPECT_EQ(shown(promo().PromoImageForLandScape), address("promo/second_landscape.png")) << "the file's choice wins";
}

// The first game's picture, asked for by a showing before the file was read,
// answers after the file has chosen the second game: it is dropped, and the
// panel shows the second game's picture above the second game's button.
TEST_F(PromotionTest, AFirstPictureThatAnswersAfterTheFileChoseTheSecondGameIsDropped) {
    // The real picture's bytes are served, so the late answer is a good picture and can only be
    // missing from the panel because it was dropped, not because it failed to decode.
    std::ifstream picture(std::filesystem::path(FROSTLINE_CONTENT_DIR) / "web/promo/first_landscape.png",
                          std::ios::binary);
    answer(address("promo/first_landscape.png"), 200, std::string(std::istreambuf_iterator<char>(picture), {}), 2);
    answer(promoFile(), 200, "com.frostline.frontier\nmarket://details?id=a\nmarket://details?id=b", 0.5);
    load("MainMenu");
    promo().showPromo();
    // At 1 s the file (0.5 s) has answered and the first picture (2 s) has not; the play(2) below
    // goes on to 3 s, past the late answer.
    play(1);
    EXPECT_TRUE(panel().activeSelf()) << "shown once the chosen picture came";
    EXPECT_EQ(shown(promo().PromoImageForLandScape), address("promo/second_landscape.png"));
    play(2);
    EXPECT_EQ(shown(promo().PromoImageForLandScape), address("promo/second_landscape.png"))
        << "the late first picture is not drawn over the chosen one";
    EXPECT_EQ(promo().GameURL, "market://details?id=b");
}

TEST_F(PromotionTest, ThePlayButtonBeforeTheFirstDownloadKeepsThePanelHiddenUntilTheMenuPageReturns) {
    load("MainMenu");
    // With the flag cleared the download still runs to its end, but does not open the panel. The
    // showing further down needs no time to pass, since the picture is already there.
    promo().ifNotInMain = false;
    play(2);
    EXPECT_TRUE(promo().isImageDownloaded);
    EXPECT_FALSE(panel().activeSelf());
    promo().ifNotInMain = true;
    promo().showPromo();
    EXPECT_TRUE(panel().activeSelf());
}

TEST_F(PromotionTest, OfflineNeitherThePanelNorTheIconShowsAndNothingIsRetried) {
    net().setOnline(false);
    load("MainMenu");
    // Long enough for several of the 10 s retries that the icon makes online, so one left waiting
    // would have had its turn.
    play(30);
    EXPECT_FALSE(panel().activeSelf());
    EXPECT_FALSE(icon().IconObject->activeSelf());
    EXPECT_EQ(icon().imagesCont, 0);
    EXPECT_FALSE(icon().isInvoking("showIcons"));
    promo().showPromo();
    EXPECT_FALSE(panel().activeSelf());
}

// Offline at the menu's first frame, the readers wait that frame out and ask
// in the next, whatever the state by then: a network back by the second
// frame shows the panel and gives the icon its links.
TEST_F(PromotionTest, ANetworkBackInTheMenusSecondFrameIsTheOneTheFilesAreAskedOf) {
    net().setOnline(false);
    load("MainMenu");
    EXPECT_EQ(net().counts().requests, 0) << "nothing is asked in the frame that found the network down";
    net().setOnline(true);
    // load() has already run the menu's first frame, so this step is the second.
    world.step();
    EXPECT_GT(net().counts().requests, 0);
    play(1);
    EXPECT_TRUE(panel().activeSelf());
    EXPECT_EQ(promo().GameURL, "market://details?id=com.frostline.goldrush");
    ASSERT_FALSE(icon().LinksArray.empty());
    EXPECT_EQ(icon().GenaricURL, icon().LinksArray.at(0));
}

TEST_F(PromotionTest, TheIconRotatesThroughThreeGamesOneChainAtATime) {
    load("MainMenu");
    play(1);
    ASSERT_TRUE(icon().IconObject->activeSelf());
    EXPECT_EQ(icon().imagesCont, 3);
    EXPECT_EQ(iconPicture(), 0);
    EXPECT_EQ(icon().GenaricURL, "market://details?id=com.frostline.goldrush");
    icon().showIcons();
    icon().showIcons();  // showings again restart the one rotation
    // The wait counts from the last showing: 3.9 s is just short of a change and 4.1 s just past
    // it. The checks after that fall at 6.1 s (still picture 1), 8.1 s (picture 2) and 12.1 s
    // (round to picture 0).
    play(3.9);
    EXPECT_EQ(iconPicture(), 0);
    play(0.2);
    EXPECT_EQ(iconPicture(), 1);
    play(2);
    EXPECT_EQ(iconPicture(), 1) << "one chain: the picture changes every 4 s, no faster";
    play(2);
    EXPECT_EQ(iconPicture(), 2);
    play(4);
    EXPECT_EQ(iconPicture(), 0);
    icon().ShowGame();
    EXPECT_EQ(world.application().openedUrls().back(), "market://details?id=com.frostline.goldrush");
}

TEST_F(PromotionTest, AnEmptyPictureIsSkippedAndTheNextLandsInItsOwnSlot) {
    // A 200 with no bytes gives no picture. The count rises only for pictures that came, while
    // each keeps the slot of its place in the list, so a count of 2 here means slots 0 and 2, not
    // 0 and 1.
    answer(address("more_games/river_train.png"), 200, "");
    load("MainMenu");
    play(1);
    EXPECT_EQ(icon().imagesCont, 2);
    EXPECT_EQ(shown(icon().GameImageArray[0]), address("more_games/gold_rush.png"));
    EXPECT_EQ(shown(icon().GameImageArray[1]), "none");
    EXPECT_EQ(shown(icon().GameImageArray[2]), address("more_games/snow_ranger.jpg"));
}

TEST_F(PromotionTest, WithoutPicturesOnlineTheIconRetriesOneDownloadAndOneShowingAtATime) {
    for (const char* p : {"more_games/gold_rush.png", "more_games/river_train.png", "more_games/snow_ranger.jpg"})
        answer(address(p), 404, "gone");
    load("MainMenu");
    play(1);
    // Loading has already made requests of its own, so the checks count from here.
    const int before = net().counts().requests;
    for (int i = 0; i < 5; ++i) icon().showIcons();
    play(0.5);
    EXPECT_EQ(net().counts().requests - before, 3) << "one download of the three pictures, not five";
    // The bound below comes to 15: 3 for the download already made, 9 for three retries in 30 s,
    // and 3 more for a retry at the edge of that time.
    play(30);
    // at most one retry every 10 s: three more downloads of three pictures
    EXPECT_LE(net().counts().requests - before, 3 + 3 * 3 + 3);
    EXPECT_FALSE(icon().IconObject->activeSelf());
}

TEST_F(PromotionTest, HidingTheIconOfflineLeavesItOnScreenAndPicturesStillShowOffline) {
    load("MainMenu");
    play(1);
    net().setOnline(false);
    icon().HideIcons();
    EXPECT_FALSE(icon().ifNotInMain);
    EXPECT_TRUE(icon().IconObject->activeSelf()) << "offline, only the flag is cleared";
    // Switched off by hand, as HideIcons left it on; otherwise the last check would pass without
    // showIcons doing anything.
    icon().IconObject->setActive(false);
    icon().ifNotInMain = true;
    icon().showIcons();
    EXPECT_TRUE(icon().IconObject->activeSelf()) << "pictures already there show offline";
}

TEST(PromotionDataTest, AnIconWithFewerImagesThanTheRotationIsRefusedAtLoad) {
    // The rotation goes through three pictures and this array has two. Refusing it at load keeps
    // the rotation from reaching past the end, and the message is checked so that another load
    // error cannot pass for this one.
    const auto error = testing_support::sceneErrorOf(R"({"objects": [
        {"name": "A", "components": [{"type": "RawImage"}]}, {"name": "B", "components": [{"type": "RawImage"}]},
        {"name": "Icon", "components": [{"type": "jsonParsing", "GameImageArray": ["A", "B"]}]}]})");
    ASSERT_TRUE(error) << "a short image array loaded";
    EXPECT_NE(error->find("GameImageArray: expected at least 3 raw images"), std::string::npos) << *error;
}

}  // namespace
