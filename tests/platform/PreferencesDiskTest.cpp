// The file store on real disks: a link in the file's place, and a disk that fills up.
#include <sys/mount.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/FilePreferences.h"
#include "tests/support/TempDir.h"

namespace gf {
namespace {

namespace fs = std::filesystem;

TEST(PreferencesDisk, ALinkedFileIsWrittenThroughToItsTarget) {
    test::TempDir dir;
    fs::create_directory(dir.File("real"));
    const std::string target = dir.File("real/kept.json");
    const std::string link = dir.File("prefs.json");
    {
        // No Flush is called: leaving the scope has to save the value.
        FilePreferences first(target);
        first.SetInt("coins", 5);
    }
    // A relative link target is resolved from the link's own folder, so this reaches the file
    // written above.
    fs::create_symlink("real/kept.json", link);
    {
        FilePreferences prefs(link);
        EXPECT_EQ(prefs.GetInt("coins"), 5);
        prefs.SetInt("coins", 9);
    }
    // A save that renamed its new file over the link would leave a plain file here, and the target
    // would still hold 5.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(FilePreferences(target).GetInt("coins"), 9);
    EXPECT_TRUE(dir.Names("prefs.json.tmp").empty());
}

// A small tmpfs of its own; needs root, skipped otherwise.
class SmallDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp leaves out the test body but TearDown still runs, which is why it checks
        // mounted.
        if (geteuid() != 0) GTEST_SKIP() << "mounting a small disk needs root";
        if (mount("tmpfs", dir.path().c_str(), "tmpfs", 0, "size=256k") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
        mounted = true;
    }
    void TearDown() override {
        // Detaching works even while a file on the disk is open, and it happens before dir is
        // destroyed.
        if (mounted) umount2(dir.path().c_str(), MNT_DETACH);
    }
    // Takes every free block of the disk.
    void Fill() {
        std::ofstream filler(dir.File("filler"), std::ios::binary);
        const std::string block(4096, 'f');
        // Flushing each block makes a full disk show at once. At 256k the loop ends after at most
        // 64 blocks of 4096 bytes.
        while (filler.write(block.data(), std::streamsize(block.size())) && filler.flush()) {
        }
    }

    test::TempDir dir;
    bool mounted = false;
};

TEST_F(SmallDisk, AFullDiskKeepsTheOldFileAndSavesOnceThereIsRoomAgain) {
    const std::string path = dir.File("prefs.json");
    FilePreferences prefs(path);
    prefs.SetString("data", "won level 1");
    prefs.Flush();
    ASSERT_EQ(prefs.saveProblem(), "");

    Fill();
    log::Capture capture;
    prefs.SetString("data", "won level 2 " + std::string(64 * 1024, 'x'));
    prefs.Flush();
    EXPECT_TRUE(prefs.dirty());
    EXPECT_NE(prefs.saveProblem().find("No space left on device"), std::string::npos);
    EXPECT_TRUE(capture.Contains("No space left on device", LogLevel::Error));
    // A fresh store reads the file, so this is what a restart would find.
    EXPECT_EQ(FilePreferences(path).GetString("data"), "won level 1");
    EXPECT_TRUE(dir.Names("prefs.json.tmp").empty());

    fs::remove(dir.File("filler"));
    // Nothing is set again, so this flush must save the change still pending from the failed one.
    prefs.Flush();
    EXPECT_FALSE(prefs.dirty());
    EXPECT_EQ(prefs.saveProblem(), "");
    // The first 12 characters are the whole text before the padding.
    EXPECT_EQ(FilePreferences(path).GetString("data").substr(0, 12), "won level 2 ");
}

}  // namespace
}  // namespace gf
