/*
 * Reads, writes, lists and removes files by path, either on the real file system or in maps held
 * in memory. Both variants share the helpers at the top, so failure texts, sort order and
 * temporary names follow one pattern. An atomic write in either variant fills a temporary file and
 * then renames it over the target. The instance in use sits in one static slot that is filled on
 * first request, replaced by install() and emptied by a Statics reset.
 */
#include "engine/platform/data_dir.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <pwd.h>
#include <span>
#include <system_error>

#include "engine/core/statics.hpp"

namespace eng {
namespace fs = std::filesystem;

namespace {
const std::string kBom = "\xEF\xBB\xBF";

void dropByteOrderMark(std::string& text) {
    // compare() clamps the length to the text, so a text shorter than the three mark bytes, even
    // an empty one, just compares unequal.
    if (text.compare(0, kBom.size(), kBom) == 0) text.erase(0, kBom.size());
}

Failure failure(std::string_view what, const std::string& path, std::string_view why) {
    return Failure{std::string(what) + " " + path + ": " + std::string(why)};
}
// Takes the error number as a value because a later call such as close() can overwrite errno; code
// that must close first saves it in err.
Failure errnoFailure(std::string_view what, const std::string& path, int err) {
    return failure(what, path, std::strerror(err));
}

// A trailing slash does not hide the name: "a/b/" has an empty file name, so its parent "a/b" is
// used and the result is "b".
std::string lastComponent(const std::string& path) {
    auto p = fs::path(path).lexically_normal();
    if (!p.has_filename()) p = p.parent_path();
    return p.filename().string();
}

void sortEntries(std::vector<DataDir::Entry>& entries, DataDir::Order order) {
    std::sort(entries.begin(), entries.end(), [](const DataDir::Entry& a, const DataDir::Entry& b) {
        if (a.created != b.created) return a.created < b.created;
        return a.name < b.name;
    });
    // Reversing the whole list also reverses ties: "a" and "b" created at the same time come out
    // as b, a here, but as a, b for OldestFirst.
    if (order == DataDir::Order::NewestFirst) std::reverse(entries.begin(), entries.end());
}

const std::string kTempSuffix = ".tmp";

// "saves/x.json" with serial 7 gives "saves/.x.json.7.tmp". A bare "x.json" has no directory part
// and gives ".x.json.7.tmp"; joining it with a slash would point at the file system root instead.
std::string tempPathFor(const std::string& path, const WriteOptions& opt, uint64_t serial) {
    std::string dir = opt.tempDir.empty() ? DataDir::parentOf(path) : opt.tempDir;
    std::string name = "." + lastComponent(path) + "." + std::to_string(serial) + kTempSuffix;
    return dir.empty() ? name : dir + "/" + name;
}

// A tick is 100 ns, so the remainder below that is cut off: 1999 ns adds 19 ticks.
DateTime fromUnix(int64_t sec, uint32_t nsec) {
    static const DateTime epoch = DateTime::fromCivil(1970, 1, 1);
    return DateTime{epoch.ticks + sec * DateTime::kTicksPerSecond + int64_t(nsec / 100)};
}

// The static lives inside the function so that it is built on first use, even when the caller is
// another static initialiser. Returning a reference lets callers replace the pointer as well as
// read it.
std::shared_ptr<DataDir>& installed() {
    static std::shared_ptr<DataDir> d;
    return d;
}
// The variable exists only for the side effect of its initialiser, which registers the reset.
[[maybe_unused]] const bool kReset = Statics::onReset([] { installed().reset(); });
}  // namespace

// ---- DataDir --------------------------------------------------------------------------------

Result<std::string> DataDir::readText(const std::string& path) const {
    // MemoryDataDir inherits this route, so a path marked with setUnreadable() fails for text
    // reads too. FileDataDir overrides it to avoid the copy.
    auto bytes = readBytes(path);
    if (!bytes) return Failure{bytes.error()};
    std::string text(bytes.value().begin(), bytes.value().end());
    dropByteOrderMark(text);
    return text;
}

Status DataDir::writeText(const std::string& path, std::string_view text, const WriteOptions& opt) {
    return writeBytes(path, std::vector<uint8_t>(text.begin(), text.end()), opt);
}

// The reference is kept alive only by the slot and other shared owners. Code that must outlast an
// install() or a reset should hold the pointer from currentShared().
DataDir& DataDir::current() { return *currentShared(); }

std::shared_ptr<DataDir> DataDir::currentShared() {
    auto& d = installed();
    // resolveRoot() gets no argument here, so this default depends on the environment alone; a
    // directory from the command line has to arrive through install().
    if (!d) d = std::make_shared<FileDataDir>(resolveRoot());
    return d;
}

void DataDir::install(std::shared_ptr<DataDir> dir) { installed() = std::move(dir); }

std::string DataDir::resolveRoot(std::string_view commandLineDir) {
    if (!commandLineDir.empty()) return std::string(commandLineDir);
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/menagerie";
    // A HOME that is set but empty counts as unset, as with XDG_DATA_HOME above, and the password
    // database is asked instead.
    std::string home;
    if (const char* h = std::getenv("HOME"); h && *h) {
        home = h;
    } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) {
        home = pw->pw_dir;
    }
    return home + "/.local/share/menagerie";
}

