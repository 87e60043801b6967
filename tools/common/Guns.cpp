/*
 * Looks up a gun's measured envelope by slot and assembles the JSON of its scene object. The
 * lookup and the model names clamp the slot in the same way, so one slot gives sizes and files of
 * the same gun. BuildGun takes its files from GunModel and doesn't read the envelopes.
 */
#include "tools/common/Guns.h"

#include <algorithm>
#include <vector>

namespace toolkit {
namespace {

// Measured from meshgen's models; meshgen refuses to write models that stray from these.
const GunEnvelope kEnvelopes[kGunSlots] = {
    {{0.0000f, 0.0215f, 0.1270f}, {-0.0145f, -0.0971f, -0.0576f}, {0.0145f, 0.0440f, 0.1275f}},
    {{0.0000f, 0.0320f, 0.1885f}, {-0.0195f, -0.1040f, -0.0560f}, {0.0195f, 0.0590f, 0.1890f}},
    {{0.0000f, 0.0224f, 0.1520f}, {-0.0150f, -0.1076f, -0.0550f}, {0.0150f, 0.0460f, 0.1525f}},
    {{0.0000f, 0.0280f, 0.6205f}, {-0.0190f, -0.0750f, -0.3500f}, {0.0190f, 0.0580f, 0.6210f}},
    {{0.0000f, 0.0320f, 0.1185f}, {-0.0195f, -0.0740f, -0.0540f}, {0.0195f, 0.0590f, 0.1190f}},
    {{0.0000f, 0.0280f, 0.5405f}, {-0.0230f, -0.0750f, -0.3500f}, {0.0230f, 0.0540f, 0.5410f}},
    {{0.0000f, 0.0320f, 0.2685f}, {-0.0195f, -0.1040f, -0.0560f}, {0.0195f, 0.0590f, 0.2690f}},
    {{0.0000f, 0.0280f, 0.6205f}, {-0.0190f, -0.0750f, -0.3500f}, {0.0190f, 0.0440f, 0.6210f}},
    {{0.0000f, 0.0280f, 0.2605f}, {-0.0200f, -0.0980f, -0.2700f}, {0.0320f, 0.0480f, 0.2610f}},
    {{0.0000f, 0.0320f, 0.2285f}, {-0.0195f, -0.1040f, -0.0560f}, {0.0195f, 0.0930f, 0.2290f}},
    {{0.0000f, 0.0260f, 0.2205f}, {-0.0180f, -0.1177f, -0.0550f}, {0.0180f, 0.0540f, 0.2210f}},
    {{0.0000f, 0.0280f, 0.6405f}, {-0.0210f, -0.0750f, -0.3500f}, {0.0480f, 0.1010f, 0.6410f}},
};

}  // namespace

// Rows are in slot order: -3 reads row 0 and 40 reads row 11.
const GunEnvelope& GunEnvelopeOf(int slot) { return kEnvelopes[std::clamp(slot, 0, kGunSlots - 1)]; }

std::string GunModel(int slot, const std::string& part) {
    return "gun_" + std::to_string(std::clamp(slot, 0, kGunSlots - 1)) + "_" + part + ".glb";
}

J BuildGun(int slot, int layer, glm::vec3 offset) {
    std::vector<J> parts;
    for (const char* part : {"Body", "Magazine", "Slider"}) {
        std::string file = part;
        // The child is named "Body" but its file part is "body", so the first letter is lowered:
        // 'B' - 'A' + 'a' gives 'b'. A new part name must start with a capital.
        file[0] = char(file[0] - 'A' + 'a');
        J p = Placed(part, offset, {{{"type", "MeshFilter"}, {"mesh", GunModel(slot, file)}}, {{"type", "MeshRenderer"}}});
        p["layer"] = layer;
        parts.push_back(std::move(p));
    }
    J gun = Object("Gun_" + std::to_string(slot), {}, std::move(parts));
    // The parts got the same layer in the loop, so all four objects carry it.
    gun["layer"] = layer;
    return gun;
}

}  // namespace toolkit
