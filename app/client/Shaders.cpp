/*
 * Assembles GLSL ES 3.00 source text for the renderer's programs by joining string pieces; nothing
 * is compiled here. Each function returns a new string that opens with the version header, and the
 * mesh and sprite fragment stages also take in the shared lighting block before their own code. A
 * vertex stage and its fragment stage agree through the names and types of their in and out
 * variables, so both sides of a pair change together. Attribute locations are fixed in the text,
 * and the code that sets up the vertex arrays has to use the same numbers.
 */
#include "app/client/Shaders.h"

namespace vl::shaders {
namespace {

// GLSL ES wants the version directive on the very first line, so the raw string starts right after
// its parenthesis with no line break. The precision line is needed because fragment stages have no
// default precision for floats.
const char* kHeader = R"(#version 300 es
precision highp float;
)";

// Lights, darkness and fog shared by meshes and sprites. Each draw is given only the lights that
// reach it, sorted by kind: spots first, then points, then directional lights, each kind with a
// loop of its own. A software rasteriser (or a phone GPU) runs every side of a branch on
// every pixel, so one loop with a branch per kind would pay for all three kinds on each light,
// and a loop over all kMaxLights that breaks early is unrolled and runs every copy.
// The falloff a light reaches a surface with, where x is distance over range:
//   (1 - x^4)^2 / (1 + 25 x^2), times the spot's cone (smoothstep from its outer to its inner edge).
// It is worked from the squared distance, so no square root goes into it.
const char* kLighting = R"(
const int kMaxLights = 8;
uniform ivec3 u_lightEnds;              // where the spots, the points and the directional lights end
uniform vec4 u_lightPos[kMaxLights];    // xyz position, w one over the range squared
uniform vec4 u_lightDir[kMaxLights];    // xyz direction it shines
uniform vec4 u_lightColor[kMaxLights];  // rgb colour times intensity
uniform vec4 u_lightCone[kMaxLights];   // spots: x * (cosine from the axis) + y, clamped, is the cone's smoothstep
uniform vec3 u_ambient;
uniform vec3 u_cameraPos;
uniform vec4 u_fog;                     // rgb colour, a density squared (0: no fog)
uniform vec4 u_vignette;                // xy scale and zw offset of the pixel to its corner distance
uniform float u_vignetteStrength;

// The light falling on a surface rolls off above kKnee towards kMost instead of growing
// without bound: a wall a step in front of the flashlight keeps its pattern instead of
// turning into a white disc, while dim and distant surfaces stay as they are.
const float kKnee = 0.8;
const float kMost = 1.8;
vec3 Exposure(vec3 light) {
    vec3 over = max(light - kKnee, 0.0);
    return min(light, kKnee) + over * (kMost - kKnee) / (over + (kMost - kKnee));
}

float Falloff(float d2, float invRange2) {
    float x2 = d2 * invRange2;
    float fade = clamp(1.0 - x2 * x2, 0.0, 1.0);
    return fade * fade / (1.0 + 25.0 * x2);
}

float Facing(float ndl, bool twoSided) { return twoSided ? abs(ndl) : max(ndl, 0.0); }

vec3 Lighting(vec3 p, vec3 n, bool twoSided) {
    vec3 sum = u_ambient;
    for (int i = 0; i < u_lightEnds.x; ++i) {
        vec3 toLight = u_lightPos[i].xyz - p;
        float d2 = dot(toLight, toLight);
        vec3 L = toLight * inversesqrt(max(d2, 1e-8));
        float cone = clamp(dot(L, u_lightDir[i].xyz) * u_lightCone[i].x + u_lightCone[i].y, 0.0, 1.0);
        sum += u_lightColor[i].rgb * (Facing(dot(n, L), twoSided) * Falloff(d2, u_lightPos[i].w) * cone * cone * (3.0 - 2.0 * cone));
    }
    for (int i = u_lightEnds.x; i < u_lightEnds.y; ++i) {
        vec3 toLight = u_lightPos[i].xyz - p;
        float d2 = dot(toLight, toLight);
        float ndl = dot(n, toLight) * inversesqrt(max(d2, 1e-8));
        sum += u_lightColor[i].rgb * (Facing(ndl, twoSided) * Falloff(d2, u_lightPos[i].w));
    }
    for (int i = u_lightEnds.y; i < u_lightEnds.z; ++i)
        sum += u_lightColor[i].rgb * Facing(-dot(n, u_lightDir[i].xyz), twoSided);
    return Exposure(sum);
}

// No fog is a density of 0: the mix then keeps the colour as it is.
vec3 ApplyFog(vec3 c, vec3 p) {
    vec3 d = p - u_cameraPos;
    return mix(u_fog.rgb, c, exp(-dot(d, d) * u_fog.a));
}

// Darkens towards the corners of the screen: no pass of its own, every lit surface applies it.
// The pixel's distance from the centre, in units of half the screen's longer side (so the
// darkening stays round on a wide screen).
float Vignette() {
    float r = length(gl_FragCoord.xy * u_vignette.xy + u_vignette.zw);
    return 1.0 - u_vignetteStrength * smoothstep(0.45, 1.25, r);
}

// Breaks up banding in dark gradients (interleaved gradient noise: no sine per pixel).
float Dither() {
    return (fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715)))) - 0.5) / 255.0;
}
)";

}  // namespace

