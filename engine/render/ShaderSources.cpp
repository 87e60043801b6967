/*
 * Holds the GLSL sources and puts their variants together. Features are chosen by #define lines
 * and constants placed before a shared body, so each variant compiles only the code it uses. The
 * lit and depth vertex shaders share the skinning block, which makes shadows follow the same
 * deformed shape. No source here has a #version line, since Shader::Build adds it. Attribute
 * locations, uniform names and the joint limit must agree with the C++ code that feeds them.
 */
#include "engine/render/internal/ShaderSources.h"

#include <string>

#include "engine/render/Skin.h"

namespace gf::shaders {

namespace {

// Compiled after a SKINNED definition (0 or 1). A skinned vertex is
// moved by up to four joints: each joint's matrix is three rows of an affine transform.
const char* const kSkinning = R"(
#if SKINNED
layout(location = 3) in uvec4 aJoints;
layout(location = 4) in vec4 aWeights;
uniform vec4 uJointRows[MAX_JOINTS * 3];
mat4 Joint(uint i) {
    int r = int(i) * 3;
    return transpose(mat4(uJointRows[r], uJointRows[r + 1], uJointRows[r + 2], vec4(0.0, 0.0, 0.0, 1.0)));
}
mat4 SkinMatrix() {
    return aWeights.x * Joint(aJoints.x) + aWeights.y * Joint(aJoints.y) + aWeights.z * Joint(aJoints.z) +
           aWeights.w * Joint(aJoints.w);
}
#else
mat4 SkinMatrix() { return mat4(1.0); }
#endif
)";

// The skin moves a vertex within the model before the instance's matrix takes it to the world. A
// matrix attribute uses one location per column, so aModel takes 5 to 8 and aNormalMatrix 9 to 11,
// while 3 and 4 are left to the joints. vShadow goes from -1..1 to 0..1 without a division by w,
// so uShadowMatrix must be a projection that keeps w at 1. With a UV scale of 2 and an offset of
// 0.5, u = 0.25 becomes 1.
const char* const kLitVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 5) in mat4 aModel;         // per instance (InstanceBuffer)
layout(location = 9) in mat3 aNormalMatrix;  // per instance
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform vec4 uUvTransform;  // xy scale, zw offset
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec3 vShadow;
void main() {
    mat4 skin = SkinMatrix();
    vec4 world = aModel * (skin * vec4(aPosition, 1.0));
    vWorld = world.xyz;
    vNormal = aNormalMatrix * (mat3(skin) * aNormal);
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vShadow = (uShadowMatrix * world).xyz * 0.5 + 0.5;
    gl_Position = uViewProj * world;
}
)";

// Applies skin and model in the same order as the lit shader; a difference would part shadows from
// their meshes. It reads no normals, so instances drawn with it may carry any normal matrix.
const char* const kShadowVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 5) in mat4 aModel;  // per instance (InstanceBuffer)
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * (aModel * (SkinMatrix() * vec4(aPosition, 1.0))); }
)";

// The defines must come first, because the skinning block tests SKINNED and sizes its array by
// MAX_JOINTS. A rigid variant gets a SkinMatrix that returns identity, so a body can call it
// either way. MAX_JOINTS comes from the constant that SetJointRows clamps to, which keeps the
// upload within the array.
std::string WithSkinning(bool skinned, const char* body) {
    return "#define SKINNED " + std::to_string(skinned ? 1 : 0) + "\n#define MAX_JOINTS " +
           std::to_string(Skin::kMaxJoints) + "\n" + kSkinning + body;
}

}  // namespace

std::string LitVertex(bool skinned) { return WithSkinning(skinned, kLitVertexBody); }
std::string ShadowVertex(bool skinned) { return WithSkinning(skinned, kShadowVertexBody); }

// Compiled after POINT_LIGHTS, GLASS, TEXTURED and SHADOWS definitions.
const char* const kLitFragmentBody = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec3 vShadow;
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform float uShininess;  // highlight exponent
uniform float uSpecular;   // highlight strength
uniform sampler2D uTexture;
uniform vec3 uCameraPos;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uLightDir;    // towards the light
uniform vec3 uLightColor;  // colour times intensity; black when there is none
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;  // 1: shadowed surfaces get ambient light only
#if POINT_LIGHTS > 0
uniform vec4 uPointPosRange[POINT_LIGHTS];  // xyz position, w range
uniform vec3 uPointColor[POINT_LIGHTS];
#endif
out vec4 fragColor;

