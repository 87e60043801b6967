#pragma once
// The pieces guns are made of, placed in a gun's own space: barrel along +z, sights up,
// the hold point (where the grip meets the frame) at the origin; metres. Each piece goes
// into one of a gun's three parts, drawn in one of the finishes below.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "tools/meshgen/MeshAssembly.h"
#include "tools/meshgen/Models.h"

namespace gf::meshgen {

enum Finish { Steel, Blued, Nickel, Brass, Walnut, Maple, Polymer, Ivory, Bore, kFinishCount };

// A gun's three parts, which the game shows and hides together: the body (frame, barrel,
// grip, stock), the magazine (a revolver's cylinder, a box, a tube or a drum) and the
// slider (a slide, hammer, lever, pump or bolt).
struct GunParts {
    MeshAssembly body, magazine, slider;
};

// A round piece along +z from `start`: `profile` is (radius, distance along) from the back.
void Turned(MeshAssembly& a, Finish f, glm::vec3 start, const std::vector<glm::vec2>& profile, int segments = 16);
// A plain tube of `radius` and `length` along +z from `start`, closed at both ends.
void Rod(MeshAssembly& a, Finish f, glm::vec3 start, float radius, float length, int segments = 16);
// A flat piece cut from the side view (z, y) and `width` thick, centred on x = `x`.
void Plate(MeshAssembly& a, Finish f, const std::vector<glm::vec2>& outlineZY, float width, float x = 0.0f);
// A dark bore in the face of a barrel whose muzzle is at `muzzle`.
void BoreAt(MeshAssembly& a, glm::vec3 muzzle, float radius);

// (z, y) points turned by `degrees` about `pivot` in the side view, the bottom going back
// for positive angles (a raked grip).
std::vector<glm::vec2> Raked(std::vector<glm::vec2> points, glm::vec2 pivot, float degrees);
// A rounded box outline in the side view: corners cut by `bevel`.
std::vector<glm::vec2> Bevelled(glm::vec2 min, glm::vec2 max, float bevel);

// The model files of one gun: "<name>_body.glb" and so on, each with its finishes.
std::vector<ModelRecipe> GunRecipes(const std::string& name, const GunParts& parts);

}  // namespace gf::meshgen