// The world position is worked out once and used twice, for lighting and for gl_Position. The
// texture position and normal stay apart from the world ones: the fragment stage picks its mapping
// axis from the vertex's own normal, while u_texSpace brings in the size. A unit box scaled by 4
// with 2 units per repeat therefore shows 4 / 2 = 2 repeats. Flat outputs take their value from
// one vertex of the triangle, so its three vertices must carry the same colour and emission.
std::string MeshVertex() {
    // Wrapping kHeader in a std::string is what makes the + legal, as two character pointers
    // cannot be added.
    return std::string(kHeader) + R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec3 a_emission;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProj;
uniform mat4 u_texSpace;  // vertex position to texture space: identity for batches, the scale for single draws
out vec3 v_world;
out vec3 v_normal;
// One colour for all of a triangle (a triangle never spans two boxes of a batch): flat, so
// no rasteriser interpolates them across it.
flat out vec4 v_color;
flat out vec3 v_emission;
out vec3 v_texPos;
out vec3 v_texNormal;
void main() {
    vec4 w = u_model * vec4(a_position, 1.0);
    v_world = w.xyz;
    v_normal = normalize(u_normalMatrix * a_normal);
    v_color = a_color;
    v_emission = a_emission;
    v_texPos = (u_texSpace * vec4(a_position, 1.0)).xyz;
    v_texNormal = a_normal;
    gl_Position = u_viewProj * w;
}
)";
}

// Light scales only the base colour. Emission is added after it, so a glowing surface shows in the
// dark but still fades into fog and darkens at the corners, and an unlit one skips only Lighting.
// Dither comes last because its offset, at most half of one 8-bit step, would be changed by a
// later multiplication. A normal of (0.6, 0.8, 0) has y as its largest part, so the texture is
// laid on xz; on a tie x wins over y, and y over z. u_texScale must not be 0 when u_textured is
// on.
std::string MeshFragment() {
    // The lighting block goes before main, which calls its functions. With two spots, three points
    // and one directional light, u_lightEnds is (2, 5, 6), and the loops cover 0 to 1, 2 to 4 and
    // 5. The last end may not pass 8, the array size written in the block, which has to stay equal
    // to kMaxLights in the header. In Exposure a light of 0.5 passes unchanged, while 1.8 becomes
    // 0.8 + 1 * 1 / (1 + 1) = 1.3.
    return std::string(kHeader) + kLighting + R"(
in vec3 v_world;
in vec3 v_normal;
flat in vec4 v_color;
flat in vec3 v_emission;
in vec3 v_texPos;
in vec3 v_texNormal;
uniform sampler2D u_texture;
uniform float u_textured;
uniform float u_texScale;  // world units per repeat
uniform float u_unlit;
out vec4 o_color;
void main() {
    vec4 base = v_color;
    if (u_textured > 0.5) {
        // Planar mapping on the dominant axis keeps texel size the same on every wall.
        vec3 an = abs(v_texNormal);
        vec2 uv = an.x >= an.y && an.x >= an.z ? v_texPos.zy : (an.y >= an.z ? v_texPos.xz : v_texPos.xy);
        base *= texture(u_texture, uv / u_texScale);
    }
    vec3 n = normalize(v_normal);
    vec3 lit = u_unlit > 0.5 ? base.rgb : base.rgb * Lighting(v_world, n, false);
    vec3 c = ApplyFog(lit + v_emission, v_world) * Vignette() + Dither();
    o_color = vec4(c, base.a);
}
)";
}