// Purely lexical, the disk is not consulted. "a/b/" gives "a", a bare "c.txt" gives an empty
// string, and "/" gives "/" again, which loops that climb upwards have to allow for.
std::string DataDir::parentOf(const std::string& path) {
    auto p = fs::path(path).lexically_normal();
    if (!p.has_filename()) p = p.parent_path();
    return p.parent_path().generic_string();
}

bool DataDir::isTemporaryName(std::string_view name) {
    // The length test demands at least one character between the dot and the suffix: "..tmp" is
    // refused, ".x.tmp" accepted. The serial is not checked.
    return name.size() > 1 + kTempSuffix.size() && name.front() == '.' && name.ends_with(kTempSuffix);
}

// ---- FileDataDir ----------------------------------------------------------------------------

FileDataDir::FileDataDir(std::string root) : root_(std::move(root)) {}

namespace {
// The whole file into a container of bytes (a byte vector or a text), sized from the file's length.
template <class Bytes>
Result<Bytes> readWhole(const std::string& path) {
    // O_CLOEXEC keeps the descriptor out of programs this process starts meanwhile.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errnoFailure("cannot open", path, errno);
    Bytes out;
    struct stat st {};
    // The length is only a hint for the allocation. The loop below reads until end of file, so a
    // file that grows, or reports a length of 0, is still read to its end.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) out.reserve(size_t(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            // A signal interrupted the call before any byte arrived; the read is simply repeated.
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            return errnoFailure("cannot read", path, err);
        }
        if (n == 0) break;
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    return out;
}
}  // namespace

Result<std::vector<uint8_t>> FileDataDir::readBytes(const std::string& path) const {
    return readWhole<std::vector<uint8_t>>(path);
}

// Straight into the text: a save is read without a copy of it.
Result<std::string> FileDataDir::readText(const std::string& path) const {
    auto text = readWhole<std::string>(path);
    if (text) dropByteOrderMark(text.value());
    return text;
}

namespace {
// Writes all bytes to path; fsyncs when asked. Never widens the permissions of an existing file.
Status writeWhole(const std::string& path, std::span<const uint8_t> bytes, unsigned mode, bool sync) {
    // The mode counts only when the file is created; an existing file keeps its bits, which is why
    // they are checked next.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) return errnoFailure("cannot write", path, errno);
    struct stat st {};
    // Removes bits that mode does not grant, before the first byte is written. An existing 0644
    // file with mode 0600 has 0044 too many and becomes 0600; an existing 0400 file with mode 0644
    // has none too many and stays 0400. The mask 07777 drops the file type bits.
    if (::fstat(fd, &st) == 0 && (st.st_mode & 07777 & ~mode) != 0) {
        if (::fchmod(fd, st.st_mode & 07777 & mode) != 0) {
            int err = errno;
            ::close(fd);
            return errnoFailure("cannot set the permissions of", path, err);
        }
    }
    size_t done = 0;
    while (done < bytes.size()) {
        // write() may accept fewer bytes than offered, so the loop continues from what has been
        // done.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            return errnoFailure("cannot write", path, err);
        }
        done += size_t(n);
    }
    // For the atomic write the data must be on disk before the rename; otherwise a crash could
    // leave the new name pointing at incomplete contents.
    if (sync && ::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        return errnoFailure("cannot flush", path, err);
    }
    // Some file systems report a delayed write error only at close, so its result counts as part
    // of the write.
    if (::close(fd) != 0) return errnoFailure("cannot write", path, errno);
    return {};
}

