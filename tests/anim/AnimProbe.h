/*
 * Lets a test see what an animation did to a component: curves write the public fields, and each
 * operation adds a line to calls. Comparing that list with an expected one checks the operations,
 * their arguments, their order and their number at once.
 */
#pragma once
// A component for animation tests: fields that clips animate and operations that clip
// events call, each call recorded.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace gf::test {

class AnimProbe : public Component {
public:
    float intensity = 0.0f;
    glm::vec4 color{1.0f};
    // An animated field only; Add records its argument and leaves this alone.
    int count = 0;
    std::string label;
    std::vector<std::string> calls;

    void Covered() { calls.push_back("Covered"); }
    // Mark with "fired" records "Mark:fired".
    void Mark(std::string text) { calls.push_back("Mark:" + text); }
    void Add(int n) { calls.push_back("Add:" + std::to_string(n)); }

    static void Reflect(TypeBuilder<AnimProbe>& t) {
        t.Field("intensity", &AnimProbe::intensity)
            .Field("color", &AnimProbe::color)
            .Field("count", &AnimProbe::count)
            .Field("label", &AnimProbe::label)
            .Op("Covered", &AnimProbe::Covered)
            .Op("Mark", &AnimProbe::Mark)
            .Op("Add", &AnimProbe::Add);
    }
    // Needed before clips or scenes can refer to the type by name.
    static void Register() { Registry::Instance().Add<AnimProbe>("AnimProbe"); }
};

}  // namespace gf::test
