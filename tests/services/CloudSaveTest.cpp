// After a sign-in the cloud copy replaces the live record only when it is newer and sound;
// two data folders on one cloud folder settle a conflict by the save counter.
#include <fstream>
#include <limits>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "game/save/SavedRecordText.h"
#include "game/services/GPG_CloudSaveSystem.h"
#include "tests/services/ServicesFixture.h"

namespace glassfire::test {
namespace {

class CloudSaveTest : public ServicesTest {
protected:
    void PutInCloud(const std::string& bytes) {
        // Base revision 0 fits only a folder that has nothing under this name yet, so call this
        // once per folder. The bytes are stored unchecked, which lets a case plant a broken
        // record.
        ASSERT_EQ(CloudFolder(cloudDir.path()).Commit(GPG_CloudSaveSystem::m_saveName, 0, bytes), CloudFolder::CommitOutcome::Committed);
    }
    // Signs in and lets the cloud-to-local check run.
    void SignInAndWait() {
        StartManager().LogIn();
        Run(0.5);
    }
    std::vector<std::string> BackupKeys() {
        std::vector<std::string> keys;
        // Only the start of a backup's key is known here, so backups are found by prefix.
        for (const std::string& key : prefs().Keys())
            if (key.rfind("data_backup_", 0) == 0) keys.push_back(key);
        return keys;
    }
};

TEST_F(CloudSaveTest, ANewerSoundCopyReplacesTheLiveRecordAfterABackup) {
    const int max = std::numeric_limits<int>::max();
    // The live counter is 2 in each case, so 40 is newer, 1 older and 2 a tie that the live record
    // wins. The oversized, unreadable and overflowing copies also carry a higher counter, so they
    // are turned down for being unsound, not for being old. 2 << 20 adds 2,097,152 spaces, twice
    // the 1 MiB limit.
    const struct {
        const char* name;
        std::string cloud;  // empty: nothing in the cloud
        int liveCounter;
        bool replaced;
    } cases[] = {
        {"newer", RecordText(40, 900), 2, true},
        {"older", RecordText(1, 900), 2, false},
        {"equal", RecordText(2, 900), 2, false},
        {"nothing saved yet", "", 2, false},
        {"oversized", RecordText(40, 900).substr(0, 20) + std::string(2 << 20, ' ') + RecordText(40, 900).substr(20), 2, false},
        {"unreadable", "{\"saveVrNo\": 40, \"coins\": ", 2, false},
        {"overflowing counter", RecordText(max, 900), 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh world and cloud folder. The first TearDown ends the set-up gtest
        // made, and the last SetUp is ended by gtest's own TearDown, so the pairs stay balanced.
        TearDown();
        SetUp();
        if (!c.cloud.empty()) PutInCloud(c.cloud);
        record().saveVrNo = c.liveCounter;
        // 7 coins mark the live record and 900 the cloud copy, so the coins alone show which one
        // won.
        record().coins = 7;
        // Taken before the sign-in, since the live record may be replaced during it and the backup
        // is compared with this text.
        const std::string liveText = WriteSavedRecord(record());
        SignInAndWait();
        EXPECT_EQ(record().coins, c.replaced ? 900 : 7);
        EXPECT_EQ(Raised("CloudToLocalData"), c.replaced ? 1 : 0);
        const std::vector<std::string> backups = BackupKeys();
        // Fatal on a mismatch, because front() below needs a backup to exist.
        ASSERT_EQ(backups.size(), c.replaced ? 1u : 0u);
        if (!c.replaced) continue;
        EXPECT_EQ(prefs().GetString(backups.front()), liveText) << "the live progress is kept before it is replaced";
        // Still exactly 40: storing the copy must not count as another save and raise the counter.
        EXPECT_EQ(ReadSavedRecord(prefs().GetString("data")).record->saveVrNo, 40) << "the new record is stored";
        EXPECT_EQ(prefs().GetInt("lastcompletedlevel"), 1) << "device keys follow the record";
        EXPECT_EQ(prefs().GetInt("levelreached"), 1);
        float music = 0.0f;
        ASSERT_TRUE(gf::AudioMixer::Main().GetFloat("MusicVol", music));
        EXPECT_FLOAT_EQ(music, -10.0f) << "the mixer follows the record";
    }
}

TEST_F(CloudSaveTest, AFailedReadComparesNothing) {
    PutInCloud(RecordText(3));
    // Counter 99 beats the live 2, so if a failed read fell through to the comparison, this
    // leftover text would replace the record and the test would notice.
    GPG_CloudSaveSystem::saveString = RecordText(99, 900);  // left from an earlier read
    { std::ofstream(cloudDir.File("Vessamar_Game_data.meta.json")) << "{broken"; }
    record().saveVrNo = 2;
    SignInAndWait();
    EXPECT_EQ(record().saveVrNo, 2);
    EXPECT_EQ(Raised("CloudToLocalData"), 0);
}

// Device A opened the saved game before device B wrote to it: A's write is then stale.
class OpenedBeforeAnotherDevice final : public GamesPlatform {
public:
    // Forwards to a real platform held by reference, which must outlive this object. otherWrites
    // stands for the second device's save.
    OpenedBeforeAnotherDevice(DesktopGamesPlatform& self, std::function<void()> otherWrites) : self_(self), otherWrites_(std::move(otherWrites)) {}
    bool IsSignedIn() const override { return self_.IsSignedIn(); }
    void SignIn(bool interactive, SignInResult result) override { self_.SignIn(interactive, std::move(result)); }
    void SignOut() override { self_.SignOut(); }
    void ShowAchievements() override {}
    void ReportProgress(const std::string& id, double percent) override { self_.ReportProgress(id, percent); }
    void OpenSavedGame(const std::string& name, ConflictStrategy strategy, OpenResult result) override {
        // The callback refers to the local result, so this relies on self_ answering before
        // OpenSavedGame returns. SlowOpens below copies its captures because its opens run later.
        self_.OpenSavedGame(name, strategy, [&](SavedGameStatus status, const SavedGame& game) {
            // Runs after this device has received its revision but before the caller can use it,
            // which is what makes the following commit stale. The exchange empties the member
            // first, so the other device writes once and a later open passes straight through.
            if (otherWrites_) std::exchange(otherWrites_, nullptr)();
            result(status, game);
        });
    }
    void ReadSavedGame(const SavedGame& game, ReadResult result) override { self_.ReadSavedGame(game, std::move(result)); }
    void CommitUpdate(const SavedGame& game, const std::string& bytes, OpenResult result) override {
        self_.CommitUpdate(game, bytes, std::move(result));
    }

private:
    DesktopGamesPlatform& self_;
    std::function<void()> otherWrites_;
};

TEST_F(CloudSaveTest, TwoDataFoldersOnOneCloudSettleAConflictByTheCounter) {
    const struct {
        const char* name;
        // With 60 against 50 our record must end up in the cloud although the first commit is
        // stale; with 30 against 50 theirs must stay.
        int ours, theirs;
        int cloudAfter;
    } cases[] = {{"ours newer: written over theirs", 60, 50, 60}, {"theirs newer: kept", 30, 50, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        PGGC_Manager& games = StartManager();
        games.LogIn();
        Run(0.5);
        // A separate platform object on the same cloud folder plays the second device, so the two
        // share nothing but files.
        DesktopGamesPlatform deviceB(cloudDir.path());
        deviceB.SignIn(false, [](bool) {});
        ASSERT_TRUE(deviceB.IsSignedIn()) << "one account for both data folders";
        OpenedBeforeAnotherDevice deviceA(*platform, [&] {
            deviceB.OpenSavedGame(GPG_CloudSaveSystem::m_saveName, ConflictStrategy::Manual, [&](SavedGameStatus, const SavedGame& g) {
                deviceB.CommitUpdate(g, RecordText(c.theirs), [](SavedGameStatus s, const SavedGame&) { ASSERT_EQ(s, SavedGameStatus::Success); });
            });
        });
        GamesPlatform::Provide(&deviceA);
        // No frames are run afterwards, so the open, the stale commit and the settling of the
        // conflict must all finish inside this call.
        games.SaveToCloud(RecordText(c.ours));
        // Put back before the assertions, which may leave the function, and before deviceA goes
        // out of scope; Provide was given a plain pointer to it.
        GamesPlatform::Provide(platform.get());
        const std::optional<CloudFolder::Copy> cloud = platform->folder().Read(GPG_CloudSaveSystem::m_saveName);
        ASSERT_TRUE(cloud);
        EXPECT_EQ(ReadSavedRecord(cloud->bytes).record->saveVrNo, c.cloudAfter);
        // -1 is the default for a key that is not stored, so the second case shows that a save
        // that lost the conflict leaves no trace of a push.
        EXPECT_EQ(prefs().GetInt("LastdataPush", -1), c.cloudAfter == c.ours ? 0 : -1);
    }
}

// Opens that answer only when the test says, as a platform on the network does.
class SlowOpens final : public GamesPlatform {
public:
    explicit SlowOpens(DesktopGamesPlatform& self) : self_(self) {}
    std::vector<std::function<void()>> pending;
    std::vector<std::string> calls;
    bool IsSignedIn() const override { return self_.IsSignedIn(); }
    void SignIn(bool interactive, SignInResult result) override { self_.SignIn(interactive, std::move(result)); }
    void SignOut() override {}
    void ShowAchievements() override {}
    void ReportProgress(const std::string&, double) override {}
    void OpenSavedGame(const std::string& name, ConflictStrategy strategy, OpenResult result) override {
        // Everything is captured by value because the closure runs after this call has returned.
        // Only opens wait; reads and writes go through at once and are logged, so calls shows what
        // each answered open led to.
        pending.push_back([this, name, strategy, result] { self_.OpenSavedGame(name, strategy, result); });
    }
    void ReadSavedGame(const SavedGame& game, ReadResult result) override {
        calls.push_back("read");
        self_.ReadSavedGame(game, std::move(result));
    }
    void CommitUpdate(const SavedGame& game, const std::string& bytes, OpenResult result) override {
        calls.push_back("write");
        self_.CommitUpdate(game, bytes, std::move(result));
    }

private:
    DesktopGamesPlatform& self_;
};

TEST_F(CloudSaveTest, ALoadAskedForDuringAWritesOpenLeavesTheWriteAWrite) {
    PGGC_Manager& games = StartManager();
    games.LogIn();
    Run(0.5);
    SlowOpens slow(*platform);
    GamesPlatform::Provide(&slow);
    games.SaveToCloud(RecordText(8));
    // Asked for while the write's open is still waiting. Whether an open leads to a read or a
    // write must belong to that request; kept in one shared flag, this load would turn the earlier
    // save into a read.
    GPG_CloudSaveSystem::Instance().LoadFromCloud();
    ASSERT_EQ(slow.pending.size(), 2u);
    // Answered in the order they were asked for, hence "write" before "read" below.
    for (auto& answer : slow.pending) answer();
    EXPECT_EQ(slow.calls, (std::vector<std::string>{"write", "read"}));
    EXPECT_EQ(platform->folder().Read(GPG_CloudSaveSystem::m_saveName)->bytes, RecordText(8));
    GamesPlatform::Provide(platform.get());
}

}  // namespace
}  // namespace glassfire::test
