#pragma once
// Saves the player's inventory and health at a level's end and restores them
// at the next level's start. Until the inventory exists, each operation
// only says in the log what it was asked to do.

#include "platform/component.h"

class SaveSceneManager : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    void SaveScene();
    void LoadScene();
    void LoadInventory();
};
