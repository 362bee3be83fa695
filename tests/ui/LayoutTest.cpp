/*
 * Checks where UI rectangles land in screen pixels, then the value rules of an image's fill amount
 * and of sprites described in JSON. The layout tests build a canvas and rects through the UITest
 * fixture, read a screen rect or convert a screen point, and compare with pixels worked out by
 * hand. Those pixels assume scale 1 at 1920x1080 and y growing upwards, so at 1280x720 every
 * length shrinks to 2/3. The parameterised suites get a new fixture per case, while the list test
 * runs its cases in one world and must clear away each canvas it built.
 */
#include <cmath>

#include "engine/scene/Json.h"
#include "support/Types.h"
#include "tests/ui/UITestSupport.h"

namespace vl::test {
namespace {

// Compares the four edges one by one, so a failure names the edge that is off. The tolerance takes
// in expected values rounded to three decimals, such as 573.333.
void ExpectRectNear(const UIRect& actual, const UIRect& expected) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 0.01f);
    EXPECT_NEAR(actual.min.y, expected.min.y, 0.01f);
    EXPECT_NEAR(actual.max.x, expected.max.x, 0.01f);
    EXPECT_NEAR(actual.max.y, expected.max.y, 0.01f);
}

// The anchors and the pivot are fractions of a rect, sizeDelta and anchoredPosition are canvas
// units, and expected is already scaled to the screen. Mixing up the last two kinds shows only in
// cases whose scale is not 1.
struct LayoutCase {
    const char* name;
    Vec2 screen;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    UIRect expected;  // screen pixels
};

class RectLayoutTest : public UITest, public ::testing::WithParamInterface<LayoutCase> {};

// The canvas matches height, so a wider screen widens the canvas and a smaller one scales it down.
TEST_P(RectLayoutTest, ScreenRectFollowsAnchorsPivotAndScreen) {
    const LayoutCase& c = GetParam();
    world.input().SetScreenSize(c.screen);
    SceneObject& canvas = MakeCanvas();
    // At 1 the scale comes from the height alone: 2160x1080 keeps scale 1 and gives a canvas 2160
    // units wide, while 1280x720 gives 720 / 1080 = 2/3.
    canvas.GetComponent<Canvas>()->matchWidthOrHeight = 1;
    SceneObject& o = Make("Item", &canvas);
    RectTransform* rt = o.AddComponent<RectTransform>([&](RectTransform& r) {
        r.anchorMin = c.anchorMin;
        r.anchorMax = c.anchorMax;
        r.pivot = c.pivot;
        r.sizeDelta = c.sizeDelta;
        r.anchoredPosition = c.anchoredPosition;
    });
    ExpectRectNear(rt->screenRect(), c.expected);
}

