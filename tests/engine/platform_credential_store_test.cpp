/*
 * Checks a credential store that keeps its values unreadable in a data file with the key in a
 * second file, and a simpler one held in memory. Each fixture test gets its own temporary
 * directory and opens further stores on it, so that values are read back from disk and not from
 * the store that set them. A log sink collects lines to show that secret values do not end up in
 * the log.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "engine/codec/crypto.hpp"
#include "engine/platform/credential_store.hpp"
#include "engine/platform/log.hpp"

namespace fs = std::filesystem;
using eng::FileCredentialStore;

namespace {

struct LogLines : eng::LogSink {
    std::vector<std::string> lines;
    // Registers its own address, so it must stay where it was built. It catches just the lines
    // logged during its lifetime, which is why the tests choose with care where to declare it.
    LogLines() { eng::Log::addSink(this); }
    ~LogLines() override { eng::Log::removeSink(this); }
    void write(int, std::string_view text) override { lines.emplace_back(text); }
    bool contains(std::string_view part) const {
        for (const auto& t : lines)
            if (t.find(part) != std::string::npos) return true;
        return false;
    }
};

bool bytesContain(const std::vector<uint8_t>& hay, std::string_view needle) {
    // Built from a range, so zero bytes in the file do not cut the search short.
    std::string s(hay.begin(), hay.end());
    return s.find(needle) != std::string::npos;
}

const std::string kUid = "user-4711-abcdef";
const std::string kToken = "tok.eyJhbGciOiJIUzI1NiJ9.very-secret";

class CredentialFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the trailing XXXXXX in place and creates the directory, so it needs a
        // writable buffer.
        std::string templ = (fs::temp_directory_path() / "menagerie-cred-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        root_ = templ;
        dir_ = std::make_shared<eng::FileDataDir>(root_);
    }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code does not throw, so a failed cleanup does not fail the
        // test.
        fs::remove_all(root_, ec);
    }
    std::string root_;
    std::shared_ptr<eng::FileDataDir> dir_;
};

TEST_F(CredentialFile, FilesArePrivateHoldNoValueInTheClearAndReadBack) {
    LogLines log;
    {
        // The block ends this store before its files are examined; what it had to write must be on
        // disk by then.
        FileCredentialStore s(dir_);
        s.set("UID", kUid);
        s.set("TOKEN", kToken);
        EXPECT_EQ(s.get("UID").value(), kUid);
    }
    const std::string data = root_ + "/" + FileCredentialStore::kFileName;
    const std::string key = root_ + "/" + FileCredentialStore::kKeyFileName;
    for (const auto& f : {data, key}) {
        ASSERT_TRUE(fs::exists(f)) << f;
        // 0600 lets the owner read and write and gives nobody else access. It applies to the key
        // file as much as to the data.
        EXPECT_EQ(fs::status(f).permissions() & fs::perms::mask, fs::perms(0600)) << f;
        auto bytes = dir_->readBytes(f);
        ASSERT_TRUE(bytes);
        // The entry names are searched for too, so the file must not even show which credentials
        // it holds.
        for (const auto& secret : {kUid, kToken, std::string("UID"), std::string("TOKEN")})
            EXPECT_FALSE(bytesContain(bytes.value(), secret)) << f << " holds " << secret;
    }
    EXPECT_EQ(dir_->size(key).value(), 32);

    FileCredentialStore back(dir_);
    EXPECT_EQ(back.get("UID").value(), kUid);
    EXPECT_EQ(back.get("TOKEN").value(), kToken);
    EXPECT_FALSE(back.get("OTHER").has_value());
    EXPECT_FALSE(log.contains(kUid));
    EXPECT_FALSE(log.contains(kToken));
}

TEST_F(CredentialFile, RemoveAndClearAreStoredAtOnce) {
    {
        FileCredentialStore s(dir_);
        s.set("UID", kUid);
        s.set("TOKEN", kToken);
        s.remove("UID");
    }
    {
        FileCredentialStore s(dir_);
        EXPECT_FALSE(s.get("UID").has_value());
        EXPECT_EQ(s.get("TOKEN").value(), kToken);
        s.clear();
        EXPECT_FALSE(s.get("TOKEN").has_value());
    }
    EXPECT_FALSE(FileCredentialStore(dir_).get("TOKEN").has_value());
    // Clearing deletes the data file itself instead of leaving an empty one.
    EXPECT_FALSE(fs::exists(root_ + "/" + FileCredentialStore::kFileName));
}

TEST_F(CredentialFile, DamagedOrForeignFilesReadAsEmptyWithoutLeakingAnything) {
    const std::string data = root_ + "/" + FileCredentialStore::kFileName;
    const std::string key = root_ + "/" + FileCredentialStore::kKeyFileName;
    struct Case {
        const char* what;
        // ASSERT_TRUE returns from the enclosing function without a value, so these lambdas must
        // return void. A failure there leaves the lambda, not the loop that calls it.
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"one flipped byte",
         [&] {
             auto b = dir_->readBytes(data).value();
             // Flips one bit in the middle and keeps the length, so the damage can be noticed from
             // the contents alone.
             b[b.size() / 2] ^= 0x01;
             ASSERT_TRUE(dir_->writeBytes(data, b));
         }},
        {"truncated", [&] { ASSERT_TRUE(dir_->writeBytes(data, {1, 2, 3})); }},
        {"key lost", [&] { fs::remove(key); }},
        {"key of a wrong length", [&] { ASSERT_TRUE(dir_->writeBytes(key, {1, 2, 3})); }},
        {"another key",
         [&] {
             // The right length of 32 bytes, unlike the case before, so this key is found to be
             // wrong only when it is used on the data.
             std::vector<uint8_t> other(32, 0x5A);
             ASSERT_TRUE(dir_->writeBytes(key, other));
         }},
    };
    for (const auto& c : cases) {
        // Both files go first, so the damage of one case does not carry over and each starts from
        // a valid pair.
        fs::remove(data);
        fs::remove(key);
        FileCredentialStore(dir_).set("TOKEN", kToken);
        c.spoil();
        // Declared after the damage and before the store opens, so the line required below comes
        // from reading the damaged files.
        LogLines log;
        FileCredentialStore s(dir_);
        EXPECT_FALSE(s.get("TOKEN").has_value()) << c.what;
        EXPECT_FALSE(log.lines.empty()) << c.what;
        EXPECT_FALSE(log.contains(kToken)) << c.what;
        // The store works again after a new value is set.
        s.set("UID", kUid);
        // Read through a new store: set() must have left a data file and a key that fit together,
        // even where the key was lost or replaced.
        EXPECT_EQ(FileCredentialStore(dir_).get("UID").value(), kUid) << c.what;
    }
}

TEST(CredentialMemory, GetSetRemoveClear) {
    eng::MemoryCredentialStore s;
    EXPECT_FALSE(s.get("UID").has_value());
    s.set("UID", "u");
    s.set("TOKEN", "t");
    s.set("UID", "u2");
    EXPECT_EQ(s.get("UID").value(), "u2");
    // The second set replaced "u", so one remove leaves nothing behind, not the older value.
    s.remove("UID");
    EXPECT_FALSE(s.get("UID").has_value());
    EXPECT_EQ(s.get("TOKEN").value(), "t");
    s.clear();
    EXPECT_FALSE(s.get("TOKEN").has_value());
}

TEST(CredentialFileOnMemoryDir, WithoutRandomBytesNothingIsStored) {
    struct NoBytes : eng::crypto::ByteSource {
        // Reports failure, as a system without random bytes would.
        bool fill(std::span<uint8_t>) override { return false; }
    } none;
    auto dir = std::make_shared<eng::MemoryDataDir>("/data");
    eng::crypto::setByteSourceForTests(&none);
    LogLines log;
    FileCredentialStore s(dir);
    s.set("TOKEN", kToken);
    // Taken out before none goes out of scope, since the setter was given its address.
    eng::crypto::setByteSourceForTests(nullptr);
    // The failed set() keeps the token out of this store's memory as well as off the disk.
    EXPECT_FALSE(s.get("TOKEN").has_value());
    EXPECT_FALSE(dir->exists("/data/" + std::string(FileCredentialStore::kFileName)));
    EXPECT_FALSE(log.contains(kToken));
}

}  // namespace
