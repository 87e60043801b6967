#pragma once
// The stylised cowboy of the character viewer: a skinned model of 24 joints (body, arms,
// legs and the face's jaw, brows, lids and mouth corners), his six body poses and six
// faces as joint clips, and the animation controller that steps through them.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/render/Skin.h"
#include "tools/meshgen/Models.h"

namespace gf::meshgen {

// The stylised head is this much bigger than a real one, face and hat with it.
inline constexpr float kCowboyHeadScale = 1.35f;

std::shared_ptr<const Skin> CowboySkin();
ModelRecipe Cowboy();

struct AnimFile {
    std::string file;  // under assets/anim
    Json json;
};
// Clips "Cowboy_<Pose>" and "Vevire_Facial_<Face>" and the controller "cowboy", with the
// layers "BaseLayer" and "FaceLayer" and the triggers "Pose_Next", "Pose_Prev",
// "Face_Next" and "Face_Prev".
std::vector<AnimFile> CowboyAnimation();

}  // namespace gf::meshgen
