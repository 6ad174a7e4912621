#pragma once
// The main menu's more-games icon: it rotates through the pictures of three
// promoted games, one every 4 seconds, and opens the store page of the game
// whose picture is up. It downloads a link file (a store link per line) and
// the pictures; the menu asks it to show the icon on the menu page and to
// hide it when the player presses play.
//
// Retries are bounded: one picture download at a time, one pending retry of
// showIcons, and one rotation chain (a new showing restarts it).

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/sequence.h"
#include "platform/ui/raw_image.h"

class jsonParsing : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    std::string ServerUrlForLinks;  // from the settings when the scene leaves it empty
    std::vector<std::string> LinksArray;
    std::vector<std::string> GameImagesURLs;  // likewise
    std::vector<frost::Ref<frost::RawImage>> GameImageArray;
    frost::Ref<frost::GameObject> IconObject;
    std::string GenaricURL;
    int imagesCont = 0;
    bool ifNotInMain = false;

    void OnCreate() override;
    void Start() override;

    void showIcons();
    void HideIcons();
    void ShowGame();
    void ChangeGame1();
    void ChangeGame2();
    void ChangeGame3();
    void ChangeGame4();
    void ChangeGame5();
    void EnableDisableImages(int EnableIndex);
    void DownloadImagesHandler();
    frost::Sequence ReadLinkFile();
    frost::Sequence DownloadImages();

    // Whether the icon may still change by itself: a picture download on its
    // way, or a rotation step or a retry of showIcons due. Once a missing
    // line has stopped the rotation, with nothing left to fetch, it shows
    // what it shows until the menu asks it again.
    bool stillChanging() const;

    // The rotation shows images 0, 1 and 2.
    static constexpr std::size_t kRotation = 3;
    static constexpr float kRotationSeconds = 4;
    static constexpr float kRetrySeconds = 10;

private:
    void ChangeGame(std::size_t index, const char* next);
    void StartDownload();
    int downloads_ = 0;  // picture downloads on their way
};