// In centre_720p, 200x100 units become 133.333x66.667 pixels around (640, 360), so x runs from
// 573.333 to 706.667. Between spread anchors sizeDelta is added to the span, so -40 in the stretch
// cases leaves 20 units free on each side. In pivot_corner_720p the offset (10, 20) becomes
// (6.667, 13.333), and the rect grows up and right from there. The lambda turns each name into
// part of the test's name, so names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayoutTest,
    ::testing::Values(
        LayoutCase{"centre_1920", {1920, 1080}, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {200, 100}, {0, 0}, {{860, 490}, {1060, 590}}},
        LayoutCase{"centre_wide", {2160, 1080}, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {200, 100}, {0, 0}, {{980, 490}, {1180, 590}}},
        LayoutCase{"centre_720p", {1280, 720}, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {200, 100}, {0, 0}, {{573.333f, 326.667f}, {706.667f, 393.333f}}},
        LayoutCase{"corner_1920", {1920, 1080}, {1, 1}, {1, 1}, {1, 1}, {100, 100}, {-10, -10}, {{1810, 970}, {1910, 1070}}},
        LayoutCase{"corner_wide", {2160, 1080}, {1, 1}, {1, 1}, {1, 1}, {100, 100}, {-10, -10}, {{2050, 970}, {2150, 1070}}},
        LayoutCase{"stretch_1920", {1920, 1080}, {0, 0}, {1, 1}, {.5f, .5f}, {-40, -40}, {0, 0}, {{20, 20}, {1900, 1060}}},
        LayoutCase{"stretch_wide", {2160, 1080}, {0, 0}, {1, 1}, {.5f, .5f}, {-40, -40}, {0, 0}, {{20, 20}, {2140, 1060}}},
        LayoutCase{"stretch_720p", {1280, 720}, {0, 0}, {1, 1}, {.5f, .5f}, {-40, -40}, {0, 0}, {{13.333f, 13.333f}, {1266.667f, 706.667f}}},
        LayoutCase{"bottom_bar_wide", {2160, 1080}, {0, 0}, {1, 0}, {.5f, 0}, {0, 120}, {0, 10}, {{0, 10}, {2160, 130}}},
        LayoutCase{"pivot_corner_720p", {1280, 720}, {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {{6.667f, 13.333f}, {73.333f, 46.667f}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A vertical list hangs its children from its top edge, one under the other, whatever their
// own rects say; inactive children and children on their way out take no place.
TEST_F(UITest, VerticalListStacksItsChildrenFromTheTop) {
    // In the first case the 200 wide children are centred in the list: the first hangs from 690
    // down to 640, and the spacing of 10 puts the next one's top at 630. In the second, a width of
    // 0 means filling the list between its paddings, 760 + 20 to 1160 - 40, and the top padding of
    // 5 starts the stack at 685.
    struct Case {
        const char* name;
        Vec2 childSize;
        UIPadding padding;
        float spacing;
        std::vector<UIRect> expected;  // screen pixels of the three kept children
    };
    // The list: 400x300 at the centre of a 1920x1080 screen, so x 760..1160, y 390..690.
    const Case cases[] = {
        {"fixed width", {200, 50}, {}, 10, {{{860, 640}, {1060, 690}}, {{860, 580}, {1060, 630}}, {{860, 520}, {1060, 570}}}},
        {"stretched inside the padding",
         {0, 40},
         {20, 40, 5},
         0,
         {{{780, 645}, {1120, 685}}, {{780, 605}, {1120, 645}}, {{780, 565}, {1120, 605}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& canvas = MakeCanvas();
        SceneObject& list = MakeRect("List", canvas, {400, 300});
        list.AddComponent<VerticalLayoutGroup>([&](VerticalLayoutGroup& l) {
            l.childSize = c.childSize;
            l.padding = c.padding;
            l.spacing = c.spacing;
        });
        // Entries 0, 2 and 4 end up here. The skipped ones lie between them, so a list that still
        // left room for a skipped child would push a later one down.
        std::vector<RectTransform*> kept;
        for (int i = 0; i < 5; ++i) {
            // Every child authored at the same place, as copies of one template are.
            SceneObject& child = MakeRect("Entry" + std::to_string(i), list, {760, 120}, {0, 0});
            if (i == 1) child.SetActive(false);
            else if (i == 3) world.Destroy(child);
            else kept.push_back(child.GetComponent<RectTransform>());
        }
        // Must stop the test on a mismatch, since the loop below indexes expected by the position
        // in kept.
        ASSERT_EQ(kept.size(), c.expected.size());
        for (size_t i = 0; i < kept.size(); ++i) ExpectRectNear(kept[i]->screenRect(), c.expected[i]);
        // Switched off, the list leaves its children where they are authored.
        list.GetComponent<VerticalLayoutGroup>()->SetEnabled(false);
        // The authored 760x120 rect around the screen's centre (960, 540): x 960 - 380 to 960 +
        // 380, y 540 - 60 to 540 + 60.
        ExpectRectNear(kept[2]->screenRect(), {{580, 480}, {1340, 600}});
        world.Destroy(canvas);
        Step();
    }
}

// The panel's 400x400 units at scale 0.5 cover 200x200 pixels about its centre, x 860 to 1060.
// Left is anchored to the left half of the panel, so it ends at 960 and inherits the scale without
// having one of its own.
TEST_F(UITest, NestedRectsStretchInTheirParentAndScaleAboutItsPivot) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& panel = MakeRect("Panel", canvas, {400, 400});
    panel.transform().SetLocalScale({0.5f, 0.5f, 1});
    SceneObject& left = Make("Left", &panel);
    RectTransform* rt = left.AddComponent<RectTransform>([](RectTransform& r) {
        r.anchorMin = {0, 0};
        r.anchorMax = {0.5f, 1};
        r.sizeDelta = {0, 0};
    });
    ExpectRectNear(panel.GetComponent<RectTransform>()->screenRect(), {{860, 440}, {1060, 640}});
    ExpectRectNear(rt->screenRect(), {{860, 440}, {960, 640}});
    EXPECT_EQ(rt->size(), (Vec2{200, 400}));  // own units: the scale is the parent's

    // An object without a RectTransform takes its parent's rect.
    SceneObject& plain = Make("Plain", &left);
    // Plain has no rect to measure, so the answer is the middle of Left: (860 + 960) / 2 = 910 and
    // (440 + 640) / 2 = 540.
    std::optional<Vec2> centre = UIEventSystem::ScreenCenterOf(plain);
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->x, 910, 0.01f);
    EXPECT_NEAR(centre->y, 540, 0.01f);
}

struct ScaleCase {
    Vec2 screen;
    float match;
    float expected;
};

class CanvasScaleTest : public UITest, public ::testing::WithParamInterface<ScaleCase> {};

// The scale is read after both the screen and the match value have changed, so it has to reflect
// their current values and not those the canvas was made with.
TEST_P(CanvasScaleTest, ScaleBlendsWidthAndHeightRatios) {
    world.input().SetScreenSize(GetParam().screen);
    Canvas* c = MakeCanvas().GetComponent<Canvas>();
    c->matchWidthOrHeight = GetParam().match;
    EXPECT_NEAR(c->scaleFactor(), GetParam().expected, 1e-4f);
}

// The blend is geometric, not an average. At 2400x1080 the ratios are 1.25 for width and 1 for
// height; a match of 0.5 gives the square root of 1.25 * 1, about 1.118, where an average would
// give 1.125.
INSTANTIATE_TEST_SUITE_P(Cases, CanvasScaleTest,
                         ::testing::Values(ScaleCase{{1920, 1080}, 0.5f, 1}, ScaleCase{{1280, 720}, 0.5f, 2.0f / 3},
                                           ScaleCase{{2400, 1080}, 0, 1.25f}, ScaleCase{{2400, 1080}, 1, 1},
                                           ScaleCase{{2400, 1080}, 0.5f, std::sqrt(1.25f)},
                                           ScaleCase{{3840, 1080}, 0.5f, std::sqrt(2.0f)}));

TEST_F(UITest, ScreenPointMapsToLocalUnitsOnEveryScreen) {
    SceneObject& canvas = MakeCanvas();
    RectTransform* base = MakeRect("Base", canvas, {200, 200}).GetComponent<RectTransform>();
    Vec2 local;
    // Local points are measured from the rect's centre here: 1060 - 960 = 100 units at scale 1.
    ASSERT_TRUE(base->ScreenPointToLocalPoint({1060, 540}, local));
    EXPECT_NEAR(local.x, 100, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);

    world.input().SetScreenSize({1280, 720});
    // The same rect on a smaller screen: 100 units below the centre are 66.667 pixels below 360,
    // and dividing by the scale of 2/3 gives -100 again.
    ASSERT_TRUE(base->ScreenPointToLocalPoint({640, 360 - 100.0f * 2 / 3}, local));
    EXPECT_NEAR(local.x, 0, 1e-3f);
    EXPECT_NEAR(local.y, -100, 1e-3f);

    SceneObject& loose = Make("Loose");
    RectTransform* off = loose.AddComponent<RectTransform>();
    // With no canvas above it a rect has no place on the screen, so the conversion reports failure
    // and the screen rect is empty.
    EXPECT_FALSE(off->ScreenPointToLocalPoint({0, 0}, local));
    EXPECT_EQ(off->screenRect(), UIRect{});
}

// ---------------------------------------------------------------- fill amount

TEST(UnitFloatTest, FillAmountStaysWithinZeroAndOne) {
    struct Case {
        float assigned;
        float expected;
    };
    // Values outside the range go to the nearer end, and NaN becomes 0. NaN needs its own case
    // because it compares false with both ends and can slip through a plain clamp.
    const Case cases[] = {{0.3f, 0.3f}, {1.5f, 1}, {-0.2f, 0}, {std::nanf(""), 0}, {1, 1}, {0, 0}};
    for (const Case& c : cases) {
        Image image;
        image.fillAmount = c.assigned;
        EXPECT_FLOAT_EQ(image.fillAmount, c.expected) << "assigned " << c.assigned;
    }
    Image image;
    image.fillAmount = 0.9f;
    // Compound assignment must clamp as well: 0.9 + 0.5 is held at 1. The subtraction then starts
    // from that 1, not from 1.4, and -2 is held at 0.
    image.fillAmount += 0.5f;
    EXPECT_FLOAT_EQ(image.fillAmount, 1);
    image.fillAmount -= 3;
    EXPECT_FLOAT_EQ(image.fillAmount, 0);
}

// ---------------------------------------------------------------- sprites

TEST(SpriteTest, DescriptionsBuildSpritesOrNameTheBadField) {
    struct Case {
        const char* json;
        const char* errorPart;  // nullptr: valid
    };
    // Rejected are unknown shapes and fields, paths that climb out or are absolute, a .jpg file,
    // values out of range and JSON that is not an object. An error has to name the offending
    // field, so that whoever wrote the description can find it.
    const Case cases[] = {
        {R"({"shape": "Circle", "color": "#ffffff80"})", nullptr},
        {R"({"name": "Panel", "shape": "RoundedRect", "cornerRadius": 0.25, "gradient": "Vertical", "colorTo": [0, 0, 0, 0]})", nullptr},
        {R"({"path": "ui/cover.png", "size": [512, 256]})", nullptr},
        {R"({"shape": "Star"})", "shape"},
        {R"({"colour": "#ffffff"})", "Sprite has no field \"colour\""},
        {R"({"path": "../secret.png"})", "path"},
        {R"({"path": "/etc/cover.png"})", "path"},
        {R"({"path": "ui/cover.jpg"})", "path"},
        {R"({"shape": "RoundedRect", "cornerRadius": 0.8})", "cornerRadius"},
        {R"({"size": [-1, 10]})", "size"},
        {R"("Circle")", "described by an object"},
    };
    for (const Case& c : cases) {
        JsonValue v;
        std::string error;
        // Every text in the table is well-formed JSON, the bare string included, so a failure
        // further down comes from MakeSprite and not from the parser.
        ASSERT_TRUE(ParseJson(c.json, v, error)) << c.json << ": " << error;
        std::shared_ptr<Sprite> s = MakeSprite(Types(), v, error);
        if (!c.errorPart) {
            EXPECT_TRUE(s) << c.json << ": " << error;
        } else {
            EXPECT_FALSE(s) << c.json;
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.json << ": " << error;
        }
    }
    JsonValue v;
    std::string error;
    ASSERT_TRUE(ParseJson(R"({"shape": "Ring", "thickness": 0.1, "color": "#ff000080"})", v, error));
    std::shared_ptr<Sprite> ring = MakeSprite(Types(), v, error);
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->shape, SpriteShape::Ring);
    EXPECT_FLOAT_EQ(ring->thickness, 0.1f);
    // The last two hex digits are the alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(ring->color.a, 128 / 255.0f, 1e-6f);
    EXPECT_TRUE(ring->procedural());
    ASSERT_NE(Types().FindAsset("Sprite"), nullptr);
}

}  // namespace
}  // namespace vl::test
