#pragma once
// Protected storage of the account values (the account identifier "UID" and the access token
// "TOKEN"). Values are never logged.
//
// The file store keeps the values as AES-256-GCM ciphertext in a file of mode 0600 and the random
// key in a second 0600 file. That keeps them out of casual reading, search tools and copies of the
// data file alone; it does not protect them from the same user.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/data_dir.hpp"

namespace eng {

class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    virtual std::optional<std::string> get(std::string_view key) const = 0;
    // Stores the value at once. A failure is logged (without the value) and leaves the old value.
    virtual void set(std::string_view key, std::string value) = 0;
    virtual void remove(std::string_view key) = 0;
    virtual void clear() = 0;

    // The store the game uses; a memory store until the application installs the file store.
    static CredentialStore& current();
    static std::shared_ptr<CredentialStore> currentShared();
    static void install(std::shared_ptr<CredentialStore> store);  // nullptr restores the default
};

class MemoryCredentialStore : public CredentialStore {
public:
    std::optional<std::string> get(std::string_view key) const override;
    void set(std::string_view key, std::string value) override;
    void remove(std::string_view key) override;
    void clear() override;

private:
    std::map<std::string, std::string, std::less<>> values_;
};

class FileCredentialStore : public CredentialStore {
public:
    static constexpr const char* kFileName = "credentials.dat";
    static constexpr const char* kKeyFileName = "credentials.key";

    // Reads the files (default: in the root of dir). Missing files are an empty store; files that
    // cannot be deciphered are logged and read as empty.
    explicit FileCredentialStore(std::shared_ptr<DataDir> dir = DataDir::currentShared(), std::string path = {},
                                 std::string keyPath = {});

    std::optional<std::string> get(std::string_view key) const override;
    void set(std::string_view key, std::string value) override;
    void remove(std::string_view key) override;
    void clear() override;

    const std::string& path() const { return path_; }
    const std::string& keyPath() const { return keyPath_; }

private:
    void load();
    bool ensureKey();
    bool write(const std::map<std::string, std::string, std::less<>>& values);

    std::shared_ptr<DataDir> dir_;
    std::string path_;
    std::string keyPath_;
    std::vector<uint8_t> key_;  // empty until read or made
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace eng
