#pragma once
// The range's look: shared materials (assets/data/Mat*.json) and the textures they use
// (assets/textures/*.png), all made here.
#include <string>

#include <glm/glm.hpp>

namespace levelgen {

// The glass colours of the bottles; a bottle's kind indexes this table and the
// broken-glass templates (BrokenGlass_<kind>).
inline constexpr int kGlassKinds = 4;
glm::vec4 GlassColor(int kind);
std::string GlassMaterial(int kind);  // "MatGlass<kind>"

bool WriteMaterials(const std::string& assetDir);
bool WriteTextures(const std::string& assetDir);

}  // namespace levelgen
