// levelgen: writes the level scene, the practice range, the character viewer's scenes and
// everything they use under the given asset folder.
//   levelgen /work/main/assets
#include <cstdio>
#include <string>

#include "Effects.h"
#include "LevelFiles.h"
#include "LevelReport.h"
#include "LevelScene.h"
#include "Look.h"
#include "Player.h"
#include "RangeScene.h"
#include "Settings.h"
#include "ViewerScenes.h"
#include "Ui.h"

using namespace levelgen;

int main(int argc, char** argv) {
    // The report form is the only one that takes four arguments, counting the program's own name,
    // so it is settled before the plain form is checked. A failed report exits with 1, wrong usage
    // with 2.
    if (argc == 4 && std::string(argv[1]) == "--report") return WriteLevelReport(argv[2], argv[3]) ? 0 : 1;
    if (argc != 2) {
        std::fprintf(stderr, "usage: levelgen <asset dir> | levelgen --report <bot results> <docs dir>\n");
        return 2;
    }
    const std::string assets = argv[1];
    // The steps run from left to right and stop at the first that returns false, so a later scene
    // is not even built once an earlier write has failed. Files written before the failure stay on
    // disk.
    const bool ok = WriteMaterials(assets) && WriteTextures(assets) && WriteEffectTemplates(assets) &&
                    WriteWeaponAnimation(assets) && WriteUiAnimation(assets) && WriteSettings(assets) && WriteLevelFiles(assets) &&
                    WriteJson(assets + "/scenes/level.json", BuildLevelScene()) && WriteRangeAssets(assets) &&
                    WriteJson(assets + "/scenes/range.json", BuildRangeScene()) &&
                    WriteJson(assets + "/scenes/" + kViewerScenes[0] + ".json", BuildViewerCorral()) &&
                    WriteJson(assets + "/scenes/" + kViewerScenes[1] + ".json", BuildViewerDusk());
    return ok ? 0 : 1;
}
