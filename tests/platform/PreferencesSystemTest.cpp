// The preferences system saves once per frame, after the end-of-frame sequences.
#include <gtest/gtest.h>

#include "engine/platform/FilePreferences.h"
#include "engine/platform/internal/PreferencesSystem.h"
#include "engine/scene/World.h"
#include "tests/platform/FaultyFileOps.h"
#include "tests/support/TempDir.h"

namespace gf {
namespace {

// Changes preferences from a frame tick and from an end-of-frame sequence.
class PrefsWriter final : public Component {
public:
    // Goes up once per tick, and the saved values derive from it: in frame 2, "ticks" is 2,
    // "coins" is 20 and "data" is "frame 2".
    int frames = 0;

protected:
    void OnUpdate() override {
        ++frames;
        Preferences::Instance().SetInt("ticks", frames);
        Preferences::Instance().SetInt("coins", 10 * frames);
        StartSequence(WriteAtEndOfFrame());
    }

private:
    Sequence WriteAtEndOfFrame() {
        // Resumes after the updates of the same frame, so `frames` still has this frame's number.
        // A save made before this point would miss the string.
        co_await EndOfFrame();
        Preferences::Instance().SetString("data", "frame " + std::to_string(frames));
    }
};

class PreferencesSystemTest : public ::testing::Test {
protected:
    // A replaced store saves its pending changes, so the swap happens here, in the destructor
    // body, which runs before `path` and `dir` are destroyed. It also keeps one test's store from
    // reaching the next.
    ~PreferencesSystemTest() override { Preferences::SetInstance(std::make_unique<MemoryPreferences>()); }
    test::TempDir dir;
    std::string path = dir.File("prefs.json");
};

TEST_F(PreferencesSystemTest, OneFramesChangesAreSavedTogetherInOneWrite) {
    test::FaultyFileOps ops;
    Preferences::SetInstance(std::make_unique<FilePreferences>(path, ops));
    World world;
    world.AddSystem<PreferencesSystem>();
    PrefsWriter* writer = world.CreateObject("writer").AddComponent<PrefsWriter>();

    for (int frame = 1; frame <= 3; ++frame) {
        world.Frame(0.02f);
        // Three values change in each frame, but the rename count may grow by only one.
        EXPECT_EQ(ops.calls[test::FileStep::Rename], frame);
        FilePreferences onDisk(path);
        EXPECT_EQ(onDisk.GetInt("ticks"), frame);
        EXPECT_EQ(onDisk.GetInt("coins"), 10 * frame);
        EXPECT_EQ(onDisk.GetString("data"), "frame " + std::to_string(frame));
    }

    // Removal takes effect during the next frame, so frame 4 still changes values and brings the
    // fourth rename. Frames 5 and 6 change nothing and must add none.
    world.Destroy(&writer->gameObject());  // it still ticks in the frame that removes it
    for (int frame = 4; frame <= 6; ++frame) world.Frame(0.02f);
    EXPECT_EQ(ops.calls[test::FileStep::Rename], 4);  // clean frames write nothing
}

TEST_F(PreferencesSystemTest, InstallOpensTheFileAndAddsOneSystem) {
    {
        // There is no Flush here: the store saves when this scope ends, and the 5 read below
        // relies on that.
        FilePreferences earlier(path);
        earlier.SetInt("coins", 5);
    }
    World world;
    InstallPreferences(world, path);
    InstallPreferences(world, path);
    EXPECT_EQ(Preferences::Instance().GetInt("coins"), 5);
    ASSERT_NE(world.GetSystem<PreferencesSystem>(), nullptr);

    Preferences::Instance().SetInt("coins", 6);
    // One frame is all that lies between the change and the read from disk, so the installed
    // system has to do the saving.
    world.Frame(0.02f);
    EXPECT_EQ(FilePreferences(path).GetInt("coins"), 6);
}

TEST_F(PreferencesSystemTest, ReplacedStoreSavesWhatWasPending) {
    Preferences::SetInstance(std::make_unique<FilePreferences>(path));
    Preferences::Instance().SetInt("coins", 7);
    // The 7 has not been flushed, so it can only reach the file while the old store is being
    // replaced.
    Preferences::SetInstance(nullptr);  // logged; an empty in-memory store takes over
    EXPECT_FALSE(Preferences::Instance().HasKey("coins"));
    EXPECT_EQ(FilePreferences(path).GetInt("coins"), 7);
}

}  // namespace
}  // namespace gf
