// The ranges of the game's number fields: every number the game counts,
// sizes, times or spends by carries one; a value past it is refused at load
// with the file, the JSON path and the range; the shipped content keeps
// within every one.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "game/game_types.h"
#include "platform/data/content_error.h"
#include "platform/data/type_builder.h"
#include "platform/core/world.h"
#include "support/bad_scene.h"
#include "support/game_content.h"
#include "platform/data/content_library.h"
#include "support/case_name.h"

namespace {

namespace fs = std::filesystem;

// Numbers that are places, directions, ids or what a script works out for
// itself: no range is theirs to keep.
const std::set<std::string> kFreeNumbers{
    "AdsCallingManager.addnum", "AIGroup.m_SpawnPoints",  "BoxCollider.center",        "BoxCollider2D.offset",     "CapsuleCollider.center",
    "CircleCollider2D.offset", "GamePlayHud.i",            "InstantiatingObjects.force", "InventoryManager.equipped",
    "ItemPickup.itemId",      "OffScreenEnemyPointer.atan2", "OffScreenEnemyPointer.v_diff", "PlayerGun.muzzle",
    "Projectile.velocity",    "Rigidbody.velocity",        "Slider.maxValue",          "Slider.minValue",
    "Slider.value",           "SphereCollider.center",
    // the typewriters' own counters, and the canvas's choice of style (any
    // other value shows nothing)
    "TypewritterEffectNew.m_cumulativeDeltaTime", "TW_MultiStrings_All._time", "TW_MultiStrings_All.charIndex",
    "TW_MultiStrings_All.index_of_string", "TW_MultiStrings_All.n_l_list", "TW_MultiStrings_All.style",
    // the camera rig's readings of the stick and its turn, and how far a
    // mover has come
    "CameraFollow.mouseX", "CameraFollow.mouseY", "CameraFollow.finalInputX", "CameraFollow.finalInputZ",
    "CameraFollow.rotY", "CameraFollow.rotX", "PercentPathMover.currentPathPercent",
    // the third-person camera's turn about its target, unbounded
    "ThirdPersonCamera.yaw", "ThirdPersonCamera.wantedYaw",
    // the rig's settings that the scene keeps and no script reads
    "CameraFollow.camDistanceXToPlayer", "CameraFollow.camDistanceYToPlayer", "CameraFollow.camDistanceZToPlayer",
    "CameraFollow.smoothX", "CameraFollow.smoothY", "CameraCollision.dollyDirAdjusted",
    // a slot's points, read from its name, and the score it last wrote; the
    // effect shown next
    "ScoreSlot.value", "ScoreSlot.score", "FX.num"};

bool isNumbers(const std::string& kind) {
    for (const char* numbers : {"a whole number", "a number", "a point ", "a list of a whole number", "a list of a number",
                                "a list of a point "})
        if (kind.starts_with(numbers)) return true;
    return false;
}

TEST(FieldRangeTest, EveryNumberTheGameCountsSizesOrTimesCarriesARange) {
    for (const frost::TypeInfo* type : frost::TypeRegistry::global().all())
        for (const auto& field : type->fields()) {
            if (!isNumbers(field->kind())) continue;
            const std::string name = type->name() + "." + field->name();
            const auto* declared = dynamic_cast<const frost::DeclaredField*>(field.get());
            ASSERT_NE(declared, nullptr) << name;
            EXPECT_NE(declared->range().has_value(), kFreeNumbers.contains(name))
                << name << (kFreeNumbers.contains(name) ? " is listed as free but has a range" : " has no range");
        }
}

struct OutOfRange {
    const char* what;
    const char* component;  // one component of a scene object, as JSON
    const char* message;    // a part of the expected error
};

class OutOfRangeTest : public ::testing::TestWithParam<OutOfRange> {};

TEST_P(OutOfRangeTest, IsRefusedAtLoadNamingTheFieldAndItsRange) {
    const OutOfRange& c = GetParam();
    const auto error = testing_support::loadErrorOf(c.component);
    ASSERT_TRUE(error) << c.what << ": loaded";
    EXPECT_NE(error->find("Bad.json: objects[0].components[0]." + std::string(c.message)), std::string::npos) << *error;
}

INSTANTIATE_TEST_SUITE_P(
    Fields, OutOfRangeTest,
    ::testing::Values(
        // A radius this wide stalled `play` for good.
        OutOfRange{"a group radius of 9.2e18",
                   R"({"type": "AIGroup", "m_AgentTemplates": ["enemies/bandit"], "m_GroupRadius": 9.2e18})",
                   "m_GroupRadius: expected a number from 0 to 1000, got 9.2e+18"},
        OutOfRange{"a pickup worth 2147483647 coins", R"({"type": "HungerThirstPicker", "value": 2147483647})",
                   "value: expected a whole number from 0 to 100000, got 2147483647"},
        OutOfRange{"a negative kill count", R"({"type": "LevelController", "enemiesToKillCount": -1})",
                   "enemiesToKillCount: expected a whole number from 0 to 1000, got -1"},
        OutOfRange{"a closed camera", R"({"type": "Camera", "fieldOfView": 0})",
                   "fieldOfView: expected a number from 1 to 179, got 0"},
        OutOfRange{"a corpse kept for ever", R"({"type": "SquadAgent", "corpseSeconds": 1e9})",
                   "corpseSeconds: expected a number from 0 to 3600, got 1000000000.0"},
        OutOfRange{"a box inside out", R"({"type": "BoxCollider", "size": [1, -1, 1]})",
                   "size: expected a point [x, y, z] with each coordinate from 0 to 10000, got [1,-1,1]"}),
    testing_support::CaseNamedByWhat());

TEST(ShippedContentTest, EverySceneAndTemplateKeepsWithinItsRanges) {
    testing_support::GameWorld world;
    for (const std::string& scene : content(world).sceneNames()) EXPECT_NO_THROW(content(world).scene(scene)) << scene;
    const fs::path templates = fs::path(FROSTLINE_CONTENT_DIR) / "templates";
    for (const auto& file : fs::recursive_directory_iterator(templates)) {
        if (file.path().extension() != ".json") continue;
        const std::string path = fs::relative(file.path(), templates).replace_extension().string();
        EXPECT_NO_THROW(content(world).loadTemplate(path)) << path;
    }
}

}  // namespace
