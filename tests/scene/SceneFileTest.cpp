/*
 * Turns scene text into live objects in a test world and compares the result with the text, or
 * expects a refusal when the text is wrong. A test gives JSON to the loader under a scene name, or
 * lets the loader read the content folder, then has the world load that name and looks objects up
 * by path. A table of broken scenes drives one parameterised test that wants a single error line
 * and an undisturbed running scene. The last tests cover files on disk, the build list and objects
 * that outlive a scene change.
 */
#include "engine/scene/SceneFile.h"

#include <filesystem>
#include <fstream>

#include "engine/scene/Layers.h"
#include "scene/SceneProbe.h"
#include "support/Fixture.h"
#include "support/TempDir.h"

namespace vl::test {
namespace {

// Root of the scene files on disk: scenes are read from its scenes folder and prefabs from its
// prefabs folder, as the expected "cannot read" errors spell out.
const std::string kContent = std::string(VL_TESTS_DIR) + "/scene/data/content";

class SceneFileTest : public WorldTest {
protected:
    // The loader has to be in the world before the first load by name. It starts on the content
    // folder, so a name that was given no text in memory is looked for there.
    void SetUp() override {
        loader = std::make_shared<FileSceneLoader>(Types(), kContent);
        world.SetSceneLoader(loader);
    }
    // Stores the text under the name first, since the load that follows asks for the scene by that
    // name alone. Returns false when the scene is refused; the reason is then in the log, not in
    // the result. Calling it again with the same name replaces the text.
    bool LoadText(const std::string& name, const std::string& json) {
        loader->SetSceneText(name, json);
        return world.LoadSceneNow(name);
    }
    // Gives null both when no object is at the path and when the object there has no SceneProbe,
    // so a test that dereferences the result directly depends on its scene text having both.
    SceneProbe* Probe(const std::string& path) {
        SceneObject* o = world.FindByPath(path);
        return o ? o->GetComponent<SceneProbe>() : nullptr;
    }
    // Shared with the world, so a test can go on giving it text or call Check directly after the
    // world has started using it.
    std::shared_ptr<FileSceneLoader> loader;
};

// One scene that sets each kind of field the probe has. Door3 comes before Hinge and Hidden, so
// its references and callbacks all point at objects written further down. Hinge carries a
// SceneProbe and a DerivedProbe, which makes references by path alone choose by type. The layer is
// written once as a name and once as a number.
const char* kEveryKind = R"({
  "assets": {"Tone": {"Low": {"pitch": 110}}},
  "objects": [
    {"name": "Level", "children": [
      {"name": "Door3", "tag": "Door", "layer": "Door", "position": [1, 2, 3], "rotation": [0, 90, 0],
       "scale": [2, 2, 2],
       "components": [
         {"type": "SceneProbe", "flag": true, "count": 7, "speed": 2.5, "label": "door",
          "size": [4, 5], "offset": [0, 1, 0], "turn": [0, 180, 0], "tint": "#ff000080", "mood": "Angry",
          "numbers": [1, 2.5, 3], "names": ["a", "b"],
          "home": {"point": [1, 1, 1], "wait": 0.5, "marks": [3, 4]},
          "route": [{"point": [0, 0, 1]}, {"point": [0, 0, 2], "wait": 2}],
          "target": "/Level/Hinge", "peer": "/Level/Hinge:SceneProbe", "base": "/Level/Hinge",
          "tone": "Low",
          "onUse": [{"target": "/Level/Hinge", "method": "Hit"},
                    {"target": "/Level/Hinge:SceneProbe", "method": "Add", "arg": 3},
                    {"target": "/Level/Hidden", "method": "SetActive", "arg": true}]}
       ]},
      {"name": "Hinge", "layer": 4, "components": [{"type": "SceneProbe", "label": "hinge"}, {"type": "DerivedProbe"}]},
      {"name": "Hidden", "active": false, "components": [{"type": "SceneProbe", "enabled": false}]}
    ]}
  ]
})";

