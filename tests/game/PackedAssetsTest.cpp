// The game drawn with every asset served from one packed archive through the asset file
// layer, as a phone build reads them from inside its package, while the asset folder it
// would otherwise read is empty: whatever bypassed the layer would be missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include "engine/anim/Register.h"
#include "engine/audio/Register.h"
#include "engine/core/AssetFiles.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/input/Register.h"
#include "engine/physics/Register.h"
#include "engine/platform/DriverSession.h"
#include "engine/render/Register.h"
#include "engine/scene/Asset.h"
#include "engine/ui/Register.h"
#include "game/app/GameModule.h"
#include "game/state/Floatvariable.h"
#include "tests/support/LookContext.h"
#include "tests/support/TempDir.h"

namespace glassfire {
namespace {

// Every file of a folder in one block of bytes with an index, opened as memory streams;
// it notes the names it served (the loading thread asks too).
class PackedAssets : public gf::assets::Source {
public:
    explicit PackedAssets(const std::filesystem::path& root) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            index_[entry.path().lexically_relative(root).generic_string()] = {pack_.size(), bytes.str().size()};
            pack_ += bytes.str();
        }
    }
    SDL_RWops* Open(const std::string& name) const override {
        const auto it = index_.find(name);
        if (it == index_.end()) return nullptr;
        std::lock_guard lock(mutex_);
        served_.insert(name);
        return SDL_RWFromConstMem(pack_.data() + it->second.first, int(it->second.second));
    }
    std::set<std::string> served() const {
        std::lock_guard lock(mutex_);
        return served_;
    }

private:
    std::string pack_;
    std::map<std::string, std::pair<std::size_t, std::size_t>> index_;  // offset, size
    mutable std::mutex mutex_;
    mutable std::set<std::string> served_;
};

TEST(PackedAssets, TheMenuAndALevelLoadAndDrawFromThePackAlone) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display: run under xvfb-run -a";
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // the sounds load only with an audio device
    const std::string realAssets = gf::paths::AssetDir();
    auto pack = std::make_shared<PackedAssets>(realAssets);
    gf::test::TempDir emptyFolder, data;
    gf::paths::SetAssetDir(emptyFolder.path());
    gf::assets::SetSource(pack);
    gf::log::Capture log;
    {
        gf::DriverSessionSetup setup;
        setup.modules = {gf::InputModule(), gf::PhysicsModule(), gf::AnimModule(), gf::AudioModule(),
                         gf::RenderModule(), gf::UiModule(),      GameModule()};
        setup.buildList = GameBuildList();
        setup.options.headless = false;
        setup.options.fixedDt = 1.0 / 30.0;
        setup.options.dataDir = data.path();
        setup.options.width = 640;
        setup.options.height = 360;
        setup.options.gles = gf::test::LookOnGles();
        gf::DriverSession session(setup);
        auto run = [&](const gf::Json& command) {
            const gf::Json answer = session.Execute(command);
            EXPECT_TRUE(answer.value("ok", false)) << command.dump() << " -> " << answer.dump();
        };
        run({{"op", "load"}, {"scene", 0}});  // the splash makes the save store and the services
        run({{"op", "step"}, {"frames", 10}});
        run({{"op", "load"}, {"scene", 1}});
        run({{"op", "step"}, {"frames", 10}});
        run({{"op", "screenshot"}, {"file", data.File("menu.png")}});
        gf::AssetDatabase::Instance().Get<Floatvariable>("LevelNumber")->SetValue(1);
        run({{"op", "load"}, {"scene", 2}});
        run({{"op", "step"}, {"frames", 10}});
        run({{"op", "screenshot"}, {"file", data.File("level.png")}});
    }
    gf::assets::SetSource(nullptr);
    gf::paths::SetAssetDir(realAssets);

    for (const gf::LogLine& line : log.Lines()) EXPECT_NE(line.level, gf::LogLevel::Error) << line.text;
    std::set<std::string> kinds;
    for (const std::string& name : pack->served()) kinds.insert(name.substr(0, name.find('/')));
    for (const char* kind : {"scenes", "templates", "data", "models", "textures", "sounds"})
        EXPECT_TRUE(kinds.count(kind)) << "nothing under " << kind << "/ came from the pack";
}

}  // namespace
}  // namespace glassfire
