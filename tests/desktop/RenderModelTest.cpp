// The render model (engine/render): unit meshes, projection conventions, property blocks,
// what the render scene tracks, static batching and procedural pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>

#include "engine/render/Camera.h"
#include "engine/render/Culling.h"
#include "engine/render/Light.h"
#include "engine/render/Mat4.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/Occlusion.h"
#include "engine/render/RenderScene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/TextureGen.h"
#include "support/Fixture.h"

namespace vl {
namespace {

using test::WorldTest;

// Checks rendering data on the CPU by building small inputs and comparing the meshes, matrices,
// visibility answers, batches and bitmaps that come back; no picture is drawn to a window here.
// The tests on plain values come first and need no world. Those on components derive from
// WorldTest, create scene objects, and read them back through the RenderScene installed in the
// world, whose mesh list then feeds the static batch builder and its signature. Expected values
// come from geometry simple enough to work out by hand, so a failing number points at a broken
// convention such as winding, axis direction or ordering.
class UnitMeshTest : public ::testing::TestWithParam<std::tuple<MeshShape, MeshDetail>> {};

TEST_P(UnitMeshTest, TrianglesFaceOutwardWithUnitNormalsInsideTheBound) {
    const auto [shape, detail] = GetParam();
    const MeshData& m = UnitMesh(shape, detail);
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // The radius is measured from the origin, so a vertex outside it would let culling by this
    // bound drop a shape that still shows.
    const float bound = UnitMeshRadius(shape);
    for (const MeshVertex& v : m.vertices) {
        EXPECT_NEAR(v.normal.Length(), 1.0f, 1e-4f);
        EXPECT_LE(v.position.Length(), bound + 1e-4f);
    }
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        ASSERT_LT(m.indices[i + 2], m.vertices.size());
        const Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                   c = m.vertices[m.indices[i + 2]].position;
        // The cross product takes its sign from the order of the three indices, so this tests the
        // winding itself, independently of the stored vertex normals.
        const Vec3 face = Cross(b - a, c - a);
        // A triangle without area has a zero cross product and therefore no facing, which would
        // make the dot product below meaningless.
        ASSERT_GT(face.Length(), 0) << "degenerate triangle " << i / 3;
        // Every shape is convex around the origin (the quad faces -z).
        const Vec3 out = shape == MeshShape::Quad ? Vec3{0, 0, -1} : (a + b + c) / 3;
        EXPECT_GT(Dot(face, out), 0) << "triangle " << i / 3 << " faces inwards";
    }
}

// Combine crosses the five shapes with the three details, giving 15 runs; a new shape or detail
// has to be added here to be covered.
INSTANTIATE_TEST_SUITE_P(Shapes, UnitMeshTest,
                         ::testing::Combine(::testing::Values(MeshShape::Box, MeshShape::Capsule, MeshShape::Sphere, MeshShape::Cylinder,
                                                              MeshShape::Quad),
                                            ::testing::Values(MeshDetail::Full, MeshDetail::Coarse, MeshDetail::Tiny)));

TEST(UnitMeshTest, LowerDetailsOfRoundedShapesTakeFewerTriangles) {
    for (MeshShape shape : {MeshShape::Capsule, MeshShape::Sphere, MeshShape::Cylinder}) {
        // Indices come three to a triangle, so halving their number halves the triangles. The
        // limits chain: a full mesh of 1200 indices would allow 600 for Coarse, and a Coarse one
        // of 600 would allow 300 for Tiny.
        const size_t full = UnitMesh(shape).indices.size(), coarse = UnitMesh(shape, MeshDetail::Coarse).indices.size();
        EXPECT_LE(coarse, full / 2) << static_cast<int>(shape);
        EXPECT_LE(UnitMesh(shape, MeshDetail::Tiny).indices.size(), coarse / 2) << static_cast<int>(shape);
    }
}

TEST(ProjectionTest, LeftHandedWorldMapsWithoutMirroring) {
    // A camera at the origin looking along +z (yaw 0, pitch 0).
    const Mat4 vp = Mat4::Perspective(60, 16.0f / 9, 0.1f, 100) * Mat4::View({0, 0, 0}, Quat::Identity());
    // The near plane must land on -1 and the far plane on 1, the OpenGL depth range. Before the
    // division by w the near point would have z = -0.1, so TransformPoint has to do that division.
    EXPECT_NEAR(vp.TransformPoint({0, 0, 0.1f}).z, -1, 1e-4f);
    EXPECT_NEAR(vp.TransformPoint({0, 0, 100}).z, 1, 1e-3f);
    const Vec3 ahead = vp.TransformPoint({0, 0, 5});
    EXPECT_NEAR(ahead.x, 0, 1e-5f);
    EXPECT_NEAR(ahead.y, 0, 1e-5f);
    EXPECT_GT(vp.TransformPoint({1, 0, 5}).x, 0);  // +x is right on the screen
    EXPECT_GT(vp.TransformPoint({0, 1, 5}).y, 0);  // +y is up
}

TEST(ProjectionTest, PositivePitchLooksDownAndYawTurnsRight) {
    struct Case {
        Vec3 euler;
        Vec3 target;  // should land in the middle of the screen
    };
    // For the pitch case the target sits 4 ahead and tan(30°) * 4, about 2.31, below the eye,
    // exactly on the tilted line of sight. The yaw cases put the target on the x axis, to the
    // right for +90 and to the left for -90.
    for (const Case& c : {Case{{30, 0, 0}, {0, -std::tan(30 * kDeg2Rad) * 4, 4}}, Case{{0, 90, 0}, {4, 0, 0}},
                          Case{{0, -90, 0}, {-4, 0, 0}}}) {
        const Mat4 vp = Mat4::Perspective(60, 1, 0.1f, 100) * Mat4::View({0, 0, 0}, Quat::Euler(c.euler));
        const Vec3 p = vp.TransformPoint(c.target);
        EXPECT_NEAR(p.x, 0, 1e-4f) << c.euler.x << "," << c.euler.y;
        EXPECT_NEAR(p.y, 0, 1e-4f) << c.euler.x << "," << c.euler.y;
        // A point straight behind the eye also projects to x = 0 and y = 0, so the depth has to
        // tell them apart. With these planes a point 4 ahead gives about 0.95, and one 4 behind
        // gives about 1.05.
        EXPECT_LT(p.z, 1);
    }
}

TEST(CullingTest, FrustumKeepsWhatTheCameraCanSee) {
    // At the origin looking along +z, 90 degrees wide and high, from 0.1 to 50.
    const Frustum f(Mat4::Perspective(90, 1, 0.1f, 50) * Mat4::View({0, 0, 0}, Quat::Identity()));
    struct Case {
        const char* what;
        Bounds box;
        bool visible;
    } cases[] = {
        {"straight ahead", {{-1, -1, 5}, {1, 1, 6}}, true},
        {"behind the camera", {{-1, -1, -6}, {1, 1, -5}}, false},
        {"beyond the far plane", {{-1, -1, 52}, {1, 1, 53}}, false},
        {"left of the view", {{-20, 0, 5}, {-10, 1, 6}}, false},
        {"a wall reaching into view from the left", {{-20, 0, 5}, {0, 1, 6}}, true},
        {"around the camera", {{-1, -1, -1}, {1, 1, 1}}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.BoxVisible(c.box), c.visible) << c.what;
        const Vec3 centre = (c.box.min + c.box.max) * 0.5f;
        // The sphere goes through the box's corners and so is larger than the box; the cases leave
        // enough room for both tests to agree. For the box left of the view the centre is (-15,
        // 0.5, 5.5) and the radius about 5.05, while the left plane is about 6.7 away.
        EXPECT_EQ(f.SphereVisible(centre, Distance(centre, c.box.max)), c.visible) << c.what;
    }
}

TEST(CullingTest, ADrawGetsTheFirstRankedLightsThatReachIt) {
    const std::vector<LightReach> lights = {
        {{0, 0, 0}, 1, true},      // moonlight: everywhere
        {{10, 1, 0}, 3, false},    // lamp beside the box
        {{30, 1, 0}, 3, false},    // lamp rooms away
        {{5, 1, 6}, 5.5f, false},  // reaches the box's corner only
        {{12, 1, 0}, 9, false},
    };
    const Bounds box{{6, 0, -1}, {8, 3, 1}};
    std::vector<int> chosen;
    LightsReaching(lights, box, 8, chosen);
    // Distances are taken to the nearest point of the box, not its centre. The lamp at x = 10 is 2
    // away with range 3, the one at x = 30 is 22 away, the corner lamp is sqrt(1 + 25), about 5.1,
    // away with range 5.5, and the last is 4 away with range 9. The result holds indices into the
    // list in their original order.
    EXPECT_EQ(chosen, (std::vector<int>{0, 1, 3, 4}));
    LightsReaching(lights, box, 2, chosen);
    EXPECT_EQ(chosen, (std::vector<int>{0, 1})) << "the cap keeps the best ranked";
    // The vector still holds the two lights of the previous call, so an empty list of lights has
    // to clear it rather than return early and leave them.
    LightsReaching({}, box, 8, chosen);
    EXPECT_TRUE(chosen.empty());
    EXPECT_FLOAT_EQ(box.DistanceTo({7, 1, 0}), 0) << "inside";
    // Only z lies outside the box here: 4 against a maximum of 1 leaves 3.
    EXPECT_FLOAT_EQ(box.DistanceTo({7, 1, 4}), 3);
}

// A wall before the camera hides what is wholly behind it and nothing else: not what peeks
// past its edge, stands in front of it or shows through a gap narrower than one cell, and a
// wall reaching behind the eye hides only with the part in front of the near plane.
TEST(OcclusionTest, ABoxIsHiddenOnlyWhenNothingOfItCanShow) {
    const Mat4 viewProjection = Mat4::Perspective(90, 1, 0.1f, 50) * Mat4::View({0, 0, 0}, Quat::Identity());
    // An occluder is passed as the matrix that carries a unit cube centred on the origin onto the
    // box, hence the midpoint as position and the full extent, not half of it, as scale.
    const auto box = [](Vec3 min, Vec3 max) { return Mat4::TRS((min + max) * 0.5f, Quat::Identity(), max - min); };
    const Mat4 wall = box({-2, -2, 4.9f}, {2, 2, 5.1f});  // to 0.41 of the half view each side
    // Two walls leaving a slit of 0.005 of the view between them: under a cell of the picture,
    // yet a few pixels on the screen.
    const Mat4 left = box({-4, -2, 4.9f}, {-0.01f, 2, 5.1f}), right = box({0.0145f, -2, 4.9f}, {4, 2, 5.1f});
    // Seen from the eye, the inner face at x = -1 covers x/z from -1 at depth 1 to -0.05 at depth
    // 20. The box at x -4 to -3 and z 3 to 4 starts at x/z = -0.75 and runs out of view to the
    // left, so the wall covers all of it that could show.
    const Mat4 sideWall = box({-1.2f, -5, -5}, {-1, 5, 20});  // beside the eye, from behind it to far ahead
    const Mat4 room = box({-50, -50, -50}, {50, 50, 50});     // the eye inside it sees none of its faces
    struct Case {
        const char* what;
        std::vector<Mat4> occluders;
        Bounds box;
        bool hidden;
    } cases[] = {
        {"wholly behind the wall", {wall}, {{1, -0.5f, 10}, {3, 0.5f, 11}}, true},
        {"behind the wall but peeking past its edge", {wall}, {{3, -0.5f, 10}, {5, 0.5f, 11}}, false},
        // The wall's edge lies at 0.65 of a cell, the box's at 0.88 of the same cell: two pixels show.
        {"peeking past the wall's edge by less than a cell", {wall}, {{1, -0.5f, 10}, {4.11f, 0.5f, 11}}, false},
        {"in front of the wall", {wall}, {{-1, -1, 2}, {1, 1, 3}}, false},
        {"through the wall", {wall}, {{-1, -1, 4}, {1, 1, 6}}, false},
        {"behind the slit between two walls", {left, right}, {{-0.02f, -0.5f, 10}, {0.02f, 0.5f, 10.5f}}, false},
        {"behind the two walls away from the slit", {left, right}, {{1, -0.5f, 10}, {2, 0.5f, 10.5f}}, true},
        {"behind a wall that reaches behind the eye", {sideWall}, {{-4, -0.5f, 3}, {-3, 0.5f, 4}}, true},
        {"on the open side of that wall", {sideWall}, {{3, -0.5f, 3}, {4, 0.5f, 4}}, false},
        {"reaching behind the eye", {wall}, {{-1, -1, -1}, {1, 1, 8}}, false},
        {"inside a box around the eye", {room}, {{-1, -1, 8}, {1, 1, 9}}, false},
        {"with nothing added", {}, {{-1, -1, 8}, {1, 1, 9}}, false},
    };
    for (const Case& c : cases) {
        OcclusionMap map;
        // With 160 cells across a view running from -1 to 1, a cell is 0.0125 wide. The wall's
        // edge at 2 / 4.9 = 0.408 is then 32.65 cells from the middle and the peeking box's edge
        // at 4.11 / 10 = 0.411 is 32.88, which is why rounding to whole cells would wrongly hide
        // it.
        map.Begin(viewProjection, 160, 160);
        // All occluders go in before the query, since Hidden can answer only from what has been
        // added since Begin. The second argument equals the camera position used for the view
        // matrix.
        for (const Mat4& o : c.occluders) map.AddBox(o, {0, 0, 0});
        EXPECT_EQ(map.Hidden(c.box), c.hidden) << c.what;
    }
}

TEST(ProjectionTest, InverseAffineUndoesTransformAndNormalsStayPerpendicular) {
    // The scale differs on each axis on purpose: under a uniform scale, normals transformed like
    // ordinary directions would still come out perpendicular and the check below would prove
    // nothing.
    const Mat4 m = Mat4::TRS({1, 2, 3}, Quat::Euler(10, 40, 5), {2, 0.5f, 3});
    const Vec3 p{0.3f, -1.2f, 4};
    const Vec3 back = m.InverseAffine().TransformPoint(m.TransformPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-4f);
    EXPECT_NEAR(back.y, p.y, 1e-4f);
    EXPECT_NEAR(back.z, p.z, 1e-4f);
    // A surface tangent and its normal stay perpendicular under non-uniform scale.
    float n[9];
    m.NormalMatrix(n);
    const Vec3 tangent = m.TransformDirection(Vec3{1, 1, 0});
    const Vec3 local{1, -1, 0};
    // The nine floats are stored column by column, so a row of the matrix is read at steps of
    // three. With the scale alone, (1, 1, 0) becomes (2, 0.5, 0); treating the normal the same way
    // gives a dot product of 3.75, while the inverse scale gives (0.5, -2, 0) and a dot product of
    // 0.
    const Vec3 normal{n[0] * local.x + n[3] * local.y + n[6] * local.z, n[1] * local.x + n[4] * local.y + n[7] * local.z,
                      n[2] * local.x + n[5] * local.y + n[8] * local.z};
    EXPECT_NEAR(Dot(tangent, normal), 0, 1e-4f);
}

TEST(MaterialPropertyBlockTest, FloatsAndColoursWithFallbacks) {
    MaterialPropertyBlock b;
    EXPECT_TRUE(b.empty());
    EXPECT_EQ(b.GetFloat("_Outline", 7), 7);
    b.SetFloat("_Outline", 1);
    // Writing zero must overwrite the value and still count as set; otherwise the lookup below
    // would return the fallback 7 and a scene could not switch a property off.
    b.SetFloat("_Outline", 0);
    b.SetColor("_OutlineColor", {1, 0, 0, 1});
    EXPECT_EQ(b.GetFloat("_Outline", 7), 0);
    EXPECT_TRUE(b.HasFloat("_Outline"));
    EXPECT_FALSE(b.HasColor("_Outline"));  // a float and a colour of one name are different properties
    EXPECT_EQ(b.GetColor("_OutlineColor"), Color(1, 0, 0, 1));
    EXPECT_EQ(b.GetColor("_Missing", Color::Black()), Color::Black());
    b.Clear();
    EXPECT_TRUE(b.empty());
}

class RenderComponentsTest : public WorldTest {};

TEST_F(RenderComponentsTest, RendererCopiesSceneFloatsAndCountsOnlyRealChanges) {
    SceneObject& o = Make("Key");
    auto* s = o.AddComponent<SpriteRenderer>([](SpriteRenderer& r) {
        r.material.floats = {{"_OutlineSize", 3}};
        r.material.colors = {{"_Color", {0.5f, 0.5f, 0.5f, 1}}};
    });
    // The floats set on the material while the component was being configured have to be in the
    // block already, without a call to SetPropertyBlock.
    EXPECT_EQ(s->propertyBlock().GetFloat("_OutlineSize"), 3);
    EXPECT_EQ(s->DrawColor(), Color(0.5f, 0.5f, 0.5f, 1));  // "_Color" overrides the material's
    MaterialPropertyBlock block;
    s->GetPropertyBlock(block);
    const uint32_t before = s->propertyVersion();
    // Handing back an unchanged copy must not raise the version, or anything that compares
    // versions would redo its work for nothing. One differing value raises it by exactly one.
    s->SetPropertyBlock(block);
    EXPECT_EQ(s->propertyVersion(), before);
    block.SetFloat("_Outline", 1);
    s->SetPropertyBlock(block);
    EXPECT_EQ(s->propertyVersion(), before + 1);
}

// The scene's lists keep the order things were enabled in ("earliest enabled" decides
// between equals), whatever is taken out of the middle, and read nothing stale.
TEST(RenderSceneLists, RemovalsKeepTheOrderOfWhatStays) {
    int v[5] = {0, 1, 2, 3, 4};
    size_t slot[5];
    // A slot equal to kNone means the item is not in the list. The slots must hold it before the
    // first Add, and it is what lets the second removal of item 3 below do nothing.
    std::fill(std::begin(slot), std::end(slot), RenderSlot::kNone);
    OrderedList<int> list;
    auto add = [&](int i) { list.Add(&v[i], slot[i]); };
    auto remove = [&](int i) { list.Remove(slot[i]); };
    for (int i = 0; i < 5; ++i) add(i);
    remove(1);
    remove(3);
    EXPECT_EQ(list.items(), (std::vector<int*>{&v[0], &v[2], &v[4]}));
    // An item that returns joins at the end instead of taking its old place. From 0, 2, 4 the list
    // becomes 0, 2, 4, 1, then 2, 4, 1 once item 0 is gone.
    add(1);
    remove(0);
    remove(3);  // no longer in: nothing happens
    EXPECT_EQ(list.items(), (std::vector<int*>{&v[2], &v[4], &v[1]}));
    remove(4);
    remove(1);
    // Items 4 and 1 left just before this, so the list holds only item 2. A slot not updated after
    // the earlier removals would have taken out the wrong item.
    add(3);
    EXPECT_EQ(list.items(), (std::vector<int*>{&v[2], &v[3]}));
}

TEST_F(RenderComponentsTest, SceneTracksWhatIsEnabledOnActiveObjects) {
    SceneObject& a = Make("A");
    auto* mesh = a.AddComponent<MeshRenderer>([](MeshRenderer& r) { r.isStatic = true; });
    auto* light = a.AddComponent<Light>();
    // The scene is installed after the components were added, so it has to pick up what is already
    // enabled as well as follow later changes.
    RenderScene& rs = world.Install<RenderScene>();
    EXPECT_EQ(rs.meshes().size(), 1u);
    EXPECT_EQ(rs.lights().size(), 1u);
    const uint32_t v0 = rs.staticVersion();
    mesh->SetEnabled(false);
    EXPECT_TRUE(rs.meshes().empty());
    // The mesh is static, so its leaving the list must change the version; StaticSignature takes
    // that number as input to notice that batches are out of date.
    EXPECT_NE(rs.staticVersion(), v0);
    mesh->SetEnabled(true);
    // The component stays enabled here while its object is inactive. Both must hold for it to be
    // listed, and reactivating the object alone brings it back.
    a.SetActive(false);
    EXPECT_TRUE(rs.meshes().empty());
    EXPECT_TRUE(rs.lights().empty());
    a.SetActive(true);
    EXPECT_EQ(rs.meshes().size(), 1u);
    world.Destroy(*light);
    // The list is read after a step has run, so the test asks only that a destroyed component is
    // gone by then, not at the moment of the Destroy call.
    Step();
    EXPECT_TRUE(rs.lights().empty());
}

TEST_F(RenderComponentsTest, MainCameraIsTheHighestDepthThenTheEarliest) {
    auto* first = Make("First").AddComponent<Camera>();
    auto* second = Make("Second").AddComponent<Camera>();
    RenderScene& rs = world.Install<RenderScene>();
    EXPECT_EQ(rs.MainCamera(), first);
    // Depth is assigned directly after both cameras were enabled, so MainCamera has to compare
    // current depths when asked instead of relying on an order fixed at enabling time.
    second->depth = 1;
    EXPECT_EQ(rs.MainCamera(), second);
    second->SetEnabled(false);
    EXPECT_EQ(rs.MainCamera(), first);
    first->SetEnabled(false);
    EXPECT_EQ(rs.MainCamera(), nullptr);
}

class StaticBatchTest : public WorldTest {
protected:
    // Position and scale are set before the renderer is added, and its static flag, pattern and
    // alpha in the setup callback. The defaults give an opaque static box, the kind that is
    // batched.
    MeshRenderer* Box(Vec3 pos, Vec3 scale, TexturePattern pattern, bool isStatic = true, float alpha = 1,
                      SceneObject* parent = nullptr) {
        SceneObject& o = Make("Box", parent);
        o.transform().SetPosition(pos);
        o.transform().SetLocalScale(scale);
        return o.AddComponent<MeshRenderer>([&](MeshRenderer& r) {
            r.isStatic = isStatic;
            r.material.texture.pattern = pattern;
            r.material.color.a = alpha;
        });
    }
    const std::vector<MeshRenderer*>& Meshes() { return world.Install<RenderScene>().meshes(); }
    uint64_t Signature() { return StaticSignature(Meshes(), world.Install<RenderScene>().staticVersion()); }
};

TEST_F(StaticBatchTest, OneBatchPerTextureOnlyOpaqueStaticRenderers) {
    Box({0, 0, 0}, {1, 1, 1}, TexturePattern::Planks);
    Box({3, 0, 0}, {1, 1, 1}, TexturePattern::Planks);
    Box({6, 0, 0}, {1, 1, 1}, TexturePattern::Tiles);
    Box({9, 0, 0}, {1, 1, 1}, TexturePattern::Tiles, false);        // moves: drawn on its own
    Box({12, 0, 0}, {1, 1, 1}, TexturePattern::Tiles, true, 0.5f);  // see-through: sorted, not batched
    const std::vector<StaticBatch> batches = BuildStaticBatches(Meshes());
    // Of the five boxes, two Planks share a batch and one Tiles box gets its own; the moving one
    // and the half transparent one are left out. The checks by index also fix the order: Planks,
    // added first, comes first.
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].texture.pattern, TexturePattern::Planks);
    EXPECT_EQ(batches[0].renderers, 2);
    // Twice the vertices of a unit box shows that both boxes were copied whole, neither cut nor
    // merged.
    EXPECT_EQ(batches[0].vertices.size(), 2 * UnitMesh(MeshShape::Box).vertices.size());
    EXPECT_EQ(batches[1].renderers, 1);
    // Indices must be shifted by the vertices already in the batch. An unshifted second box would
    // pass this range check yet draw the first box twice, so the check catches only indices that
    // run too far.
    for (uint32_t i : batches[0].indices) ASSERT_LT(i, batches[0].vertices.size());
}

