#pragma once
// The desktop account's sign-in question ("Sign in as NAME?"): while it exists it is the
// desktop games platform's asker. Confirm signs in, Cancel does not; both hide the panel.
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace gf {
class Text;
}

namespace glassfire {

class AccountDialog : public gf::Component {
public:
    gf::Ref<gf::GameObject> panel;  // shown while the question waits
    gf::Ref<gf::Text> messageTxt;

    void Confirm() { Close(true); }
    void Cancel() { Close(false); }
    bool waiting() const { return static_cast<bool>(answer_); }

    static void Reflect(gf::TypeBuilder<AccountDialog>& t);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Ask(const std::string& question, std::function<void(bool)> answer);
    void Close(bool yes);

    std::function<void(bool)> answer_;
};

}  // namespace glassfire
