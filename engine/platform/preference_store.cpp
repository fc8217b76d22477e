/*
 * Keeps preferences as typed values in a map and gives the program one installed store to share.
 * Setters change only the map and mark it dirty; flush calls the subclass's save when there is
 * something to write. The memory store merely counts its saves, while the file store loads a JSON
 * object on construction and writes the whole map back. Pending changes reach the file through
 * flush, at exit or when the file store is destroyed.
 */
#include "engine/platform/preference_store.hpp"

#include "engine/codec/json.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/log.hpp"

namespace eng {
namespace {
std::shared_ptr<PreferenceStore>& installed() {
    static std::shared_ptr<PreferenceStore> s;
    return s;
}
// A reset drops the installed store (an installed file store writes what is pending as it goes).
[[maybe_unused]] const bool kReset = Statics::onReset([] { installed().reset(); });
}  // namespace

// The reference is good only while the store stays installed or someone else holds its shared
// pointer.
PreferenceStore& PreferenceStore::current() { return *currentShared(); }

std::shared_ptr<PreferenceStore> PreferenceStore::currentShared() {
    auto& s = installed();
    // Made on demand, so callers get a store at the start and after a reset or install(nullptr).
    if (!s) s = std::make_shared<MemoryPreferenceStore>();
    return s;
}

void PreferenceStore::install(std::shared_ptr<PreferenceStore> store) { installed() = std::move(store); }

void PreferenceStore::atExit() {
    // Looks at the installed store directly, since currentShared would create one just to flush
    // it.
    if (auto& s = installed()) {
        if (auto st = s->flush(); !st) Log::error("preferences were not saved: " + st.error());
    }
}

// ---- MapPreferenceStore ---------------------------------------------------------------------

std::optional<int> MapPreferenceStore::getInt(std::string_view key) const {
    auto it = values_.find(key);
    // Kinds are not converted: a key last set to 1.5 by setFloat has no int, though has() is true
    // for it.
    if (it == values_.end() || !std::holds_alternative<int>(it->second)) return std::nullopt;
    return std::get<int>(it->second);
}

std::optional<float> MapPreferenceStore::getFloat(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<float>(it->second)) return std::nullopt;
    return std::get<float>(it->second);
}

std::optional<std::string> MapPreferenceStore::getString(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
    return std::get<std::string>(it->second);
}

bool MapPreferenceStore::has(std::string_view key) const { return values_.find(key) != values_.end(); }

void MapPreferenceStore::setInt(std::string_view key, int value) {
    // Replaces a value of any kind, so a key that held a float holds only the int afterwards.
    values_.insert_or_assign(std::string(key), Value{value});
    dirty_ = true;
}

void MapPreferenceStore::setFloat(std::string_view key, float value) {
    values_.insert_or_assign(std::string(key), Value{value});
    dirty_ = true;
}

void MapPreferenceStore::setString(std::string_view key, std::string value) {
    values_.insert_or_assign(std::string(key), Value{std::move(value)});
    dirty_ = true;
}

void MapPreferenceStore::remove(std::string_view key) {
    auto it = values_.find(key);
    // A missing key does not mark the store dirty, so no write follows from it.
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void MapPreferenceStore::deleteAll() {
    values_.clear();
    dirty_ = true;
}

Status MapPreferenceStore::flush() {
    // Both save versions clear the mark only on success, so after a failure the next flush tries
    // again.
    if (!dirty_) return {};
    return save();
}

// ---- MemoryPreferenceStore ------------------------------------------------------------------

Status MemoryPreferenceStore::save() {
    ++writes_;
    dirty_ = false;
    return {};
}

// ---- FilePreferenceStore --------------------------------------------------------------------

FilePreferenceStore::FilePreferenceStore(std::shared_ptr<DataDir> dir, std::string path)
    : dir_(std::move(dir)), path_(std::move(path)) {
    if (path_.empty()) path_ = dir_->rootDir() + "/" + kFileName;
    load();
}

// Flushed here and not in a base destructor, where the call would no longer reach this class's
// save and dir_ would be gone.
FilePreferenceStore::~FilePreferenceStore() {
    if (auto st = flush(); !st) Log::error("preferences were not saved: " + st.error());
}

void FilePreferenceStore::load() {
    values_.clear();
    // Not dirty from the start: a missing, unreadable or damaged file stays as it is until a
    // preference changes.
    dirty_ = false;
    if (!dir_->exists(path_)) return;  // first start
    auto text = dir_->readText(path_);
    if (!text) {
        Log::warning("cannot read the preferences, using defaults: " + text.error());
        return;
    }
    std::string error;
    auto json = Json::parse(text.value(), &error);
    if (!json || !json->isObject()) {
        Log::warning("the preferences file " + path_ + " is damaged, using defaults: " +
                     (json ? std::string("not an object") : error));
        return;
    }
    for (const auto& key : json->keys()) {
        const Json& v = (*json)[key];
        // An entry of another kind never enters the map, so the next save writes the file without
        // it.
        switch (v.kind()) {
            case Json::Kind::Int: values_.insert_or_assign(key, Value{v.asInt()}); break;
            case Json::Kind::Real: values_.insert_or_assign(key, Value{v.asFloat()}); break;
            case Json::Kind::String: values_.insert_or_assign(key, Value{*v.asString()}); break;
            default: Log::warning("preference " + key + " has a value of an unknown kind and is ignored"); break;
        }
    }
}

Status FilePreferenceStore::save() {
    Json obj = Json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) {
            obj.set(key, Json(*i));
        } else if (const float* f = std::get_if<float>(&value)) {
            obj.set(key, Json(*f));
        } else {
            obj.set(key, Json(std::get<std::string>(value)));
        }
    }
    // Both early returns leave dirty_ set, which keeps the values pending.
    if (auto st = dir_->makeDirs(DataDir::parentOf(path_)); !st) return st;
    WriteOptions opt;
    opt.atomic = true;
    if (auto st = dir_->writeText(path_, obj.dump(), opt); !st) return st;
    dirty_ = false;
    return {};
}

}  // namespace eng
