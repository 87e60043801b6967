// levelgen: writes the level scene, the practice range and everything they use under the
// given asset folder.
//   levelgen /work/main/assets
#include <cstdio>
#include <fstream>
#include <string>

#include "Effects.h"
#include "LevelScene.h"
#include "Levels.h"
#include "MovingLevels.h"
#include "Look.h"
#include "Player.h"
#include "RangeScene.h"
#include "Ui.h"

using namespace levelgen;

namespace {

// The level records keep whatever levels past the shipped ones the file already has.
bool WriteLevelRecords(const std::string& assetDir) {
    const std::string path = assetDir + "/data/LevelData.json";
    J file = {{"type", "LevelData"}, {"fields", {{"lvlIndx", 1}, {"myTransData", J::array()}}}};
    if (std::ifstream in(path); in) {
        J old = J::parse(in, nullptr, false);
        if (old.is_discarded()) {
            std::fprintf(stderr, "levelgen: %s is not JSON; not touching it\n", path.c_str());
            return false;
        }
        file = old;
    }
    J records = LevelRecords(file["fields"].value("myTransData", J::array()));
    for (int n = kFirstMovingLevel; n <= kLastMovingLevel; ++n) {
        while (records.size() < std::size_t(n)) records.push_back(J::object());
        records[std::size_t(n - 1)] = MovingLevelRecord(n);
    }
    file["fields"]["myTransData"] = records;
    return WriteJson(path, file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: levelgen <asset dir>\n");
        return 2;
    }
    const std::string assets = argv[1];
    const bool ok = WriteMaterials(assets) && WriteTextures(assets) && WriteEffectTemplates(assets) &&
                    WriteWeaponAnimation(assets) && WriteUiAnimation(assets) && WriteLevelRecords(assets) &&
                    WriteJson(assets + "/scenes/level.json", BuildLevelScene()) && WriteRangeAssets(assets) &&
                    WriteJson(assets + "/scenes/range.json", BuildRangeScene());
    return ok ? 0 : 1;
}
