/*
 * Advertises another game: reads a promotion text file, lets it choose the game, downloads that
 * game's picture and opens a panel whose button leads to the store. Start runs the file sequence
 * for the screen's orientation, which ends in DownloadPromoImage. showPromo may come at any time;
 * it opens the panel if the picture is there, and otherwise sees that a download is running. The
 * sequences and showPromo share the picture flags, the download count and cont, which lets a
 * finished download open the panel by itself once.
 */
#include "services/cross_promo_manager.h"

#include "platform/core/world.h"
#include "platform/data/type_builder.h"
#include "platform/services/network.h"
#include "platform/services/services_settings.h"
#include "services/remote_fetch.h"

// The range on cont matches its two states in DownloadPromoImage: 0 before the automatic showing,
// 1 after it.
const frost::TypeInfo& CrossPromoManager::typeInfo() {
    using C = CrossPromoManager;
    static const frost::TypeInfo type = frost::TypeBuilder<C>("CrossPromoManager")
                                            .field("serverlink", &C::serverlink)
                                            .field("serverlinkPotrait", &C::serverlinkPotrait)
                                            .field("PromoImageLink", &C::PromoImageLink)
                                            .field("PromoSecondImageLink", &C::PromoSecondImageLink)
                                            .field("PromoImageLinkForPotrait", &C::PromoImageLinkForPotrait)
                                            .field("PromoSecondImageLinkForPotrait", &C::PromoSecondImageLinkForPotrait)
                                            .field("PromoImageForLandScape", &C::PromoImageForLandScape)
                                            .field("PromoImageForPotrait", &C::PromoImageForPotrait)
                                            .field("PromoBgLandScape", &C::PromoBgLandScape)
                                            .field("PromoBgPotrait", &C::PromoBgPotrait)
                                            .field("ifNotInMain", &C::ifNotInMain)
                                            .field("ispotrate", &C::ispotrate)
                                            .field("LinksArray", &C::LinksArray)
                                            .field("isImageDownloaded", &C::isImageDownloaded)
                                            .field("firstPromoImageFlag", &C::firstPromoImageFlag)
                                            .field("firstPromoImageFlagforportrait", &C::firstPromoImageFlagforportrait)
                                            .field("cont", &C::cont, frost::Range{0, 1})
                                            .field("GameURL", &C::GameURL)
                                            .field("credentials", &C::credentials)
                                            .operation("showPromo", &C::showPromo)
                                            .operation("GoToPlayStore", &C::GoToPlayStore)
                                            .operation("ClosePromo", &C::ClosePromo)
                                            .operation("ReadDataFromURLFile", &C::ReadDataFromURLFile)
                                            .operation("ReadDataFromURLFilePortrait", &C::ReadDataFromURLFilePortrait)
                                            .operation("DownloadPromoImage", &C::DownloadPromoImage)
                                            .build();
    return type;
}

namespace {
void setIfEmpty(std::string& field, const std::string& value) {
    if (field.empty()) field = value;
}
// Gives an empty path when the settings list fewer pictures than asked for, instead of reading
// past the end.
std::string pathAt(const std::vector<std::string>& paths, std::size_t i) { return i < paths.size() ? paths[i] : ""; }
}  // namespace

// Links already set on the component win; the settings fill only the empty ones. This has to
// happen before Start, whose sequence reads the links.
void CrossPromoManager::OnCreate() {
    const frost::ServicesSettings& s = frost::servicesSettings(world());
    setIfEmpty(serverlink, s.address(s.promotion.landscapeFile));
    setIfEmpty(serverlinkPotrait, s.address(s.promotion.portraitFile));
    setIfEmpty(PromoImageLink, s.address(pathAt(s.promotion.landscapePictures, 0)));
    setIfEmpty(PromoSecondImageLink, s.address(pathAt(s.promotion.landscapePictures, 1)));
    setIfEmpty(PromoImageLinkForPotrait, s.address(pathAt(s.promotion.portraitPictures, 0)));
    setIfEmpty(PromoSecondImageLinkForPotrait, s.address(pathAt(s.promotion.portraitPictures, 1)));
}

void CrossPromoManager::Start() {
    // showPromo does nothing while this is false.
    ifNotInMain = true;
    startSequence(ispotrate ? ReadDataFromURLFilePortrait() : ReadDataFromURLFile());
}

