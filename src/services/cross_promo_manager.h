#pragma once
// The main menu's house advertisement for another of our games: a picture
// and a button to its store page. At first activation it reads the
// promotion file from the web server, picks the game to advertise (never
// the running one), downloads its picture and shows the panel once it has
// arrived; the menu shows it again on returning to the menu page. A picture
// asked for before the file chose the other game is dropped when it comes,
// so the panel never shows one game above another's button. One scene
// uses the landscape or the portrait variant of everything.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/sequence.h"
#include "platform/ui/raw_image.h"
#include "services/remote_files.h"

class CrossPromoManager : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    // Addresses: from the settings when the scene leaves them empty.
    std::string serverlink;
    std::string serverlinkPotrait;
    std::string PromoImageLink;
    std::string PromoSecondImageLink;
    std::string PromoImageLinkForPotrait;
    std::string PromoSecondImageLinkForPotrait;
    frost::Ref<frost::RawImage> PromoImageForLandScape;
    frost::Ref<frost::RawImage> PromoImageForPotrait;
    frost::Ref<frost::GameObject> PromoBgLandScape;
    frost::Ref<frost::GameObject> PromoBgPotrait;
    bool ifNotInMain = false;
    bool ispotrate = false;
    std::vector<std::string> LinksArray;
    bool isImageDownloaded = false;
    bool firstPromoImageFlag = true;
    bool firstPromoImageFlagforportrait = true;
    int cont = 0;
    std::string GameURL;
    CrossPromoCredentials credentials;  // the lines of the file read, by name

    void OnCreate() override;
    void Start() override;

    void showPromo();
    void GoToPlayStore();
    void ClosePromo();
    frost::Sequence ReadDataFromURLFile();
    frost::Sequence ReadDataFromURLFilePortrait();
    frost::Sequence DownloadPromoImage();

private:
    frost::Sequence ReadDataFile(bool portrait);
    // The picture address the orientation's flag chooses.
    const std::string& ChosenPicture() const;
    frost::GameObject* Panel() const;
    int downloads_ = 0;  // pictures on their way
};