// Positions arrive in world space already, so there is no model matrix. The uv may run past 0 to
// 1: the fragment stage treats that border as empty, which gives an outline room outside the
// picture.
std::string SpriteVertex() {
    return std::string(kHeader) + R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
uniform mat4 u_viewProj;
out vec3 v_world;
out vec2 v_uv;
void main() {
    v_world = a_position;
    v_uv = a_uv;
    gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";
}

// Pixels with an alpha of 0.5 or more belong to the picture; fainter ones look for the rim first.
// Each of the 16 directions is an eighth of pi further round and is sampled at the full and at
// half the width, so a width of 2 texels looks 2 and 1 texels away. The tint's alpha counts too:
// at 0.4 no sample reaches 0.5 and no rim appears. What is left below 0.02 is discarded and writes
// neither colour nor depth.
std::string SpriteFragment() {
    // Lighting is called as two-sided here, so a light behind the sprite brightens it as much as
    // one in front.
    return std::string(kHeader) + kLighting + R"(
in vec3 v_world;
in vec2 v_uv;
uniform sampler2D u_texture;
uniform vec4 u_tint;
uniform vec3 u_emission;
uniform float u_unlit;
uniform vec3 u_normal;        // towards the camera
uniform vec2 u_texel;         // one texel of the picture in uv
uniform vec2 u_outline;       // x: on (1) or off (0), y: width in texels
uniform int u_outlineSteps;   // directions searched for the rim: 16 with an outline, 0 without
uniform vec4 u_outlineColor;
out vec4 o_color;

float AlphaAt(vec2 uv) {
    if (uv.x < 0.0 || uv.y < 0.0 || uv.x > 1.0 || uv.y > 1.0) return 0.0;
    return texture(u_texture, uv).a * u_tint.a;
}

void main() {
    bool inside = v_uv.x >= 0.0 && v_uv.y >= 0.0 && v_uv.x <= 1.0 && v_uv.y <= 1.0;
    vec4 t = inside ? texture(u_texture, v_uv) * u_tint : vec4(0.0);
    if (u_outline.x > 0.5 && t.a < 0.5) {
        // Anything opaque within the outline's width makes this pixel part of the rim.
        float m = 0.0;
        // A uniform bound, so a sprite without an outline runs none of it.
        for (int i = 0; i < u_outlineSteps; ++i) {
            float a = float(i) * 0.39269908;
            vec2 d = vec2(cos(a), sin(a)) * u_texel * u_outline.y;
            m = max(m, max(AlphaAt(v_uv + d), AlphaAt(v_uv + d * 0.5)));
        }
        if (m >= 0.5) {
            // Unlit and clear of fog so it shows from afar, but darkened towards the corners
            // like the rest of the scene: full-bright there it read as part of the HUD.
            o_color = vec4(u_outlineColor.rgb * Vignette() + Dither(), u_outlineColor.a);
            return;
        }
    }
    if (t.a < 0.02) discard;
    vec3 lit = u_unlit > 0.5 ? t.rgb : t.rgb * Lighting(v_world, u_normal, true);
    o_color = vec4(ApplyFog(lit + u_emission, v_world) * Vignette() + Dither(), t.a);
}
)";
}

