#pragma once
// In-app purchases as the game sees them: a product is asked for by its purchase code
// (1 to 5, see below) and a finished purchase is reported to the one completion handler,
// the menu controller, which pays it. No real payment exists anywhere: on the desktop
// the player confirms or declines in a dialog of the game, raised through the confirmer
// that the menu scene installs; only a confirmed purchase is reported.
//
// Purchase codes: 1 1000 coins, 2 10000 coins, 3 25000 coins, 4 remove ads, 5 unlock all.
//
// Get answers with the desktop implementation unless another one was provided.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gf {
class Object;
}

namespace glassfire {

inline constexpr int kFirstPurchaseCode = 1;
inline constexpr int kLastPurchaseCode = 5;

class PurchaseService {
public:
    using Completion = std::function<void(int code)>;

    virtual ~PurchaseService() = default;

    // product: the text the player is asked about ("10000 coins").
    virtual void Buy(int code, const std::string& product) = 0;

    // owner: the scene object whose deletion drops the handler (nullptr: until cleared).
    void SetCompletion(Completion completion, const gf::Object* owner);
    void ClearCompletion();

    static PurchaseService& Get();
    static void Provide(PurchaseService* service, const gf::Object* owner = nullptr);
    static void Withdraw(const PurchaseService* service);

protected:
    // Hands a finished purchase to the handler; logged when there is none.
    void Complete(int code);

private:
    Completion completion_;
    std::shared_ptr<gf::Object*> completionOwner_;
};

// The desktop store: each Buy asks the player through the confirmer; a yes reports the
// code. One request at a time; a code outside 1..5 or a missing confirmer is refused
// with a log line.
class DesktopPurchases final : public PurchaseService {
public:
    // Shows the question; the dialog calls answer(true) on confirm, answer(false) on decline.
    using Confirmer = std::function<void(const std::string& question, std::function<void(bool)> answer)>;

    void Buy(int code, const std::string& product) override;

    void SetConfirmer(Confirmer confirmer, const gf::Object* owner);
    void ClearConfirmer();
    bool pending() const { return pending_; }

    // The dialog's question for a product.
    static std::string Question(const std::string& product);

private:
    void Answer(int code, bool confirmed);

    Confirmer confirmer_;
    std::shared_ptr<gf::Object*> confirmerOwner_;
    bool pending_ = false;
    std::shared_ptr<int> generation_ = std::make_shared<int>(0);  // drops answers of a replaced confirmer
};

// Test double: records each Buy ("Buy 2 10000 coins") and reports when the test says so.
class PurchaseRecorder final : public PurchaseService {
public:
    std::vector<std::string> calls;

    void Buy(int code, const std::string& product) override;
    void Finish(int code) { Complete(code); }
};

// The desktop store Get() falls back to (the menu scene installs its dialog on it).
DesktopPurchases& DesktopStore();

}  // namespace glassfire