float Shadow(vec3 n) {
#if SHADOWS
    vec3 p = vShadow;
    float bias = 0.0008 + 0.0015 * (1.0 - max(dot(n, uLightDir), 0.0));
    // One linear-filtered lookup compares four texels: soft edges at a quarter of the cost.
    float lit = texture(uShadowMap, vec3(p.xy, p.z - bias));
    // Nothing outside the map is shadowed: a choice, not a branch (software GL runs both sides).
    bool inMap = p.x >= 0.0 && p.x <= 1.0 && p.y >= 0.0 && p.y <= 1.0 && p.z <= 1.0;
    return inMap ? mix(1.0, lit, uShadowStrength) : 1.0;
#else
    return 1.0;
#endif
}

void main() {
#if TEXTURED
    vec4 base = uColor * texture(uTexture, vUv);
#else
    vec4 base = uColor;
#endif
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPos - vWorld);

    vec3 diffuse = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 highlight = vec3(0.0);
    float ndl = max(dot(n, uLightDir), 0.0);
    // The directional light's share that reaches this point: none where the surface faces
    // away. A factor rather than a branch, as above.
    float sunlit = Shadow(n) * float(ndl > 0.0);
    diffuse += uLightColor * ndl * sunlit;
    highlight += uLightColor * pow(max(dot(n, normalize(uLightDir + v)), 0.0), uShininess) * sunlit;
#if POINT_LIGHTS > 0
    // A fixed count, so the loop unrolls: a loop bound by a uniform costs software
    // rasterisers several times more.
    for (int i = 0; i < POINT_LIGHTS; ++i) {
        vec3 d = uPointPosRange[i].xyz - vWorld;
        float dist2 = dot(d, d);
        float fall = clamp(1.0 - dist2 / (uPointPosRange[i].w * uPointPosRange[i].w), 0.0, 1.0);
        fall *= fall;
        vec3 l = d * inversesqrt(max(dist2, 1e-8));
        diffuse += uPointColor[i] * (max(dot(n, l), 0.0) * fall);
        highlight += uPointColor[i] * (pow(max(dot(n, normalize(l + v)), 0.0), uShininess) * fall);
    }
#endif
#if GLASS
    // What lies behind shows through the blend, tinted by the blend colour (the
    // material's transmission); the glass adds a little light scattered in its tint,
    // the sky it mirrors, more towards the rim where it faces away (Fresnel), and its
    // highlights: sharp, in a softer halo so small and flat pieces catch the light too.
    float facing = max(dot(n, v), 0.0);
    float fresnel = 0.04 + 0.96 * pow(1.0 - facing, 2.5);
    vec3 r = reflect(-v, n);
    vec3 mirrored = mix(uAmbientGround, uAmbientSky, clamp(r.y * 0.5 + 0.5, 0.0, 1.0)) * 2.0 + 0.35;
    float halo = pow(max(dot(n, normalize(uLightDir + v)), 0.0), uShininess * 0.03) * sunlit;
    vec3 shine = (highlight * 1.5 + uLightColor * halo * 0.35) * uSpecular;
    fragColor = vec4(base.rgb * diffuse * (base.a * 0.6) + mirrored * fresnel + shine + uEmissive, 1.0);
#else
    fragColor = vec4(base.rgb * diffuse + highlight * uSpecular + uEmissive, base.a);
#endif
}
)";

// Gives each combination its own slot, 16 per number of point lights: skinned adds 8, glass 4,
// textured 2 and shadows 1. Two lights, skinned, textured and shadowed make 32 + 8 + 2 + 1 = 43.
// The arrays indexed by it need 16 slots for each possible count, zero included. A new feature
// must widen this formula, or two variants would share one program.
int LitVariant::Index() const {
    return ((pointLights * 2 + int(skinned)) * 2 + int(glass)) * 4 + int(textured) * 2 + int(shadows);
}

// The values are set before the body because its #if lines read them. With POINT_LIGHTS at 0 the
// light arrays disappear altogether, since GLSL allows no array of size zero. The count is exact,
// not an upper limit: the loop runs over that many entries, so the renderer must fill them all.
std::string LitFragment(const LitVariant& v) {
    const auto define = [](const char* name, int value) { return "#define " + std::string(name) + " " + std::to_string(value) + "\n"; };
    // In the body a point light fades with the square of one minus squared distance over squared
    // range: at distance 5 of range 10 that is 0.75 squared, about 0.56, and it reaches zero at
    // the range itself. The shadow bias grows from 0.0008 on surfaces facing the light to 0.0023
    // on those edge-on to it, where depth changes most across a texel.
    return define("POINT_LIGHTS", v.pointLights) + define("GLASS", v.glass) + define("TEXTURED", v.textured) +
           define("SHADOWS", v.shadows) + kLitFragmentBody;
}

