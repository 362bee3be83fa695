/*
 * Checks how prefabs become objects, both when a scene is loaded and when one is instantiated in a
 * running world. Prefab and scene texts are handed to the loader from memory, and SceneProbe
 * components then show which fields, references and assets they received. Much of it concerns
 * paths: a prefab writes them from its own root, and they must lead to the matching object of each
 * instance.
 */
#include "engine/scene/SceneFile.h"
#include "scene/SceneProbe.h"
#include "support/Fixture.h"

namespace vl::test {
namespace {

class PrefabTest : public WorldTest {
protected:
    // The loader is shared between the world and the fixture, so that single tests can add texts
    // later. Door is the base, Shelf nests it under another name, RedDoor is a variant of it, and
    // Echo names a tone it does not define.
    void SetUp() override {
        loader = std::make_shared<FileSceneLoader>(Types(), std::string(VL_TESTS_DIR) + "/scene/data/content");
        world.SetSceneLoader(loader);
        loader->SetPrefabText("Door", R"({
          "assets": {"Tone": {"Creak": {"pitch": 300}}},
          "object": {"name": "Door", "tag": "Door",
            "components": [{"type": "SceneProbe", "label": "door", "count": 1, "target": "/Door/Hinge", "tone": "Creak"}],
            "children": [{"name": "Hinge", "position": [0, 1, 0], "components": [{"type": "SceneProbe", "label": "hinge"}]}]}})");
        loader->SetPrefabText("Shelf", R"({"object": {"name": "Shelf",
            "components": [{"type": "SceneProbe", "label": "shelf", "target": "/Shelf/Top/Hinge"}],
            "children": [{"name": "Top", "prefab": "Door", "position": [0, 2, 0]}]}})");
        loader->SetPrefabText("RedDoor", R"({"object": {"name": "RedDoor", "prefab": "Door",
            "components": [{"type": "SceneProbe", "label": "red", "peer": "/RedDoor/Hinge"}]}})");
        loader->SetPrefabText("Echo", R"({"object": {"name": "Echo",
            "components": [{"type": "SceneProbe", "tone": "Low"}]}})");
    }
    // Gives null both for a missing object and for an object without a probe.
    SceneProbe* Probe(const std::string& path) {
        SceneObject* o = world.FindByPath(path);
        return o ? o->GetComponent<SceneProbe>() : nullptr;
    }
    // Registers the text under a fixed name and loads it at once, so the result is known without
    // stepping a frame.
    bool Load(const std::string& json) {
        loader->SetSceneText("Scene", json);
        return world.LoadSceneNow("Scene");
    }
    std::shared_ptr<FileSceneLoader> loader;
};

// Components are matched by type and children by name. A match changes only the fields it gives,
// so Door3 keeps count 1 and its hinge keeps its label; DerivedProbe and Sign have no match and
// are added.
TEST_F(PrefabTest, OverridesMergeIntoTheInstance) {
    ASSERT_TRUE(Load(R"({"objects": [{"name": "Level", "children": [
        {"name": "Door3", "prefab": "Door", "position": [5, 0, 0],
         "components": [{"type": "SceneProbe", "label": "front"}, {"type": "DerivedProbe"}],
         "children": [{"name": "Hinge", "position": [0, 3, 0]}, {"name": "Sign"}]},
        {"prefab": "Door"}]}]})"))
        << ::testing::PrintToString(logs.Errors());
    SceneProbe* front = Probe("/Level/Door3");
    ASSERT_TRUE(front);
    EXPECT_EQ(front->label, "front");  // overridden
    EXPECT_EQ(front->count, 1);        // kept from the prefab
    EXPECT_EQ(front->object().tag(), "Door");
    // The override must change the prefab's probe and not add a second one beside it.
    EXPECT_EQ(front->object().GetComponents<SceneProbe>().size(), 1u);
    EXPECT_TRUE(front->object().GetComponent<DerivedProbe>());
    EXPECT_EQ(front->transform().localPosition(), Vec3(5, 0, 0));
    EXPECT_EQ(world.FindByPath("/Level/Door3/Hinge")->transform().localPosition(), Vec3(0, 3, 0));
    EXPECT_EQ(Probe("/Level/Door3/Hinge")->label, "hinge");
    EXPECT_TRUE(world.FindByPath("/Level/Door3/Sign"));
    ASSERT_TRUE(front->tone);
    EXPECT_FLOAT_EQ(front->tone->pitch, 300);

    // Paths inside the prefab point into each instance's own objects.
    EXPECT_EQ(front->target.get(), world.FindByPath("/Level/Door3/Hinge"));
    // The second instance gives no name and takes Door from the prefab. Its hinge stays at height
    // 1, so the override in Door3 has not changed the shared prefab.
    EXPECT_EQ(Probe("/Level/Door")->target.get(), world.FindByPath("/Level/Door/Hinge"));
    EXPECT_EQ(world.FindByPath("/Level/Door/Hinge")->transform().localPosition(), Vec3(0, 1, 0));
}