frost::Sequence CrossPromoManager::ReadDataFromURLFile() { return ReadDataFile(false); }
frost::Sequence CrossPromoManager::ReadDataFromURLFilePortrait() { return ReadDataFile(true); }

frost::Sequence CrossPromoManager::ReadDataFile(bool portrait) {
    frost::Network& net = frost::network(world());
    if (!net.reachable()) co_await frost::NextFrame{};  // then on, whatever the state
    const frost::WebRequest request = net.get(portrait ? serverlinkPotrait : serverlink, frost::WebAnswer::Text);
    co_await frost::untilDone(request);
    const auto lines = remoteLinesOf(world(), request, "CrossPromoManager: the promotion file");
    // Without lines the sequence ends here: the flags and GameURL keep their values, and no
    // picture is requested from this path.
    if (!lines) co_return;
    // Appended, not replaced: reading the file again makes the list longer.
    LinksArray.insert(LinksArray.end(), lines->begin(), lines->end());
    fillCredentials(credentials, *lines, portrait);
    const auto game = choosePromotedGame(*lines, world().application().packageIdentifier());
    if (!game) co_return;  // too few lines: as an empty file
    (portrait ? firstPromoImageFlagforportrait : firstPromoImageFlag) = game->firstGame;
    GameURL = game->storeLink;
    // Must follow the choice above, because the download takes its address from the flag just set.
    co_await DownloadPromoImage();
}

frost::Sequence CrossPromoManager::DownloadPromoImage() {
    // A local object, so its hold on downloads_ ends with the sequence, whichever way it leaves.
    const DownloadInFlight inFlight(downloads_);
    frost::Network& net = frost::network(world());
    if (!net.reachable()) co_await frost::NextFrame{};
    // Kept as a copy to compare after the wait. If the flag was false, this is the second link;
    // should the file set the flag meanwhile, ChosenPicture gives the first link, the two differ
    // and this download is dropped.
    const std::string address = ChosenPicture();
    const frost::WebRequest request = net.get(address, frost::WebAnswer::Picture);
    co_await frost::untilDone(request);
    // The file, read meanwhile, chose the other game: its own picture is on
    // its way, and this one would advertise a game the button does not open.
    if (ChosenPicture() != address) co_return;
    // A failed request leaves isImageDownloaded unchanged, so a later showPromo can ask again.
    if (request.picture()) {
        frost::RawImage* image = (ispotrate ? PromoImageForPotrait : PromoImageForLandScape).get();
        if (image) image->texture = request.picture();
        isImageDownloaded = true;
    }
    // Only the first download to get this far opens the panel; later ones just store the picture
    // for the next showPromo. After a failure the call starts no new download, because this one
    // still counts in downloads_.
    if (cont == 0) {
        cont = 1;
        showPromo();
    }
}

// A set flag means the first link of the current orientation, a cleared one the second. The
// reference is to a member, so its text changes if the field does.
const std::string& CrossPromoManager::ChosenPicture() const {
    if (ispotrate) return firstPromoImageFlagforportrait ? PromoImageLinkForPotrait : PromoSecondImageLinkForPotrait;
    return firstPromoImageFlag ? PromoImageLink : PromoSecondImageLink;
}

frost::GameObject* CrossPromoManager::Panel() const { return (ispotrate ? PromoBgPotrait : PromoBgLandScape).get(); }

void CrossPromoManager::showPromo() {
    // The network must be reachable even when the picture is already here, since the panel's
    // button leads to an online store.
    if (!ifNotInMain || !frost::network(world()).reachable()) return;
    if (isImageDownloaded) {
        frost::setActive(Panel(), true);
        return;
    }
    // Showings while a picture is on its way wait for it instead of asking again.
    if (downloads_ == 0) startSequence(DownloadPromoImage());
}

// The panel closes first, so it goes away even when no game has been chosen.
void CrossPromoManager::GoToPlayStore() {
    frost::setActive(Panel(), false);
    if (GameURL.empty()) {
        world().log().info("CrossPromoManager.GoToPlayStore: no game has been chosen yet; nothing is opened");
        return;
    }
    world().application().openUrl(GameURL);
}

// Only hides the panel. The picture stays loaded, so the next showPromo opens it without a new
// download.
void CrossPromoManager::ClosePromo() { frost::setActive(Panel(), false); }