TEST_F(StaticBatchTest, BatchesFollowPatchesOfFloorPlanAndLongBoxesAreCutAcrossThem) {
    const float patch = kStaticBatchPatch;
    Box({1, 0, 1}, {1, 1, 1}, TexturePattern::Planks);
    Box({patch * 3 + 1, 0, 1}, {1, 1, 1}, TexturePattern::Planks);            // the same wood, rooms away
    // Centred at 1.5 patches and 3 patches long, the wall runs from x = 0 to x = 3 patches, so its
    // ends and both cuts fall on patch borders and exactly three pieces are expected.
    Box({patch * 1.5f, 1, -1}, {patch * 3, 2, 0.2f}, TexturePattern::Tiles);  // a wall along three patches
    const std::vector<StaticBatch> batches = BuildStaticBatches(Meshes());
    int planks = 0;
    std::vector<const StaticBatch*> wall;
    for (const StaticBatch& b : batches) {
        if (b.texture.pattern == TexturePattern::Planks) {
            ++planks;
            EXPECT_LT(b.boundsMax.x - b.boundsMin.x, 1.01f) << "a batch spans only what it holds";
        } else {
            wall.push_back(&b);
        }
    }
    EXPECT_EQ(planks, 2);
    ASSERT_EQ(wall.size(), 3u);
    float length = 0;
    for (const StaticBatch* b : wall) {
        EXPECT_EQ(b->renderers, 1);
        EXPECT_LE(b->boundsMax.x - b->boundsMin.x, patch + 1e-3f);
        // The summed lengths are compared with the whole wall below: a gap between pieces would
        // make the sum too small, an overlap too large.
        length += b->boundsMax.x - b->boundsMin.x;
        // The wall's centre is at y = 1 and its height is 2, so each piece must keep the full span
        // from 0 to 2; the cuts run across the floor plan and leave height alone.
        EXPECT_NEAR(b->boundsMin.y, 0, 1e-5f);
        EXPECT_NEAR(b->boundsMax.y, 2, 1e-5f);
    }
    EXPECT_NEAR(length, patch * 3, 1e-3f) << "the pieces cover the wall and nothing more";
}

