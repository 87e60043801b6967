/*
 * Builds the world each front-end test runs in and takes it down again. Set-up registers the
 * component types, points the asset folder at a temporary one, creates the world, then the shared
 * assets and the scripted services. Tests then write files, add scenes and step frames. The
 * registry, asset folder, preferences, asset database and services are process-wide, so what one
 * test installs could reach the next.
 */
#include "tests/frontend/FrontFixture.h"

#include <filesystem>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/anim/Register.h"
#include "engine/audio/Register.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/scene/Asset.h"
#include "engine/ui/Register.h"
#include "game/audio/Register.h"
#include "game/menu/AsyncScenLoad.h"
#include "game/menu/Promotion.h"
#include "game/menu/infoManager.h"
#include "game/menu/splashscreen.h"
#include "game/state/Register.h"

namespace glassfire::test {

void FrontTest::SetUp() {
    gf::log::SetEcho(std::getenv("GF_ECHO") != nullptr);
    gf::RegisterUiTypes();
    gf::RegisterAnimTypes();
    gf::RegisterAudioTypes();
    RegisterStateTypes();
    RegisterSoundTypes();
    gf::Registry& registry = gf::Registry::Instance();
    // Registered one by one under the names that scene JSON uses for them, so the spelling must
    // match the scenes.
    registry.Add<spashscreen>("spashscreen");
    registry.Add<AsyncScenLoad>("AsyncScenLoad");
    registry.Add<infoManager>("infoManager");
    registry.Add<CrossPromo>("CrossPromo");

    // Kept so that TearDown can put the folder back.
    previousAssets_ = gf::paths::AssetDir();
    gf::paths::SetAssetDir(dir_.path());
    // A new in-memory store for each test, so saved values do not carry over.
    gf::Preferences::SetInstance(std::make_unique<gf::MemoryPreferences>());
    world_ = std::make_unique<gf::World>();
    gf::EngineOptions headless;
    headless.headless = true;
    gf::InstallAudio(*world_, headless);

    auto& db = gf::AssetDatabase::Instance();
    levelNumber = db.Create<Floatvariable>("LevelNumber");
    notice = db.Create<StringVariable>("Notice");
    AdsService::Provide(&ads);
    DeviceService::Provide(&device);
}

void FrontTest::TearDown() {
    // The world goes first, while the services and assets its objects may use are still in place.
    world_.reset();
    AdsService::Withdraw(&ads);
    DeviceService::Withdraw(&device);
    gf::AssetDatabase::Instance().Clear();
    gf::paths::SetAssetDir(previousAssets_);
}

void FrontTest::WriteAsset(const std::string& relative, const std::string& text) {
    const std::filesystem::path file = dir_.File(relative);
    // The path may name folders that do not exist yet, such as "scenes/s0.json"; a stream does not
    // create them.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

void FrontTest::WriteScenes(int count) {
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i) {
        const std::string file = "scenes/s" + std::to_string(i) + ".json";
        // The raw string pieces join around the number: for 1 the text is {"objects": [{"name":
        // "Scene1"}]}.
        WriteAsset(file, R"({"objects": [{"name": "Scene)" + std::to_string(i) + R"("}]})");
        files.push_back(file);
    }
    world_->SetBuildList(files);
}

void FrontTest::AddScene(const std::string& sceneJson) {
    const gf::SceneLoadResult result = world_->AddSceneJson(gf::Json::parse(sceneJson), "test scene");
    ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors.front());
}

void FrontTest::Run(double seconds, float dt) {
    // Rounds to the nearest frame. As a float, 0.05 is slightly too large, so 1.0 / dt falls just
    // under 20 and plain truncation would run 19 frames.
    const long frames = long(seconds / dt + 0.5);
    for (long i = 0; i < frames; ++i) {
        world_->Frame(dt);
        // Background scene loads parse on a thread in real time: give it some.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace glassfire::test
