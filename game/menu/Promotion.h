#pragma once
// The promotion picture: one of Cbanner, chosen at random on the first frame, shown on
// CbannerImg; pressing it opens the web address at the same index of appurls. Addresses
// open only when they are http or https (the device refuses others with a log line).
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Image.h"

namespace glassfire {

class CrossPromo : public gf::Component {
public:
    gf::Ref<gf::Image> CbannerImg;
    std::vector<std::string> Cbanner;  // pictures under assets/textures
    std::vector<std::string> appurls;  // one web address per picture

    void custombannerplaybtn();
    void applicationurl(std::string url);

    const std::string& shownAddress() const { return appurlnow; }

    static void Reflect(gf::TypeBuilder<CrossPromo>& t);

protected:
    void OnStart() override;

private:
    std::string appurlnow;  // the address of the picture shown
};

}  // namespace glassfire
