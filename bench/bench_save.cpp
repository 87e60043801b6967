// The save store's two costs: one full save (the record to its text, then the durable
// write of the preferences file: temporary file, fsync, rename, folder fsync) and one
// load (the text read from the store and parsed into the live record). The argument is
// the number of level records.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/platform/FilePreferences.h"
#include "engine/scene/World.h"
#include "game/save/DataManager.h"
#include "game/save/Register.h"
#include "game/save/SavedRecordText.h"

namespace {

// A world holding a store of `levels` records, saved once, over a file store in a
// scratch folder that is removed afterwards.
class StoreFixture {
public:
    explicit StoreFixture(int levels) {
        gf::log::SetEcho(false);
        glassfire::RegisterSaveTypes();
        std::string pattern = (std::filesystem::temp_directory_path() / "glassfire-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder_ = pattern;
        auto file = std::make_unique<gf::FilePreferences>(folder_ + "/prefs.json");
        prefs_ = file.get();
        gf::Preferences::SetInstance(std::move(file));
        gf::GameObject& object = world_.CreateObject("Store");
        object.SetActive(false);  // fields first, as a scene file sets them
        store_ = object.AddComponent<glassfire::DataManager>();
        store_->totalLevels = levels;
        object.SetActive(true);
        for (glassfire::Level& l : store_->BigData.LevelsData) l = {3, false, 123456};
        prefs_->Flush();
    }
    ~StoreFixture() {
        gf::Preferences::SetInstance(nullptr);
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    glassfire::DataManager& store() { return *store_; }
    gf::FilePreferences& prefs() { return *prefs_; }

private:
    std::string folder_;
    gf::World world_;
    gf::FilePreferences* prefs_ = nullptr;
    glassfire::DataManager* store_ = nullptr;
};

void BM_FullSave(benchmark::State& state) {
    StoreFixture fixture(int(state.range(0)));
    for (auto _ : state) {
        fixture.store().SaveData();
        fixture.prefs().Flush();
    }
    state.counters["text_bytes"] = double(glassfire::WriteSavedRecord(fixture.store().BigData).size());
}
BENCHMARK(BM_FullSave)->Arg(24)->Arg(240)->Unit(benchmark::kMicrosecond);

void BM_SerialiseOnly(benchmark::State& state) {
    StoreFixture fixture(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(glassfire::WriteSavedRecord(fixture.store().BigData));
}
BENCHMARK(BM_SerialiseOnly)->Arg(24)->Arg(240)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State& state) {
    StoreFixture fixture(int(state.range(0)));
    for (auto _ : state) {
        fixture.store().LoadData();
        benchmark::DoNotOptimize(fixture.store().BigData.saveVrNo);
    }
}
BENCHMARK(BM_Load)->Arg(24)->Arg(240)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
