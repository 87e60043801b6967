#pragma once
// A yes-or-no question on a panel, the desktop face of a service that asks the player
// (the store's purchase confirmation, the account's sign-in). Ask shows `panel` with the
// question on `messageTxt`; Confirm answers yes, Cancel no, and both hide the panel. A
// question left open when the dialog goes is answered no.
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"

namespace glassfire {

class QuestionDialog : public gf::Component {
public:
    gf::Ref<gf::GameObject> panel;  // shown while a question waits
    gf::Ref<gf::Text> messageTxt;

    void Confirm() { Close(true); }
    void Cancel() { Close(false); }
    bool waiting() const { return static_cast<bool>(answer_); }

protected:
    // typeName: the dialog's registered type; subject: what waits for the answer ("purchase").
    QuestionDialog(const char* typeName, const char* subject) : typeName_(typeName), subject_(subject) {}

    // The fields and operations every dialog type shows.
    template <class Dialog>
    static void ReflectQuestion(gf::TypeBuilder<Dialog>& t) {
        t.Field("panel", &QuestionDialog::panel)
            .Field("messageTxt", &QuestionDialog::messageTxt)
            .Op("Confirm", &QuestionDialog::Confirm)
            .Op("Cancel", &QuestionDialog::Cancel);
    }

    void OnDestroy() override;
    // Shows `question`; `answer` hears the player's choice once.
    void Ask(const std::string& question, std::function<void(bool)> answer);

private:
    void Close(bool yes);

    const char* typeName_;
    const char* subject_;
    std::function<void(bool)> answer_;
};

}  // namespace glassfire
