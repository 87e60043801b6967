/*
 * Turns kept or freshly fetched values into six documents and applies them to the live ads
 * manager. OnCreate applies the kept values at once, remotejsondatainit adds the local defaults
 * later, and a fetch goes through FetchComplete and SetRemoteLib to a delayed apply. These paths
 * meet in SetRemoteLibonUI, which rewrites the defaults first and the documents over them, so
 * repeating it does no harm.
 */
#include "game/services/remote/FirebaseRemoteConfiguration.h"

#include "engine/core/Log.h"
#include "engine/scene/KeptAcrossLoads.h"
#include "engine/scene/World.h"
#include "game/services/ServiceBackends.h"
#include "game/services/ads/AdsManager_Mediation.h"
#include "game/services/remote/RemoteSettings.h"

namespace glassfire {

gf::Ref<FirebaseRemoteConfiguration> FirebaseRemoteConfiguration::instance;

void FirebaseRemoteConfiguration::Reflect(gf::TypeBuilder<FirebaseRemoteConfiguration>& t) {
    // Invoke is given two of these names as text below, so a rename has to be made in both places.
    t.Op("FetchLibrary", &FirebaseRemoteConfiguration::FetchLibrary)
        .Op("SetRemoteLib", &FirebaseRemoteConfiguration::SetRemoteLib)
        .Op("remotejsondatainit", &FirebaseRemoteConfiguration::remotejsondatainit)
        .Op("SetRemoteLibonUI", &FirebaseRemoteConfiguration::SetRemoteLibonUI);
}

// Position i belongs to kRemoteKeys[i]. ReadDocuments and the apply pair them by index only, so a
// changed order would put one key's settings into another document.
std::array<RemoteProperty*, 6> FirebaseRemoteConfiguration::Documents() {
    return {&RemotePropertyDataJson,  &RemotePropertyDataJson2, &RemotePropertyDataJson3,
            &RemotePropertyDataJson4, &RemotePropertyDataJson5, &RemotePropertyDataJson6};
}

void FirebaseRemoteConfiguration::OnCreate() {
    // A later copy leaves here with source_ still null, so its FetchLibrary does nothing.
    if (!gf::KeepAcrossLoads(*this, instance)) return;
    source_ = ServiceBackends::Of(world()).remote.get();
    if (!source_) {
        gf::log::Warn("{}: no remote source in this run; the local defaults stay", gameObject().path());
        return;
    }
    // The last good fetch counts from the start: the splash reads its launch time next.
    const RemoteValues kept = source_->Kept();
    if (kept.empty()) return;
    ReadDocuments(kept);
    // localDefaultsSet_ is still false here, so the kept documents go straight over the ads
    // manager's own values.
    SetRemoteLibonUI();
}

void FirebaseRemoteConfiguration::OnStart() {
    if (instance.get() == this) Invoke("remotejsondatainit", kLocalDefaultsDelay);
}

void FirebaseRemoteConfiguration::OnDestroy() {
    // The removal of a later copy must not clear the reference to the living instance.
    if (instance.get() == this) instance.reset();
}

void FirebaseRemoteConfiguration::remotejsondatainit() {
    localDefaults_ = LocalDefaultDocuments();
    localDefaultsSet_ = true;
    // This applies the documents again after the defaults, so kept settings win although the
    // defaults arrive later.
    SetRemoteLibonUI();
}

void FirebaseRemoteConfiguration::FetchLibrary() {
    if (!source_) return;
    // The answer comes after this call has returned, so the callback holds a gf::Ref and tests it
    // instead of using a bare this.
    gf::Ref<FirebaseRemoteConfiguration> self(this);
    source_->Fetch(world().dispatcher(), [self](RemoteFetch fetch) {
        if (self) self->FetchComplete(std::move(fetch));
    });
}

void FirebaseRemoteConfiguration::FetchComplete(RemoteFetch fetch) {
    switch (fetch.status) {
        case RemoteFetch::Status::Cancelled: gf::log::Warn("Fetch canceled."); return;
        case RemoteFetch::Status::Failure:
            gf::log::Warn("Fetch encountered an error.");
            gf::log::Info("remote configuration: {}; the settings stay as they are", fetch.reason);
            return;
        case RemoteFetch::Status::Success: break;
    }
    gf::log::Warn("Fetch completed successfully!");
    for (const std::string& problem : fetch.problems) gf::log::Warn("remote configuration: {}", problem);
    gf::log::Info("Remote data loaded and ready (last fetch time {}).", fetch.fetchTime);
    // Keep has to come before the next line, which moves the values away.
    if (source_) source_->Keep(fetch.values);
    fetched_ = std::move(fetch.values);
    SetRemoteLib();
}

void FirebaseRemoteConfiguration::SetRemoteLib() {
    // The documents change now and only the apply waits; another apply within the delay already
    // uses the new ones.
    ReadDocuments(fetched_);
    Invoke("SetRemoteLibonUI", kApplyDelay);
}

void FirebaseRemoteConfiguration::ReadDocuments(const RemoteValues& values) {
    std::array<RemoteProperty*, 6> docs = Documents();
    for (std::size_t i = 0; i < kRemoteKeys.size(); ++i) {
        auto it = values.find(kRemoteKeys[i]);
        if (it == values.end() || it->second.empty()) continue;
        RemotePropertyRead read = ReadRemoteProperty(it->second);
        for (const std::string& problem : read.problems) gf::log::Warn("remote configuration: \"{}\": {}", kRemoteKeys[i], problem);
        // A document is replaced whole, not merged. If the kept "rateControl" set "Days_Counter"
        // to 3 and the new one lacks it, the next apply gives the local default 1.
        if (read.document) *docs[i] = std::move(*read.document);
    }
}

void FirebaseRemoteConfiguration::SetRemoteLibonUI() {
    AdsManager_Mediation* ads = AdsManager_Mediation::Instance.get();
    if (!ads) return;
    if (localDefaultsSet_) ApplyRemoteDocuments({&localDefaults_[0], &localDefaults_[1], &localDefaults_[2], &localDefaults_[3],
                                                 &localDefaults_[4], &localDefaults_[5]},
                                                *ads);
    const std::array<RemoteProperty*, 6> docs = Documents();
    ApplyRemoteDocuments({docs[0], docs[1], docs[2], docs[3], docs[4], docs[5]}, *ads);
}

}  // namespace glassfire