TEST_F(SceneFileTest, EveryKindOfFieldIsSet) {
    // A failed load prints the logged errors, which say which field was refused; the bare false
    // result would not.
    ASSERT_TRUE(LoadText("Every", kEveryKind)) << ::testing::PrintToString(logs.Errors());
    SceneProbe* p = Probe("/Level/Door3");
    SceneProbe* hinge = Probe("/Level/Hinge");
    ASSERT_TRUE(p && hinge);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->count, 7);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->label, "door");
    EXPECT_EQ(p->size, Vec2(4, 5));
    EXPECT_EQ(p->offset, Vec3(0, 1, 0));
    // Compared with a tolerance because the angle goes from degrees to a quaternion and back.
    EXPECT_NEAR(p->turn.EulerAngles().y, 180, 1e-3);
    // The last two hex digits of "#ff000080" are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(p->mood, Mood::Angry);
    EXPECT_EQ(p->numbers, (std::vector<float>{1, 2.5f, 3}));
    EXPECT_EQ(p->names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(p->home.point, Vec3(1, 1, 1));
    EXPECT_FLOAT_EQ(p->home.wait, 0.5f);
    EXPECT_EQ(p->home.marks, (std::vector<int>{3, 4}));
    // An assertion and not an expectation, because the next line indexes element 1 and must not
    // run on a shorter list.
    ASSERT_EQ(p->route.size(), 2u);
    EXPECT_FLOAT_EQ(p->route[1].wait, 2);
    EXPECT_EQ(p->target.get(), &hinge->object());
    EXPECT_EQ(p->peer.get(), hinge);
    // The path names no component, so the field's type decides. SceneProbe derives straight from
    // Component and cannot fill a ProbeBase reference; the DerivedProbe after it on the same
    // object can.
    EXPECT_EQ(p->base.get(), world.FindByPath("/Level/Hinge")->GetComponent<DerivedProbe>());
    ASSERT_TRUE(p->tone);
    // Compares the asset's content, 110 from the scene's own assets block, because the field holds
    // a shared object and not the name "Low".
    EXPECT_FLOAT_EQ(p->tone->pitch, 110);
    // The label was copied in OnCreate, so this holds only if fields are set before the creation
    // step runs.
    EXPECT_EQ(p->labelAtCreate, "door");
}

