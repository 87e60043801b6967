// What the file store reads at start: its own format, tampered entries, broken files.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FilePreferences.h"
#include "tests/platform/FaultyFileOps.h"
#include "tests/support/TempDir.h"

namespace gf {
namespace {

namespace fs = std::filesystem;

// These tests run the file-backed store against a real temporary folder. Each one puts a file in
// place or lets the store save one, opens the store while a log capture or a faulty set of file
// operations is active, then checks the values, the log and what is left on disk. Opening decides
// everything that follows: entries that don't fit are skipped with a warning, a broken file is
// renamed aside, and a file that can be neither read nor moved turns saving off. Checks on the
// folder often come after the store's scope has closed, so that its destructor is covered too.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    // An empty or missing file inserts no characters and sets the fail bit on `buffer`, but str()
    // still returns an empty string, so callers can't tell the two apart here.
    buffer << in.rdbuf();
    return buffer.str();
}

// Files kept aside next to `path`, by name.
std::vector<std::string> AsideFiles(const test::TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        // The match is on the bare name but the full path is returned, so a caller can hand the
        // result straight to ReadText.
        if (name.starts_with("prefs.json.broken-")) names.push_back(entry.path().string());
    }
    // directory_iterator gives no fixed order, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(PreferencesFile, WritesTheDocumentedFormat) {
    test::TempDir dir;
    const std::string path = dir.File("prefs.json");
    {
        FilePreferences prefs(path);
        prefs.SetInt("coins", 5);
        prefs.SetString("data", "{}");
        EXPECT_TRUE(prefs.dirty());
        prefs.Flush();
        EXPECT_FALSE(prefs.dirty());
    }
    // Comparing parsed documents keeps the test independent of spacing and key order in the
    // written text.
    EXPECT_EQ(Json::parse(ReadText(path)),
              Json::parse(R"({"format":1,"ints":{"coins":5},"strings":{"data":"{}"}})"));
    EXPECT_TRUE(dir.Names("prefs.json.tmp").empty());
}

TEST(PreferencesFile, OnlyTemporariesOfCutWritesAreRemovedAtStart) {
    test::TempDir dir;
    // A leftover is a name followed by ".tmp-", a number, a dash and another number. The kept
    // names each miss one part: "notes.tmp-a-1" has a letter for the first number,
    // "prefs.json.tmp-12" has no second part, "prefs.json.tmp-1-" ends before its second number,
    // and ".tmp-1-2" has nothing in front.
    const std::vector<std::string> leftovers = {"prefs.json.tmp-4242-1", "achievements.json.tmp-7-12"};
    const std::vector<std::string> kept = {"prefs.json", "prefs.json.broken-20261224-101010", "notes.tmp-a-1",
                                           "prefs.json.tmp-12", "prefs.json.tmp-1-", ".tmp-1-2"};
    for (const std::string& name : leftovers) WriteText(dir.File(name), "half a write");
    for (const std::string& name : kept) WriteText(dir.File(name), "player data");
    // The name fits the pattern, but only files may be removed, so the folder must survive and the
    // count below stays at 2.
    fs::create_directory(dir.File("folder.tmp-1-2"));

    EXPECT_EQ(RemoveLeftoverTemporaries(dir.path()), 2);
    for (const std::string& name : leftovers) EXPECT_FALSE(fs::exists(dir.File(name))) << name;
    for (const std::string& name : kept) EXPECT_EQ(ReadText(dir.File(name)), "player data") << name;
    EXPECT_TRUE(fs::is_directory(dir.File("folder.tmp-1-2")));
}

TEST(PreferencesFile, StoringTheHeldValueWritesNothing) {
    test::TempDir dir;
    test::FaultyFileOps ops;
    FilePreferences prefs(dir.File("prefs.json"), ops);
    prefs.SetInt("coins", 5);
    prefs.Flush();
    // Neither call changes what is held: 5 is already stored and "missing" was never set. The
    // store must therefore stay clean, and the second Flush must not reach the rename that ends a
    // save.
    prefs.SetInt("coins", 5);
    prefs.DeleteKey("missing");
    EXPECT_FALSE(prefs.dirty());
    prefs.Flush();
    EXPECT_EQ(ops.calls[test::FileStep::Rename], 1);
}

