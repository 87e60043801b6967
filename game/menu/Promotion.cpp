/*
 * Picks one picture on the first frame and remembers the address at the same index; a press then
 * hands that address to the device service. OnStart has to run first, because appurlnow is empty
 * until then and a press only logs a warning.
 */
#include "game/menu/Promotion.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "game/services/DeviceService.h"

namespace glassfire {

void CrossPromo::Reflect(gf::TypeBuilder<CrossPromo>& t) {
    t.Field("CbannerImg", &CrossPromo::CbannerImg)
        .Field("Cbanner", &CrossPromo::Cbanner)
        .Field("appurls", &CrossPromo::appurls)
        .Op("custombannerplaybtn", &CrossPromo::custombannerplaybtn)
        .Op("applicationurl", &CrossPromo::applicationurl);
}

void CrossPromo::OnStart() {
    // Returning here keeps Range from being called with 0 as both bounds.
    if (Cbanner.empty()) {
        gf::log::Error("{}: CrossPromo has no pictures; nothing to promote", gameObject().path());
        return;
    }
    if (appurls.size() != Cbanner.size())
        gf::log::Error("{}: CrossPromo has {} pictures but {} addresses; pictures without one open nothing",
                       gameObject().path(), Cbanner.size(), appurls.size());
    const int a = gf::random::Range(0, static_cast<int>(Cbanner.size()));
    if (CbannerImg) CbannerImg->sprite = Cbanner[a];
    else gf::log::Error("{}: CrossPromo.CbannerImg is not set; the picture is not shown", gameObject().path());
    // Cbanner sets the range of a, so appurls needs its own bound: with 3 pictures and 2
    // addresses, a = 2 leaves appurlnow empty.
    appurlnow = a < static_cast<int>(appurls.size()) ? appurls[a] : std::string();
}

void CrossPromo::custombannerplaybtn() {
    if (appurlnow.empty()) {
        gf::log::Warn("{}: the promotion picture has no address", gameObject().path());
        return;
    }
    applicationurl(appurlnow);
}

void CrossPromo::applicationurl(std::string url) { DeviceService::Get().OpenURL(url); }

}  // namespace glassfire
