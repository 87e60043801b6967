#pragma once
// The games-services platform under the games-services manager: the player's account,
// achievements and saved games in the player's cloud storage. Requests answer through
// their callbacks on the main thread, at once or later (a sign-in waits for the player).
//
// Get answers with the desktop platform (a local account over a cloud folder) unless
// another one was provided (tests provide a scripted double).
#include <functional>
#include <string>

namespace gf {
class Object;
}

namespace glassfire {

enum class SavedGameStatus {
    Success,
    NotFound,        // no saved game of that name can be opened
    Conflict,        // the write was based on an older revision than the cloud holds
    NotAuthorized,   // the platform user is not signed in
    InternalError,   // the storage could not be read or written
};
// The status's name for the log ("Success", "Conflict").
const char* StatusName(SavedGameStatus status);

// How an open settles two copies of one saved game.
enum class ConflictStrategy { Manual, LongestPlaytime };

// An opened saved game: its name and the revision the open saw (0: none written yet).
struct SavedGame {
    std::string name;
    long long revision = 0;
    std::string description;
};

class GamesPlatform {
public:
    using SignInResult = std::function<void(bool success)>;
    using OpenResult = std::function<void(SavedGameStatus, const SavedGame&)>;
    using ReadResult = std::function<void(SavedGameStatus, const std::string& bytes)>;

    virtual ~GamesPlatform() = default;

    virtual bool IsSignedIn() const = 0;
    // interactive: the player asked (a dialog may ask them); otherwise only an account the
    // player signed in with before is taken, without asking.
    virtual void SignIn(bool interactive, SignInResult result) = 0;
    virtual void SignOut() = 0;
    virtual void ShowAchievements() = 0;
    // percent: 100 unlocks it.
    virtual void ReportProgress(const std::string& achievementId, double percent) = 0;
    virtual void OpenSavedGame(const std::string& name, ConflictStrategy strategy, OpenResult result) = 0;
    virtual void ReadSavedGame(const SavedGame& game, ReadResult result) = 0;
    // Commits bytes over the revision `game` was opened at; metadata is left as it is.
    virtual void CommitUpdate(const SavedGame& game, const std::string& bytes, OpenResult result) = 0;

    static GamesPlatform& Get();
    // owner: the scene object whose deletion ends the platform (nullptr: until Withdraw).
    static void Provide(GamesPlatform* platform, const gf::Object* owner = nullptr);
    static void Withdraw(const GamesPlatform* platform);
};

}  // namespace glassfire