TEST_F(SceneFileTest, ObjectKeysAndCallbacks) {
    ASSERT_TRUE(LoadText("Every", kEveryKind));
    SceneObject* door = world.FindByPath("/Level/Door3");
    SceneObject* hidden = world.FindByPath("/Level/Hidden");
    ASSERT_TRUE(door && hidden);
    EXPECT_EQ(door->tag(), "Door");
    // Compared through NameToLayer so that the test does not depend on the number the name stands
    // for.
    EXPECT_EQ(door->layer(), NameToLayer("Door"));
    EXPECT_EQ(world.FindByPath("/Level/Hinge")->layer(), 4);
    EXPECT_EQ(door->transform().localPosition(), Vec3(1, 2, 3));
    EXPECT_NEAR(door->transform().localEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(door->transform().localScale(), Vec3(2, 2, 2));
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_FALSE(hidden->GetComponent<SceneProbe>()->enabled());

    // The three entries run against live objects: Hit adds 1 and Add adds its argument 3, so Hinge
    // goes from 0 to 4 hits, and SetActive turns on Hidden, which the scene text had switched off.
    Probe("/Level/Door3")->onUse.Invoke();
    EXPECT_EQ(Probe("/Level/Hinge")->hits, 4);
    EXPECT_TRUE(hidden->activeSelf());
}

// Reads fields of a built component back as text. The result is a normal form, not a copy of what
// was written.
TEST_F(SceneFileTest, FieldsReadBackAsSceneText) {
    ASSERT_TRUE(LoadText("Every", kEveryKind));
    const TypeInfo* info = Types().FindComponent("SceneProbe");
    ASSERT_TRUE(info);
    const Component* door = Probe("/Level/Door3");
    // The probe is held as a Component pointer before it becomes a void pointer, so the address
    // passed on is that of its Component base. The field name must be a registered one, because
    // the lookup result is used without a check.
    auto text = [&](const char* field) { return info->FindField(field)->text(static_cast<const void*>(door)); };
    // Where the text differs from the input: peer was written as "/Level/Hinge:SceneProbe" and
    // comes back without the component. Callback targets go the other way and gain the component
    // that has the method, so SetActive on Hidden reads "/Level/Hidden:Transform". Callback
    // arguments, such as the 3 for Add, are not part of this text.
    const std::pair<const char*, const char*> cases[] = {
        {"flag", "true"},
        {"count", "7"},
        {"speed", "2.5"},
        {"label", "\"door\""},
        {"size", "[4, 5]"},
        {"mood", "\"Angry\""},
        {"numbers", "[1, 2.5, 3]"},
        {"names", "[\"a\", \"b\"]"},
        {"home", "{\"point\": [1, 1, 1], \"wait\": 0.5, \"marks\": [3, 4]}"},
        {"target", "\"/Level/Hinge\""},
        {"peer", "\"/Level/Hinge\""},
        {"onUse",
         "[{\"target\": \"/Level/Hinge:SceneProbe\", \"method\": \"Hit\"}, "
         "{\"target\": \"/Level/Hinge:SceneProbe\", \"method\": \"Add\"}, "
         "{\"target\": \"/Level/Hidden:Transform\", \"method\": \"SetActive\"}]"},
    };
    for (const auto& [field, expected] : cases) EXPECT_EQ(text(field), expected) << field;
}

// A and B refer to each other, so no order of building them one at a time could have both targets
// ready. References can only be filled in once all objects exist.
TEST_F(SceneFileTest, ReferencesResolveWhateverTheOrder) {
    ASSERT_TRUE(LoadText("Order", R"({"objects": [
        {"name": "A", "components": [{"type": "SceneProbe", "peer": "/B"}]},
        {"name": "B", "components": [{"type": "SceneProbe", "peer": "/A", "target": null}]}]})"));
    EXPECT_EQ(Probe("/A")->peer.get(), Probe("/B"));
    EXPECT_EQ(Probe("/B")->peer.get(), Probe("/A"));
    // An explicit null is accepted for a reference and leaves it empty.
    EXPECT_FALSE(Probe("/B")->target);
}

// Checks build every component in a scratch world where no life-cycle step runs:
// every registered type must be fine with that (constructors and destructors
// that leave the world alone).
TEST_F(SceneFileTest, EveryRegisteredComponentSurvivesACheck) {
    for (const std::string& type : Types().ComponentNames()) {
        // The raw strings are cut around the type name: the first ends just after the opening
        // quote of the "type" value and the last begins with its closing quote. The same scene
        // name is used on each pass, with new text.
        loader->SetSceneText("One", R"({"objects": [{"name": "A", "components": [{"type": ")" + type + R"("}]}]})");
        std::string error;
        EXPECT_TRUE(loader->Check("One", error)) << type << ": " << error;
    }
    // The checked objects belong to the scratch world, so none may turn up as a root here.
    EXPECT_TRUE(world.roots().empty());
}

// In a component entry the key "type" selects the component, so a field registered under that name
// can only be reached through the nested "fields" object. Both places may be used in one entry:
// count comes from inside "fields" and label from beside it.
TEST_F(SceneFileTest, FieldNamedLikeAnEntryKeyGoesInFields) {
    ASSERT_TRUE(LoadText("Fields", R"({"objects": [
        {"name": "A", "components": [{"type": "SceneProbe", "fields": {"type": "lamp", "count": 2}, "label": "x"}]}]})"));
    EXPECT_EQ(Probe("/A")->kind, "lamp");
    EXPECT_EQ(Probe("/A")->count, 2);
    EXPECT_EQ(Probe("/A")->label, "x");
}

