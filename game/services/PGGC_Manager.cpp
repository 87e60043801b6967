/*
 * Keeps the signed-in flag and drives what follows from it. A successful sign-in stores the
 * preference, raises the menu's event and posts the cloud check, which runs as a sequence: load
 * the text, check it, then let the save store decide whether it is newer. Only a record the store
 * accepted reaches the device settings and the CloudtoLocalData listeners. Achievements and
 * uploads are dropped while the player is signed out.
 */
#include "game/services/PGGC_Manager.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/KeptAcrossLoads.h"
#include "engine/scene/World.h"
#include "game/save/DataManager.h"
#include "game/services/CloudRecordCheck.h"
#include "game/services/GPG_CloudSaveSystem.h"
#include "game/services/GamesPlatform.h"
#include "game/services/RecordOnDevice.h"
#include "game/state/GameEvent.h"

namespace glassfire {
namespace {

constexpr const char* kFirstTimeLoginKey = "firsttimelogin";
constexpr double kCloudCheckDelay = 0.1;  // seconds after the sign-in

}  // namespace

gf::Ref<PGGC_Manager> PGGC_Manager::_instance;

void PGGC_Manager::Reflect(gf::TypeBuilder<PGGC_Manager>& t) {
    t.Field("_isAuthenticated", &PGGC_Manager::_isAuthenticated)
        .Field("CloudtoLocalData", &PGGC_Manager::CloudtoLocalData)
        .Field("signinEvent", &PGGC_Manager::signinEvent)
        .Field("signoutEvent", &PGGC_Manager::signoutEvent)
        .Op("LogIn", &PGGC_Manager::LogIn)
        .Op("OnLogOut", &PGGC_Manager::OnLogOut)
        .Op("OnShowAchievements", &PGGC_Manager::OnShowAchievements)
        .Op("callAchievement", &PGGC_Manager::callAchievement)
        .Op("SaveToCloud", &PGGC_Manager::SaveToCloud);
}

void PGGC_Manager::OnCreate() {
    // A false answer means another instance holds the place, so this copy must neither offer
    // itself as the service nor start a sign-in.
    if (!gf::KeepAcrossLoads(*this, _instance)) return;
    GamesService::Provide(this, &gameObject());
    // The key defaults to 0, so a player who has never signed in, or who signed out, is left alone
    // at startup.
    if (gf::Preferences::Instance().GetInt(kFirstTimeLoginKey, 0) != 1) return;
    _isAuthenticated = false;
    SignInOrAdopt(false);
}

void PGGC_Manager::OnStart() {
    if (_isAuthenticated) Raise(signoutEvent, "signoutEvent");
    else Raise(signinEvent, "signinEvent");
}

void PGGC_Manager::OnDestroy() {
    // A surplus copy also ends here; without this test it would clear the reference and withdraw
    // the service of the instance that stays.
    if (_instance.get() != this) return;
    _instance.reset();
    GamesService::Withdraw(this);
}

// Works as a toggle: called while signed in, it signs the player out.
void PGGC_Manager::LogIn() {
    if (_isAuthenticated) {
        OnLogOut();
        return;
    }
    SignInOrAdopt(true);
}

void PGGC_Manager::SignInOrAdopt(bool interactive) {
    GamesPlatform& platform = GamesPlatform::Get();
    if (platform.IsSignedIn()) {
        OnSignInResult(true);
        return;
    }
    // The answer may arrive after this component is gone, so the callback holds a Ref and tests it
    // instead of using a bare this.
    platform.SignIn(interactive, [self = gf::Ref<PGGC_Manager>(this)](bool success) {
        if (self) self->OnSignInResult(success);
    });
}

void PGGC_Manager::OnSignInResult(bool success) {
    // Set before the event is raised, so a handler that asks IsAuthenticated sees the new state. A
    // failure leaves "firsttimelogin" as it was, so a player who had signed in before is tried
    // again at the next start.
    _isAuthenticated = success;
    if (!success) {
        gf::log::Info("Login failed");
        Raise(signinEvent, "signinEvent");
        return;
    }
    gf::log::Info("Login Sucess");
    gf::Preferences::Instance().SetInt(kFirstTimeLoginKey, 1);
    Raise(signoutEvent, "signoutEvent");
    // This can run inside OnCreate, when an open platform session is adopted there, so the cloud
    // check goes through the dispatcher instead of starting within that call.
    world().dispatcher().Post([self = gf::Ref<PGGC_Manager>(this)] {
        if (self) self->StartSequence(self->cloudtoLocal());
    });
}

void PGGC_Manager::OnLogOut() {
    // A repeated sign-out stops here and does not raise signinEvent again.
    if (!_isAuthenticated) return;
    _isAuthenticated = false;
    GamesPlatform::Get().SignOut();
    gf::Preferences::Instance().SetInt(kFirstTimeLoginKey, 0);
    Raise(signinEvent, "signinEvent");
}

void PGGC_Manager::OnShowAchievements() {
    if (_isAuthenticated) GamesPlatform::Get().ShowAchievements();
    else LogIn();
}

void PGGC_Manager::callAchievement(const std::string& t) {
    if (_isAuthenticated) GamesPlatform::Get().ReportProgress(t, 100.0);
}

void PGGC_Manager::SaveToCloud(const std::string& data) {
    if (!_isAuthenticated) return;
    // SaveToCloud takes no argument: the text travels in the static saveString, which must be set
    // first.
    GPG_CloudSaveSystem::saveString = data;
    GPG_CloudSaveSystem::Instance().SaveToCloud();
}

void PGGC_Manager::getcloudData(std::function<void(const std::optional<std::string>&)> done) {
    GPG_CloudSaveSystem::Instance().LoadFromCloud(std::move(done));
}

gf::Sequence PGGC_Manager::cloudtoLocal() {
    co_await gf::Wait(kCloudCheckDelay);
    struct Load {
        bool finished = false;
        std::optional<std::string> text;
    };
    auto load = std::make_shared<Load>();  // the platform may answer after this sequence ended
    // The callback only stores the result; the record is replaced by the sequence, which looks at
    // the flag once a frame. A load that answers at once skips the wait. The load must call back
    // on failure too, or the sequence goes on waiting.
    getcloudData([load](const std::optional<std::string>& text) {
        load->finished = true;
        load->text = text;
    });
    while (!load->finished) co_await gf::NextFrame();
    // A load that failed or found nothing leaves the live record as it is.
    if (!load->text || load->text->empty()) co_return;
    TakeCloudText(*load->text);
}

void PGGC_Manager::TakeCloudText(const std::string& text) {
    gf::log::Info("LoadedGPGData{}", TextForLog(text));
    CloudRecordCheck check = CheckCloudRecord(text);
    if (!check.record) {
        gf::log::Warn("cloud save: the cloud copy is not taken ({}); the live record stays", check.problem);
        return;
    }
    DataManager* store = DataManager::instance.get();
    if (!store) {
        gf::log::Error("cloud save: no save store in this run; the cloud copy is not taken");
        return;
    }
    // False means the live record was kept, so nothing else may change. Otherwise the preferences
    // and the mixer are brought into line with BigData before the event, so that listeners find
    // them up to date.
    if (!store->ReplaceIfNewer(*check.record)) return;
    FollowRecordOnDevice(store->BigData);
    Raise(CloudtoLocalData, "CloudtoLocalData");
}

// The field name serves the log line only; an unset channel is reported and the caller carries on.
void PGGC_Manager::Raise(GameEvent* channel, const char* field) {
    if (channel) channel->Raise();
    else gf::log::Error("{}: PGGC_Manager.{} is not set; nobody is told", gameObject().path(), field);
}

}  // namespace glassfire