// Serves both UI fragment stages; the plain one simply leaves most of the outputs unread. Depth is
// the constant 0, so what lies on top is decided by draw order. The shape values must be equal on
// the three vertices of a triangle, or interpolation would blend one kind into another.
std::string UiVertex() {
    return std::string(kHeader) + R"(
layout(location = 0) in vec2 a_position;  // pixels, origin bottom-left
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_local;     // pixels from the shape's lower-left corner
layout(location = 4) in vec4 a_shape;     // x kind, y width, z height, w corner radius or ring thickness
uniform mat4 u_projection;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_local;
out vec4 v_shape;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_local = a_local;
    v_shape = a_shape;
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
}
)";
}

std::string UiFragment() {
    // Glyph colour is not premultiplied, as blending multiplies by alpha later. A fill of 0.5 over
    // a rim of 0.85 gives a = 0.5 + 0.85 * 0.5 = 0.925, with the colour scaled by 0.5 / 0.925 to
    // let the black rim show through.
    return std::string(kHeader) + R"(
in vec2 v_uv;
in vec4 v_color;
in vec2 v_local;
in vec4 v_shape;
uniform sampler2D u_texture;
out vec4 o_color;

// How far out of a glyph's edge its rim reaches, in distance-field units (the field falls
// from 0.5 at the edge to 0 at the glyph atlas's padding, five baked pixels out).
const float kRimWidth = 0.4;

// Kinds: 0 textured, 1 SDF glyph, 2 rect, 3 rounded rect, 4 ellipse, 5 ring.
float Coverage() {
    float kind = v_shape.x;
    vec2 half_ = v_shape.yz * 0.5;
    vec2 p = abs(v_local - half_);
    float d;
    if (kind < 3.5) {  // rect and rounded rect
        float r = kind > 2.5 ? v_shape.w : 0.0;
        vec2 q = p - (half_ - vec2(r));
        d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    } else {
        vec2 n = p / max(half_, vec2(1e-3));
        float len = length(n);
        float scale = min(half_.x, half_.y);
        d = (len - 1.0) * scale;
        if (kind > 4.5) d = max(d, (1.0 - v_shape.w - len) * scale);
    }
    return clamp(0.5 - d, 0.0, 1.0);
}

void main() {
    float kind = v_shape.x;
    // One fetch for both kinds that read the texture: a software rasteriser runs every branch.
    vec4 tex = texture(u_texture, v_uv);
    if (kind < 0.5) {
        o_color = tex * v_color;
    } else if (kind < 1.5) {
        float dist = tex.r;
        float w = max(fwidth(dist) * 0.75, 1e-3);
        float fill = v_color.a * smoothstep(0.5 - w, 0.5 + w, dist);
        // A soft dark rim (v_shape.w its strength, 0 for none) from the same distance field:
        // text over a bright part of the scene keeps its edge, at no second fetch.
        float rim = v_color.a * v_shape.w * smoothstep(0.5 - kRimWidth, 0.5 - kRimWidth * 0.4, dist);
        float a = fill + rim * (1.0 - fill);
        o_color = vec4(v_color.rgb * (fill / max(a, 1e-4)), a);
    } else if (kind < 2.5) {
        o_color = v_color;
    } else {
        o_color = vec4(v_color.rgb, v_color.a * Coverage());
    }
    if (o_color.a <= 0.0) discard;
}
)";
}

// Reads neither texture nor shape, so it suits only rectangles whose edges are the edges of their
// triangles.
std::string UiPlainFragment() {
    return std::string(kHeader) + R"(
in vec4 v_color;
out vec4 o_color;
void main() {
    o_color = v_color;
}
)";
}

}  // namespace vl::shaders