TEST_F(SceneFileTest, CheckLeavesTheWorldAlone) {
    // The counter is static and shared by all tests in the process, so it is reset before it is
    // compared.
    SceneProbe::created = 0;
    loader->SetSceneText("Every", kEveryKind);
    std::string error;
    ASSERT_TRUE(loader->Check("Every", error)) << error;
    EXPECT_TRUE(world.roots().empty());
    // A check constructs probes but runs no OnCreate on them, so this counter stays at 0 although
    // instances were made.
    EXPECT_EQ(SceneProbe::created, 0);
    // The scratch world must not stay behind as the current one, or later code that asks for the
    // current world would get the wrong one.
    EXPECT_EQ(World::Current(), &world);
}

// A scene that passed is not checked again while its text stays the same, and
// is checked again as soon as it changes.
TEST_F(SceneFileTest, SceneIsCheckedOncePerText) {
    const std::string good = R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe"}]}]})";
    ASSERT_TRUE(LoadText("Once", good));
    // Another scene replaces the first, so that loading "Once" again has to build its probe anew.
    ASSERT_TRUE(LoadText("Other", R"({"objects": []})"));
    // Reset only after the first load, which made instances for its check as well as for the
    // world.
    SceneProbe::made = 0;
    ASSERT_TRUE(LoadText("Once", good));
    // Exactly one constructor call means no scratch copy was built; another check would have added
    // a second.
    EXPECT_EQ(SceneProbe::made, 1) << "built for the world only, not for a check";
    ASSERT_TRUE(LoadText("Other", R"({"objects": []})"));
    logs.Clear();
    // Same name, new text: had the earlier pass been remembered by name alone, the bad count would
    // get past the check.
    EXPECT_FALSE(LoadText("Once", R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "count": "x"}]}]})"));
    EXPECT_EQ(logs.Errors(), std::vector<std::string>{"Once.json: /A SceneProbe.count: expected a whole number"});
    // The refused load leaves the scene loaded just before it active.
    EXPECT_EQ(world.activeSceneName(), "Other");
}

// Each broken scene gives exactly one error line and does not start; the scene
// that was running keeps running.
struct BrokenCase {
    // Used three times: as the scene name, as the start of most expected errors ("NoName.json:
    // ...") and as the test's name. It must therefore be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    const char* json;
    // The whole log line, compared exactly, so a change in the loader's wording or in a list of
    // known names, such as the layers, has to be made here too.
    const char* error;
};

