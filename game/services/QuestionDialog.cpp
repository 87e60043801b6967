/*
 * Keeps the answer callback from Ask until Close, which hides the panel and reports the choice.
 * Destroying the dialog with a question open also goes through Close, so the asker still hears a
 * no.
 */
#include "game/services/QuestionDialog.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace glassfire {

void QuestionDialog::OnDestroy() {
    if (answer_) Close(false);
}

void QuestionDialog::Ask(const std::string& question, std::function<void(bool)> answer) {
    answer_ = std::move(answer);
    if (messageTxt) messageTxt->text = question;
    else gf::log::Error("{}: {}.messageTxt is not set; the question is not shown", gameObject().path(), typeName_);
    if (panel) panel->SetActive(true);
    else gf::log::Error("{}: {}.panel is not set; the dialog cannot show", gameObject().path(), typeName_);
}

void QuestionDialog::Close(bool yes) {
    if (panel) panel->SetActive(false);
    // The member is emptied before the call, so the answer may Ask a new question without losing
    // its callback, and a second Confirm finds nothing to answer.
    std::function<void(bool)> answer = std::move(answer_);
    answer_ = nullptr;
    if (answer) answer(yes);
    else gf::log::Warn("{}: {}: no {} waits for an answer", gameObject().path(), typeName_, subject_);
}

}  // namespace glassfire