TEST_F(StaticBatchTest, VerticesAreInWorldSpaceAndMirroredScalesStayOutward) {
    // A negative scale on one axis mirrors the box, which reverses the winding of its triangles.
    // The builder has to swap the index order back, or the box would be seen from inside.
    Box({5, 0, 0}, {-2, 2, 2}, TexturePattern::None);
    const std::vector<StaticBatch> batches = BuildStaticBatches(Meshes());
    ASSERT_EQ(batches.size(), 1u);
    const StaticBatch& b = batches[0];
    EXPECT_NEAR(b.boundsMin.x, 4, 1e-5f);
    EXPECT_NEAR(b.boundsMax.x, 6, 1e-5f);
    EXPECT_NEAR(b.boundsMax.y, 1, 1e-5f);
    for (size_t i = 0; i < b.indices.size(); i += 3) {
        auto P = [&](size_t k) {
            const float* p = b.vertices[b.indices[k]].position;
            return Vec3{p[0], p[1], p[2]};
        };
        const Vec3 centroid = (P(i) + P(i + 1) + P(i + 2)) / 3;
        // Vertices are already in world space, so the box's centre at x = 5 is subtracted to get a
        // direction that points out of the box.
        EXPECT_GT(Dot(Cross(P(i + 1) - P(i), P(i + 2) - P(i)), centroid - Vec3{5, 0, 0}), 0);
    }
}

