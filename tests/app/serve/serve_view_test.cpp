// The snapshots a page is shown: the scene from above and the HUD's shown
// objects, by the game's own names and fields, and ids that name one
// object for as long as it lives.

#include "serve/serve_view.h"

#include <gtest/gtest.h>

#include <tuple>

#include "platform/data/dump.h"
#include "platform/paths/waypoint_path.h"
#include "platform/physics/collider.h"
#include "flow/level_controller.h"
#include "kits/inventory_manager.h"
#include "kits/player_controller.h"
#include "platform/store/storage.h"
#include "platform/ui/panel.h"
#include "progress/constants.h"
#include "serve_fixture.h"

namespace {

using frost::Json;
using frost::app::serve::hudView;
using frost::app::serve::ObjectIds;
using frost::app::serve::sceneView;

// The first entry of `list` with that name (null when none has it).
const Json* entryNamed(const Json& list, const std::string& name) {
    for (const Json& e : list) {
        if (e.value("name", "") == name) return &e;
        if (e.contains("children"))
            if (const Json* found = entryNamed(e["children"], name)) return found;
    }
    return nullptr;
}

class ServeView : public ServeWorld {
protected:
    ObjectIds ids;
};

TEST_F(ServeView, TheSceneFromAboveCarriesTheGamesThingsAndTheirFields) {
    start();
    const Json view = sceneView(world, ids);
    ASSERT_EQ(view["ground"].size(), 1u);
    EXPECT_EQ(view["ground"][0], (Json{{"min", {-150, -250}}, {"max", {950, 250}}, {"height", 0.0}}));

    struct Expected {
        const char* name;
        const char* kind;
        const char* field;  // one the kind carries
        Json value;
    };
    const Expected expected[] = {
        {"Player", "player", "health", 100.0},   {"Horse", "horse", "rider", nullptr},
        {"Carriage", "carriage", nullptr, {}},   {"Jerky", "pickup", "pickerType", "Hunger"},
        {"Final Point", "final", nullptr, {}},   {"Whisky Bottle", "bottle", nullptr, {}},
    };
    for (const Expected& e : expected) {
        const Json* item = entryNamed(view["items"], e.name);
        ASSERT_NE(item, nullptr) << e.name;
        EXPECT_EQ((*item)["kind"], e.kind) << e.name;
        if (e.field) {
            EXPECT_EQ((*item)[e.field], e.value) << e.name;
        }
    }
    const Json& finalPoint = *entryNamed(view["items"], "Final Point");
    EXPECT_EQ(finalPoint["x"], 140.0);
    EXPECT_EQ(finalPoint["z"], 20.0);
    // Its trigger volume: a 6 m square around it.
    const Json* volume = entryNamed(view["volumes"], "Final Point");
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ((*volume)["box"], (Json{{137, 17}, {143, 17}, {143, 23}, {137, 23}}));
    EXPECT_EQ((*entryNamed(view["volumes"], "Jerky"))["circle"], (Json{7, -2, 0.6}));
    // The HUD is not drawn on the ground.
    EXPECT_EQ(entryNamed(view["items"], "CoinsText"), nullptr);
    EXPECT_EQ(view["camera"]["name"], "Main Camera");
    EXPECT_GT(view["camera"]["fov"].get<double>(), 60);  // wider than tall on a landscape screen
}

TEST_F(ServeView, TheWorldIn3DCarriesSolidsAsTheirShapesAndTheCamerasPose) {
    start();
    const Json view = sceneView(world, ids);
    // A bottle is an item drawn as itself; a box of the level's is a solid.
    frost::GameObject& rock = world.createObject("Rock");
    rock.setPosition({4, 0, 9});
    rock.addComponent<frost::SphereCollider>()->radius = 0.5f;
    const Json withRock = sceneView(world, ids);
    const Json* solid = entryNamed(withRock["solids"], "Rock");
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ((*solid)["capsule"], (Json{{"a", {4, 0, 9}}, {"b", {4, 0, 9}}, {"radius", 0.5}}));
    for (const char* drawnOtherwise : {"Ground", "Player", "Jerky", "Whisky Bottle"})
        EXPECT_EQ(entryNamed(view["solids"], drawnOtherwise), nullptr) << drawnOtherwise << " is drawn as itself";

    const Json& camera = view["camera"];
    EXPECT_EQ((Json{camera["x"], camera["y"], camera["z"]}), (Json{0, 3, -6})) << "behind the player, as the level put it";
    EXPECT_EQ(camera["rotation"], (Json{0.1219, 0, 0, 0.9925})) << "looking down 14 degrees";
    EXPECT_EQ(camera["fieldOfView"], 60.0);
}

TEST_F(ServeView, TheLevelSaysItsGoalAndHowFarItHasCome) {
    start();
    Json level = sceneView(world, ids)["level"];
    EXPECT_EQ(level["number"], 1);
    EXPECT_EQ(level["goal"], "finalPoint");
    EXPECT_EQ(level["destination"], (Json{140, 0, 20}));
    EXPECT_EQ(level["won"], false);
    // The destination's marker, at full size 40 m and more away.
    const Json far = sceneView(world, ids);
    const Json* marker = entryNamed(far["items"], "Distance Marker");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ((*marker)["kind"], "marker");
    EXPECT_EQ(marker->contains("scale"), false);
    named("Player").setPosition({130, 0, 20});
    world.step();
    const Json near = *entryNamed(sceneView(world, ids)["items"], "Distance Marker");
    EXPECT_EQ(near["scale"], 0.25) << "shrunk as the game shrinks it, 10 m away";
    EXPECT_EQ(near["text"], "10 m");

    PlayerPrefLevelControllers::SetCurrentLevel(2);  // four bandits at the ford
    world.loadScene("GamePlay");
    world.step();
    world.findObjectOfType<LevelController>()->OneTaskCompleted();
    level = sceneView(world, ids)["level"];
    EXPECT_EQ(level["goal"], "kill");
    EXPECT_EQ(level["kills"], (Json{{"left", 3}, {"of", 4}})) << "the count the level started with, and what is left";

    PlayerPrefLevelControllers::SetCurrentLevel(3);  // three supply crates
    world.loadScene("GamePlay");
    world.step();
    level = sceneView(world, ids)["level"];
    EXPECT_EQ(level["pickups"], (Json{{"left", 3}, {"of", 3}}));
    EXPECT_EQ(level["pickupNames"], (Json{"Supply Crate 1", "Supply Crate 2", "Supply Crate 3"}));

    PlayerPrefLevelControllers::SetCurrentLevel(0);
    world.loadScene("GamePlay");
    world.step();
    named("Player").setPosition({140, 0, 20});
    world.advance(0.5);
    EXPECT_EQ(sceneView(world, ids)["level"]["won"], true) << "reached the final point";

    // The last level won: the store goes back to the first level before
    // the game's end is shown, and the level is still the twentieth.
    PlayerPrefLevelControllers::SetCurrentLevel(19);
    world.loadScene("GamePlay");
    world.step();
    world.findObjectOfType<LevelController>()->FinalPositionArrived();
    world.advance(0.5);
    level = sceneView(world, ids)["level"];
    ASSERT_EQ(level["won"], true);
    EXPECT_EQ(level["number"], 20);
    world.loadScene("MainMenu");
    world.step();
    EXPECT_EQ(sceneView(world, ids)["level"], nullptr);
}

TEST_F(ServeView, APathIsDrawnThroughTheWorldFromItsObjectsSpace) {
    start();
    frost::GameObject& line = world.createObject("Rail Line");
    line.setPosition({100, 0, 50});
    line.setRotation(frost::Quaternion::euler({0, 90, 0}));
    auto* path = line.addComponent<frost::WaypointPath>();
    path->waypoints = {{0, 0, 0}, {0, 0, 10}};
    path->closed = true;
    const Json view = sceneView(world, ids);
    const Json* drawn = entryNamed(view["paths"], "Rail Line");
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ((*drawn)["points"], (Json{{100, 50}, {110, 50}}));
    EXPECT_EQ((*drawn)["closed"], true);
}

TEST_F(ServeView, TheTrainLevelShowsItsTrainsAndTheirRails) {
    PlayerPrefLevelControllers::SetCurrentLevel(13);
    world.loadScene("GamePlay");
    world.step();
    const Json view = sceneView(world, ids);
    int trains = 0;
    for (const Json& item : view["items"]) trains += item["kind"] == "train";
    EXPECT_GT(trains, 0);
    ASSERT_FALSE(view["paths"].empty());
    EXPECT_GE(view["paths"][0]["points"].size(), 2u);
}

TEST_F(ServeView, TheHudShowsOnlyShownObjectsWithTheirControlsAndRoles) {
    start();
    Json hud = hudView(world, ids);
    const Json* coins = entryNamed(hud, "CoinsText");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ((*coins)["role"], "coins");
    EXPECT_EQ((*coins)["text"], "0");  // a fresh store, and no menu granted the starting coins
    EXPECT_EQ((*entryNamed(hud, "PauseButton"))["button"], (Json{{"interactable", true}}));
    EXPECT_EQ((*entryNamed(hud, "HealthBar"))["role"], "bar");
    EXPECT_EQ((*entryNamed(hud, "HealthBar"))["slider"]["max"], 100.0);
    EXPECT_EQ(entryNamed(hud, "PauseMenu"), nullptr);  // not shown
    EXPECT_EQ(entryNamed(hud, "Wasted"), nullptr);

    named("PauseMenu").getComponent<frost::Panel>()->Show();
    named("Wasted").setActive(true);
    hud = hudView(world, ids);
    const Json* pause = entryNamed(hud, "PauseMenu");
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ((*pause)["panel"], true);
    EXPECT_NE(entryNamed((*pause)["children"], "ResumeButton"), nullptr);
    EXPECT_EQ((*entryNamed(hud, "Wasted"))["role"], "wasted");
    EXPECT_EQ(entryNamed(sceneView(world, ids)["items"], "Wasted"), nullptr);
}

// Each shop button's price as its handler reads the digit string, and what
// the player has of what it sells: rounds, a weapon or grenades; nothing
// owned for food and drink, which are dropped at the player's feet.
TEST_F(ServeView, TheShopShowsEachPriceAndWhatThePlayerHas) {
    start();
    named("ShopPanel").getComponent<frost::Panel>()->Show();
    const Json hud = hudView(world, ids);
    const auto* player = named("Player").getComponent<kits::PlayerController>();
    const auto* inventory = named("Player").getComponent<kits::InventoryManager>();
    struct Case {
        const char* button;
        int price;
        std::optional<int> owned;
    };
    for (const Case c : {Case{"BuyRevolverRounds", 60, inventory->amountOf(2)},
                         Case{"BuyWinchester", 600, inventory->amountOf(3)},
                         Case{"BuyDynamite", 150, player->throwableCount}, Case{"BuyFood", 30, std::nullopt},
                         Case{"BuyWater", 25, std::nullopt}}) {
        const Json* button = entryNamed(hud, c.button);
        ASSERT_NE(button, nullptr) << c.button;
        EXPECT_EQ((*button)["buy"]["price"], c.price) << c.button;
        EXPECT_EQ(button->at("buy").contains("owned"), c.owned.has_value()) << c.button;
        if (c.owned) {
            EXPECT_EQ((*button)["buy"]["owned"], *c.owned) << c.button;
        }
    }
    EXPECT_FALSE(entryNamed(hud, "CloseShop")->contains("buy"));
    EXPECT_FALSE(entryNamed(hud, "PauseButton")->contains("buy"));
}

// The main menu's shop sells into the stored records the next level loads:
// what the player has is their sum up to the first empty slot, a faulty
// record left out, and reading them says nothing in the log.
TEST_F(ServeView, TheMenuShopShowsWhatTheStoredRecordsHold) {
    auto& stored = frost::prefs(world);
    const auto record = [&](int slot, int id, int amount) {
        stored.setInt(Constants::ItemIdKey(slot), id);
        stored.setInt(Constants::ItemAmountKey(slot), amount);
    };
    record(0, 4, 30);
    record(1, 7, 1);
    record(2, 4, 12);
    stored.setString(Constants::ItemIdKey(3), "four");  // faulty: not loaded, not counted
    stored.setInt(Constants::ItemAmountKey(3), 5);
    record(5, 4, 99);  // past the empty slot 4: never loaded
    start("MainMenu");
    const std::size_t logged = world.log().lines().size();
    const Json hud = hudView(world, ids);
    for (const auto& [button, price, owned] : {std::tuple{"MenuBuyCartridges", 150, 42},
                                               std::tuple{"MenuBuyBandage", 50, 1},
                                               std::tuple{"MenuBuyWinchester", 800, 0}}) {
        const Json* entry = entryNamed(hud, button);
        ASSERT_NE(entry, nullptr) << button;
        EXPECT_EQ((*entry)["buy"]["price"], price) << button;
        EXPECT_EQ((*entry)["buy"]["owned"], owned) << button;
    }
    EXPECT_EQ(world.log().lines().size(), logged);
}

TEST_F(ServeView, TheMenuShowsItsLevelCardsAndWhichArePlayable) {
    start("MainMenu");
    named("LevelSelection").setActive(true);
    const Json hud = hudView(world, ids);
    const Json& cards = (*entryNamed(hud, "LevelSelection"))["children"];
    int count = 0;
    for (const Json& card : cards)
        if (card.value("role", "") == "card") ++count;
    EXPECT_EQ(count, 20);
    EXPECT_EQ((*entryNamed(hud, "Level 1"))["button"]["interactable"], true);
    EXPECT_EQ((*entryNamed(hud, "Level 2"))["button"]["interactable"], false);
    EXPECT_EQ((*entryNamed(hud, "MenuCoins"))["role"], "coins");
    EXPECT_TRUE(sceneView(world, ids)["items"].empty());
}

TEST_F(ServeView, AnIdNamesOneObjectForAsLongAsItLives) {
    start();
    frost::GameObject& jerky = named("Jerky");
    const auto id = ids.idOf(jerky);
    EXPECT_EQ(ids.idOf(jerky), id);
    EXPECT_EQ(ids.find(id), &jerky);
    EXPECT_EQ((*entryNamed(sceneView(world, ids)["items"], "Jerky"))["id"], id);
    world.destroy(jerky);
    world.step();
    EXPECT_EQ(ids.find(id), nullptr);
    // Objects made since never take a dead one's id, wherever they live.
    for (int i = 0; i < 3000; ++i) {
        frost::GameObject& shot = world.createObject("Shot");
        EXPECT_NE(ids.idOf(shot), id);
        world.destroy(shot);
        world.step();
    }
    EXPECT_EQ(ids.find(id), nullptr);
}

TEST_F(ServeView, ShowingTheGameChangesNothingInIt) {
    start();
    world.runFrames(30);
    const Json before = frost::dumpScene(world);
    sceneView(world, ids);
    hudView(world, ids);
    EXPECT_EQ(frost::dumpScene(world), before);
}

}  // namespace