TEST(PreferencesFile, TamperedEntriesReadAsDefaultsWithAWarning) {
    struct Case {
        const char* file;
        const char* warning;
    };
    // Each file spoils or omits "coins" and keeps a good "ok", which shows that one bad entry
    // doesn't cost the others. 3000000000 and its negative are whole numbers but lie outside the
    // 32-bit int range, so they must be refused and not wrapped.
    const Case cases[] = {
        {R"({"ints":{"coins":"lots","ok":3}})", "\"coins\" in \"ints\" is not an int (\"lots\")"},
        {R"({"ints":{"coins":2.5,"ok":3}})", "\"coins\" in \"ints\" is not an int (2.5)"},
        {R"({"ints":{"coins":3000000000,"ok":3}})", "\"coins\" in \"ints\" is not an int"},
        {R"({"ints":{"coins":-3000000000,"ok":3}})", "\"coins\" in \"ints\" is not an int"},
        {R"({"ints":{"ok":3},"strings":{"coins":{"n":1}}})", "\"coins\" in \"strings\" is not a string"},
        {R"({"ints":{"ok":3},"strings":{"coins":"5"}})", "\"coins\" is read as an int but holds a string"},
        {R"({"ints":{"ok":3},"cheat":true})", "ignoring unknown entry \"cheat\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        test::TempDir dir;
        WriteText(dir.File("prefs.json"), c.file);
        // The capture has to exist before the store, because entries are judged while the file is
        // being loaded.
        log::Capture capture;
        FilePreferences prefs(dir.File("prefs.json"));
        // None of the files contains 7, so reading 7 proves that the default came back. This read
        // must also come before the warning check, since a string read as an int is only reported
        // when it is read.
        EXPECT_EQ(prefs.GetInt("coins", 7), 7);
        EXPECT_EQ(prefs.GetInt("ok"), 3);
        EXPECT_TRUE(capture.Contains(c.warning, LogLevel::Warning));
        EXPECT_FALSE(capture.Contains("", LogLevel::Error));
        EXPECT_TRUE(AsideFiles(dir).empty());
    }
}

TEST(PreferencesFile, AKeyInBothSectionsKeepsTheInt) {
    test::TempDir dir;
    WriteText(dir.File("prefs.json"), R"({"ints":{"a":1},"strings":{"a":"x"}})");
    log::Capture capture;
    FilePreferences prefs(dir.File("prefs.json"));
    EXPECT_EQ(prefs.GetInt("a"), 1);
    EXPECT_TRUE(capture.Contains("\"a\" is both an int and a string; keeping the int", LogLevel::Warning));
}

TEST(PreferencesFile, InvalidUtf8IsStoredWithReplacementsInsteadOfFailing) {
    test::TempDir dir;
    log::Capture capture;
    {
        FilePreferences prefs(dir.File("prefs.json"));
        // The byte FF can't occur in UTF-8. It is replaced by U+FFFD, whose encoding is EF BF BD,
        // so "ok" plus one bad byte comes back below as "ok" plus those three bytes.
        prefs.SetString("data", "ok\xFF");
        prefs.Flush();
        // A clean store after Flush shows that the save went through and wasn't given up because
        // of the bad byte.
        EXPECT_FALSE(prefs.dirty());
    }
    EXPECT_TRUE(capture.Contains("not valid UTF-8", LogLevel::Warning));
    EXPECT_EQ(FilePreferences(dir.File("prefs.json")).GetString("data"), "ok\xEF\xBF\xBD");
}

TEST(PreferencesFile, BrokenFileIsKeptAsideAndTheStoreStartsEmpty) {
    const std::string cases[] = {
        "",
        R"({"ints":{"coins":5)",
        "[1,2,3]",
        std::string("\x00\x01garbage\xFF", 11),
        R"({"format":2,"ints":{"coins":5}})",
        R"({"ints":[5]})",
        R"({"strings":"data"})",
    };
    for (const std::string& broken : cases) {
        SCOPED_TRACE(broken);
        test::TempDir dir;
        const std::string path = dir.File("prefs.json");
        WriteText(path, broken);
        log::Capture capture;
        FilePreferences prefs(path);
        EXPECT_TRUE(prefs.Keys().empty());
        EXPECT_TRUE(capture.Contains("kept it as " + path + ".broken-", LogLevel::Error));
        const auto aside = AsideFiles(dir);
        // This has to be an ASSERT: with no file kept aside, the index on the next line would be
        // out of range.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadText(aside[0]), broken);

        // Moving the broken file away leaves its path free, so the store must still be able to
        // save there and be read back.
        prefs.SetInt("coins", 1);
        prefs.Flush();
        EXPECT_EQ(FilePreferences(path).GetInt("coins"), 1);
    }
}

TEST(PreferencesFile, SecondBrokenFileDoesNotReplaceTheFirstKeptAside) {
    test::TempDir dir;
    const std::string path = dir.File("prefs.json");
    for (const char* broken : {"first", "second"}) {
        WriteText(path, broken);
        // Opening the store is enough to move the broken file aside, which leaves `path` free for
        // the next round's text.
        FilePreferences prefs(path);
    }
    const auto aside = AsideFiles(dir);
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> kept{ReadText(aside[0]), ReadText(aside[1])};
    // The names of the kept files need not sort in the order they were made, so the contents are
    // sorted before they are compared.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first", "second"}));
}

TEST(PreferencesFile, FileThatCannotBeReadIsLeftUntouchedAndSavingStaysOff) {
    struct Case {
        const char* name;
        int error;      // injected read error; 0: a folder stands where the file belongs
        const char* logged;
    } const cases[] = {
        {"permission denied", EACCES, "it cannot be read: Permission denied"},
        {"I/O error", EIO, "it cannot be read: Input/output error"},
        {"a folder in its place", 0, "it cannot be read: Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const std::string path = dir.File("prefs.json");
        test::FaultyFileOps ops;
        // With error 0 nothing is injected. The folder at `path` makes the real read fail, and
        // that must end in the same state as an injected error.
        if (c.error) {
            WriteText(path, R"({"ints":{"coins":5}})");
            ops.failing = test::FileStep::Read;
            ops.error = c.error;
        } else {
            fs::create_directory(path);
        }
        log::Capture capture;
        {
            FilePreferences prefs(path, ops);
            EXPECT_TRUE(capture.Contains(c.logged, LogLevel::Error));
            EXPECT_FALSE(prefs.writable());
            EXPECT_NE(prefs.saveProblem().find("not saved"), std::string::npos);
            // The fault is lifted before the save, so a file that stays unchanged proves the store
            // refuses to write because of what happened at opening, not because this write failed.
            ops.failing.reset();
            prefs.SetInt("coins", 1);
            prefs.Flush();
            EXPECT_EQ(prefs.GetInt("coins"), 1);  // this run still sees its own changes
        }
        // The store has been destroyed by now, so these checks cover a save from its destructor as
        // well as the Flush. The file must still hold 5, not the 1 set above.
        EXPECT_TRUE(AsideFiles(dir).empty());
        if (c.error) EXPECT_EQ(ReadText(path), R"({"ints":{"coins":5}})");
        else EXPECT_TRUE(fs::is_directory(path));
    }
}

TEST(PreferencesFile, FileThatCannotBeKeptAsideIsNeverOverwritten) {
    test::TempDir dir;
    const std::string path = dir.File("prefs.json");
    WriteText(path, "broken");
    test::FaultyFileOps ops;
    // Keeping a file aside is done by a rename, so failing that step leaves the broken file where
    // it is. The store must then give up saving, or the next save would destroy the only copy.
    ops.failing = test::FileStep::Rename;
    log::Capture capture;
    {
        FilePreferences prefs(path, ops);
        EXPECT_FALSE(prefs.writable());
        EXPECT_TRUE(capture.Contains("left untouched", LogLevel::Error));
        ops.failing.reset();
        prefs.SetInt("coins", 1);
        prefs.Flush();
        EXPECT_EQ(prefs.GetInt("coins"), 1);  // this run still sees its own changes
    }
    EXPECT_EQ(ReadText(path), "broken");
    EXPECT_TRUE(AsideFiles(dir).empty());
}

}  // namespace
}  // namespace gf
