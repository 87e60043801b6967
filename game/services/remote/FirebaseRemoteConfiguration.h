#pragma once
// The remote configuration: six documents of settings for the ads manager (RemoteProperty.h),
// tuned without a new release. Layers, applied in this order each time: the ads
// manager's own defaults; the local defaults (one second after the first frame); the
// documents of the last good fetch, kept on this device and applied at creation, so a
// fetched launch time counts from the next start; a new fetch, applied three seconds after
// it completed. A setting no document mentions keeps the value of the layer below.
//
// Applying is bounded: an integer must be a whole decimal number (a bad one is skipped
// with a warning) and is clamped to its range (launch time 0 to 15 seconds, counters 0 or
// more, start levels 1 or more); a switch is on only for the exact text "true".
//
// Single instance, created in the splash scene after the ads manager and kept across
// loads; a later copy removes its own object.
#include <array>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "game/services/remote/RemoteProperty.h"
#include "game/services/remote/RemoteSource.h"

namespace glassfire {

class FirebaseRemoteConfiguration : public gf::Component {
public:
    static constexpr double kLocalDefaultsDelay = 1.0;  // seconds of game clock after the first frame
    static constexpr double kApplyDelay = 3.0;          // seconds of game clock after a fetch completed

    static gf::Ref<FirebaseRemoteConfiguration> instance;

    RemoteProperty RemotePropertyDataJson;   // "rateControl"
    RemoteProperty RemotePropertyDataJson2;  // "AdsWinControl"
    RemoteProperty RemotePropertyDataJson3;  // "AdsFailControl"
    RemoteProperty RemotePropertyDataJson4;  // "AdsLaunchControl"
    RemoteProperty RemotePropertyDataJson5;  // "AdsfromHomeControl"
    RemoteProperty RemotePropertyDataJson6;  // "ExtraAdPlacemnts"

    // Starts a fetch; called once the analytics sender has started (or could not).
    void FetchLibrary();
    void FetchComplete(RemoteFetch fetch);
    // The fetched documents replace the kept ones; applied kApplyDelay later.
    void SetRemoteLib();
    // The local-defaults layer, then an apply.
    void remotejsondatainit();
    // Applies every layer to the live ads manager; nothing without one.
    void SetRemoteLibonUI();

    static void Reflect(gf::TypeBuilder<FirebaseRemoteConfiguration>& t);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    std::array<RemoteProperty*, 6> Documents();
    // Documents from fetched or kept values; a key missing or unusable keeps its document.
    void ReadDocuments(const RemoteValues& values);

    std::array<RemoteProperty, 6> localDefaults_;
    bool localDefaultsSet_ = false;
    RemoteValues fetched_;  // the completed fetch's values, read by SetRemoteLib
    RemoteSource* source_ = nullptr;
};

}  // namespace glassfire
