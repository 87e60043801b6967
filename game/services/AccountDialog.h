#pragma once
// The desktop account's sign-in question ("Sign in as NAME?"): while it exists it is the
// desktop games platform's asker. Confirm signs in, Cancel does not.
#include "game/services/QuestionDialog.h"

namespace glassfire {

class AccountDialog : public QuestionDialog {
public:
    AccountDialog() : QuestionDialog("AccountDialog", "sign-in") {}

    static void Reflect(gf::TypeBuilder<AccountDialog>& t) { ReflectQuestion(t); }

protected:
    void OnCreate() override;
};

}  // namespace glassfire