TEST_F(PrefabTest, NestedPrefabsAndVariantsMapTheirOwnPaths) {
    ASSERT_TRUE(Load(R"({"objects": [{"prefab": "Shelf"}, {"prefab": "RedDoor", "name": "Exit"},
        {"name": "Sensor", "components": [{"type": "SceneProbe", "target": "/Shelf/Top/Hinge", "peer": "/Exit"}]}]})"))
        << ::testing::PrintToString(logs.Errors());
    // Three probes reach this object by differently written paths: Shelf's own, the /Door/Hinge
    // inside the nested prefab, and the scene path used by Sensor.
    SceneObject* topHinge = world.FindByPath("/Shelf/Top/Hinge");
    ASSERT_TRUE(topHinge);
    EXPECT_EQ(Probe("/Shelf")->target.get(), topHinge);
    EXPECT_EQ(Probe("/Shelf/Top")->target.get(), topHinge);
    EXPECT_EQ(Probe("/Sensor")->target.get(), topHinge);

    SceneProbe* exit = Probe("/Exit");
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->label, "red");
    // The target is inherited from Door as /Door/Hinge and the peer is written in RedDoor as
    // /RedDoor/Hinge. Both must follow the instance to its new name, Exit.
    EXPECT_EQ(exit->target.get(), world.FindByPath("/Exit/Hinge"));
    EXPECT_EQ(exit->peer.get(), Probe("/Exit/Hinge"));
    EXPECT_EQ(Probe("/Sensor")->peer.get(), exit);
}

TEST_F(PrefabTest, PrefabAssetsFallBackToThePlacingScene) {
    EXPECT_TRUE(Load(R"({"assets": {"Tone": {"Low": {"pitch": 50}}}, "objects": [{"prefab": "Echo"}]})"));
    ASSERT_TRUE(Probe("/Echo") && Probe("/Echo")->tone);
    EXPECT_FLOAT_EQ(Probe("/Echo")->tone->pitch, 50);
    std::string error;
    // The check looks at the prefab without a scene around it, so the tone that the scene supplied
    // above is not found.
    EXPECT_FALSE(loader->CheckPrefab("Echo", error));
    EXPECT_EQ(error, "prefabs/Echo.json: /Echo SceneProbe.tone: no Tone named \"Low\"");
}

TEST_F(PrefabTest, RunTimeInstanceIsCreatedWithItsFieldsAndStartsNextFrame) {
    SceneObject& level = Make("Level");
    // The counter is static and may hold a count from an earlier test.
    SceneProbe::created = 0;
    SceneObject* door = InstantiatePrefab(world, "Door", &level.transform());
    ASSERT_TRUE(door);
    EXPECT_EQ(door->Path(), "/Level/Door");
    SceneProbe* p = door->GetComponent<SceneProbe>();
    // One probe on the door and one on its hinge.
    EXPECT_EQ(SceneProbe::created, 2);
    // The label was already there when the probe was created, so fields are filled in before that
    // moment and not after it.
    EXPECT_EQ(p->labelAtCreate, "door");
    EXPECT_EQ(p->target.get(), world.FindByPath("/Level/Door/Hinge"));
    EXPECT_TRUE(door->activeInHierarchy());
    // Instantiating makes the object active but does not start its components; that happens in the
    // next frame.
    EXPECT_FALSE(p->started);
    Step();
    EXPECT_TRUE(p->started);

    SceneObject* second = InstantiatePrefab(world, "Door", &level.transform());
    ASSERT_TRUE(second && second != door);
    // Both doors have the same parent and the same name, so a path could find the first one. The
    // hinge is therefore taken as the first child of the second door.
    EXPECT_EQ(second->GetComponent<SceneProbe>()->target.get(), &second->transform().GetChild(0)->object());
}

// A count of 1.5 is no whole number, and the error must be found before anything is made: neither
// the object, nor its valid child Part, nor a probe may remain. A prefab that cannot be read also
// gives null.
TEST_F(PrefabTest, BrokenRunTimeInstanceCreatesNothing) {
    loader->SetPrefabText("Broken", R"({"object": {"name": "Broken", "children": [{"name": "Part"}],
        "components": [{"type": "SceneProbe", "count": 1.5}]}})");
    SceneProbe::created = 0;
    EXPECT_EQ(InstantiatePrefab(world, "Broken"), nullptr);
    EXPECT_EQ(InstantiatePrefab(world, "Nothing"), nullptr);
    EXPECT_EQ(logs.Errors(), (std::vector<std::string>{
                                 "prefabs/Broken.json: /Broken SceneProbe.count: expected a whole number in 32-bit range",
                                 "prefabs/Nothing.json: cannot read " + loader->contentDir() + "/prefabs/Nothing.json"}));
    EXPECT_TRUE(world.roots().empty());
    EXPECT_EQ(SceneProbe::created, 0);
}

TEST_F(PrefabTest, PrefabNamesListFilesAndTexts) {
    // Crate is not among the texts set above, so it comes from the content directory. The names
    // are sorted and do not follow the order in which the texts were added.
    EXPECT_EQ(loader->PrefabNames(), (std::vector<std::string>{"Crate", "Door", "Echo", "RedDoor", "Shelf"}));
}

}  // namespace
}  // namespace vl::test
