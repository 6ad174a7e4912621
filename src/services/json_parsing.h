#pragma once
// The main menu's more-games icons. Until the icons and their link file are
// in, it keeps the flag the menu sets and writes each request to the log;
// nothing is shown.

#include "platform/core/component.h"

class jsonParsing : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    // Whether the icons may be shown (the menu clears it while a level is chosen).
    bool ifNotInMain = false;

    void showIcons();
    void HideIcons();
};