// Positions are taken as world space, with no model matrix. Locations 1 and 2 mean UV and colour
// here but normal and UV in the lit shader, so the two vertex layouts cannot be swapped.
const char* const kUnlitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// The vertex colour multiplies the texture, alpha included. uRoundDot keeps its last value in the
// program, so it has to be set back to 0 before a textured draw that follows dots.
const char* const kUnlitFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uRoundDot;  // 1: a soft round dot instead of the texture
out vec4 fragColor;
void main() {
    vec4 tex;
    if (uRoundDot != 0) {
        float r = length(vUv * 2.0 - 1.0);
        tex = vec4(1.0, 1.0, 1.0, smoothstep(1.0, 0.35, r));
    } else {
        tex = texture(uTexture, vUv);
    }
    fragColor = vColor * tex;
}
)";

// The sky is a dome of rings around the eye, each vertex coloured by the gradient, so a
// pixel only blends its corners' colours. Rings below the horizon follow the darkening
// (linear down to a quarter of the way, then flat); above it they lie at equal steps of the
// gradient's pow, which puts them closest where it changes fastest, at the horizon.
const char* const kSkyVertexBody = R"(
uniform mat4 uViewRotationProj;  // projection times the view's rotation: directions to clip space
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec3 vColor;
// Height (the direction's y) of ring r, from the nadir (0) through the horizon (kRingsDown + 1) to the zenith.
float RingHeight(int r) {
    if (r == 0) return -1.0;
    if (r <= kRingsDown) return -0.25 * float(kRingsDown + 1 - r) / float(kRingsDown);
    return pow(float(r - kRingsDown - 1) / float(kRingsUp), 1.0 / 0.6);
}
vec3 Gradient(float y) {
    if (y >= 0.0) return mix(uHorizon, uTop, pow(y, 0.6));
    return mix(uHorizon, uHorizon * 0.7, min(-y * 4.0, 1.0));
}
void main() {
    // Two triangles per cell of a band between two rings; a segment's cells one after another,
    // so that a run of vertices draws a run of segments.
    const int kBands = kRingsDown + 1 + kRingsUp;
    const int kCorner[6] = int[6](0, 1, 3, 0, 3, 2);  // bit 0: next segment, bit 1: next ring
    int cell = gl_VertexID / 6;
    int corner = kCorner[gl_VertexID - cell * 6];
    int segment = (cell / kBands + (corner & 1)) % kSegments;  // the seam's vertices are the first ones
    int ring = cell % kBands + (corner >> 1);
    float y = RingHeight(ring);
    float around = 6.28318531 * float(segment) / float(kSegments);
    vec3 dir = vec3(cos(around) * sqrt(max(1.0 - y * y, 0.0)), y, sin(around) * sqrt(max(1.0 - y * y, 0.0)));
    vColor = Gradient(y);
    vec4 clip = uViewRotationProj * vec4(dir, 1.0);
    gl_Position = clip.xyww;  // on the far plane: only where nothing was drawn
}
)";

// The counts are written in as constants, so the dome needs no vertex buffer: each position
// follows from gl_VertexID. A full dome takes 6 vertices for each of kSkySegments * (kSkyRingsDown
// + 1 + kSkyRingsUp) cells, and the draw call must use the same counts. With two rings down, the
// heights would run -1, -0.25, -0.125 and then 0 at the horizon. Writing w as z puts the sky at
// depth 1, so against a buffer cleared to 1 the depth test must pass on equal.
std::string SkyVertex() {
    return "const int kSegments = " + std::to_string(kSkySegments) + ";\nconst int kRingsDown = " +
           std::to_string(kSkyRingsDown) + ";\nconst int kRingsUp = " + std::to_string(kSkyRingsUp) + ";\n" + kSkyVertexBody;
}

// The gradient is worked out at the vertices, so this only writes the blended colour, opaque.
const char* const kSkyFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// Depth is written without any help from the shader, but ES needs a fragment stage to link a
// program, hence the empty main.
const char* const kShadowFragment = R"(
void main() {}
)";

}  // namespace gf::shaders