// Flushes the directory entry, so that the rename itself survives a crash. Failures are not
// reported, because the new file is already in place by then. An empty dir means the working
// directory.
void syncDir(const std::string& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A plain write, or the crash-safe one: a flushed temporary file renamed over the target.
Status writeFile(const std::string& path, std::span<const uint8_t> bytes, const WriteOptions& opt) {
    if (!opt.atomic) return writeWhole(path, bytes, opt.mode, false);
    // The process id serves as the serial, so two processes writing the same target use different
    // temporary files.
    std::string temp = tempPathFor(path, opt, uint64_t(::getpid()));
    // On failure the partial temporary file is removed and the target still holds its old
    // contents.
    if (auto st = writeWhole(temp, bytes, opt.mode, true); !st) {
        ::unlink(temp.c_str());
        return st;
    }
    // The target takes over the permission bits of the temporary file, whatever the old file had.
    // A temporary file on another file system makes this call fail and leaves the target as it
    // was.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return errnoFailure("cannot replace", path, err);
    }
    syncDir(DataDir::parentOf(path));
    return {};
}
}  // namespace

Status FileDataDir::writeBytes(const std::string& path, const std::vector<uint8_t>& bytes,
                               const WriteOptions& opt) {
    return writeFile(path, bytes, opt);
}

// Straight from the text: a save is written without a copy of it.
Status FileDataDir::writeText(const std::string& path, std::string_view text, const WriteOptions& opt) {
    return writeFile(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, opt);
}

Result<int64_t> FileDataDir::size(const std::string& path) const {
    // The error_code overloads, used throughout this class, return errors instead of throwing
    // them.
    std::error_code ec;
    auto n = fs::file_size(path, ec);
    if (ec) return failure("cannot get the size of", path, ec.message());
    return int64_t(n);
}

bool FileDataDir::exists(const std::string& path) const {
    std::error_code ec;
    // An error while checking gives false, so a path that cannot be examined looks the same as a
    // missing one.
    return fs::exists(path, ec);
}

bool FileDataDir::isDirectory(const std::string& path) const {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

Result<std::vector<DataDir::Entry>> FileDataDir::list(const std::string& dir, Order order) const {
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) return failure("cannot list", dir, ec.message());
    std::vector<Entry> out;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        Entry e;
        e.path = it->path().string();
        e.name = it->path().filename().string();
        struct statx stx {};
        // Links are described themselves, not followed, so a link to a directory is listed with
        // isDir false.
        if (::statx(AT_FDCWD, e.path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME | STATX_MTIME | STATX_TYPE, &stx) !=
            0) {
            continue;  // vanished while listing
        }
        // The mask tells whether the file system supplied a birth time. The fallback behaves
        // differently: a modification time moves with writes in place, a birth time does not.
        if (stx.stx_mask & STATX_BTIME) {
            e.created = fromUnix(stx.stx_btime.tv_sec, stx.stx_btime.tv_nsec);
        } else {
            e.created = fromUnix(stx.stx_mtime.tv_sec, stx.stx_mtime.tv_nsec);
        }
        e.isDir = S_ISDIR(stx.stx_mode);
        out.push_back(std::move(e));
    }
    // A failing increment() turns the iterator into the end iterator, so a broken listing leaves
    // the loop like a complete one and is told apart only here.
    if (ec) return failure("cannot list", dir, ec.message());
    sortEntries(out, order);
    return out;
}

Status FileDataDir::rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return errnoFailure("cannot rename", from + " to " + to, errno);
    return {};
}

Status FileDataDir::removeFile(const std::string& path) {
    std::error_code ec;
    // Does not follow links: a dangling link still counts as existing, and a link to a directory
    // is removed as a link, leaving the directory alone.
    auto st = fs::symlink_status(path, ec);
    if (ec || !fs::exists(st)) return failure("cannot remove", path, "No such file or directory");
    if (fs::is_directory(st)) return failure("cannot remove", path, "Is a directory");
    if (!fs::remove(path, ec) || ec) return failure("cannot remove", path, ec.message());
    return {};
}

