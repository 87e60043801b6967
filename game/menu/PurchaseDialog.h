#pragma once
// The store's confirmation dialog on the desktop: while it exists it is the desktop
// purchase service's confirmer. A request shows panel with the question on messageTxt;
// Confirm reports the purchase, Cancel declines it; both hide the panel.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace gf {
class Text;
}

namespace glassfire {

class PurchaseDialog : public gf::Component {
public:
    gf::Ref<gf::GameObject> panel;  // shown while a question waits
    gf::Ref<gf::Text> messageTxt;

    void Confirm();
    void Cancel();
    bool waiting() const { return static_cast<bool>(answer_); }

    static void Reflect(gf::TypeBuilder<PurchaseDialog>& t);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Ask(const std::string& question, std::function<void(bool)> answer);
    void Close(bool confirmed);

    std::function<void(bool)> answer_;
};

}  // namespace glassfire