// Some cases sit just past a limit. 4294967296 is 2 to the 32nd and would turn into 0, a valid
// Calm, if cut to 32 bits. 1e300 and 1e39 fit a double but not a float, so the field refuses them,
// while 1e400 and -1e999 overflow a double and already fail in the parser, with a line and column.
// Each clip in TooManySamples has 48000 * 60 = 2880000 samples: five make 14400000, and the sixth
// brings 17280000, over 16000000, so F is named.
const BrokenCase kBroken[] = {
    {"BrokenRef",
     R"({"objects": [{"name": "Level", "children": [
          {"name": "Door3", "components": [{"type": "SceneProbe", "target": "/Level/Door3x"}]}]}]})",
     "BrokenRef.json: /Level/Door3 SceneProbe.target: no object at /Level/Door3x"},
    {"Malformed", "{\"objects\": [\n  {\"name\": \"A\",}\n]}",
     "Malformed.json: line 2, column 16: syntax error while parsing object key - unexpected '}'; expected string "
     "literal"},
    {"UnknownType", R"({"objects": [{"name": "A", "components": [{"type": "Scene Probe"}]}]})",
     "UnknownType.json: /A components[0]: unknown component type \"Scene Probe\""},
    {"UnknownField", R"({"objects": [{"name": "A", "components": [{"type": "DerivedProbe", "speed": 1}]}]})",
     "UnknownField.json: /A DerivedProbe.speed: no such field (fields: enabled)"},
    {"WrongValue", R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "count": "three"}]}]})",
     "WrongValue.json: /A SceneProbe.count: expected a whole number"},
    {"WrongListItem", R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "numbers": [1, "x"]}]}]})",
     "WrongListItem.json: /A SceneProbe.numbers: [1]: expected a number"},
    // Numbers the field's type cannot hold.
    {"EnumOutsideList", R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "mood": 7}]}]})",
     "EnumOutsideList.json: /A SceneProbe.mood: unknown value 7 (one of: 0 (Calm), 1 (Angry))"},
    {"EnumPast32Bits", R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "mood": 4294967296}]}]})",
     "EnumPast32Bits.json: /A SceneProbe.mood: unknown value 4294967296 (one of: 0 (Calm), 1 (Angry))"},
    {"IntPast32Bits", R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "count": 4294967296}]}]})",
     "IntPast32Bits.json: /A SceneProbe.count: expected a whole number in 32-bit range"},
    {"FloatPastFloats", R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "speed": 1e300}]}]})",
     "FloatPastFloats.json: /A SceneProbe.speed: expected a finite number within a float's range"},
    {"FloatInfinite", R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "speed": -1e999}]}]})",
     "FloatInfinite.json: line 1, column 80: number overflow parsing '-1e999'"},
    {"VectorPastFloats",
     R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "offset": [0, 1e39, 0]}]}]})",
     "VectorPastFloats.json: /A SceneProbe.offset: expected a finite number within a float's range"},
    {"PositionInfinite", R"({"objects": [{"name": "A", "position": [0, 1e400, 0]}]})",
     "PositionInfinite.json: line 1, column 48: number overflow parsing '1e400'"},
    {"CallbackArgPastInt",
     R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe",
          "onUse": [{"target": "/A", "method": "Add", "arg": 10000000000}]}]}]})",
     "CallbackArgPastInt.json: /A SceneProbe.onUse: [0]: wrong or missing \"arg\" for SceneProbe.Add (expected a "
     "whole number from -2147483648 to 2147483647)"},
    {"WrongRecord",
     R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "home": {"pont": [0, 0, 0]}}]}]})",
     "WrongRecord.json: /A SceneProbe.home: Waypoint has no field \"pont\""},
    {"WrongEnum", R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "mood": "Sad"}]}]})",
     "WrongEnum.json: /A SceneProbe.mood: unknown value \"Sad\" (one of: Calm, Angry)"},
    {"WrongComponent", R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "peer": "/B"}]},
                                        {"name": "B"}]})",
     "WrongComponent.json: /A SceneProbe.peer: no SceneProbe on /B"},
    {"NamedWrongComponent",
     R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "peer": "/A:DerivedProbe"}, {"type": "DerivedProbe"}]}]})",
     "NamedWrongComponent.json: /A SceneProbe.peer: the component there is not a SceneProbe"},
    {"UnknownMethod",
     R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "onUse": [{"target": "/A", "method": "Hop"}]}]}]})",
     "UnknownMethod.json: /A SceneProbe.onUse: [0]: no component on /A has a scene method \"Hop\""},
    {"UnknownAsset", R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "tone": "High"}]}]})",
     "UnknownAsset.json: /A SceneProbe.tone: no Tone named \"High\""},
    {"BadAsset", R"({"assets": {"Tone": {"Low": {}}}, "objects": []})",
     "BadAsset.json: assets.Tone.Low: a tone needs a \"pitch\" number"},
    {"TooManySamples",
     R"({"assets": {"AudioClip": {
          "A": {"rate": 48000, "synth": {"wave": "sine", "dur": 60}}, "B": {"rate": 48000, "synth": {"wave": "sine", "dur": 60}},
          "C": {"rate": 48000, "synth": {"wave": "sine", "dur": 60}}, "D": {"rate": 48000, "synth": {"wave": "sine", "dur": 60}},
          "E": {"rate": 48000, "synth": {"wave": "sine", "dur": 60}}, "F": {"rate": 48000, "synth": {"wave": "sine", "dur": 60}}}},
        "objects": []})",
     "TooManySamples.json: assets.AudioClip.F: the file's AudioClip assets come to 17280000 synthesised samples with "
     "this one; at most 16000000 are allowed"},
    {"UnknownAssetType", R"({"assets": {"Sound": {}}})", "UnknownAssetType.json: assets.Sound: unknown asset type"},
    {"UnknownObjectKey", R"({"objects": [{"name": "A", "children": [{"name": "B", "positon": [0, 0, 0]}]}]})",
     "UnknownObjectKey.json: /A/B: unknown key \"positon\" (keys: name, tag, layer, active, oncePerRun, position, "
     "rotation, scale, components, children, prefab)"},
    {"UnknownTopKey", R"({"object": []})", "UnknownTopKey.json: unknown key \"object\" (keys: objects, assets)"},
    {"UnknownLayer", R"({"objects": [{"name": "A", "layer": "Enemies"}]})",
     "UnknownLayer.json: /A: layer: unknown layer \"Enemies\" (layers: Default, TransparentFX, Ignore Raycast, Water, "
     "UI, Player, Enemy, Door)"},
    {"LayerOutOfRange", R"({"objects": [{"name": "A", "layer": 32}]})",
     "LayerOutOfRange.json: /A: layer: expected a layer name or a number from 0 to 31"},
    {"BadPosition", R"({"objects": [{"name": "A", "position": [0, 0]}]})",
     "BadPosition.json: /A: position: expected a list of 3 numbers"},
    {"NoName", R"({"objects": [{"name": "A"}, {"tag": "x"}]})", "NoName.json: objects[1]: an object needs a \"name\""},
    {"SlashInName", R"({"objects": [{"name": "A", "children": [{"name": "B/C"}]}]})",
     "SlashInName.json: /A children[0]: \"name\" must be a non-empty string without '/'"},
    {"RepeatedKey", R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "count": 1, "count": 2}]}]})",
     "RepeatedKey.json: /A SceneProbe: key \"count\" is written twice"},
    {"RepeatedInValue",
     R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "route": [{"wait": 1, "wait": 2}]}]}]})",
     "RepeatedInValue.json: /A SceneProbe.route: key \"[0].wait\" is written twice"},
    {"BadFields", R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "fields": 3}]}]})",
     "BadFields.json: /A SceneProbe.fields: expected {\"<field>\": value, ...}"},
    {"UnknownInFields", R"({"objects": [{"name": "A", "components": [{"type": "DerivedProbe", "fields": {"x": 1}}]}]})",
     "UnknownInFields.json: /A DerivedProbe.x: no such field (fields: enabled)"},
    {"TransformComponent", R"({"objects": [{"name": "A", "components": [{"type": "Transform"}]}]})",
     "TransformComponent.json: /A components[0]: the transform is set by the object's position, rotation and scale"},
    {"MissingPrefab", R"({"objects": [{"name": "Door3", "prefab": "Dor"}]})",
     "MissingPrefab.json: /Door3: prefabs/Dor.json: cannot read " VL_TESTS_DIR "/scene/data/content/prefabs/Dor.json"},
    {"PrefabCycle", R"({"objects": [{"prefab": "LoopA"}]})",
     "prefabs/LoopB.json: /LoopB/Back: prefab cycle LoopA -> LoopB -> LoopA (prefab placed at /LoopA/Next in "
     "prefabs/LoopA.json)"},
    {"BrokenInPrefab", R"({"objects": [{"name": "Level", "children": [{"name": "Door3", "prefab": "BadDoor"}]}]})",
     "prefabs/BadDoor.json: /BadDoor SceneProbe.target: no object at /BadDoor/Nothing (prefab placed at "
     "/Level/Door3 in BrokenInPrefab.json)"},
    {"PrefabLeavesItself", R"({"objects": [{"name": "Outside"}, {"prefab": "Reacher"}]})",
     "prefabs/Reacher.json: /Reacher SceneProbe.target: no object at /Outside (prefab placed at /Reacher in "
     "PrefabLeavesItself.json)"},
};

