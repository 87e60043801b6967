// Level layout records: defaults, the shipped file, and the authoring round trip of
// capturing the player's pose, writing the file and placing the player again.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Paths.h"
#include "game/state/LevelData.h"
#include "tests/game/StateTestFixture.h"
#include "tests/support/TempDir.h"

namespace glassfire::test {
namespace {

using Vessamar::Core::level;
using Vessamar::Core::LevelData;

// The asset folder is process-wide state, so a test that redirects it must have it put back before
// another test looks for the shipped records.
class LevelDataTest : public StateTest {
protected:
    // GoogleTest calls this even after a failed ASSERT, so an aborted test still gives the shipped
    // folder back.
    void TearDown() override {
        StateTest::TearDown();
        gf::paths::SetAssetDir(shippedAssets_);
    }
    // Authoring writes into a scratch asset folder, never the repository's.
    LevelData& ScratchLevelData(int records) {
        gf::paths::SetAssetDir(scratch_.path());
        std::filesystem::create_directories(scratch_.File("data"));
        auto* data = gf::AssetDatabase::Instance().Create<LevelData>("LevelData");
        // Each record starts from the defaults (30 seconds, 30 cartridges, zero pose), so a test
        // sets just the fields it cares about.
        data->myTransData.assign(std::size_t(records), level{});
        return *data;
    }
    // Capture and placement look the player up by tag; the object's name plays no part. Tests of
    // the no-player path simply don't call this before saving.
    gf::GameObject& Player() {
        gf::GameObject& player = world().CreateObject("Gunman");
        player.tag = "Player";
        return player;
    }

    gf::test::TempDir scratch_;
    // Read while the fixture is constructed, before ScratchLevelData can redirect the folder; read
    // later, it could hold the scratch path.
    std::string shippedAssets_ = gf::paths::AssetDir();
};

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 1e-4f) << "axis " << i;
}

TEST_F(LevelDataTest, ANewRecordHasThirtySecondsAndThirtyCartridges) {
    const level fresh;
    EXPECT_EQ(fresh.lvlTime, 30);
    EXPECT_EQ(fresh.ammoCount, 30);
    EXPECT_EQ(fresh.mPos, glm::vec3(0.0f));
}

// ScratchLevelData is not called here, so the lookup goes to the shipped asset folder.
TEST_F(LevelDataTest, TheShippedRecordsCoverEveryLevel) {
    const LevelData* data = gf::AssetDatabase::Instance().Get<LevelData>("LevelData");
    ASSERT_TRUE(data);
    constexpr int kLevels = 96;
    ASSERT_EQ(data->myTransData.size(), std::size_t(kLevels));
    // Level numbers start at 1: Record(1) is the first entry and Record(96) the last, while 0 and
    // 97 give null and log an error.
    for (int n = 1; n <= kLevels; ++n) {
        const level* r = data->Record(n);
        ASSERT_TRUE(r);
        EXPECT_GT(r->lvlTime, 0) << n;
        EXPECT_GT(r->ammoCount, 0) << n;
    }
    gf::log::Capture log;
    EXPECT_EQ(data->Record(0), nullptr);
    EXPECT_EQ(data->Record(kLevels + 1), nullptr);
    EXPECT_TRUE(log.Contains("there is no record for level 97", gf::LogLevel::Error));
}

TEST_F(LevelDataTest, CaptureThenPlacementReturnsThePlayerToTheCapturedPose) {
    LevelData& data = ScratchLevelData(3);
    // lvlIndx counts from 1 as well, so 2 selects myTransData[1].
    data.lvlIndx = 2;
    gf::GameObject& player = Player();
    player.transform().localPosition = {3.5f, 1.6f, -2.25f};
    player.transform().SetLocalEulerAngles({10.0f, 250.0f, 0.0f});
    const glm::vec3 pose = player.transform().position();
    const glm::quat turn = player.transform().rotation();

    gf::log::Capture log;
    data.SavePlayerData();
    EXPECT_TRUE(log.Contains("player Data Saved in the level 2", gf::LogLevel::Info));
    ExpectNear(data.myTransData[1].mPos, pose);

    // Moving the player away first makes the placement prove itself; otherwise a SetPlayerPos that
    // did nothing would pass.
    player.transform().localPosition = {0.0f, 0.0f, 40.0f};
    player.transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    data.SetPlayerPos();
    ExpectNear(player.transform().position(), pose);
    // A quaternion and its negation describe the same turn, so the absolute dot product is
    // compared: 1 means equal rotations whichever sign comes back.
    EXPECT_NEAR(std::abs(glm::dot(player.transform().rotation(), turn)), 1.0f, 1e-5f);
    EXPECT_EQ(data.myTransData[0].mPos, glm::vec3(0.0f)) << "other records untouched";
}

TEST_F(LevelDataTest, CapturingWritesTheRecordsBackToTheDataFile) {
    LevelData& data = ScratchLevelData(2);
    data.myTransData[0].lvlTime = 75;
    data.lvlIndx = 1;
    Player().transform().localPosition = {1.2f, 1.6f, -7.8f};
    data.SavePlayerData();

    std::ifstream in(scratch_.File("data/LevelData.json"));
    std::stringstream text;
    text << in.rdbuf();
    // The match is on exact text, so field order, spacing and short decimals (1.2, not the float's
    // longer expansion) are all part of the file format.
    EXPECT_NE(text.str().find(R"({"mPos": [1.2, 1.6, -7.8], "mRot": [0, 0, 0], "lvlTime": 75, "ammoCount": 30})"),
              std::string::npos)
        << text.str();
    // Clearing drops the cached asset, so the next Get has to load from disk. The data reference
    // is not used past this point.
    gf::AssetDatabase::Instance().Clear();  // read the file as the next run would
    const LevelData* reread = gf::AssetDatabase::Instance().Get<LevelData>("LevelData");
    ASSERT_TRUE(reread);
    ASSERT_EQ(reread->myTransData.size(), 2u);
    // Exact equality holds because the short decimals parse back to the same floats.
    EXPECT_EQ(reread->myTransData[0].mPos, glm::vec3(1.2f, 1.6f, -7.8f));
    EXPECT_EQ(reread->myTransData[0].lvlTime, 75);
    EXPECT_EQ(reread->lvlIndx, 1);
}

TEST_F(LevelDataTest, WithoutAPlayerOrAValidLevelNothingChanges) {
    LevelData& data = ScratchLevelData(2);
    data.myTransData[0].mPos = {5.0f, 5.0f, 5.0f};
    gf::log::Capture log;
    data.SavePlayerData();
    data.SetPlayerPos();
    EXPECT_TRUE(log.Contains("no object tagged \"Player\"", gf::LogLevel::Warning));
    EXPECT_EQ(data.myTransData[0].mPos, glm::vec3(5.0f));

    gf::GameObject& player = Player();
    // With two records the valid values are 1 and 2, so 0 and 3 are the nearest values on either
    // side.
    for (int bad : {0, 3}) {
        data.lvlIndx = bad;
        data.SavePlayerData();
        data.SetPlayerPos();
    }
    EXPECT_TRUE(log.Contains("lvlIndx 3 selects no record", gf::LogLevel::Error));
    // The player was created at the origin and record 1 holds (5, 5, 5), so a placement from that
    // record would show here.
    EXPECT_EQ(player.transform().position(), glm::vec3(0.0f));
    // A refused capture must not write the file either.
    EXPECT_FALSE(std::filesystem::exists(scratch_.File("data/LevelData.json")));
}

}  // namespace
}  // namespace glassfire::test
