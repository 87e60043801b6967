#pragma once
// The games-services manager: signs the player in and out, unlocks achievements, uploads
// the saved record and, after each sign-in, lets a newer cloud copy replace the live one.
// One instance for the run (created in the splash scene, kept across loads; a later copy
// removes its own object); the rest of the game reaches it as the GamesService.
//
//   created      becomes _instance; signs in without asking when "firsttimelogin" is 1
//   first frame  signoutEvent when signed in, else signinEvent
//
// Preferences: "firsttimelogin" (1 after a sign-in, 0 after a sign-out), and through the
// cloud-save system "LastdataPush".
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "game/services/GamesService.h"

namespace glassfire {

class GameEvent;
struct AllLevelInfo;

class PGGC_Manager : public gf::Component, public GamesService {
public:
    static gf::Ref<PGGC_Manager> _instance;

    bool _isAuthenticated = false;
    GameEvent* CloudtoLocalData = nullptr;  // the cloud copy replaced the live record
    GameEvent* signinEvent = nullptr;       // signed out: the menu offers sign-in
    GameEvent* signoutEvent = nullptr;      // signed in: the menu offers sign-out

    void LogIn();
    void OnLogOut();
    void OnShowAchievements();
    void callAchievement(const std::string& t) override;
    void SaveToCloud(const std::string& data) override;
    bool IsAuthenticated() const override { return _isAuthenticated; }
    // Starts the cloud load; done gets the text read, nullopt when the load failed or
    // found nothing.
    void getcloudData(std::function<void(const std::optional<std::string>&)> done);
    gf::Sequence cloudtoLocal();

    static void Reflect(gf::TypeBuilder<PGGC_Manager>& t);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnSignInResult(bool success);
    // A platform session that is already open counts as a sign-in.
    void SignInOrAdopt(bool interactive);
    void TakeCloudText(const std::string& text);
    void Raise(GameEvent* channel, const char* field);
};

}  // namespace glassfire
