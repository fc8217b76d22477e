#pragma once
// Typed key-value preferences (32-bit integers, 32-bit reals, texts).
//
// A read of a key that holds another kind of value is treated as absent, so the caller's default
// applies. Setters change memory only; save() writes at once, and flush() writes only when something
// changed since the last write. Pending changes are never lost on an orderly end: the store flushes
// in its destructor and the application calls PreferenceStore::atExit() when it quits or a headless
// run ends.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/platform/data_dir.hpp"
#include "engine/platform/result.hpp"

namespace eng {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual std::optional<int> getInt(std::string_view key) const = 0;
    virtual std::optional<float> getFloat(std::string_view key) const = 0;
    virtual std::optional<std::string> getString(std::string_view key) const = 0;
    virtual bool has(std::string_view key) const = 0;

    int getInt(std::string_view key, int fallback) const { return getInt(key).value_or(fallback); }
    float getFloat(std::string_view key, float fallback) const { return getFloat(key).value_or(fallback); }
    std::string getString(std::string_view key, std::string fallback) const {
        auto v = getString(key);
        return v ? std::move(*v) : std::move(fallback);
    }

    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual void setString(std::string_view key, std::string value) = 0;
    virtual void remove(std::string_view key) = 0;
    virtual void deleteAll() = 0;

    // Writes everything to storage now.
    virtual Status save() = 0;
    // Writes when there are changes not yet written; a no-op otherwise.
    virtual Status flush() = 0;
    virtual bool hasPendingChanges() const = 0;

    // The store the game uses; a memory store until the application installs the file store.
    static PreferenceStore& current();
    static std::shared_ptr<PreferenceStore> currentShared();
    static void install(std::shared_ptr<PreferenceStore> store);  // nullptr restores the default
    // Flushes the current store and logs a failure. Called by the application on quit.
    static void atExit();
};

// Values held in memory, in key order. Base of both stores.
class MapPreferenceStore : public PreferenceStore {
public:
    std::optional<int> getInt(std::string_view key) const override;
    std::optional<float> getFloat(std::string_view key) const override;
    std::optional<std::string> getString(std::string_view key) const override;
    bool has(std::string_view key) const override;
    using PreferenceStore::getFloat;
    using PreferenceStore::getInt;
    using PreferenceStore::getString;

    void setInt(std::string_view key, int value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string value) override;
    void remove(std::string_view key) override;
    void deleteAll() override;

    Status flush() override;
    bool hasPendingChanges() const override { return dirty_; }

protected:
    using Value = std::variant<int, float, std::string>;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
};

class MemoryPreferenceStore : public MapPreferenceStore {
public:
    Status save() override;
    // How many times the values were written out (explicitly or by a flush).
    int writes() const { return writes_; }

private:
    int writes_ = 0;
};

// One JSON object in a file of the data directory, replaced atomically on every write. Integers are
// written as JSON integers, reals always with a point or an exponent, texts as strings, so the kind
// survives the round trip.
class FilePreferenceStore : public MapPreferenceStore {
public:
    static constexpr const char* kFileName = "preferences.json";

    // Reads path (default: root + "/" + kFileName). A missing file is an empty store; a damaged one
    // is logged and read as empty, and is replaced at the next write.
    explicit FilePreferenceStore(std::shared_ptr<DataDir> dir = DataDir::currentShared(), std::string path = {});
    ~FilePreferenceStore() override;

    Status save() override;
    const std::string& path() const { return path_; }

private:
    void load();

    std::shared_ptr<DataDir> dir_;
    std::string path_;
};

}  // namespace eng
