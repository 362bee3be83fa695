/*
 * Generates the five unit meshes at three levels of detail and hands out shared copies. Flat
 * shapes are made of separate faces; rounded ones are lists of rows from bottom to top that
 * AddLathe turns about the y axis, with discs closing the cylinder. Each triangle passes through
 * AddTriangle, which settles its winding, so the builders need not care about corner order.
 * UnitMeshRadius gives a matching bounding radius for each shape.
 */
#include "engine/render/MeshShapes.h"

#include <array>
#include <cmath>

namespace vl {
namespace {

// Rounded shapes at each detail: segments around the y axis, rings per hemisphere.
struct Tessellation {
    int segments, rings;
};
// Indexed by MeshDetail's value, from finest to coarsest.
constexpr Tessellation kDetails[] = {{24, 12}, {12, 5}, {6, 2}};

// Adds a triangle, turning it if needed so that it faces along `outward`.
void AddTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c, Vec3 outward) {
    const Vec3 pa = m.vertices[a].position, pb = m.vertices[b].position, pc = m.vertices[c].position;
    // The cross product gives the side the triangle faces; swapping two corners turns it over.
    if (Dot(Cross(pb - pa, pc - pa), outward) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

uint32_t AddVertex(MeshData& m, Vec3 p, Vec3 n, Vec2 uv) {
    // Normals are normalised here, so callers may pass any non-zero length.
    m.vertices.push_back({p, n.Normalized(), uv});
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

// A flat rectangle centred at `centre`, spanned by half-extents u and v, facing `normal`.
void AddFace(MeshData& m, Vec3 centre, Vec3 u, Vec3 v, Vec3 normal) {
    const uint32_t i0 = AddVertex(m, centre - u - v, normal, {0, 0});
    const uint32_t i1 = AddVertex(m, centre + u - v, normal, {1, 0});
    const uint32_t i2 = AddVertex(m, centre + u + v, normal, {1, 1});
    const uint32_t i3 = AddVertex(m, centre - u + v, normal, {0, 1});
    // Both triangles share the diagonal from i0 to i2.
    AddTriangle(m, i0, i1, i2, normal);
    AddTriangle(m, i0, i2, i3, normal);
}

MeshData Box() {
    MeshData m;
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a)
        for (float sign : {1.0f, -1.0f}) {
            const Vec3 n = axes[a] * sign;
            // The other two axes span the face: for a = 0 the normal is x, u is y and v is z. Each
            // face has four vertices of its own, 24 in all, so normals stay flat and the edges
            // sharp.
            const Vec3 u = axes[(a + 1) % 3] * 0.5f, v = axes[(a + 2) % 3] * 0.5f;
            AddFace(m, n * 0.5f, u, v, n);
        }
    return m;
}

MeshData Quad() {
    MeshData m;
    const Vec3 n{0, 0, -1};
    const uint32_t i0 = AddVertex(m, {-0.5f, -0.5f, 0}, n, {0, 0});
    const uint32_t i1 = AddVertex(m, {0.5f, -0.5f, 0}, n, {1, 0});
    const uint32_t i2 = AddVertex(m, {0.5f, 0.5f, 0}, n, {1, 1});
    const uint32_t i3 = AddVertex(m, {-0.5f, 0.5f, 0}, n, {0, 1});
    AddTriangle(m, i0, i1, i2, n);
    AddTriangle(m, i0, i2, i3, n);
    return m;
}

// A surface of revolution about y: rows of (radius, y, normal's radial and y parts).
struct Row {
    float radius, y, nr, ny;
};

void AddLathe(MeshData& m, const std::vector<Row>& rows, int segments) {
    // Indices are offset by the vertices already in the mesh, so a lathe can be added to a mesh
    // that has other parts.
    const uint32_t base = static_cast<uint32_t>(m.vertices.size());
    const int cols = segments + 1;  // the seam is duplicated so uvs can wrap
    for (size_t r = 0; r < rows.size(); ++r)
        for (int s = 0; s < cols; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / segments;
            // Angle 0 points along +z, and a quarter turn along +x.
            const float cx = std::sin(a), cz = std::cos(a);
            const Row& row = rows[r];
            // The v coordinate runs from 0 at the first row to 1 at the last, by row number and
            // not by height; at least two rows are needed to avoid 0 / 0.
            AddVertex(m, {cx * row.radius, row.y, cz * row.radius}, {cx * row.nr, row.ny, cz * row.nr},
                      {static_cast<float>(s) / segments, static_cast<float>(r) / static_cast<float>(rows.size() - 1)});
        }
    for (size_t r = 0; r + 1 < rows.size(); ++r)
        for (int s = 0; s < segments; ++s) {
            // a and b are neighbours on this row, c and d the ones above them on the next row. The
            // extra seam column means s + 1 needs no wrapping.
            const uint32_t a = base + static_cast<uint32_t>(r * cols + s), b = a + 1;
            const uint32_t c = a + static_cast<uint32_t>(cols), d = c + 1;
            // Outward: the average normal of the quad's corners.
            const Vec3 out = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal + m.vertices[d].normal;
            if (m.vertices[a].position == m.vertices[b].position) {  // a pole: one triangle
                AddTriangle(m, a, c, d, out);
            } else if (m.vertices[c].position == m.vertices[d].position) {
                AddTriangle(m, a, b, c, out);
            } else {
                AddTriangle(m, a, b, d, out);
                AddTriangle(m, a, d, c, out);
            }
        }
}

// Hemisphere rows from the equator (y = centreY) to the pole, for sign = +1 (top) or -1.
void AppendHemisphere(std::vector<Row>& rows, float centreY, float radius, float sign, bool fromEquator, int rings) {
    for (int i = 0; i <= rings; ++i) {
        // Counting down from the pole lets a bottom half end at its equator, so the rows of a
        // whole shape keep rising.
        const int k = fromEquator ? i : rings - i;
        const float phi = (kPi / 2) * static_cast<float>(k) / rings;  // 0 at the equator
        const float c = std::cos(phi), s = std::sin(phi);
        rows.push_back({radius * c, centreY + sign * radius * s, c, sign * s});
    }
}

MeshData Sphere(Tessellation t) {
    MeshData m;
    std::vector<Row> rows;
    AppendHemisphere(rows, 0, 0.5f, -1, false, t.rings);  // bottom pole up to the equator
    // Both halves contain the equator at y = 0; dropping one copy avoids a band of zero height.
    // With 12 rings that leaves 12 + 13 = 25 rows.
    rows.pop_back();
    AppendHemisphere(rows, 0, 0.5f, 1, true, t.rings);
    AddLathe(m, rows, t.segments);
    return m;
}

MeshData Capsule(Tessellation t) {
    MeshData m;
    std::vector<Row> rows;
    // Here both equators stay, at y = -0.5 and y = 0.5: the band between them is the capsule's
    // straight side.
    AppendHemisphere(rows, -0.5f, 0.5f, -1, false, t.rings);
    AppendHemisphere(rows, 0.5f, 0.5f, 1, true, t.rings);
    AddLathe(m, rows, t.segments);
    return m;
}

void AddDisc(MeshData& m, float y, float radius, Vec3 n, int segments) {
    // The centre comes first and the rim right after it, so rim vertex s has index centre + 1 + s.
    // The first rim point is repeated at the end, which lets the last triangle use centre + 2 + s
    // without wrapping.
    const uint32_t centre = AddVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        const float a = 2 * kPi * static_cast<float>(s) / segments;
        AddVertex(m, {std::sin(a) * radius, y, std::cos(a) * radius}, n,
                  {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    for (int s = 0; s < segments; ++s)
        AddTriangle(m, centre, centre + 1 + static_cast<uint32_t>(s), centre + 2 + static_cast<uint32_t>(s), n);
}

MeshData Cylinder(Tessellation t) {
    MeshData m;
    // Two rows with purely radial normals make the side. The discs bring their own vertices with
    // vertical normals, so the rim shades as a hard edge.
    AddLathe(m, {{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}}, t.segments);
    AddDisc(m, 1, 0.5f, {0, 1, 0}, t.segments);
    AddDisc(m, -1, 0.5f, {0, -1, 0}, t.segments);
    return m;
}

// The order must match MeshShape, whose value is the index in UnitMesh.
std::array<MeshData, 5> Shapes(Tessellation t) { return {Box(), Capsule(t), Sphere(t), Cylinder(t), Quad()}; }

}  // namespace

const MeshData& UnitMesh(MeshShape shape, MeshDetail detail) {
    // All fifteen meshes are built on the first call, which C++ makes thread-safe for a local
    // static, and live until the program ends, so the returned reference can be kept. Neither
    // index is range-checked.
    static const std::array<std::array<MeshData, 5>, 3> meshes = {Shapes(kDetails[0]), Shapes(kDetails[1]), Shapes(kDetails[2])};
    return meshes[static_cast<size_t>(detail)][static_cast<size_t>(shape)];
}

// Radius of a sphere about the origin that encloses the unscaled mesh. Inexact roots are rounded
// up so that no corner sticks out: the box's is 0.86603, the quad's 0.70711.
float UnitMeshRadius(MeshShape shape) {
    switch (shape) {
        case MeshShape::Box: return 0.8661f;  // half the cube's diagonal
        case MeshShape::Sphere: return 0.5f;
        // Half the straight part plus the cap's radius: 0.5 + 0.5.
        case MeshShape::Capsule: return 1.0f;
        case MeshShape::Cylinder: return 1.1181f;  // sqrt(1 + 0.25)
        case MeshShape::Quad: return 0.7072f;
    }
    // Reached only by a value outside the enum; larger than every radius above.
    return 1.2f;
}

}  // namespace vl
