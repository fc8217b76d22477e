/*
 * Keeps named credentials as strings, either in memory alone or in a file sealed with AES-256-GCM.
 * The file store loads at construction and answers get from its map. Each change builds a new map,
 * seals and writes the whole of it, and only then replaces the one in memory, so a failed write
 * leaves the old values in force. The key lives in a file of its own, made at the first write that
 * needs it. With no store installed, current falls back to a memory store.
 */
#include "engine/platform/credential_store.hpp"

#include "engine/codec/crypto.hpp"
#include "engine/codec/json.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/log.hpp"

namespace eng {
namespace {
// The key length AES-256 takes, in bytes; load rejects a key file of another size.
constexpr size_t kKeySize = 32;
// Binds the ciphertext to its purpose, so no other sealed blob of the game opens as credentials.
constexpr std::string_view kAssociated = "menagerie credentials 1";

std::shared_ptr<CredentialStore>& installed() {
    static std::shared_ptr<CredentialStore> s;
    return s;
}
[[maybe_unused]] const bool kReset = Statics::onReset([] { installed().reset(); });

WriteOptions privateAtomic() {
    WriteOptions opt;
    opt.atomic = true;
    // Only the file's owner may read or write; the key and the sealed file both use this mode.
    opt.mode = 0600;
    return opt;
}
}  // namespace

CredentialStore& CredentialStore::current() { return *currentShared(); }

// Shared ownership lets a caller hold on to the store after install or a reset replaces it, which
// the plain reference from current does not.
std::shared_ptr<CredentialStore> CredentialStore::currentShared() {
    auto& s = installed();
    // The fallback is kept in the slot, so later calls find the values set through earlier ones.
    if (!s) s = std::make_shared<MemoryCredentialStore>();
    return s;
}

void CredentialStore::install(std::shared_ptr<CredentialStore> store) { installed() = std::move(store); }

// ---- MemoryCredentialStore ------------------------------------------------------------------

std::optional<std::string> MemoryCredentialStore::get(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemoryCredentialStore::set(std::string_view key, std::string value) {
    values_.insert_or_assign(std::string(key), std::move(value));
}

void MemoryCredentialStore::remove(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void MemoryCredentialStore::clear() { values_.clear(); }

// ---- FileCredentialStore --------------------------------------------------------------------

FileCredentialStore::FileCredentialStore(std::shared_ptr<DataDir> dir, std::string path, std::string keyPath)
    : dir_(std::move(dir)), path_(std::move(path)), keyPath_(std::move(keyPath)) {
    // Both defaults must be filled in before load, which reads from these paths.
    if (path_.empty()) path_ = dir_->rootDir() + "/" + kFileName;
    if (keyPath_.empty()) keyPath_ = dir_->rootDir() + "/" + kKeyFileName;
    load();
}

// The key is read first because the credentials cannot be opened without it. A failure is logged
// and leaves the map empty instead of stopping the program; a missing credentials file is the
// normal first run and logs nothing.
void FileCredentialStore::load() {
    values_.clear();
    key_.clear();
    if (dir_->exists(keyPath_)) {
        auto key = dir_->readBytes(keyPath_);
        if (key && key.value().size() == kKeySize) {
            key_ = std::move(key).value();
        } else {
            Log::warning("the credential key " + keyPath_ + " cannot be used: " +
                         (key ? std::string("wrong length") : key.error()));
        }
    }
    if (!dir_->exists(path_)) return;
    auto sealed = dir_->readBytes(path_);
    if (!sealed) {
        Log::warning("cannot read the stored credentials: " + sealed.error());
        return;
    }
    std::optional<crypto::Bytes> plain;
    // plain stays empty both when there is no usable key and when the key, the data or the
    // associated text does not match, so one check covers these cases.
    if (!key_.empty()) plain = crypto::aes256GcmOpen(key_, sealed.value(), crypto::bytesOf(kAssociated));
    if (!plain) {
        Log::warning("the stored credentials in " + path_ + " cannot be deciphered and are ignored");
        return;
    }
    auto json = Json::parse(std::string_view(reinterpret_cast<const char*>(plain->data()), plain->size()));
    if (!json || !json->isObject()) {
        Log::warning("the stored credentials in " + path_ + " are damaged and are ignored");
        return;
    }
    for (const auto& k : json->keys()) {
        // A value that is not a string is skipped; the others still load.
        if (auto v = (*json)[k].asString()) values_.insert_or_assign(k, std::move(*v));
    }
}

bool FileCredentialStore::ensureKey() {
    if (!key_.empty()) return true;
    std::vector<uint8_t> key(kKeySize);
    if (!crypto::randomBytes(key)) {
        Log::error("no random bytes for the credential key; credentials not stored");
        return false;
    }
    if (auto st = dir_->makeDirs(DataDir::parentOf(keyPath_)); !st) {
        Log::error("credentials not stored: " + st.error());
        return false;
    }
    if (auto st = dir_->writeBytes(keyPath_, key, privateAtomic()); !st) {
        Log::error("credentials not stored: " + st.error());
        return false;
    }
    // Taken over only once the key file is written: sealing with an unsaved key would leave
    // credentials that no later run could open.
    key_ = std::move(key);
    return true;
}

bool FileCredentialStore::write(const std::map<std::string, std::string, std::less<>>& values) {
    // An empty map is stored as no file at all, so this path needs no key; the key file stays
    // where it is.
    if (values.empty()) {
        if (dir_->exists(path_)) {
            if (auto st = dir_->removeFile(path_); !st) {
                Log::error("stored credentials not removed: " + st.error());
                return false;
            }
        }
        return true;
    }
    // Comes before sealing, since key_ is still empty on the first write.
    if (!ensureKey()) return false;
    Json obj = Json::object();
    for (const auto& [k, v] : values) obj.set(k, Json(v));
    std::string plain = obj.dump();
    auto sealed = crypto::aes256GcmSeal(key_, crypto::bytesOf(plain), crypto::bytesOf(kAssociated));
    if (!sealed) {
        Log::error("credentials could not be enciphered and were not stored");
        return false;
    }
    if (auto st = dir_->makeDirs(DataDir::parentOf(path_)); !st) {
        Log::error("credentials not stored: " + st.error());
        return false;
    }
    if (auto st = dir_->writeBytes(path_, *sealed, privateAtomic()); !st) {
        Log::error("credentials not stored: " + st.error());
        return false;
    }
    return true;
}

std::optional<std::string> FileCredentialStore::get(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void FileCredentialStore::set(std::string_view key, std::string value) {
    // write takes the full map, so the change is made on a copy: with a and b stored, setting c
    // writes all three. If that fails, get still answers for a and b only, and the failure shows
    // only in the log.
    auto next = values_;
    next.insert_or_assign(std::string(key), std::move(value));
    if (write(next)) values_ = std::move(next);
}

void FileCredentialStore::remove(std::string_view key) {
    auto it = values_.find(key);
    // An unknown key returns here, before the file is sealed and written again for nothing.
    if (it == values_.end()) return;
    auto next = values_;
    next.erase(std::string(key));
    if (write(next)) values_ = std::move(next);
}

void FileCredentialStore::clear() {
    // The empty map takes write's removal branch; the values in memory go only if the file is
    // gone.
    if (write({})) values_.clear();
}

}  // namespace eng
