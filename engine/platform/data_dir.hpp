#pragma once
// The per-user data directory and whole-file access inside it.
//
// Paths are full paths (callers build them from root()). Every operation reports a failure as a
// Result with the failure's text and never throws; the caller logs it. Two variants: the real file
// system, and an in-memory one for tests whose creation times come from the injectable wall clock,
// so "keep the newest files" rules can be tested by advancing a fake clock.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/result.hpp"
#include "engine/time/datetime.hpp"

namespace eng {

struct WriteOptions {
    // Write a temporary file first, flush it and rename it over the target, so that a crash
    // mid-write leaves either the old or the new file, never a truncated one.
    bool atomic = false;
    // Where the temporary file goes; empty: beside the target. Must be on the same file system.
    // Its name is "." + the target's name + "." + a serial + ".tmp" (DataDir::isTemporaryName).
    std::string tempDir;
    // Permission bits of the written file (the umask still applies on creation).
    unsigned mode = 0644;
};

class DataDir {
public:
    enum class Order { NewestFirst, OldestFirst };
    struct Entry {
        std::string path;  // full path
        std::string name;  // last component
        DateTime created;  // birth time where the file system has one, else modification time
        bool isDir = false;
    };

    virtual ~DataDir() = default;

    // The directory this instance serves.
    virtual const std::string& rootDir() const = 0;

    // Whole text of a file; a leading UTF-8 byte-order mark is dropped.
    virtual Result<std::string> readText(const std::string& path) const;
    // Writes the text as given (no byte-order mark).
    virtual Status writeText(const std::string& path, std::string_view text, const WriteOptions& = {});
    virtual Result<std::vector<uint8_t>> readBytes(const std::string& path) const = 0;
    virtual Status writeBytes(const std::string& path, const std::vector<uint8_t>& bytes,
                              const WriteOptions& = {}) = 0;
    virtual Result<int64_t> size(const std::string& path) const = 0;
    // A file or a directory.
    virtual bool exists(const std::string& path) const = 0;
    virtual bool isDirectory(const std::string& path) const = 0;
    // Entries directly inside dir, sorted by creation time (ties by name, so the order is stable).
    virtual Result<std::vector<Entry>> list(const std::string& dir, Order order) const = 0;
    // Renames a file onto another path, replacing it.
    virtual Status rename(const std::string& from, const std::string& to) = 0;
    virtual Status removeFile(const std::string& path) = 0;
    // Removes the directory and everything in it.
    virtual Status removeTree(const std::string& dir) = 0;
    // Creates the directory and any missing parents; an existing directory is fine.
    virtual Status makeDirs(const std::string& dir) = 0;

    // The instance the game uses. Until one is installed: the file system at defaultRoot().
    static DataDir& current();
    static std::shared_ptr<DataDir> currentShared();
    static void install(std::shared_ptr<DataDir> dir);  // nullptr restores the default
    // Root of the current instance.
    static std::string root() { return current().rootDir(); }

    // The data directory of this user: the given directory (from --data-dir) when not empty, else
    // $XDG_DATA_HOME/menagerie, else ~/.local/share/menagerie.
    static std::string resolveRoot(std::string_view commandLineDir = {});
    // Directory part of a path ("a/b/c.txt" -> "a/b").
    static std::string parentOf(const std::string& path);
    // Whether a file name is one an atomic write gives its temporary file.
    static bool isTemporaryName(std::string_view name);
};

class FileDataDir : public DataDir {
public:
    explicit FileDataDir(std::string root);
    const std::string& rootDir() const override { return root_; }

    Result<std::vector<uint8_t>> readBytes(const std::string& path) const override;
    Result<std::string> readText(const std::string& path) const override;
    Status writeText(const std::string& path, std::string_view text, const WriteOptions& = {}) override;
    Status writeBytes(const std::string& path, const std::vector<uint8_t>& bytes,
                      const WriteOptions& = {}) override;
    Result<int64_t> size(const std::string& path) const override;
    bool exists(const std::string& path) const override;
    bool isDirectory(const std::string& path) const override;
    Result<std::vector<Entry>> list(const std::string& dir, Order order) const override;
    Status rename(const std::string& from, const std::string& to) override;
    Status removeFile(const std::string& path) override;
    Status removeTree(const std::string& dir) override;
    Status makeDirs(const std::string& dir) override;

private:
    std::string root_;
};

class MemoryDataDir : public DataDir {
public:
    // The root directory exists from the start.
    explicit MemoryDataDir(std::string root = "/data");
    const std::string& rootDir() const override { return root_; }

    Result<std::vector<uint8_t>> readBytes(const std::string& path) const override;
    Status writeBytes(const std::string& path, const std::vector<uint8_t>& bytes,
                      const WriteOptions& = {}) override;
    Result<int64_t> size(const std::string& path) const override;
    bool exists(const std::string& path) const override;
    bool isDirectory(const std::string& path) const override;
    Result<std::vector<Entry>> list(const std::string& dir, Order order) const override;
    Status rename(const std::string& from, const std::string& to) override;
    Status removeFile(const std::string& path) override;
    Status removeTree(const std::string& dir) override;
    Status makeDirs(const std::string& dir) override;

    // Test controls. Reads of a path marked unreadable fail with the given text.
    void setUnreadable(const std::string& path, std::string failureText = "Permission denied");
    // The next rename fails (the temporary file stays), as if the program died before it.
    void failNextRename(std::string failureText = "Input/output error");
    // Permission bits a file was last written with.
    std::optional<unsigned> modeOf(const std::string& path) const;

private:
    struct File {
        std::vector<uint8_t> bytes;
        DateTime created;
        unsigned mode = 0644;
    };
    static std::string norm(const std::string& path);
    bool dirExists(const std::string& normPath) const;

    std::string root_;
    std::map<std::string, File> files_;
    std::map<std::string, DateTime> dirs_;
    std::map<std::string, std::string> unreadable_;
    std::optional<std::string> renameFailure_;
    uint64_t tempCounter_ = 0;
};

}  // namespace eng