// Takes the loader and helpers from SceneFileTest and adds only the table row as a parameter.
class BrokenSceneTest : public SceneFileTest, public ::testing::WithParamInterface<BrokenCase> {};

// Loads a good scene, tries the broken one over it, then checks the log and that the first scene
// still runs.
TEST_P(BrokenSceneTest, GivesOneErrorLineAndDoesNotStart) {
    // These prefabs are given for each row, but only rows that place one run into its fault. LoopA
    // places LoopB and LoopB places LoopA, which closes the cycle. "Dor" is left out on purpose,
    // so MissingPrefab goes to the content folder and its error carries the full path.
    loader->SetPrefabText("LoopA", R"({"object": {"name": "LoopA", "children": [{"name": "Next", "prefab": "LoopB"}]}})");
    loader->SetPrefabText("LoopB", R"({"object": {"name": "LoopB", "children": [{"name": "Back", "prefab": "LoopA"}]}})");
    // A prefab's paths start at its own root, so the missing target is reported as
    // /BadDoor/Nothing, while the place that used the prefab, /Level/Door3, is added in brackets.
    loader->SetPrefabText("BadDoor", R"({"object": {"name": "BadDoor",
        "components": [{"type": "SceneProbe", "target": "/BadDoor/Nothing"}]}})");
    // The scene that places this does have an object called Outside; the reference must fail all
    // the same, because a prefab may only refer to objects within itself.
    loader->SetPrefabText("Reacher", R"({"object": {"name": "Reacher",
        "components": [{"type": "SceneProbe", "target": "/Outside"}]}})");
    ASSERT_TRUE(LoadText("Running", R"({"objects": [{"name": "Keep", "components": [{"type": "SceneProbe"}]}]})"));
    // Drops whatever the good scene logged, so that the comparison below sees only the broken
    // scene's output.
    logs.Clear();

    const BrokenCase& c = GetParam();
    EXPECT_FALSE(LoadText(c.name, c.json));
    // Comparing the whole list also fails on a second error, not just on a wrong first one.
    EXPECT_EQ(logs.Errors(), std::vector<std::string>{c.error});

    EXPECT_EQ(world.activeSceneName(), "Running");
    // One root rules out leftovers of the refused scene beside Keep.
    ASSERT_EQ(world.roots().size(), 1u);
    SceneProbe* keep = Probe("/Keep");
    ASSERT_TRUE(keep);
    // Finding Keep shows only that it exists; two steps that give exactly two frames show that it
    // is still being updated, once per step.
    Step(2);
    EXPECT_EQ(keep->frames, 2);
}

