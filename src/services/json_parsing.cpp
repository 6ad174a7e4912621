/*
 * Downloads the store links and pictures of the promoted games and cycles the menu icon through
 * them. OnCreate fills in missing addresses; Start then launches two independent sequences, one
 * for the link file and one for the pictures. The picture sequence ends in showIcons, which starts
 * the ChangeGame steps, each scheduling the next by name. ifNotInMain gates showing, downloads_
 * keeps picture downloads from overlapping, and imagesCont tells showIcons whether there is a
 * picture to show.
 */
#include "services/json_parsing.h"

#include "platform/core/world.h"
#include "platform/data/type_builder.h"
#include "platform/services/network.h"
#include "platform/services/services_settings.h"
#include "services/remote_fetch.h"

namespace {

// The delayed calls that change the icon.
constexpr const char* kRotationSteps[] = {"ChangeGame1", "ChangeGame2", "ChangeGame3", "ChangeGame4", "ChangeGame5"};

void checkImages(const jsonParsing& icon, frost::ReadContext& context) {
    if (icon.GameImageArray.size() < jsonParsing::kRotation) {
        auto k = context.key("GameImageArray");
        context.failWith("expected at least " + std::to_string(jsonParsing::kRotation) +
                         " raw images (the rotation shows three), got " + std::to_string(icon.GameImageArray.size()));
    }
    // Picture k goes into raw image k, so four addresses with three images fail here. An empty
    // address list passes; OnCreate fills it later and does its own trimming.
    if (icon.GameImageArray.size() < icon.GameImagesURLs.size()) {
        auto k = context.key("GameImageArray");
        context.failWith("expected a raw image for each of the " + std::to_string(icon.GameImagesURLs.size()) +
                         " picture addresses, got " + std::to_string(icon.GameImageArray.size()));
    }
}

}  // namespace

const frost::TypeInfo& jsonParsing::typeInfo() {
    using J = jsonParsing;
    static const frost::TypeInfo type = frost::TypeBuilder<J>("jsonParsing")
                                            .field("ServerUrlForLinks", &J::ServerUrlForLinks)
                                            .field("LinksArray", &J::LinksArray)
                                            .field("GameImagesURLs", &J::GameImagesURLs)
                                            .field("GameImageArray", &J::GameImageArray)
                                            .field("IconObject", &J::IconObject)
                                            .field("GenaricURL", &J::GenaricURL)
                                            .field("imagesCont", &J::imagesCont, frost::Range{0, 1000})
                                            .field("ifNotInMain", &J::ifNotInMain)
                                            .operation("showIcons", &J::showIcons)
                                            .operation("HideIcons", &J::HideIcons)
                                            .operation("ShowGame", &J::ShowGame)
                                            .operation("ChangeGame1", &J::ChangeGame1)
                                            .operation("ChangeGame2", &J::ChangeGame2)
                                            .operation("ChangeGame3", &J::ChangeGame3)
                                            .operation("ChangeGame4", &J::ChangeGame4)
                                            .operation("ChangeGame5", &J::ChangeGame5)
                                            .operation("EnableDisableImages", &J::EnableDisableImages)
                                            .operation("DownloadImagesHandler", &J::DownloadImagesHandler)
                                            .check(checkImages)
                                            .build();
    return type;
}

void jsonParsing::OnCreate() {
    const frost::ServicesSettings& s = frost::servicesSettings(world());
    if (ServerUrlForLinks.empty()) ServerUrlForLinks = s.address(s.moreGames.linksFile);
    // Addresses given by the scene win as a whole; the settings are not mixed in with them.
    if (!GameImagesURLs.empty()) return;
    for (const std::string& path : s.moreGames.pictures) GameImagesURLs.push_back(s.address(path));
    // These addresses are added after checkImages could count them, so the pairing by index is
    // restored here: five pictures for three images leaves the first three.
    if (GameImagesURLs.size() > GameImageArray.size()) {
        world().log().error("jsonParsing: the settings name " + std::to_string(GameImagesURLs.size()) +
                            " more-games pictures, but " + gameObject().path() + " has " +
                            std::to_string(GameImageArray.size()) + " raw images; the others are not downloaded");
        GameImagesURLs.resize(GameImageArray.size());
    }
}

void jsonParsing::Start() {
    // Set before the downloads start, because DownloadImages shows the icon at its end only while
    // this flag holds.
    ifNotInMain = true;
    startSequence(ReadLinkFile());
    StartDownload();
}

frost::Sequence jsonParsing::ReadLinkFile() {
    frost::Network& net = frost::network(world());
    // Being offline costs one frame of waiting, not a wait for the connection; the request is made
    // either way.
    if (!net.reachable()) co_await frost::NextFrame{};
    const frost::WebRequest request = net.get(ServerUrlForLinks, frost::WebAnswer::Text);
    co_await frost::untilDone(request);
    const auto lines = remoteLinesOf(world(), request, "jsonParsing: the link file");
    if (!lines) co_return;
    world().log().info("File Read Successfully from server");
    // The lines go behind those LinksArray already holds: with one link from the scene, the file's
    // first line becomes index 1.
    LinksArray.insert(LinksArray.end(), lines->begin(), lines->end());
}