TEST_F(StaticBatchTest, SignatureFollowsStaticChangesOnly) {
    SceneObject& room = Make("Room");
    MeshRenderer* wall = Box({0, 0, 0}, {1, 1, 1}, TexturePattern::None, true, 1, &room);
    MeshRenderer* mover = Box({0, 0, 0}, {1, 1, 1}, TexturePattern::None, false);
    const uint64_t s0 = Signature();
    // The position really changes, and the signature must not, because it covers static renderers
    // and this one is not static.
    mover->transform().SetPosition({1, 0, 0});
    EXPECT_EQ(Signature(), s0) << "a moving renderer must not rebuild the batches";
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"the renderer moves", [&] { wall->transform().SetPosition({0, 1, 0}); }},
        {"its parent moves", [&] { room.transform().SetPosition({0, 0, 2}); }},
        {"its colour changes", [&] { wall->material.color = {1, 0, 0, 1}; }},
        {"its property block changes", [&] {
             MaterialPropertyBlock b;
             // This overrides the material's red with green through the block and leaves the
             // material untouched, so the signature has to take in the property block as well.
             b.SetColor("_Color", {0, 1, 0, 1});
             wall->SetPropertyBlock(b);
         }},
        {"it is switched off", [&] { wall->SetEnabled(false); }},
    };
    uint64_t last = s0;
    for (const Change& c : changes) {
        c.apply();
        const uint64_t now = Signature();
        // The changes pile up, so each signature is compared with the one just before it.
        // Comparing with the first would let a change that has no effect pass on the strength of
        // an earlier one.
        EXPECT_NE(now, last) << c.what;
        last = now;
    }
}

