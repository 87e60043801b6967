#pragma once
// Shows and hides its own object from scene bindings (a "later" button closing a prompt, a
// channel opening a notice). With autoHideSeconds above 0 a shown object hides itself
// again after that many seconds of unscaled time.
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace glassfire {

class PanelSwitch : public gf::Component {
public:
    float autoHideSeconds = 0.0f;

    void Show();
    void Hide();

    static void Reflect(gf::TypeBuilder<PanelSwitch>& t);

protected:
    void OnEnable() override;

private:
    gf::Sequence HideLater();
    gf::SequenceHandle hiding_;
};

}  // namespace glassfire
