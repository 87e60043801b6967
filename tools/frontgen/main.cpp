// frontgen <asset dir>: writes the front end's scenes, the loading-screen template, its
// animations, the menu's pictures and the application icon under the asset folder.
#include <cstdio>
#include <string>

#include "FrontScenes.h"
#include "Icons.h"
#include "Sprites.h"
#include "StyleSprites.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: frontgen <asset dir>\n");
        return 2;
    }
    const std::string dir = argv[1];
    using namespace frontgen;
    bool ok = WriteJson(dir + "/scenes/splash.json", SplashScene());
    ok = WriteJson(dir + "/scenes/menu.json", MenuScene()) && ok;
    ok = WriteSprites(dir) && ok;
    ok = WriteStyleSprites(dir) && ok;
    ok = WriteIcons(dir) && ok;
    ok = WriteJson(dir + "/templates/" + kLoadingTemplate + ".json", LoadingScreenTemplate()) && ok;
    ok = WriteJson(dir + "/templates/" + kDailyRewardCellTemplate + ".json", DailyRewardCellTemplate()) && ok;
    ok = WriteJson(dir + "/templates/" + kTestAdsTemplate + ".json", TestAdsTemplate()) && ok;
    for (const AnimFile& a : FrontAnimations()) ok = WriteJson(dir + "/anim/" + a.file, a.json) && ok;
    return ok ? 0 : 1;
}