// Names each test after its row, so a failure shows the case and not an index.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenSceneTest, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

// These scenes get no text in memory, so the loader has to go to disk. The Malformed file there is
// not the table's row of that name, hence the different line and column.
TEST_F(SceneFileTest, FileErrorsNameTheFile) {
    std::string error;
    EXPECT_FALSE(loader->Check("NoSuchFile", error));
    EXPECT_EQ(error, "NoSuchFile.json: cannot read " + kContent + "/scenes/NoSuchFile.json");
    EXPECT_FALSE(loader->Check("Malformed", error));
    EXPECT_EQ(error,
              "Malformed.json: line 3, column 18: syntax error while parsing object key - unexpected '}'; "
              "expected string literal");
    // A name that would lead out of the scenes folder is refused as a name: the error mentions no
    // file that could not be read.
    EXPECT_FALSE(loader->Check("../build", error));
    EXPECT_EQ(error, "\"../build\" is not a scene name");
}

TEST_F(SceneFileTest, BuildListByNameAndIndex) {
    // The list may hold scenes that cannot be loaded: NoSuchFile and Malformed are listed without
    // an error, since being listed does not load them. The position in the list is the scene's
    // index.
    EXPECT_EQ(loader->BuildList(), (std::vector<std::string>{"First", "Second", "NoSuchFile", "Malformed"}));
    EXPECT_EQ(loader->buildListError(), "");
    // LoadScene is followed by a Step before anything is checked, unlike LoadSceneNow, whose
    // result is used at once.
    world.LoadScene(1);
    Step();
    EXPECT_EQ(world.activeSceneName(), "Second");
    EXPECT_EQ(world.activeSceneIndex(), 1);
    // Both scenes have a root called Marker whose tag is the scene's name, which proves that the
    // objects changed along with the active name.
    EXPECT_EQ(world.FindByPath("/Marker")->tag(), "Second");
    world.LoadScene("First");
    Step();
    EXPECT_EQ(world.activeSceneIndex(), 0);
    EXPECT_EQ(world.FindByPath("/Marker")->tag(), "First");
    EXPECT_TRUE(logs.Errors().empty()) << ::testing::PrintToString(logs.Errors());
}

