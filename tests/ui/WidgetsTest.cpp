/*
 * Exercises the slider, the input field, the UTF-8 helpers and the UI draw list. The two widget
 * fixtures build their widget in SetUp and collect its notifications in vectors, so a test can
 * check both the resulting value and how often listeners were told. Input comes through the driver
 * at screen positions or through queued text and keys, while some tests call the widget directly.
 * Plain writes to a widget's fields show after the next Step. The draw list tests inspect the list
 * itself, with no rendering.
 */
#include <algorithm>

#include "tests/ui/UITestSupport.h"

namespace vl::test {
namespace {

// Centre of the 1920x1080 test screen, which is also where MakeRect puts a rect directly under the
// canvas when no position is given.
constexpr Vec2 kCentre{960, 540};

// ---------------------------------------------------------------- slider

// A 1000-unit track centred on the screen (x 460..1460), with a fill and a 40-unit handle.
class SliderTest : public UITest {
protected:
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    std::vector<float> changes;

    void SetUp() override {
        SceneObject& canvas = MakeCanvas();
        SceneObject& root = MakeRect("Sensitivity", canvas, {1000, 60});
        AddImage(root);
        // Zero size is enough, because the slider sets the anchors of the fill from its value.
        SceneObject& fillArea = MakeRect("Fill", root, {0, 0});
        fill = fillArea.GetComponent<RectTransform>();
        AddImage(fillArea);
        SceneObject& handleArea = Make("HandleArea", &root);
        // Anchors from 0 to 1 with no extra size make this area exactly as large as the track, so
        // the handle's centre can travel the full x 460..1460.
        handleArea.AddComponent<RectTransform>([](RectTransform& r) {
            r.anchorMin = {0, 0};
            r.anchorMax = {1, 1};
            r.sizeDelta = {0, 0};
        });
        SceneObject& handle = MakeRect("Handle", handleArea, {40, 80});
        AddImage(handle);
        slider = root.AddComponent<Slider>([&](Slider& s) {
            s.fillRect = fillArea.GetComponent<RectTransform>();
            s.handleRect = handle.GetComponent<RectTransform>();
            s.value = 0.5f;
        });
        // Added after the slider exists with its value of 0.5, so the list starts empty and holds
        // just what a test causes.
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    }
    float HandleX() { return slider->handleRect->screenRect().center().x; }
};

TEST_F(SliderTest, PressingTheTrackJumpsAndDraggingFollows) {
    struct Case {
        const char* name;
        float min, max;
        bool whole;
        SliderDirection direction;
        float pressX;
        float expected;
    };
    // Position 710 is (710 - 460) / 1000 = 0.25 of the track. The range case gives 0.2 + 0.25 * 2
    // = 0.7, and the reversed one 1 - 0.25 = 0.75. For whole numbers 800 is 0.34 of the track, so
    // 3.4 rounds to 3.
    const Case cases[] = {
        {"quarter", 0, 1, false, SliderDirection::LeftToRight, 710, 0.25f},
        {"range", 0.2f, 2.2f, false, SliderDirection::LeftToRight, 710, 0.7f},
        {"whole numbers", 0, 10, true, SliderDirection::LeftToRight, 800, 3},
        {"reversed", 0, 1, false, SliderDirection::RightToLeft, 710, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slider->minValue = c.min;
        slider->maxValue = c.max;
        slider->wholeNumbers = c.whole;
        slider->direction = c.direction;
        // The handle's place for the maximum is an end of the track, far from pressX, so the press
        // counts as a jump and not as a grab of the handle.
        slider->SetValueWithoutNotify(c.max);  // away from every expected value
        driver.PressAt({c.pressX, 540});
        EXPECT_NEAR(slider->value, c.expected, 1e-4f);
    }
}

TEST_F(SliderTest, DragMovesTheValueAndTheVisuals) {
    // The press at 710 gives 0.25, and 500 pixels further right is 1210, or 0.75. The 10 pixels of
    // vertical travel do not count on a horizontal slider.
    driver.DragAt({710, 540}, {500, 10});
    EXPECT_NEAR(slider->value, 0.75f, 1e-4f);
    ASSERT_FALSE(changes.empty());
    EXPECT_FLOAT_EQ(changes.front(), 0.25f);  // the press
    EXPECT_NEAR(changes.back(), 0.75f, 1e-4f);
    // The fill shows the value as its right anchor, while the handle's centre is at 460 + 0.75 *
    // 1000 = 1210.
    EXPECT_NEAR(fill->anchorMax.x, 0.75f, 1e-4f);
    EXPECT_NEAR(HandleX(), 1210, 1e-2f);

    // The pointer ends at x 110, left of the track's start at 460, and the value stops at the
    // minimum.
    driver.DragAt({710, 540}, {-600, 0});  // past the start
    EXPECT_FLOAT_EQ(slider->value, 0);
}

TEST_F(SliderTest, GrabbingTheHandleKeepsItUnderTheFinger) {
    const float handle = HandleX();  // value 0.5: x 960
    // 15 pixels off centre is still on the 40-unit handle, so the offset is kept: the pointer ends
    // at 1075, the handle at 1060, and the value is 0.6. A jump to the pointer would give 0.615
    // instead.
    driver.DragAt({handle + 15, 540}, {100, 0});
    EXPECT_NEAR(slider->value, 0.6f, 1e-4f);
    // The count depends on the driver splitting a drag into four moves; changing that split
    // changes this number.
    EXPECT_EQ(changes.size(), 4u);  // one per move of the drag, none for the grab
}

TEST_F(SliderTest, NonInteractableSliderAndDirectWritesStayInRange) {
    slider->interactable = false;
    // The press at 710 would set 0.25 on an active slider, so an unchanged 0.5 shows that both
    // press and drag are ignored.
    driver.DragAt({710, 540}, {300, 0});
    EXPECT_FLOAT_EQ(slider->value, 0.5f);
    EXPECT_TRUE(changes.empty());

    slider->value = 7;  // a direct write: clamped and shown at the next frame, without notifying
    Step();
    EXPECT_FLOAT_EQ(slider->value, 1);
    EXPECT_NEAR(HandleX(), 1460, 1e-2f);
    // The value was already clamped to 1, so setting 1 is no change. The list being empty here
    // also shows that the clamp itself told nobody.
    slider->SetValue(1);
    EXPECT_TRUE(changes.empty());  // unchanged: no notification
}

// ---------------------------------------------------------------- input field

class InputFieldTest : public UITest {
protected:
    InputField* field = nullptr;
    Text* label = nullptr;
    SceneObject* hint = nullptr;
    std::vector<std::string> changed, ended;

    void SetUp() override {
        SceneObject& canvas = MakeCanvas();
        SceneObject& box = MakeRect("Name", canvas, {600, 100});
        AddImage(box);
        SceneObject& textObject = MakeRect("Text", box, {600, 100});
        label = textObject.AddComponent<Text>();
        hint = &MakeRect("Placeholder", box, {600, 100});
        hint->AddComponent<Text>([](Text& t) { t.text = "Enter a name"; });
        // The field refers to both objects from the start: the label shows its text, and the hint
        // is switched on while the text is empty.
        field = box.AddComponent<InputField>([&](InputField& f) {
            f.textComponent = label;
            f.placeholder = hint;
        });
        field->onValueChanged.AddListener([this](const std::string& t) { changed.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
        // A target outside the field: its centre is at x 960 - 700 = 260, while the field covers
        // 660..1260.
        AddImage(MakeRect("Elsewhere", canvas, {100, 100}, {-700, 0}));
    }
    // The world outlives these vectors; a field focused at teardown ends its edit.
    void TearDown() override { field->onEndEdit.RemoveAllListeners(); }
    // One call delivers the whole string in one frame, which is why tests expect one change
    // notification per call.
    void Type(const std::string& s) {
        world.input().QueueText(s);
        Step();
    }
    // Press and release get a frame each, so that repeated calls are seen as separate presses and
    // not as one held key.
    void PressKey(Key k) {
        world.input().QueueKey(k, true);
        Step();
        world.input().QueueKey(k, false);
        Step();
    }
};

TEST_F(InputFieldTest, TypingNeedsFocusAndShowsInTheLabel) {
    // Text typed without focus is dropped, not saved up: it does not appear once the field is
    // focused below.
    Type("ignored");
    EXPECT_EQ(field->text, "");
    EXPECT_TRUE(hint->activeSelf());

    driver.PressAt(kCentre);
    EXPECT_TRUE(field->isFocused());
    Type("Мария");
    Type(" 2");
    EXPECT_EQ(field->text, "Мария 2");
    EXPECT_EQ(label->text, "Мария 2");
    EXPECT_FALSE(hint->activeSelf());
    // One entry per Type call, each with the full text so far and not just the added part.
    EXPECT_EQ(changed, (std::vector<std::string>{"Мария", "Мария 2"}));

    PressKey(Key::Backspace);
    PressKey(Key::Backspace);
    PressKey(Key::Backspace);
    EXPECT_EQ(field->text, "Мари");  // one whole Cyrillic letter per press

    // Enter gives up the focus and reports the final text once; the letter typed afterwards is
    // lost.
    PressKey(Key::Enter);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Мари"}));
    Type("x");
    EXPECT_EQ(field->text, "Мари");
}

TEST_F(InputFieldTest, PressElsewhereOrDisablingEndsTheEdit) {
    driver.PressAt(kCentre);
    Type("ab");
    // Lands on the Elsewhere image. Losing focus this way reports the end of the edit just as
    // Enter does.
    driver.PressAt({260, 540});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"ab"}));

    driver.PressAt(kCentre);
    driver.PressAt(kCentre);  // pressing the focused field keeps the edit going
    EXPECT_EQ(ended.size(), 1u);
    // Disabling the component in mid-edit also ends the edit, so the second entry arrives without
    // any pointer event.
    field->SetEnabled(false);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(InputFieldTest, TypedTextKeepsTheLimitAndDropsWhatIsNoText) {
    struct Case {
        const char* name;
        std::string start;
        int limit;
        std::string typed;
        std::string expected;
    };
    // A limit of 0 means no limit. Starting from "ab" with a limit of 4, two places are left, so
    // "cdef" adds "cd". Letters are counted as code points: the emoji is one, so it fills the
    // second place and "y" is cut. Broken bytes are dropped without taking the valid character
    // that follows, which is why "(" and "b" survive.
    const Case cases[] = {
        {"plain", "", 0, "hello", "hello"},
        {"limit cuts the typed text", "ab", 4, "cdef", "abcd"},
        {"limit counts letters, not bytes", "", 3, "Ёжик", "Ёжи"},
        {"full field takes nothing", "abcd", 4, "e", "abcd"},
        {"control characters dropped", "", 0, "a\tb\nc\x7f", "abc"},
        {"invalid UTF-8 dropped", "", 0, "a\xff\xc3(b\xe2\x82", "a(b"},
        {"emoji kept whole", "", 2, "x\xF0\x9F\x98\x80y", "x\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field->characterLimit = c.limit;
        // The field is shared by the rows, so each sets its own start text. AppendTyped is called
        // directly and needs no focus.
        field->SetTextWithoutNotify(c.start);
        field->AppendTyped(c.typed);
        EXPECT_EQ(field->text, c.expected);
    }
}

TEST_F(InputFieldTest, BackspaceOnEmptyAndLimitOnSetText) {
    // There is nothing to remove, so no change is reported either.
    field->Backspace();
    EXPECT_EQ(field->text, "");
    EXPECT_TRUE(changed.empty());
    field->characterLimit = 2;
    field->SetText("Да!");
    EXPECT_EQ(field->text, "Да");
    // A direct write skips the limit of 2 that SetText has just applied: the label shows the whole
    // string.
    field->text = "set directly";  // shown at the next frame
    Step();
    EXPECT_EQ(label->text, "set directly");
}

TEST(Utf8Test, PopBackRemovesOneCodePoint) {
    struct Case {
        std::string in, out;
    };
    // The last row ends in a stray continuation byte. Removing it must stop there and leave the
    // "a" before it alone.
    const Case cases[] = {{"", ""}, {"ab", "a"}, {"яб", "я"}, {"a\xF0\x9F\x98\x80", "a"}, {"a\x80", "a"}};
    for (const Case& c : cases) {
        std::string s = c.in;
        Utf8PopBack(s);
        EXPECT_EQ(s, c.out) << c.in;
    }
    // Four letters in eight bytes: the length counts code points.
    EXPECT_EQ(Utf8Length("Ёжик"), 4u);
}

// ---------------------------------------------------------------- draw list

TEST_F(UITest, DrawListIsInDrawingOrderWithFinalColours) {
    // The canvas with the higher sort order is made first, so creation order alone cannot give the
    // expected result.
    SceneObject& top = MakeCanvas("Top", 5);
    SceneObject& banner = MakeRect("Banner", top, {1920, 100}, {0, -490});
    AddImage(banner, {1, 0, 0, 1});

    SceneObject& canvas = MakeCanvas("Canvas");
    canvas.GetComponent<Canvas>()->matchWidthOrHeight = 1;
    SceneObject& panel = MakeRect("Panel", canvas, {800, 600});
    AddImage(panel, {0, 0, 0, 0.5f});
    panel.AddComponent<CanvasGroup>([](CanvasGroup& g) { g.alpha = 0.5f; });
    int clicks = 0;
    Button* b = MakeButton("Ok", panel, {200, 80}, {0, -200}, &clicks);
    b->interactable = false;
    SceneObject& label = MakeRect("Label", b->object(), {200, 80});
    label.AddComponent<Text>([](Text& t) {
        t.text = "OK";
        t.fontSize = 48;
        t.alignment = TextAlignment::MiddleCenter;
        t.shadow = true;
    });
    SceneObject& bar = MakeRect("Bar", panel, {400, 20}, {0, 100});
    bar.AddComponent<Image>([](Image& i) {
        i.imageType = ImageType::Filled;
        i.fillAmount = 2;
    });
    // This bar, the fully transparent image and the text object without text have nothing to show
    // and must be missing from the list.
    SceneObject& empty = MakeRect("EmptyBar", panel, {400, 20}, {0, 150});
    empty.AddComponent<Image>([](Image& i) {
        i.imageType = ImageType::Filled;
        i.fillAmount = 0;
    });
    MakeRect("Invisible", panel, {100, 100}).AddComponent<Image>([](Image& i) { i.color.a = 0; });
    MakeRect("NoText", panel, {100, 100}).AddComponent<Text>();

    // Changed after the scene is built, and no Step follows, so building the list has to work out
    // the layout for the new size by itself. The scale is 1280 / 1920 = 720 / 1080 = 2/3.
    world.input().SetScreenSize({1280, 720});
    std::vector<UIDrawItem> items = BuildUIDrawList(world);
    std::vector<std::string> names;
    for (const UIDrawItem& i : items) names.push_back(i.object->name());
    // Parents come before their children and siblings keep their order; the canvas with sort order
    // 5 comes last.
    EXPECT_EQ(names, (std::vector<std::string>{"Panel", "Ok", "Label", "Bar", "Banner"}));
    // Fatal, because the checks below index the list, and the comparison above lets the test go on
    // after a mismatch.
    ASSERT_EQ(items.size(), 5u);

    EXPECT_FLOAT_EQ(items[0].color.a, 0.25f);  // its alpha times the group's
    const Color disabled = b->disabledColor;
    // The button's image is white, so tinting leaves exactly the disabled colour; the group then
    // halves its alpha.
    EXPECT_FLOAT_EQ(items[1].color.r, disabled.r);
    EXPECT_FLOAT_EQ(items[1].color.a, disabled.a * 0.5f);
    EXPECT_TRUE(items[1].hasState);
    EXPECT_EQ(items[1].state, SelectableState::Disabled);
    // The label sits under a disabled button but has no selectable of its own, so it carries no
    // state.
    EXPECT_FALSE(items[2].hasState);

    EXPECT_EQ(items[2].kind, UIDrawItem::Kind::Text);
    EXPECT_EQ(items[2].text, "OK");
    EXPECT_NEAR(items[2].fontSize, 32, 1e-3f);  // 48 units at 2/3 scale
    EXPECT_EQ(items[2].alignment, TextAlignment::MiddleCenter);
    EXPECT_TRUE(items[2].shadow);
    // Half the button's 200 units is 100, or 66.7 pixels at this scale, left of the screen centre
    // at 640.
    EXPECT_NEAR(items[1].rect.min.x, 640 - 100.0f * 2 / 3, 1e-2f);

    // The authored 2 is clamped, so drawing code gets a full bar and not an overfull one.
    EXPECT_FLOAT_EQ(items[3].fillAmount, 1);
    EXPECT_EQ(items[3].imageType, ImageType::Filled);
    EXPECT_EQ(items[4].canvasSortOrder, 5);
}

TEST_F(InputFieldTest, FocusedFieldTextCarriesTheCaret) {
    driver.PressAt(kCentre);
    std::vector<UIDrawItem> items = BuildUIDrawList(world);
    // Found by object and not by index, so other drawn items do not matter. The text is empty and
    // would normally be left out, as the draw list test above shows; focus is what keeps it in.
    auto it = std::find_if(items.begin(), items.end(), [&](const UIDrawItem& i) { return i.object == &label->object(); });
    ASSERT_NE(it, items.end());  // drawn for the caret although still empty
    EXPECT_TRUE(it->caret);
}

}  // namespace
}  // namespace vl::test
