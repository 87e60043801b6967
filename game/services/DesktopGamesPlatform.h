#pragma once
// The games-services platform of a desktop: a local account over the cloud folder.
// Signing in asks "Sign in as NAME?" in the game's own dialog (NAME: the account used in
// this cloud folder before, else the desktop user's name); a sign-in without asking takes
// only an account the folder remembers. Unlocked achievements are kept in the folder and
// each new one shows a toast; the achievements screen is the game's own list panel.
// Saved games are the folder's, revisions and all.
#include <string>
#include <vector>

#include "game/services/CloudFolder.h"
#include "game/services/GamesPlatform.h"
#include "game/services/OwnedHook.h"

namespace glassfire {

struct AchievementLine {
    std::string title;
    std::string howTo;
    bool unlocked = false;
};

class DesktopGamesPlatform final : public GamesPlatform {
public:
    // Shows the question; the dialog calls answer(true) to sign in, answer(false) to cancel.
    using Asker = void(const std::string& question, std::function<void(bool)> answer);
    OwnedHook<Asker> asker;
    OwnedHook<void(const std::string& text)> toaster;
    OwnedHook<void(const std::vector<AchievementLine>& lines)> listShower;

    explicit DesktopGamesPlatform(std::string cloudDir = {});

    // The folder of the run (the game's --cloud-dir), before the first request.
    void UseFolder(const std::string& dir) { folder_ = CloudFolder(dir); }
    const CloudFolder& folder() const { return folder_; }

    bool IsSignedIn() const override { return signedIn_; }
    void SignIn(bool interactive, SignInResult result) override;
    void SignOut() override { signedIn_ = false; }
    void ShowAchievements() override;
    void ReportProgress(const std::string& achievementId, double percent) override;
    void OpenSavedGame(const std::string& name, ConflictStrategy strategy, OpenResult result) override;
    void ReadSavedGame(const SavedGame& game, ReadResult result) override;
    void CommitUpdate(const SavedGame& game, const std::string& bytes, OpenResult result) override;

    // The sign-in question for an account name.
    static std::string Question(const std::string& name);

private:
    std::string AccountToOffer() const;
    SavedGame Handle(const std::string& name, long long revision) const;

    CloudFolder folder_;
    bool signedIn_ = false;
    bool asking_ = false;
};

// The platform Get() falls back to, for the whole run.
DesktopGamesPlatform& DesktopGames();
// Keeps the cloud in `dir`, the --cloud-dir value (empty: "cloud" beside the data folder).
void UseCloudFolder(const std::string& dir);

}  // namespace glassfire
