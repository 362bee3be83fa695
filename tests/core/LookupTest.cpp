/*
 * Checks how components and objects are found by type, tag and family, and what references read
 * after a destroy. Small marker components with ids show which one a search picked. Destroying
 * takes effect only at the end of a frame, so the tests step the world before looking again.
 */
#include "support/Fixture.h"

namespace vl::test {
namespace {

struct Marker : Component {
    int id = 0;
};
struct Other : Component {};

class LookupTest : public WorldTest {};

TEST_F(LookupTest, FirstLiveComponentInSceneOrderOnActiveObjects) {
    SceneObject& hidden = Make("Hidden");
    hidden.AddComponent<Marker>([](Marker& m) { m.id = 1; });
    hidden.SetActive(false);
    SceneObject& a = Make("A");
    SceneObject& a1 = Make("A1", &a);
    a1.AddComponent<Marker>([](Marker& m) { m.id = 2; });
    SceneObject& b = Make("B");
    Marker* disabled = b.AddComponent<Marker>([](Marker& m) { m.id = 3; });
    disabled->SetEnabled(false);

    ASSERT_NE(world.FindFirst<Marker>(), nullptr);
    EXPECT_EQ(world.FindFirst<Marker>()->id, 2);
    // Markers 2 and 3: a disabled component still counts, while one on an inactive object is found
    // only when the argument is true.
    EXPECT_EQ(world.FindAll<Marker>().size(), 2u);
    EXPECT_EQ(world.FindAll<Marker>(true).size(), 3u);
    EXPECT_EQ(world.FindFirst<Other>(), nullptr);

    world.Destroy(a);
    Step();
    EXPECT_EQ(world.FindFirst<Marker>()->id, 3);  // a destroyed component counts as absent
}

TEST_F(LookupTest, TagsParentsAndChildren) {
    SceneObject& p = Make("P");
    p.SetTag("Player");
    p.AddComponent<Other>();
    SceneObject& c = Make("C", &p);
    Marker* m = c.AddComponent<Marker>();
    EXPECT_EQ(world.FindWithTag("Player"), &p);
    EXPECT_EQ(world.FindWithTag("Enemy"), nullptr);
    EXPECT_NE(c.GetComponentInParent<Other>(), nullptr);
    EXPECT_EQ(p.GetComponentInChildren<Marker>(), m);
    c.SetActive(false);
    // The child is inactive, so the plain search skips it although its parent is active.
    EXPECT_EQ(p.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(p.GetComponentInChildren<Marker>(true), m);
    p.SetActive(false);
    EXPECT_EQ(world.FindWithTag("Player"), nullptr);
}

TEST_F(LookupTest, RefsReadNullOnceTargetIsDestroyed) {
    SceneObject& o = Make("O");
    Marker* m = o.AddComponent<Marker>();
    Ref<Marker> rm(m);
    Ref<SceneObject> ro(&o);
    // A reference to the base type made from the derived one follows the same target, so both read
    // null after the destroy.
    Ref<Component> base = rm;
    world.Destroy(*m);
    Step();
    EXPECT_FALSE(rm);
    EXPECT_FALSE(base);
    EXPECT_TRUE(ro);
    EXPECT_EQ(o.GetComponent<Marker>(), nullptr);
    world.Destroy(o);
    Step();
    EXPECT_FALSE(ro);
}

}  // namespace
}  // namespace vl::test