class PatternTest : public ::testing::TestWithParam<TexturePattern> {};

TEST_P(PatternTest, TilesWithoutASeam) {
    ProceduralTexture t;
    t.pattern = GetParam();
    t.colorA = {0.8f, 0.7f, 0.6f, 1};
    t.colorB = {0.1f, 0.1f, 0.2f, 1};
    t.seed = 4;
    const Bitmap img = GeneratePattern(t, 64);
    ASSERT_EQ(img.rgba.size(), 64u * 64 * 4);
    // Crossing the wrap-around edge changes a pixel no more than the largest step inside the
    // same row (or column) does, give or take the grime shading of the two pixels.
    auto diff = [&](int x0, int y0, int x1, int y1) {
        const Color a = img.At(x0, y0), b = img.At(x1, y1);
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
    };
    for (int i = 0; i < 64; ++i) {
        float row = 0, column = 0;
        // Stops at the pair 62 and 63, so the step across the wrap from 63 back to 0 stays out of
        // the maximum it is later judged against.
        for (int k = 0; k + 1 < 64; ++k) {
            row = std::max(row, diff(k, i, k + 1, i));
            column = std::max(column, diff(i, k, i, k + 1));
        }
        EXPECT_LE(diff(63, i, 0, i), row + 0.05f) << "row " << i;
        EXPECT_LE(diff(i, 63, i, 0), column + 0.05f) << "column " << i;
    }
}

