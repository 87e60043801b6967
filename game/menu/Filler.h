#pragma once
// A stat bar of the gun screen: its image's fill moves toward the shown gun's accuracy
// (acuurecty set) or time range, at most 2 units per second.
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace gf {
class Image;
}

namespace glassfire {

class UiManager;

class Filler : public gf::Component {
public:
    static constexpr float kFillSpeed = 2.0f;  // fill units per second

    bool acuurecty = true;         // accuracy when set, time range otherwise
    gf::Ref<UiManager> uiManager;  // the menu controller

    static void Reflect(gf::TypeBuilder<Filler>& t);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    gf::Ref<gf::Image> img;  // its own image, taken on the first frame
    bool reported_ = false;  // a missing reference is logged once
};

}  // namespace glassfire
