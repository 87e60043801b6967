/*
 * Carries a purchase from the request to the handler that pays it. Buy puts the question to the
 * installed dialog, the player's choice comes back through a callback to Answer, and a yes goes on
 * to Complete. Handler and dialog are each tied to an owner's token and count as missing once that
 * owner is deleted.
 */
#include "game/services/Purchases.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "game/services/ServiceSlot.h"

namespace glassfire {
namespace {

ServiceSlot<PurchaseService>& Slot() {
    static ServiceSlot<PurchaseService> slot;
    return slot;
}

// A null token means no owner was named, so the callback holds until it is replaced or cleared. A
// token whose pointer has become null means the owner was deleted.
bool OwnerGone(const std::shared_ptr<gf::Object*>& owner) { return owner && !*owner; }

}  // namespace

DesktopPurchases& DesktopStore() {
    static DesktopPurchases store;
    return store;
}

PurchaseService& PurchaseService::Get() {
    PurchaseService* live = Slot().live();
    return live ? *live : DesktopStore();
}

void PurchaseService::Provide(PurchaseService* service, const gf::Object* owner) { Slot().Provide(service, owner); }
void PurchaseService::Withdraw(const PurchaseService* service) { Slot().Withdraw(service); }

void PurchaseService::SetCompletion(Completion completion, const gf::Object* owner) {
    completion_ = std::move(completion);
    completionOwner_ = owner ? owner->Token() : nullptr;
}

void PurchaseService::ClearCompletion() {
    completion_ = nullptr;
    completionOwner_.reset();
}

void PurchaseService::Complete(int code) {
    if (!completion_ || OwnerGone(completionOwner_)) {
        gf::log::Error("Purchases: purchase {} finished with nothing to pay it (no menu is open)", code);
        return;
    }
    completion_(code);
}

std::string DesktopPurchases::Question(const std::string& product) {
    return fmt::format("Buy {}? This is a desktop build: nothing is charged.", product);
}

void DesktopPurchases::SetConfirmer(Confirmer confirmer, const gf::Object* owner) {
    confirmer_ = std::move(confirmer);
    confirmerOwner_ = owner ? owner->Token() : nullptr;
    // Replacing the dialog abandons its open question: Buy may ask again at once. A question asked
    // at generation 3 finds 4 when its late answer comes, and is ignored.
    pending_ = false;
    ++*generation_;  // an answer to the old dialog is stale now
}

void DesktopPurchases::ClearConfirmer() { SetConfirmer(nullptr, nullptr); }

void DesktopPurchases::Buy(int code, const std::string& product) {
    if (code < kFirstPurchaseCode || code > kLastPurchaseCode) {
        gf::log::Error("Purchases: no product has purchase code {}; nothing bought", code);
        return;
    }
    if (!confirmer_ || OwnerGone(confirmerOwner_)) {
        gf::log::Error("Purchases: no confirmation dialog in this scene; \"{}\" not bought", product);
        return;
    }
    if (pending_) {
        gf::log::Warn("Purchases: a purchase waits for its answer already; \"{}\" not asked", product);
        return;
    }
    // Set before the dialog is called, because it may answer at once; set afterwards, it would
    // undo the reset in Answer and block later purchases.
    pending_ = true;
    // The weak pointer lets a late answer notice that the store itself is gone before it touches
    // this; the copied number shows whether the dialog has changed.
    const std::weak_ptr<int> generation = generation_;
    const int asked = *generation_;
    confirmer_(Question(product), [this, code, generation, asked](bool confirmed) {
        const std::shared_ptr<int> now = generation.lock();
        if (!now || *now != asked) return;  // the dialog was replaced meanwhile
        Answer(code, confirmed);
    });
}

void DesktopPurchases::Answer(int code, bool confirmed) {
    // Reset before Complete, so the completion handler can start another purchase.
    pending_ = false;
    if (!confirmed) {
        gf::log::Info("Purchases: purchase {} declined by the player", code);
        return;
    }
    gf::log::Info("Purchases: purchase {} confirmed", code);
    Complete(code);
}

void PurchaseRecorder::Buy(int code, const std::string& product) {
    calls.push_back(fmt::format("Buy {} {}", code, product));
}

}  // namespace glassfire
