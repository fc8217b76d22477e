/*
 * Checks typed preferences, first in memory and then in a JSON file kept in a MemoryDataDir.
 * Setters change only the store; save(), flush(), atExit() or the store's destructor brings the
 * changes to the file. The file tests therefore write through one FilePreferenceStore and read
 * through a fresh one on the same directory, which outlives both and so plays the part of a
 * restart.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/platform/log.hpp"
#include "engine/platform/preference_store.hpp"

using eng::FilePreferenceStore;
using eng::MemoryPreferenceStore;
using eng::PreferenceStore;

namespace {

// Collects log lines for as long as it lives. The log is given this object's address, so the
// destructor has to remove it. It must be created before the store whose warnings are wanted.
struct LogLines : eng::LogSink {
    std::vector<std::pair<int, std::string>> lines;
    LogLines() { eng::Log::addSink(this); }
    ~LogLines() override { eng::Log::removeSink(this); }
    // The text is copied, since the view need not stay valid after the call.
    void write(int level, std::string_view text) override { lines.emplace_back(level, std::string(text)); }
    // Level and text have to match on the same line.
    bool any(int level, std::string_view part) const {
        for (const auto& [l, t] : lines)
            if (l == level && t.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST(PrefStoreKinds, AReadOfAnotherKindGivesTheDefault) {
    MemoryPreferenceStore s;
    s.setInt("i", 7);
    s.setFloat("f", 0.25f);
    s.setString("s", "text");
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    };
    // Defaults used below: int -1, float -2.5, text "dflt".
    const Case cases[] = {
        {"i", 7, -2.5f, "dflt"},
        {"f", -1, 0.25f, "dflt"},
        {"s", -1, -2.5f, "text"},
        {"absent", -1, -2.5f, "dflt"},
    };
    // There is no conversion between kinds: the integer 7 read as a float gives the default -2.5
    // and not 7.0.
    for (const auto& c : cases) {
        EXPECT_EQ(s.getInt(c.key, -1), c.asInt) << c.key;
        EXPECT_EQ(s.getFloat(c.key, -2.5f), c.asFloat) << c.key;
        EXPECT_EQ(s.getString(c.key, "dflt"), c.asString) << c.key;
    }
    // A key changes kind when set with another kind.
    s.setString("i", "now text");
    // Without a default the getters return an optional, so "no value of this kind" shows as empty.
    // The text has replaced the integer; a key holds one value at a time.
    EXPECT_FALSE(s.getInt("i").has_value());
    EXPECT_EQ(s.getString("i").value(), "now text");
}

TEST(PrefStoreKinds, RemoveDeleteAllAndPendingChanges) {
    MemoryPreferenceStore s;
    EXPECT_FALSE(s.hasPendingChanges());
    s.setInt("a", 1);
    s.setInt("b", 2);
    EXPECT_TRUE(s.hasPendingChanges());
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(s.writes(), 1);
    ASSERT_TRUE(s.flush());  // nothing changed since: no write
    EXPECT_EQ(s.writes(), 1);
    s.remove("absent");  // removing nothing is no change
    EXPECT_FALSE(s.hasPendingChanges());
    s.remove("a");
    EXPECT_FALSE(s.has("a"));
    EXPECT_TRUE(s.has("b"));
    s.deleteAll();
    EXPECT_FALSE(s.has("b"));
    // The removal of "a" and the deleteAll go out together, so the count rises by one, from 1 to
    // 2.
    ASSERT_TRUE(s.save());
    EXPECT_EQ(s.writes(), 2);
}

class PrefStoreFile : public ::testing::Test {
protected:
    std::shared_ptr<eng::MemoryDataDir> dir_ = std::make_shared<eng::MemoryDataDir>("/data");
    const std::string path_ = "/data/" + std::string(FilePreferenceStore::kFileName);
};

TEST_F(PrefStoreFile, PendingChangesSurviveAnOrderlyEndWithoutExplicitSave) {
    {
        // Nothing calls save() here. The destructor at the end of the block writes what is
        // pending.
        FilePreferenceStore s(dir_);
        s.setInt("JOY", 1);
        s.setInt("ZERO", 0);
        s.setFloat("VOL", 0.8f);
        s.setFloat("WHOLE", 2.0f);  // a real that happens to be whole stays a real
        s.setString("LANG", "zh-TW");
        s.setString("EMPTY", "");
        EXPECT_FALSE(dir_->exists(path_));  // setters do not write
    }
    FilePreferenceStore back(dir_);
    EXPECT_EQ(back.getInt("JOY").value(), 1);
    // A stored 0, like the stored "" further down, must come back as a value and not be taken for
    // a missing key; value() would throw on an empty optional.
    EXPECT_EQ(back.getInt("ZERO").value(), 0);
    // 0.8 has no exact binary form, so this exact comparison holds only if the file keeps enough
    // digits to restore the same float.
    EXPECT_EQ(back.getFloat("VOL").value(), 0.8f);
    EXPECT_EQ(back.getFloat("WHOLE").value(), 2.0f);
    EXPECT_FALSE(back.getInt("WHOLE").has_value());
    EXPECT_EQ(back.getString("LANG").value(), "zh-TW");
    EXPECT_EQ(back.getString("EMPTY").value(), "");
}

TEST_F(PrefStoreFile, AtExitFlushesTheInstalledStore) {
    auto s = std::make_shared<FilePreferenceStore>(dir_);
    PreferenceStore::install(s);
    s->setInt("k", 5);
    PreferenceStore::atExit();
    // Checked while s is still alive, so the write is the work of atExit() and not of the
    // destructor.
    EXPECT_FALSE(s->hasPendingChanges());
    EXPECT_EQ(FilePreferenceStore(dir_).getInt("k").value(), 5);
    PreferenceStore::install(nullptr);
}

TEST_F(PrefStoreFile, DeleteAllIsWrittenToo) {
    {
        FilePreferenceStore s(dir_);
        s.setInt("k", 5);
        // Puts "k" in the file first; otherwise its absence at the end would prove nothing about
        // deleteAll().
        ASSERT_TRUE(s.save());
        s.deleteAll();
    }
    EXPECT_FALSE(FilePreferenceStore(dir_).has("k"));
}

TEST_F(PrefStoreFile, ADamagedFileReadsAsDefaultsAndIsReplaced) {
    // An object cut short, valid JSON that is not an object, an empty file, and a byte-order mark
    // before another cut object. Each round overwrites the good file the previous round saved.
    const char* damaged[] = {"{\"k\":", "[1,2]", "", "\xEF\xBB\xBF{\"k\":1"};
    for (const char* text : damaged) {
        ASSERT_TRUE(dir_->writeText(path_, text));
        LogLines log;
        FilePreferenceStore s(dir_);
        EXPECT_FALSE(s.has("k")) << text;
        EXPECT_TRUE(log.any(eng::Log::Warning, "damaged")) << text;
        s.setInt("k", 2);
        ASSERT_TRUE(s.save());
        EXPECT_EQ(FilePreferenceStore(dir_).getInt("k").value(), 2);
    }
}

TEST_F(PrefStoreFile, ValuesOfUnknownKindsAreSkippedWithAWarning) {
    // "e" is a number but exceeds the largest 32-bit int, 2147483647, so it is skipped like the
    // boolean, the null and the array, while "a" and "f" still load.
    ASSERT_TRUE(dir_->writeText(path_, R"({"a":1,"b":true,"c":null,"d":[1],"e":5000000000,"f":"x"})"));
    LogLines log;
    FilePreferenceStore s(dir_);
    EXPECT_EQ(s.getInt("a").value(), 1);
    EXPECT_EQ(s.getString("f").value(), "x");
    for (const char* k : {"b", "c", "d", "e"}) EXPECT_FALSE(s.has(k)) << k;
    EXPECT_TRUE(log.any(eng::Log::Warning, "preference b"));
}

TEST_F(PrefStoreFile, AFailedWriteKeepsTheOldFileAndStaysPending) {
    FilePreferenceStore s(dir_);
    s.setInt("k", 1);
    ASSERT_TRUE(s.save());
    s.setInt("k", 2);
    // Lets the coming save fail at its rename. The file keeps 1, the store keeps 2 as pending, and
    // the later flush() writes it.
    dir_->failNextRename();
    auto st = s.save();
    EXPECT_FALSE(st);
    EXPECT_FALSE(st.error().empty());
    EXPECT_TRUE(s.hasPendingChanges());
    EXPECT_EQ(FilePreferenceStore(dir_).getInt("k").value(), 1);
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(FilePreferenceStore(dir_).getInt("k").value(), 2);
}

TEST_F(PrefStoreFile, AMissingDataDirectoryIsCreatedOnWrite) {
    // A fresh directory with only its root, in place of the fixture's. "deeper" does not exist
    // until the save creates it.
    auto dir = std::make_shared<eng::MemoryDataDir>("/data");
    FilePreferenceStore s(dir, "/data/deeper/prefs.json");
    s.setString("k", "v");
    ASSERT_TRUE(s.save());
    EXPECT_TRUE(dir->exists("/data/deeper/prefs.json"));
}

}  // namespace
