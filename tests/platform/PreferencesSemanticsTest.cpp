// The same store semantics for the in-memory double and the file store; the file store
// is also reopened from disk before every check, so the types must survive the file.
#include <climits>
#include <gtest/gtest.h>
#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/FilePreferences.h"
#include "engine/platform/MemoryPreferences.h"
#include "tests/support/TempDir.h"

namespace gf {
namespace {

// The same typed tests run against two kinds of store through the Preferences interface. Each
// fixture holds its store behind a pointer and offers Reopen, which does nothing for the store in
// memory and goes through the disk for the file store. A test sets values, calls Reopen and reads
// them back, so one set of expectations covers both. Reopen may replace the store object, so a
// reference obtained from prefs() must be fetched again afterwards.
struct MemoryStore {
    std::unique_ptr<Preferences> store = std::make_unique<MemoryPreferences>();
    void Reopen() {}
};

// The folder is declared before the store because the store's path comes from it. Members are
// destroyed in reverse order, so the store also closes while the folder still exists.
struct FileStore {
    test::TempDir dir;
    std::unique_ptr<Preferences> store = std::make_unique<FilePreferences>(dir.File("prefs.json"));
    void Reopen() {
        store->Flush();
        // The old store is destroyed before the new one is built. A plain assignment would
        // construct the new store first, and two stores would have the same file open for a
        // moment.
        store.reset();
        store = std::make_unique<FilePreferences>(dir.File("prefs.json"));
    }
};

template <class Fixture>
class PreferencesSemantics : public ::testing::Test {
protected:
    Fixture f;
    Preferences& prefs() { return *f.store; }
};

using Stores = ::testing::Types<MemoryStore, FileStore>;
TYPED_TEST_SUITE(PreferencesSemantics, Stores);

TYPED_TEST(PreferencesSemantics, MissingKeysReadTheirDefaults) {
    // The `this->` is required: the base class depends on the template parameter, so its members
    // aren't found by their plain names.
    Preferences& p = this->prefs();
    EXPECT_FALSE(p.HasKey("coins"));
    EXPECT_EQ(p.GetInt("coins"), 0);
    EXPECT_EQ(p.GetInt("coins", 42), 42);
    EXPECT_EQ(p.GetString("data"), "");
    EXPECT_EQ(p.GetString("data", "none"), "none");
    EXPECT_TRUE(p.Keys().empty());
}

TYPED_TEST(PreferencesSemantics, ValuesKeepTheirTypeAndSurviveReopening) {
    const std::string text = "{\"levels\":[1,2]}\n\ttab \"quoted\" \\ caf\u00e9 \xF0\x9F\x8D\xBE";
    // The length is given because a string built from the bare literal would stop at the NUL and
    // hold only "a".
    const std::string withNul("a\0b", 3);
    {
        // The inner scope ends this reference before Reopen, which destroys the object it refers
        // to in the file case.
        Preferences& p = this->prefs();
        p.SetInt("max", INT_MAX);
        p.SetInt("min", INT_MIN);
        p.SetInt("zero", 0);
        p.SetString("data", text);
        p.SetString("empty", "");
        p.SetString("nul", withNul);
        p.SetString("digits", "5");  // a string that looks like an int stays a string
    }
    this->f.Reopen();
    Preferences& p = this->prefs();
    EXPECT_EQ(p.GetInt("max"), INT_MAX);
    EXPECT_EQ(p.GetInt("min"), INT_MIN);
    // The default of 9 tells a stored zero apart from a missing key, which would also read as 0
    // without it.
    EXPECT_EQ(p.GetInt("zero", 9), 0);
    EXPECT_EQ(p.GetString("data"), text);
    EXPECT_EQ(p.GetString("empty", "x"), "");
    EXPECT_TRUE(p.HasKey("empty"));
    EXPECT_EQ(p.GetString("nul"), withNul);
    EXPECT_EQ(p.GetString("digits"), "5");
    // Ints and strings come back in one list sorted by name, not grouped by type.
    EXPECT_EQ(p.Keys(), (std::vector<std::string>{"data", "digits", "empty", "max", "min", "nul", "zero"}));
}

TYPED_TEST(PreferencesSemantics, SetOverwritesAndMayChangeTheType) {
    Preferences& first = this->prefs();
    first.SetInt("k", 1);
    first.SetInt("k", 2);
    first.SetInt("n", 3);
    first.SetString("n", "three");
    this->f.Reopen();
    Preferences& p = this->prefs();
    EXPECT_EQ(p.GetInt("k"), 2);
    EXPECT_EQ(p.GetString("n"), "three");
    // Two keys and not three: storing a string under "n" must remove the int held there, or the
    // file would carry the key in both sections.
    EXPECT_EQ(p.Keys().size(), 2u);
}

TYPED_TEST(PreferencesSemantics, DeleteRemovesOnlyThatKey) {
    Preferences& first = this->prefs();
    first.SetInt("a", 1);
    first.SetString("b", "two");
    first.DeleteKey("a");
    first.DeleteKey("never-set");
    this->f.Reopen();
    Preferences& p = this->prefs();
    EXPECT_FALSE(p.HasKey("a"));
    EXPECT_EQ(p.GetInt("a", -1), -1);
    EXPECT_EQ(p.GetString("b"), "two");
    EXPECT_EQ(p.Keys(), std::vector<std::string>{"b"});
}

TYPED_TEST(PreferencesSemantics, WrongTypeReadsTheDefaultWithOneWarningPerValue) {
    Preferences& first = this->prefs();
    first.SetString("coins", "lots");
    first.SetInt("data", 7);
    this->f.Reopen();
    Preferences& p = this->prefs();
    // The capture starts after reopening, so the exact line counts below cover nothing but the
    // reads.
    log::Capture capture;
    EXPECT_EQ(p.GetInt("coins", 5), 5);
    EXPECT_EQ(p.GetString("data", "d"), "d");
    EXPECT_TRUE(capture.Contains("\"coins\" is read as an int but holds a string", LogLevel::Warning));
    EXPECT_TRUE(capture.Contains("\"data\" is read as a string but holds an int", LogLevel::Warning));
    EXPECT_EQ(capture.Lines().size(), 2u);

    // Read every frame, it is reported once; a new value of the same wrong type is reported again.
    for (int i = 0; i < 3; ++i) p.GetInt("coins", 5);
    EXPECT_EQ(capture.Lines().size(), 2u);
    // Storing a new value makes the key reportable again, which takes the count from 2 to 3 at the
    // next wrong read.
    p.SetString("coins", "more");
    p.GetInt("coins", 5);
    EXPECT_EQ(capture.Lines().size(), 3u);
    EXPECT_EQ(p.GetString("coins"), "more");
}

}  // namespace
}  // namespace gf
