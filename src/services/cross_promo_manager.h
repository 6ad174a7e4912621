#pragma once
// The main menu's cross-promotion panel. Until the panel and its promotion
// files are in, it keeps the flag the menu sets and writes each request to
// the log; nothing is shown.

#include "platform/core/component.h"

class CrossPromoManager : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    // Whether the panel may be shown (the menu clears it while a level is chosen).
    bool ifNotInMain = false;

    void showPromo();
};