// Checker and stripes change colour right at the edge, by design; see below.
INSTANTIATE_TEST_SUITE_P(Patterns, PatternTest,
                         ::testing::Values(TexturePattern::Noise, TexturePattern::Planks, TexturePattern::Tiles));

TEST(PatternTest, CheckerAndStripesKeepTheirRhythmAcrossTheEdge) {
    ProceduralTexture t;
    t.colorA = {1, 1, 1, 1};
    t.colorB = {0, 0, 0, 1};
    t.pattern = TexturePattern::Checker;
    const Bitmap checker = GeneratePattern(t, 64);
    // A cell is 32 pixels wide, so 16 and 48 are cell middles, well away from the edges.
    EXPECT_GT(checker.At(16, 16).r, 0.5f);  // 2 x 2 cells: diagonal cells match, so repeats alternate too
    EXPECT_LT(checker.At(48, 16).r, 0.5f);
    EXPECT_LT(checker.At(16, 48).r, 0.5f);
    EXPECT_GT(checker.At(48, 48).r, 0.5f);
    t.pattern = TexturePattern::Stripes;
    const Bitmap stripes = GeneratePattern(t, 128);
    int flips = 0;
    for (int x = 0; x < 128; ++x)
        flips += (stripes.At(x, 5).r > 0.4f) != (stripes.At((x + 1) % 128, 5).r > 0.4f);
    // The modulo compares the last column with the first, so flips are counted around a closed
    // ring. Sixteen flips mean eight light and eight dark runs, on average 8 pixels wide.
    EXPECT_EQ(flips, 16);  // eight bands, counted round the wrap
}

