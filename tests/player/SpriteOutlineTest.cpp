// The outline switch of a sprite's per-renderer properties.
#include "engine/render/SpriteRenderer.h"
#include "game/player/SpriteOutline.h"
#include "support/Fixture.h"

namespace vl::test {
namespace {

// Holds one sprite with its outline and compares the three outline properties in the sprite's
// property block.
class Outline : public WorldTest {
protected:
    SpriteRenderer* sprite = nullptr;
    SpriteOutline* outline = nullptr;

    // Runs no frame, so an Expect right after it shows that the outline is written as soon as the
    // component is added.
    void Build(Color color, int size) {
        SceneObject& o = Make("Book");
        sprite = o.AddComponent<SpriteRenderer>();
        outline = o.AddComponent<SpriteOutline>([&](SpriteOutline& s) {
            s.outlineColor = color;
            s.outlineSize = size;
        });
    }
    // The fallbacks of -1 and Clear differ from the values the tests expect, so a property missing
    // from the block fails the check.
    void Expect(float on, Color color, float size) const {
        const MaterialPropertyBlock& b = sprite->propertyBlock();
        EXPECT_EQ(b.GetFloat("_Outline", -1), on);
        EXPECT_EQ(b.GetColor("_OutlineColor", Color::Clear()), color);
        EXPECT_EQ(b.GetFloat("_OutlineSize", -1), size);
    }
};

TEST_F(Outline, EnabledOutlinesWithItsColourAndSize) {
    Build({1, 0.5f, 0, 1}, 2);
    Expect(1, {1, 0.5f, 0, 1}, 2);
    Step(3);
    Expect(1, {1, 0.5f, 0, 1}, 2);
}

TEST_F(Outline, DisabledWritesOffButKeepsTheSize) {
    Build(Color::White(), 3);
    // No frame is stepped between the switch and the check: both directions have to write at once.
    outline->SetEnabled(false);
    Expect(0, Color::White(), 3);
    outline->SetEnabled(true);
    Expect(1, Color::White(), 3);
}

// An animation or other code rewriting the block is put right at the next frame.
TEST_F(Outline, EveryFrameRestoresTheOutline) {
    Build(Color::White(), 1);
    MaterialPropertyBlock cleared;
    // Replaces the whole block with an empty one, which removes all three outline properties until
    // the next frame.
    sprite->SetPropertyBlock(cleared);
    Step();
    Expect(1, Color::White(), 1);
}

TEST_F(Outline, OtherPropertiesOfTheBlockAreKept) {
    Build(Color::White(), 1);
    MaterialPropertyBlock b;
    // Reads the block, adds a colour and writes it back. Disabling must then change the outline
    // inside the existing block, since starting from an empty one would lose _Color.
    sprite->GetPropertyBlock(b);
    b.SetColor("_Color", {0, 1, 0, 1});
    sprite->SetPropertyBlock(b);
    outline->SetEnabled(false);
    EXPECT_EQ(sprite->propertyBlock().GetColor("_Color"), (Color{0, 1, 0, 1}));
}

TEST_F(Outline, WithoutASpriteRendererSaysSo) {
    Make("Plain").AddComponent<SpriteOutline>();
    Step(2);
    EXPECT_TRUE(logs.HasError("/Plain SpriteOutline: no SpriteRenderer on the object; nothing is outlined"));
}

}  // namespace
}  // namespace vl::test