Status FileDataDir::removeTree(const std::string& dir) {
    std::error_code ec;
    // A link to a directory is refused here as not being a directory.
    auto st = fs::symlink_status(dir, ec);
    if (ec || !fs::exists(st)) return failure("cannot remove", dir, "No such file or directory");
    if (!fs::is_directory(st)) return failure("cannot remove", dir, "Not a directory");
    // Not all or nothing: when this fails, some entries may already be gone.
    fs::remove_all(dir, ec);
    if (ec) return failure("cannot remove", dir, ec.message());
    return {};
}

Status FileDataDir::makeDirs(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return failure("cannot create", dir, ec.message());
    if (!fs::is_directory(dir, ec)) return failure("cannot create", dir, "Not a directory");
    return {};
}

// ---- MemoryDataDir --------------------------------------------------------------------------

MemoryDataDir::MemoryDataDir(std::string root) : root_(norm(root)) {
    (void)makeDirs(root_);
}

// Gives the one spelling used as a map key, so "/data/a/../b/" and "/data/b" meet in the same
// entry. The root "/" keeps its slash.
std::string MemoryDataDir::norm(const std::string& path) {
    std::string p = fs::path(path).lexically_normal().generic_string();
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

// The empty path and "." stand for the working directory, which exists without an entry; this lets
// relative names like "x.txt" be written.
bool MemoryDataDir::dirExists(const std::string& n) const { return n.empty() || n == "." || dirs_.count(n) > 0; }

Result<std::vector<uint8_t>> MemoryDataDir::readBytes(const std::string& path) const {
    auto n = norm(path);
    // Checked first, so a marked path fails with its own text even if it is missing or a
    // directory. Writes do not look at the mark.
    if (auto u = unreadable_.find(n); u != unreadable_.end()) return failure("cannot open", path, u->second);
    if (dirs_.count(n)) return failure("cannot read", path, "Is a directory");
    auto it = files_.find(n);
    if (it == files_.end()) return failure("cannot open", path, "No such file or directory");
    return it->second.bytes;
}

Status MemoryDataDir::writeBytes(const std::string& path, const std::vector<uint8_t>& bytes,
                                 const WriteOptions& opt) {
    auto n = norm(path);
    if (dirs_.count(n)) return failure("cannot write", path, "Is a directory");
    if (!dirExists(norm(parentOf(n)))) return failure("cannot write", path, "No such file or directory");
    if (!opt.atomic) {
        auto it = files_.find(n);
        if (it == files_.end()) {
            files_[n] = File{bytes, WallClock::current().nowUtc(), opt.mode};
        } else {
            it->second.bytes = bytes;
            // As on disk, rewriting in place can only narrow the bits, 0644 with mode 0600
            // becoming 0600, and the creation time stays.
            it->second.mode &= opt.mode;
        }
        return {};
    }
    // The counter rises with each atomic write, so a temporary file left by a failed rename is not
    // overwritten by the next attempt.
    std::string temp = norm(tempPathFor(n, opt, ++tempCounter_));
    if (!dirExists(norm(parentOf(temp)))) return failure("cannot write", temp, "No such file or directory");
    // The new creation time travels with the rename, so an atomically rewritten file sorts as new,
    // unlike one rewritten in place.
    files_[temp] = File{bytes, WallClock::current().nowUtc(), opt.mode};
    if (auto st = rename(temp, n); !st) {
        return failure("cannot replace", path, st.error());
    }
    return {};
}

Result<int64_t> MemoryDataDir::size(const std::string& path) const {
    auto it = files_.find(norm(path));
    if (it == files_.end()) return failure("cannot get the size of", path, "No such file or directory");
    return int64_t(it->second.bytes.size());
}

bool MemoryDataDir::exists(const std::string& path) const {
    auto n = norm(path);
    return files_.count(n) > 0 || dirs_.count(n) > 0;
}

bool MemoryDataDir::isDirectory(const std::string& path) const { return dirs_.count(norm(path)) > 0; }

Result<std::vector<DataDir::Entry>> MemoryDataDir::list(const std::string& dir, Order order) const {
    auto n = norm(dir);
    if (!dirs_.count(n)) {
        return failure("cannot list", dir, files_.count(n) ? "Not a directory" : "No such file or directory");
    }
    std::vector<Entry> out;
    for (const auto& [p, f] : files_) {
        // The keys cover the whole tree, so only an equal parent counts: "/data/a/x" has the
        // parent "/data/a" and is left out of "/data".
        if (norm(parentOf(p)) == n) out.push_back(Entry{p, lastComponent(p), f.created, false});
    }
    for (const auto& [p, created] : dirs_) {
        // The root is its own parent, so without the first test "/" would list itself.
        if (p != n && norm(parentOf(p)) == n) out.push_back(Entry{p, lastComponent(p), created, true});
    }
    sortEntries(out, order);
    return out;
}

Status MemoryDataDir::rename(const std::string& from, const std::string& to) {
    auto f = norm(from), t = norm(to);
    auto it = files_.find(f);
    if (it == files_.end()) return failure("cannot rename", from, "No such file or directory");
    // A missing source returns above without using up the planned failure. The text is copied
    // before reset() destroys it.
    if (renameFailure_) {
        std::string why = *renameFailure_;
        renameFailure_.reset();
        return failure("cannot rename", from + " to " + to, why);
    }
    if (dirs_.count(t)) return failure("cannot rename", from + " to " + to, "Is a directory");
    if (!dirExists(norm(parentOf(t)))) return failure("cannot rename", from + " to " + to, "No such file or directory");
    // Taken out and erased before the insert, so renaming a file onto itself keeps it; erasing
    // last would delete it.
    File moved = std::move(it->second);
    files_.erase(it);
    files_[t] = std::move(moved);
    return {};
}

Status MemoryDataDir::removeFile(const std::string& path) {
    auto n = norm(path);
    if (dirs_.count(n)) return failure("cannot remove", path, "Is a directory");
    if (!files_.erase(n)) return failure("cannot remove", path, "No such file or directory");
    return {};
}

Status MemoryDataDir::removeTree(const std::string& dir) {
    auto n = norm(dir);
    if (!dirs_.count(n)) {
        return failure("cannot remove", dir, files_.count(n) ? "Not a directory" : "No such file or directory");
    }
    // The closing slash keeps siblings apart: removing "/data/a" must not touch "/data/ab/x". The
    // root already ends in one, and "//" would match nothing.
    std::string prefix = n == "/" ? "/" : n + "/";
    auto inside = [&](const std::string& p) { return p == n || p.compare(0, prefix.size(), prefix) == 0; };
    std::erase_if(files_, [&](const auto& kv) { return inside(kv.first); });
    std::erase_if(dirs_, [&](const auto& kv) { return inside(kv.first); });
    return {};
}

Status MemoryDataDir::makeDirs(const std::string& dir) {
    auto n = norm(dir);
    std::vector<std::string> chain;
    // Climbs to the nearest existing ancestor: with "/data" present, "/data/a/b" collects
    // "/data/a/b" and "/data/a". Nothing is stored until the climb succeeds, so a file in the way
    // leaves no half-made chain.
    for (std::string p = n; !p.empty() && p != "." && !dirs_.count(p); p = norm(parentOf(p))) {
        if (files_.count(p)) return failure("cannot create", dir, "Not a directory");
        chain.push_back(p);
        // The parent of "/" is "/", so the climb would not end without this.
        if (p == "/") break;
    }
    DateTime now = WallClock::current().nowUtc();
    for (auto& p : chain) dirs_[p] = now;
    return {};
}

void MemoryDataDir::setUnreadable(const std::string& path, std::string failureText) {
    // The path need not exist yet. Marking it again replaces the text.
    unreadable_[norm(path)] = std::move(failureText);
}

// Stays pending until a rename finds its source, whether called directly or by an atomic write.
void MemoryDataDir::failNextRename(std::string failureText) { renameFailure_ = std::move(failureText); }

// Empty for directories as well as missing files. No umask is applied in memory, so a new file
// shows exactly the mode it was given.
std::optional<unsigned> MemoryDataDir::modeOf(const std::string& path) const {
    auto it = files_.find(norm(path));
    if (it == files_.end()) return std::nullopt;
    return it->second.mode;
}

}  // namespace eng
