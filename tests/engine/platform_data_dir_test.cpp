/*
 * Checks file storage twice over with one set of tests, on the real file system and in memory, and
 * then checks what is particular to each. The parameterised fixture builds one DataDir per variant
 * and reaches files through p(), so a single test body runs against both implementations. The
 * memory tests put a FakeWallClock in the global WallClock slot, which makes creation times exact
 * to the second; the disk tests read real times and allow a margin. Tests that touch process-wide
 * state, namely the installed clock, the installed DataDir and the environment, reset it before
 * they end, because later tests in the same binary share it.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "engine/platform/data_dir.hpp"
#include "engine/time/datetime.hpp"

namespace fs = std::filesystem;
using eng::DataDir;

namespace {

// Gives an empty string when the directory could not be made, and both SetUp methods assert on
// that before they go on. mkdtemp replaces the trailing X characters in place, so the template has
// to be a writable string and not a literal.
std::string makeTempDir() {
    std::string templ = (fs::temp_directory_path() / "menagerie-dd-XXXXXX").string();
    char* made = ::mkdtemp(templ.data());
    return made ? std::string(made) : std::string();
}

// One implementation under test. The name becomes the suffix of the generated test names, and make
// receives the temporary directory, which an implementation is free to ignore.
struct Variant {
    const char* name;
    std::function<std::shared_ptr<DataDir>(const std::string& tempRoot)> make;
};

// The same behaviour is required of the file system and of the memory stand-in tests rely on.
class DataDirBoth : public ::testing::TestWithParam<Variant> {
protected:
    // The root is asked from the directory and not assumed to be temp_, because the memory variant
    // is built without the temporary path and has a root of its own.
    void SetUp() override {
        temp_ = makeTempDir();
        ASSERT_FALSE(temp_.empty());
        dir_ = GetParam().make(temp_);
        root_ = dir_->rootDir();
    }
    void TearDown() override {
        // The error_code overload reports a failure through ec and does not throw. TearDown also
        // runs after a SetUp that failed, when temp_ may be empty, so the cleanup has to cope with
        // that.
        std::error_code ec;
        fs::remove_all(temp_, ec);
    }
    // Joins with a single slash, so rel is given without a leading one: "a/b" becomes the root
    // followed by "/a/b".
    std::string p(const std::string& rel) const { return root_ + "/" + rel; }

    std::string temp_, root_;
    std::shared_ptr<DataDir> dir_;
};

// Sizes are counted in bytes and not in characters. The text mixes sequences of one, two, three
// and four bytes and comes to 26 bytes, so a conversion on the way in or out would show up in the
// size as well as in the content.
TEST_P(DataDirBoth, TextAndBytesRoundTrip) {
    const std::string text = "caf\xC3\xA9 \xE6\x80\xAA\xE7\x8D\xB8 \xF0\x9F\x90\x89\nline two";
    ASSERT_TRUE(dir_->writeText(p("t.txt"), text));
    auto back = dir_->readText(p("t.txt"));
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back.value(), text);
    // Written as given: no byte-order mark in front.
    auto raw = dir_->readBytes(p("t.txt"));
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw.value().size(), text.size());
    // 0xEF is the first byte of the UTF-8 byte-order mark; the text itself begins with a plain
    // "c".
    EXPECT_NE(raw.value()[0], 0xEF);
    EXPECT_EQ(dir_->size(p("t.txt")).value(), int64_t(text.size()));

    // Zero bytes at the front and in the middle would cut the data short if it were handled as a C
    // string, and 0x80 and 0xFF are not valid UTF-8 on their own.
    std::vector<uint8_t> bytes = {0, 1, 0xFF, 0, 0x7F, 0x80};
    ASSERT_TRUE(dir_->writeBytes(p("b.bin"), bytes));
    EXPECT_EQ(dir_->readBytes(p("b.bin")).value(), bytes);
    EXPECT_EQ(dir_->size(p("b.bin")).value(), 6);

    // Writing nothing still creates a file: reading it succeeds with no bytes, which differs from
    // the failure a missing file gives.
    ASSERT_TRUE(dir_->writeBytes(p("empty"), {}));
    EXPECT_TRUE(dir_->readBytes(p("empty")).value().empty());
    EXPECT_EQ(dir_->size(p("empty")).value(), 0);
}

TEST_P(DataDirBoth, ReadingDropsALeadingByteOrderMarkOnly) {
    // The mark is stored as part of the text and removed on reading, and only at the very start.
    // Of the 11 bytes written, the first 3 are dropped and the 3 at the end stay, which leaves 8.
    ASSERT_TRUE(dir_->writeText(p("bom.txt"), "\xEF\xBB\xBFhello\xEF\xBB\xBF"));
    EXPECT_EQ(dir_->readText(p("bom.txt")).value(), "hello\xEF\xBB\xBF");
}

TEST_P(DataDirBoth, ReplacingAFileKeepsOnlyTheNewContent) {
    // Both rounds use the same path, so the atomic round starts with the file the plain round left
    // behind.
    for (bool atomic : {false, true}) {
        eng::WriteOptions opt;
        opt.atomic = atomic;
        ASSERT_TRUE(dir_->writeText(p("f.txt"), "a much longer first content", opt));
        // 5 bytes over 27. A write that did not cut the old file would leave the tail of the first
        // text behind "short".
        ASSERT_TRUE(dir_->writeText(p("f.txt"), "short", opt));
        EXPECT_EQ(dir_->readText(p("f.txt")).value(), "short") << "atomic " << atomic;
        // The temporary file of an atomic write is gone after the rename.
        auto entries = dir_->list(root_, DataDir::Order::OldestFirst);
        ASSERT_TRUE(entries);
        // Fatal on purpose: the next line indexes the first entry, which must exist.
        ASSERT_EQ(entries.value().size(), 1u);
        EXPECT_EQ(entries.value()[0].name, "f.txt");
    }
}

// With tempDir set, the new content is staged in Temp and then renamed to its place in Saved. An
// empty Temp afterwards shows that the staged file was moved and not copied. Both directories lie
// under one root, which matters on disk because a rename does not work across file systems.
TEST_P(DataDirBoth, AtomicWriteCanStageInAnotherDirectory) {
    ASSERT_TRUE(dir_->makeDirs(p("Temp")));
    ASSERT_TRUE(dir_->makeDirs(p("Saved")));
    eng::WriteOptions opt;
    opt.atomic = true;
    opt.tempDir = p("Temp");
    ASSERT_TRUE(dir_->writeText(p("Saved/x.gd"), "payload", opt));
    EXPECT_EQ(dir_->readText(p("Saved/x.gd")).value(), "payload");
    EXPECT_TRUE(dir_->list(p("Temp"), DataDir::Order::OldestFirst).value().empty());
}

// Errors travel in the returned value and not as exceptions, and their text has to name the path
// or carry the system's reason. The table asks for fragments rather than whole messages, and holds
// both implementations to the same ones.
TEST_P(DataDirBoth, FailuresComeBackWithTheirTextAndNeverThrow) {
    ASSERT_TRUE(dir_->makeDirs(p("sub")));
    struct Case {
        const char* what;
        std::function<std::string()> run;  // the failure text, "" when it did not fail
        const char* mustContain;
    };
    // Generic, because the operations return different result types that share ok() and error(). A
    // call that wrongly succeeds yields an empty text, in which no fragment is found, so the check
    // below fails for it as well.
    auto err = [](const auto& r) { return r.ok() ? std::string() : r.error(); };
    const std::vector<Case> cases = {
        {"read a missing file", [&] { return err(dir_->readText(p("missing.txt"))); }, "missing.txt"},
        {"read bytes of a missing file", [&] { return err(dir_->readBytes(p("missing.bin"))); }, "No such file"},
        {"read a directory", [&] { return err(dir_->readText(p("sub"))); }, "Is a directory"},
        {"size of a missing file", [&] { return err(dir_->size(p("missing.txt"))); }, "missing.txt"},
        {"write into a missing directory", [&] { return err(dir_->writeText(p("nodir/a.txt"), "x")); }, "nodir/a.txt"},
        {"write over a directory", [&] { return err(dir_->writeText(p("sub"), "x")); }, "Is a directory"},
        {"atomic write into a missing directory",
         [&] {
             eng::WriteOptions o;
             o.atomic = true;
             return err(dir_->writeText(p("nodir/b.txt"), "x", o));
         },
         "nodir"},
        {"list a missing directory", [&] { return err(dir_->list(p("nodir"), DataDir::Order::NewestFirst)); }, "nodir"},
        {"remove a missing file", [&] { return err(dir_->removeFile(p("missing.txt"))); }, "missing.txt"},
        {"remove a directory as a file", [&] { return err(dir_->removeFile(p("sub"))); }, "Is a directory"},
        {"remove a missing tree", [&] { return err(dir_->removeTree(p("nodir"))); }, "nodir"},
        {"rename a missing file", [&] { return err(dir_->rename(p("missing.txt"), p("other.txt"))); }, "missing.txt"},
    };
    // The cases share one directory and run in table order. None of them may create "nodir", since
    // later cases count on it being missing.
    for (const auto& c : cases) {
        std::string text;
        ASSERT_NO_THROW(text = c.run()) << c.what;
        EXPECT_NE(text.find(c.mustContain), std::string::npos) << c.what << ": \"" << text << "\"";
    }
    // A failed write must not leave the missing parent directory behind, and asking about a path
    // that is not there answers false instead of failing.
    EXPECT_FALSE(dir_->exists(p("nodir")));
    EXPECT_FALSE(dir_->exists(p("sub/a.txt")));
}

TEST_P(DataDirBoth, MakeDirsAndRemoveTree) {
    ASSERT_TRUE(dir_->makeDirs(p("a/b/c")));
    ASSERT_TRUE(dir_->makeDirs(p("a/b/c")));  // again: fine
    EXPECT_TRUE(dir_->isDirectory(p("a/b")));
    ASSERT_TRUE(dir_->writeText(p("a/one.txt"), "1"));
    ASSERT_TRUE(dir_->writeText(p("a/b/c/two.txt"), "2"));
    ASSERT_TRUE(dir_->writeText(p("ab.txt"), "sibling whose name starts like the tree"));
    // a/one.txt is a file, so it cannot become the parent of a new directory.
    EXPECT_FALSE(dir_->makeDirs(p("a/one.txt/x")));

    // The tree goes with its nested directories and files; it need not be emptied first.
    ASSERT_TRUE(dir_->removeTree(p("a")));
    EXPECT_FALSE(dir_->exists(p("a")));
    EXPECT_FALSE(dir_->exists(p("a/b/c/two.txt")));
    EXPECT_TRUE(dir_->exists(p("ab.txt")));
    EXPECT_FALSE(dir_->removeTree(p("ab.txt")));  // a file is not a tree
    EXPECT_TRUE(dir_->exists(p("ab.txt")));
}

// Only the two direct children count. deep.txt lies one level further down and would make it three
// if the listing went into subdirectories.
TEST_P(DataDirBoth, ListShowsDirectChildrenWithKinds) {
    ASSERT_TRUE(dir_->makeDirs(p("d/inner")));
    ASSERT_TRUE(dir_->writeText(p("d/f.txt"), "x"));
    ASSERT_TRUE(dir_->writeText(p("d/inner/deep.txt"), "x"));
    auto entries = dir_->list(p("d"), DataDir::Order::OldestFirst);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries.value().size(), 2u);
    for (const auto& e : entries.value()) {
        // One comparison covers both entries: "inner" has to be a directory and "f.txt" must not
        // be one.
        EXPECT_EQ(e.isDir, e.name == "inner");
        // The path is the listed directory, a slash and the name, in the same form the other calls
        // accept.
        EXPECT_EQ(e.path, p("d/" + e.name));
    }
}

// An existing target is no error: its old content is gone and the source name disappears, as with
// a POSIX rename.
TEST_P(DataDirBoth, RenameReplacesTheTarget) {
    ASSERT_TRUE(dir_->writeText(p("a"), "new"));
    ASSERT_TRUE(dir_->writeText(p("b"), "old"));
    ASSERT_TRUE(dir_->rename(p("a"), p("b")));
    EXPECT_FALSE(dir_->exists(p("a")));
    EXPECT_EQ(dir_->readText(p("b")).value(), "new");
}

// Runs each TEST_P above once per variant. The last lambda turns the variant's name into the test
// suffix, as in MakeDirsAndRemoveTree/Memory, so names must be unique and made of characters
// googletest accepts.
INSTANTIATE_TEST_SUITE_P(
    Variants, DataDirBoth,
    ::testing::Values(Variant{"File", [](const std::string& root) { return std::make_shared<eng::FileDataDir>(root); }},
                      Variant{"Memory", [](const std::string&) { return std::make_shared<eng::MemoryDataDir>(); }}),
    [](const auto& variant) { return std::string(variant.param.name); });

// ---- memory stand-in: creation order from the wall clock, and injected failures -------------

class DataDirMemory : public ::testing::Test {
protected:
    void SetUp() override {
        // Time stands still at 07:08:09 until a test advances it, so files written without an
        // advance in between share one creation time.
        clock_ = std::make_shared<eng::FakeWallClock>(eng::DateTime::fromCivil(2024, 3, 5, 7, 8, 9));
        eng::WallClock::install(clock_);
    }
    // Takes the fake out again, so that later tests do not run on a stopped clock.
    void TearDown() override { eng::WallClock::install(nullptr); }
    std::shared_ptr<eng::FakeWallClock> clock_;
    // Built before SetUp installs the fake clock. Creation times still come from the fake, because
    // the clock is looked up when a file is written and not when the directory object is made.
    eng::MemoryDataDir dir_{"/data"};
};

// Reduces a listing to its names and keeps the order, which is what the sorting tests compare.
std::vector<std::string> names(const std::vector<DataDir::Entry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.name);
    return out;
}

TEST_F(DataDirMemory, ListsByCreationTimeNewestOrOldestFirst) {
    ASSERT_TRUE(dir_.makeDirs("/data/Saved"));
    // Created in an order unrelated to the names.
    for (const char* n : {"m", "z", "a"}) {
        // Advancing before each write gives m 07:08:10, z 07:08:11 and a 07:08:12, so time order
        // and name order differ.
        clock_->advance(1);
        ASSERT_TRUE(dir_.writeText(std::string("/data/Saved/") + n, n));
    }
    // Rewriting in place keeps the creation time; an atomic replace is a new file.
    clock_->advance(1);
    // Written at 07:08:13, yet m keeps 07:08:10 and stays the oldest.
    ASSERT_TRUE(dir_.writeText("/data/Saved/m", "again"));
    auto newest = dir_.list("/data/Saved", DataDir::Order::NewestFirst);
    auto oldest = dir_.list("/data/Saved", DataDir::Order::OldestFirst);
    ASSERT_TRUE(newest && oldest);
    EXPECT_EQ(names(newest.value()), (std::vector<std::string>{"a", "z", "m"}));
    EXPECT_EQ(names(oldest.value()), (std::vector<std::string>{"m", "z", "a"}));
    // One second after the fixture's start time, the moment of the first write to m and not of the
    // rewrite.
    EXPECT_EQ(oldest.value()[0].created, eng::DateTime::fromCivil(2024, 3, 5, 7, 8, 10));

    eng::WriteOptions atomic;
    atomic.atomic = true;
    // The replacement counts as created at 07:08:13, so m moves from the oldest place to the
    // newest, ahead of a and z.
    ASSERT_TRUE(dir_.writeText("/data/Saved/m", "replaced", atomic));
    EXPECT_EQ(names(dir_.list("/data/Saved", DataDir::Order::NewestFirst).value()),
              (std::vector<std::string>{"m", "a", "z"}));
}

// The clock is not advanced, so all three times are equal and the name decides. NewestFirst
// reverses the name order too, which makes it the exact mirror of OldestFirst.
TEST_F(DataDirMemory, EqualCreationTimesFallBackToNameOrder) {
    for (const char* n : {"b", "c", "a"}) ASSERT_TRUE(dir_.writeText(std::string("/data/") + n, ""));
    EXPECT_EQ(names(dir_.list("/data", DataDir::Order::OldestFirst).value()),
              (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(names(dir_.list("/data", DataDir::Order::NewestFirst).value()),
              (std::vector<std::string>{"c", "b", "a"}));
}

TEST_F(DataDirMemory, AnInterruptedAtomicWriteLeavesTheOldFile) {
    ASSERT_TRUE(dir_.makeDirs("/data/Temp"));
    ASSERT_TRUE(dir_.writeText("/data/x", "old"));
    // Affects one rename only: the first write below fails at that step, and the retry further
    // down goes through.
    dir_.failNextRename();
    eng::WriteOptions opt;
    opt.atomic = true;
    opt.tempDir = "/data/Temp";
    auto st = dir_.writeText("/data/x", "new", opt);
    EXPECT_FALSE(st);
    // The message names the target file, the path the caller knows, so a failure can be traced to
    // the write that caused it.
    EXPECT_NE(st.error().find("/data/x"), std::string::npos);
    EXPECT_EQ(dir_.readText("/data/x").value(), "old");
    // As after a crash: the staged file is left in the temporary directory, not beside the target.
    EXPECT_EQ(dir_.list("/data/Temp", DataDir::Order::OldestFirst).value().size(), 1u);
    // The leftover staged file does not get in the way of a second attempt with the same options.
    EXPECT_TRUE(dir_.writeText("/data/x", "new", opt));
    EXPECT_EQ(dir_.readText("/data/x").value(), "new");
}

TEST_F(DataDirMemory, UnreadableFilesFailWithTheirText) {
    ASSERT_TRUE(dir_.writeText("/data/locked", "secret"));
    dir_.setUnreadable("/data/locked");
    auto r = dir_.readText("/data/locked");
    ASSERT_FALSE(r);
    // The whole text is compared here: the action with the path, a colon, and the system's reason.
    EXPECT_EQ(r.error(), "cannot open /data/locked: Permission denied");
}

// A trailing slash, a doubled slash, "." and ".." all lead to the same entry, /data/a/b.txt.
// Without this, a store that looks files up by path text would treat the spellings as different
// files.
TEST_F(DataDirMemory, PathsAreNormalised) {
    ASSERT_TRUE(dir_.makeDirs("/data/a/"));
    ASSERT_TRUE(dir_.writeText("/data/a//b.txt", "x"));
    EXPECT_TRUE(dir_.exists("/data/a/./b.txt"));
    EXPECT_TRUE(dir_.exists("/data/a/../a/b.txt"));
}

// ---- real file system -----------------------------------------------------------------------

class DataDirFile : public ::testing::Test {
protected:
    void SetUp() override {
        temp_ = makeTempDir();
        ASSERT_FALSE(temp_.empty());
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(temp_, ec);
    }
    std::string temp_;
};

TEST_F(DataDirFile, ListCarriesCreationTimesAndIsSortedByThem) {
    eng::FileDataDir dir(temp_);
    // Two seconds of slack on each side, since file times can be coarser than the system clock or
    // lag slightly behind it.
    auto before = eng::SystemWallClock().nowUtc().addSeconds(-2);
    for (const char* n : {"c", "a", "b", "d"}) ASSERT_TRUE(dir.writeText(temp_ + "/" + n, n));
    auto after = eng::SystemWallClock().nowUtc().addSeconds(2);
    // Four quick writes may share a timestamp, so neighbours are compared with "not later" and
    // "not earlier", and the order among equal times is left open.
    for (auto order : {DataDir::Order::OldestFirst, DataDir::Order::NewestFirst}) {
        auto entries = dir.list(temp_, order);
        ASSERT_TRUE(entries);
        ASSERT_EQ(entries.value().size(), 4u);
        for (size_t i = 0; i < entries.value().size(); ++i) {
            const auto& e = entries.value()[i];
            EXPECT_GE(e.created, before) << e.name;
            EXPECT_LE(e.created, after) << e.name;
            // The first entry has no predecessor to compare with.
            if (i == 0) continue;
            const auto& prev = entries.value()[i - 1];
            if (order == DataDir::Order::OldestFirst) {
                EXPECT_LE(prev.created, e.created);
            } else {
                EXPECT_GE(prev.created, e.created);
            }
        }
    }
}

TEST_F(DataDirFile, ModeNarrowsAnExistingFileButNeverWidensIt) {
    eng::FileDataDir dir(temp_);
    const std::string f = temp_ + "/k";
    // The mode a new file gets depends on the process umask, so the chmod that follows sets a
    // known 0644 to start from.
    ASSERT_TRUE(dir.writeText(f, "open"));
    ::chmod(f.c_str(), 0644);
    // The plain round narrows 0644 to 0600. The atomic round then finds the file at 0600 and
    // checks that the file put in its place has that mode too.
    for (bool atomic : {false, true}) {
        eng::WriteOptions priv;
        priv.atomic = atomic;
        priv.mode = 0600;
        ASSERT_TRUE(dir.writeText(f, "private", priv));
        EXPECT_EQ(fs::status(f).permissions() & fs::perms::mask, fs::perms(0600)) << "atomic " << atomic;
        // Written without an explicit mode: the file keeps 0600 and does not go back to a wider
        // default.
        ASSERT_TRUE(dir.writeText(f, "default mode again"));
        EXPECT_EQ(fs::status(f).permissions() & fs::perms::mask, fs::perms(0600)) << "atomic " << atomic;
    }
}

TEST_F(DataDirFile, InstalledInstanceIsWhatCurrentAnswers) {
    auto mem = std::make_shared<eng::MemoryDataDir>("/mem");
    DataDir::install(mem);
    // Addresses are compared, because the very instance that was installed must answer and not a
    // copy of it.
    EXPECT_EQ(&DataDir::current(), mem.get());
    EXPECT_EQ(DataDir::root(), "/mem");
    DataDir::install(nullptr);
    // mem still holds the old object here, so its address cannot have been reused and the
    // comparison means something. After install(nullptr) the root is the one resolveRoot() finds.
    EXPECT_NE(&DataDir::current(), mem.get());
    EXPECT_EQ(DataDir::root(), DataDir::resolveRoot());
}

// A root from the command line wins and is used as it stands. XDG_DATA_HOME comes next with
// "/menagerie" added, then HOME with "/.local/share/menagerie". An empty XDG_DATA_HOME counts the
// same as an unset one.
TEST(DataDirRoot, CommandLineThenXdgThenHome) {
    // Copies the value, because the pointer from getenv may become invalid with the next setenv.
    // The optional keeps "unset" apart from "set but empty", so each variable can be put back
    // exactly as it was.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
    struct Case {
        const char* cli;
        const char* xdg;  // nullptr: unset
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/srv/game", "/x", "/h", "/srv/game"},
        {"", "/x", "/h", "/x/menagerie"},
        {"", "", "/h", "/h/.local/share/menagerie"},
        {"", nullptr, "/h", "/h/.local/share/menagerie"},
    };
    // The checks inside are EXPECT and not ASSERT: an early return would skip the lines after the
    // loop that restore the environment.
    for (const auto& c : cases) {
        if (c.xdg) {
            ::setenv("XDG_DATA_HOME", c.xdg, 1);
        } else {
            ::unsetenv("XDG_DATA_HOME");
        }
        ::setenv("HOME", c.home, 1);
        EXPECT_EQ(DataDir::resolveRoot(c.cli), c.expected) << "cli '" << c.cli << "'";
    }
    if (xdg) ::setenv("XDG_DATA_HOME", xdg->c_str(), 1); else ::unsetenv("XDG_DATA_HOME");
    if (home) ::setenv("HOME", home->c_str(), 1); else ::unsetenv("HOME");
}

}  // namespace
