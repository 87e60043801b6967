#pragma once
// A straight rope without physics: late in every frame its line runs from `anchor` to `huk`.
#include "engine/render/LineRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace glassfire {

class Rope : public gf::Component {
public:
    gf::Ref<gf::GameObject> anchor;
    gf::Ref<gf::GameObject> huk;

    static void Reflect(gf::TypeBuilder<Rope>& t);

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    gf::Ref<gf::LineRenderer> line_;
};

}  // namespace glassfire
