// A UI authored in a scene file: every widget's fields, sprites and button calls.
#include "engine/scene/SceneFile.h"
#include "support/Types.h"
#include "tests/ui/UITestSupport.h"

namespace vl::test {
namespace {

// Several values are out of range on purpose: fillAmount 1.7, a slider value of 9 in a range of 1
// to 5, and a five-letter name with a limit of 3. The input field also points by path at its own
// children, which come later in the text, so references have to resolve whatever the order of
// objects. Changing these numbers or paths changes what the tests below prove.
const char* kMenu = R"({
  "assets": {"Sprite": {
    "Knob": {"shape": "Circle", "color": "#ffffffc0"},
    "Cover": {"path": "ui/cover.png", "size": [512, 256]}
  }},
  "objects": [
    {"name": "Canvas", "components": [{"type": "Canvas", "sortOrder": 2, "matchWidthOrHeight": 1}],
     "children": [
       {"name": "Panel", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "CanvasGroup", "alpha": 0.5}],
        "children": [
          {"name": "Cover", "components": [
             {"type": "RectTransform", "sizeDelta": [512, 256], "anchoredPosition": [0, 300]},
             {"type": "Image", "sprite": "Cover", "color": "#ff0000", "raycastTarget": false,
              "imageType": "Filled", "fillMethod": "Radial360", "fillOrigin": 2, "fillAmount": 1.7}]},
          {"name": "Close", "components": [
             {"type": "RectTransform", "sizeDelta": [300, 100]},
             {"type": "Image", "sprite": "Knob"},
             {"type": "Button", "pressedColor": "#808080", "onClick": [
                {"target": "/Canvas/Panel", "method": "SetActive", "arg": false}]}],
           "children": [
             {"name": "Label", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "Text", "text": "Закрыть", "fontSize": 40, "alignment": "MiddleCenter", "bold": true, "shadow": true}]}]},
          {"name": "Locked", "components": [
             {"type": "RectTransform", "sizeDelta": [300, 100], "anchoredPosition": [0, -200]},
             {"type": "Image"},
             {"type": "Button", "interactable": false}]},
          {"name": "Volume", "components": [
             {"type": "RectTransform", "sizeDelta": [1000, 40], "anchoredPosition": [0, -400]},
             {"type": "Slider", "minValue": 1, "maxValue": 5, "value": 9, "wholeNumbers": true, "direction": "BottomToTop"}]},
          {"name": "Name", "components": [
             {"type": "RectTransform", "anchoredPosition": [600, 0]},
             {"type": "InputField", "text": "Игрок", "characterLimit": 3, "textComponent": "/Canvas/Panel/Name/Text",
              "placeholder": "/Canvas/Panel/Name/Hint"}],
           "children": [{"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                        {"name": "Hint", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Имя"}]}]}
        ]}
     ]}
  ]
})";

