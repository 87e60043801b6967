#pragma once
// Drags the level map's camera sideways with one finger, within the opened sections
// ("campanIndex" picks the right limit from MPdistance), and shows the name and the
// collected stars of the section in view. Dragging to the left moves the camera right.
//
//   created        the main camera's field of view from the screen's aspect; MPdistance
//                  entries above maxX lowered to it
//   every frame    one touch: began remembers it, moved (same finger) pans; a second
//                  finger stops panning; a map button that the keys focused near an edge
//                  of the screen pans the map towards it (so the arrows reach every level);
//                  then the section labels when the section changed
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace gf {
class Camera;
class Text;
}  // namespace gf

namespace glassfire {

class CameraPanning : public gf::Component {
public:
    gf::Ref<gf::Camera> cam;          // the map camera that is moved
    float PanSpeed = 20.0f;           // world x per viewport width dragged
    float minX = 0.0f;                // leftmost camera x
    float maxX = 134.0f;              // no MPdistance entry may exceed it
    gf::Ref<gf::Text> SectionLabel;
    float offsetx = 10.0f;            // width of one section in camera x
    std::vector<std::string> sectionNames;  // one per section (15)
    gf::Ref<gf::Text> SectionStarCount;
    std::vector<float> MPdistance;    // rightmost camera x by opened sections (index 0..16)
    bool testing = false;             // pan up to the last MPdistance entry

    // Pans from the last touch sample to screen position n (pixels, z = 0).
    void PanTo(const glm::vec3& n);
    int sectionInView() const { return index; }

    static void Reflect(gf::TypeBuilder<CameraPanning>& t);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void HandleTouch();
    void FollowFocus();
    void RefreshSectionLabels();
    float RightLimit() const;
    gf::Camera* Camera() const;

    glm::vec3 lastPanPosition{0.0f};  // screen position of the previous sample
    glm::vec3 offsetPos{0.0f};        // kept for scenes that set it; no behaviour
    std::int32_t index = 0;           // section in view
    std::int32_t lastindex = -1;      // section last shown on the labels
    std::int32_t panFingerId = 0;     // finger that began the current drag
};

}  // namespace glassfire