TEST(PatternTest, NoneIsThePlainMainColour) {
    ProceduralTexture t;
    t.colorA = {0.2f, 0.4f, 0.6f, 1};
    const Bitmap img = GeneratePattern(t, 8);
    // The tolerance is one step of an 8-bit channel, which leaves room for rounding when the
    // colour is stored in bytes.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_NEAR(img.At(x, y).g, 0.4f, 1.0f / 255);
}

TEST(SpriteShapeTest, CoverageAndGradientOfEachShape) {
    struct Case {
        SpriteShape shape;
        float centre, corner;  // alpha at the centre and at the very corner pixel
    };
    // The corner separates Rect from the rounded shapes, and the centre separates Ring, which is
    // hollow, from the filled ones. A circle filling 32 x 32 has radius 16, while the corner
    // pixel's centre is about 21.9 from the middle.
    for (const Case& c : {Case{SpriteShape::Rect, 1, 1}, Case{SpriteShape::RoundedRect, 1, 0},
                          Case{SpriteShape::Circle, 1, 0}, Case{SpriteShape::Ring, 0, 0}}) {
        Sprite s;
        s.shape = c.shape;
        s.cornerRadius = 0.25f;
        s.thickness = 0.3f;
        const Bitmap img = GenerateSprite(s, 32, 32);
        EXPECT_NEAR(img.At(16, 16).a, c.centre, 0.02f) << static_cast<int>(c.shape);
        EXPECT_NEAR(img.At(0, 0).a, c.corner, 0.02f) << static_cast<int>(c.shape);
    }
    Sprite fade;
    fade.gradient = SpriteGradient::Vertical;
    fade.color = {0, 0, 0, 1};
    fade.colorTo = {1, 1, 1, 1};
    const Bitmap img = GenerateSprite(fade, 4, 32);
    // With 32 rows the middle of an end row is 1/64, about 0.016, into the gradient, so 0.05 and
    // 0.95 hold without asking for the exact end colours.
    EXPECT_LT(img.At(2, 0).r, 0.05f);  // bottom row: the start colour
    EXPECT_GT(img.At(2, 31).r, 0.95f);
}

}  // namespace
}  // namespace vl