// Puts a file scene loader into the test world, so scenes given as JSON text go through the same
// parsing and field checks as authored ones. The loader is kept here because its text is replaced
// before each load.
class SceneUITest : public UITest {
protected:
    void SetUp() override {
        loader = std::make_shared<FileSceneLoader>(Types());
        world.SetSceneLoader(loader);
    }
    // Reuses the one scene name, so a later call replaces the earlier text. The result is false
    // when the data is rejected, with the reason in the error log.
    bool Load(const std::string& json) {
        loader->SetSceneText("Menu", json);
        return world.LoadSceneNow("Menu");
    }
    // Gives null both when the path leads nowhere and when the object lacks the component, so a
    // null result alone does not tell which.
    template <class T>
    T* At(const std::string& path) {
        SceneObject* o = world.FindByPath(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    std::shared_ptr<FileSceneLoader> loader;
};

TEST_F(SceneUITest, SceneFieldsReachEveryWidget) {
    ASSERT_TRUE(Load(kMenu)) << ::testing::PrintToString(logs.Errors());
    Step();
    EXPECT_EQ(At<Canvas>("/Canvas")->sortOrder, 2);
    EXPECT_FLOAT_EQ(At<CanvasGroup>("/Canvas/Panel")->alpha, 0.5f);

    Image* cover = At<Image>("/Canvas/Panel/Cover");
    // A fatal check, since the next line reads through the sprite pointer.
    ASSERT_TRUE(cover && cover->sprite);
    EXPECT_EQ(cover->sprite->path, "ui/cover.png");
    // Six hex digits carry no alpha pair, so alpha comes out as 1.
    EXPECT_EQ(cover->color, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(cover->raycastTarget);
    EXPECT_EQ(cover->imageType, ImageType::Filled);
    EXPECT_EQ(cover->fillMethod, FillMethod::Radial360);
    EXPECT_EQ(cover->fillOrigin, 2);
    // The authored 1.7 is clamped to 1, a full fill.
    EXPECT_FLOAT_EQ(cover->fillAmount, 1);
    EXPECT_EQ(At<Image>("/Canvas/Panel/Close")->sprite->shape, SpriteShape::Circle);

    Text* label = At<Text>("/Canvas/Panel/Close/Label");
    EXPECT_EQ(label->text, "Закрыть");
    EXPECT_FLOAT_EQ(label->fontSize, 40);
    EXPECT_EQ(label->alignment, TextAlignment::MiddleCenter);
    EXPECT_TRUE(label->bold);
    EXPECT_TRUE(label->shadow);

    // Hex 80 is 128, and colours are compared exactly, so the expected value is written as the
    // same division by 255 and not as a rounded 0.5.
    EXPECT_EQ(At<Button>("/Canvas/Panel/Close")->pressedColor, (Color{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}));
    // The state is Disabled with no pointer event sent: the authored interactable flag is enough.
    EXPECT_EQ(At<Button>("/Canvas/Panel/Locked")->state(), SelectableState::Disabled);

    Slider* volume = At<Slider>("/Canvas/Panel/Volume");
    EXPECT_FLOAT_EQ(volume->value, 5);  // clamped at creation
    EXPECT_EQ(volume->direction, SliderDirection::BottomToTop);

    InputField* name = At<InputField>("/Canvas/Panel/Name");
    EXPECT_EQ(name->text, "Игр");  // the limit holds for authored text too
    // The label shows the cut text, so the path reference was resolved and the limit applied
    // before the text was passed on.
    EXPECT_EQ(At<Text>("/Canvas/Panel/Name/Text")->text, "Игр");
    // The field is not empty, so its placeholder object is switched off.
    EXPECT_FALSE(world.FindByPath("/Canvas/Panel/Name/Hint")->activeSelf());
}

TEST_F(SceneUITest, SceneAuthoredClickRunsThroughTheLabel) {
    ASSERT_TRUE(Load(kMenu)) << ::testing::PrintToString(logs.Errors());
    Step();
    SceneObject* panel = world.FindByPath("/Canvas/Panel");
    // The press counts as delivered although the button is not interactable, so success here says
    // nothing about a click having run. This has to come before the press on Close, which hides
    // the panel holding both buttons.
    ASSERT_TRUE(driver.Press("/Canvas/Panel/Locked"));
    EXPECT_TRUE(panel->activeSelf());
    UIDriveResult r = driver.Press("/Canvas/Panel/Close");
    ASSERT_TRUE(r) << r.error;
    // The label stretches over the whole button and is drawn after it, so it is the object hit;
    // the click then passes up to the Button on its parent.
    EXPECT_EQ(r.hitPath, "/Canvas/Panel/Close/Label");
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(SceneUITest, BadUIDataStopsTheSceneWithTheField) {
    struct Case {
        const char* component;
        const char* errorPart;
    };
    // One kind of mistake per row: an unknown enum name, a missing asset, a fractional number for
    // an enum, a vector with too few numbers and a path that leads nowhere. The message has to
    // name the component and field, or the missing asset, so that an author can find the place.
    const Case cases[] = {
        {R"({"type": "Image", "fillMethod": "Diagonal"})", "Image.fillMethod"},
        {R"({"type": "Image", "sprite": "Missing"})", "no Sprite named \"Missing\""},
        {R"({"type": "Text", "alignment": 3.5})", "Text.alignment"},
        {R"({"type": "RectTransform", "pivot": [0.5]})", "RectTransform.pivot"},
        {R"({"type": "Slider", "fillRect": "/Nowhere"})", "Slider.fillRect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // Drops the errors of the previous case; otherwise front() would return an old message.
        logs.Clear();
        // The tested component is spliced in after the Canvas, and the tail closes the component
        // list, the object, the object list and the root, in that order.
        const std::string json = std::string(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}, )") +
                                 c.component + "]}]}";
        EXPECT_FALSE(Load(json));
        // Must be fatal, as front() on an empty list is undefined.
        ASSERT_FALSE(logs.Errors().empty());
        EXPECT_NE(logs.Errors().front().find(c.errorPart), std::string::npos) << logs.Errors().front();
    }
    logs.Clear();
    // No object uses this sprite, and the load still fails: asset entries are checked on their own
    // and not just when a widget refers to them.
    EXPECT_FALSE(Load(R"({"assets": {"Sprite": {"Bad": {"shape": "Star"}}}, "objects": []})"));
    ASSERT_FALSE(logs.Errors().empty());
    EXPECT_NE(logs.Errors().front().find("assets.Sprite.Bad"), std::string::npos) << logs.Errors().front();
}

}  // namespace
}  // namespace vl::test