TEST_F(SceneFileTest, BrokenBuildListIsReported) {
    // In the last row the text ends after 12 characters, so the error points to column 13.
    const std::pair<const char*, const char*> cases[] = {
        {"[\"A\"]", "build.json: expected {\"scenes\": [\"<scene name>\", ...]}"},
        {"{\"scenes\": [\"A\", \"A\"]}", "build.json: scenes[1]: \"A\" is listed twice"},
        {"{\"scenes\": [\"../A\"]}", "build.json: scenes[0]: expected a scene name"},
        {"{\"scenes\": [",
         "build.json: line 1, column 13: syntax error while parsing value - unexpected end of input; "
         "expected '[', '{', or a literal"},
    };
    TempDir scratch;
    const std::string dir = scratch.Path().string();
    for (const auto& [text, expected] : cases) {
        // The stream is a temporary, so it is closed, and the text written out, before the next
        // line makes a loader. Opening it again empties the file of the previous case.
        std::ofstream(dir + "/build.json") << text;
        FileSceneLoader l(Types(), dir);
        EXPECT_EQ(l.buildListError(), expected);
        // One bad entry empties the whole list: the repeated "A" does not leave a list with the
        // first "A" in it.
        EXPECT_TRUE(l.BuildList().empty());
    }
    FileSceneLoader missing(Types(), dir + "/none");
    EXPECT_EQ(missing.buildListError(), "build.json: cannot read " + dir + "/none/build.json");
}

TEST_F(SceneFileTest, SurvivorKeepsItsHierarchyAcrossLoads) {
    ASSERT_TRUE(world.LoadSceneNow("First"));
    SceneObject& keeper = Make("Keeper");
    // The probe sits on a child, while only the parent is marked to survive, so the test covers
    // the hierarchy and not just the marked object.
    Make("Child", &keeper).AddComponent<SceneProbe>();
    world.DontDestroyOnLoad(keeper);
    // A Ref turns empty when its object is destroyed; a plain pointer would dangle after the load
    // and could not be tested.
    Ref<SceneObject> marker(world.FindByPath("/Marker"));
    world.LoadScene("Second");
    Step();
    EXPECT_FALSE(marker);
    ASSERT_TRUE(world.FindByPath("/Keeper/Child"));
    EXPECT_TRUE(Probe("/Keeper/Child")->started);
    // The path is the same as before, but the tag shows that it now leads to the new scene's
    // object.
    EXPECT_EQ(world.FindByPath("/Marker")->tag(), "Second");
}

TEST_F(SceneFileTest, OncePerRunRootIsMadeOnceAndReferencedAgain) {
    // Services is a root made once per run, and Menu points into it. On the second load that
    // reference must lead to the existing object, since no new one is built.
    const std::string menu = R"({"objects": [
        {"name": "Services", "oncePerRun": true, "children": [{"name": "Ads", "components": [{"type": "SceneProbe"}]}]},
        {"name": "Menu", "components": [{"type": "SceneProbe", "target": "/Services/Ads"}]}]})";
    ASSERT_TRUE(LoadText("Menu", menu));
    // Taken before the second load, so that it tells a kept object from one destroyed and made
    // again under the same name.
    Ref<SceneObject> services(world.FindByPath("/Services"));
    ASSERT_TRUE(LoadText("Menu", menu));
    int copies = 0;
    // The comparison adds 1 for each root of that name and 0 for the others.
    for (const auto& r : world.roots()) copies += r->name() == "Services";
    EXPECT_EQ(copies, 1);
    EXPECT_TRUE(services);
    EXPECT_EQ(Probe("/Menu")->target.get(), world.FindByPath("/Services/Ads"));
}

}  // namespace
}  // namespace vl::test
