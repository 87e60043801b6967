#pragma once
#include <string>

// GLSL sources of the renderer's programs, for GLSL 3.30 core and ES 3.00 alike
// (Shader::Build adds the version line).
namespace gf::shaders {

// Meshes: one directional light with shadows, `pointLights` point lights (0 to
// kMaxPointLights), hemisphere ambient; glass gives only the light it adds (scatter, a
// Fresnel rim, highlights), drawn over what lies behind times its transmission (blend
// colour). Instances bring their model matrices (InstanceBuffer). A skinned vertex shader bends each vertex by its joints
// (uJointRows: three rows per joint, up to Skin::kMaxJoints).
std::string LitVertex(bool skinned);
std::string LitFragment(int pointLights);
// Lines and particles: position, texture coordinate and colour per vertex.
extern const char* const kUnlitVertex;
extern const char* const kUnlitFragment;
// The sky gradient on a full-viewport triangle.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Depth only, from the directional light.
std::string ShadowVertex(bool skinned);
extern const char* const kShadowFragment;

constexpr int kMaxPointLights = 8;

}  // namespace gf::shaders