void jsonParsing::StartDownload() {
    // While a download runs, a further start is dropped rather than queued.
    if (downloads_ == 0) startSequence(DownloadImages());
}

void jsonParsing::DownloadImagesHandler() { StartDownload(); }

frost::Sequence jsonParsing::DownloadImages() {
    // Held in the sequence's frame, so the count drops again however the sequence ends. It refers
    // to the member downloads_, so the component must outlive the sequence.
    const DownloadInFlight inFlight(downloads_);
    frost::Network& net = frost::network(world());
    if (!net.reachable()) co_await frost::NextFrame{};
    for (std::size_t k = 0; k < GameImagesURLs.size(); ++k) {
        const frost::WebRequest request = net.get(GameImagesURLs[k], frost::WebAnswer::Picture);
        co_await frost::untilDone(request);
        if (!request.picture()) continue;  // an empty or broken picture leaves its image as it was
        // A running total over all downloads, not an index: two runs of three good pictures make
        // 6. showIcons only asks whether it is above zero.
        ++imagesCont;
        if (k < GameImageArray.size())
            if (frost::RawImage* image = GameImageArray[k].get()) image->texture = request.picture();
    }
    // HideIcons may have cleared the flag during the download, and then the icon stays down.
    // inFlight still counts at this point, so if no picture came, the StartDownload inside
    // showIcons does nothing and only the delayed retry is set.
    if (ifNotInMain) showIcons();
}

void jsonParsing::showIcons() {
    if (!ifNotInMain) return;
    const bool reachable = frost::network(world()).reachable();
    // One picture from an earlier download is enough, so this branch also works offline.
    if (imagesCont > 0) {
        frost::setActive(IconObject.get(), true);
        // One rotation at a time: a new showing starts it again from the first game.
        for (const char* step : kRotationSteps) cancelInvoke(step);
        // Called directly rather than scheduled, so the first link and picture are up at once and
        // not after 4 seconds.
        ChangeGame1();
        return;
    }
    if (!reachable) return;  // offline with no pictures: nothing to show, no retry
    StartDownload();
    // Several showings within the 10 seconds share one pending retry. The retry comes back through
    // this method, so it repeats while nothing arrives and ends once HideIcons has cleared the
    // flag.
    if (!isInvoking("showIcons")) invoke("showIcons", kRetrySeconds);
}

bool jsonParsing::stillChanging() const {
    if (downloads_ > 0 || isInvoking("showIcons")) return true;
    for (const char* step : kRotationSteps)
        if (isInvoking(step)) return true;
    return false;
}

void jsonParsing::HideIcons() {
    // Pending calls are not cancelled: a due retry of showIcons finds the flag false and returns,
    // while the rotation steps do not look at it.
    ifNotInMain = false;
    if (frost::network(world()).reachable()) frost::setActive(IconObject.get(), false);
}

void jsonParsing::ShowGame() {
    if (GenaricURL.empty()) {
        world().log().info("jsonParsing.ShowGame: no store link is up; nothing is opened");
        return;
    }
    world().application().openUrl(GenaricURL);
}

// A missing line stops the rotation there: the picture is not switched and
// the next step is not scheduled.
void jsonParsing::ChangeGame(std::size_t index, const char* next) {
    if (index >= LinksArray.size()) return;
    // Link and picture change together under one index, so ShowGame opens the page of the game on
    // view.
    GenaricURL = LinksArray[index];
    EnableDisableImages(static_cast<int>(index));
    invoke(next, kRotationSeconds);
}

void jsonParsing::ChangeGame1() { ChangeGame(0, "ChangeGame2"); }
void jsonParsing::ChangeGame2() { ChangeGame(1, "ChangeGame3"); }
// Going back to the first step closes the cycle of three, 12 seconds a round.
void jsonParsing::ChangeGame3() { ChangeGame(2, "ChangeGame1"); }
// The first three steps never lead here. Started at this step, the chain runs through the fifth
// and then joins the cycle of three.
void jsonParsing::ChangeGame4() { ChangeGame(3, "ChangeGame5"); }
void jsonParsing::ChangeGame5() { ChangeGame(4, "ChangeGame1"); }

// Activates the one image at EnableIndex and deactivates the others; an index beyond the array,
// such as 4 with three images, hides them all.
void jsonParsing::EnableDisableImages(int EnableIndex) {
    for (std::size_t i = 0; i < GameImageArray.size(); ++i)
        if (frost::RawImage* image = GameImageArray[i].get())
            image->gameObject().setActive(static_cast<int>(i) == EnableIndex);
}
