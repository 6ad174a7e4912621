#include "progress/save_scene_manager.h"

#include "platform/type_builder.h"
#include "platform/world.h"

using frost::TypeBuilder;
using frost::TypeInfo;

const TypeInfo& SaveSceneManager::typeInfo() {
    static const TypeInfo type = TypeBuilder<SaveSceneManager>("SaveSceneManager")
                                     .operation("SaveScene", &SaveSceneManager::SaveScene)
                                     .operation("LoadScene", &SaveSceneManager::LoadScene)
                                     .operation("LoadInventory", &SaveSceneManager::LoadInventory)
                                     .build();
    return type;
}

void SaveSceneManager::SaveScene() { world().log().info("SaveSceneManager.SaveScene"); }
void SaveSceneManager::LoadScene() { world().log().info("SaveSceneManager.LoadScene"); }
void SaveSceneManager::LoadInventory() { world().log().info("SaveSceneManager.LoadInventory"); }
