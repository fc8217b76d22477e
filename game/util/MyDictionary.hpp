#pragma once
// MyDictionary: a keyed table whose Add accumulates under a key that is already there: numbers
// add up, texts are appended, enumerations add their numbers. Other value types cannot accumulate:
// they keep the stored value and say so in the log.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/object.hpp"
#include "engine/platform/log.hpp"

template <class TKey, class TValue>
class MyDictionary : public std::unordered_map<TKey, TValue> {
    using Base = std::unordered_map<TKey, TValue>;

public:
    MyDictionary() = default;
    explicit MyDictionary(std::size_t capacity) : Base(capacity) {}

    // The value now stored under key.
    TValue Add(const TKey& key, const TValue& val) {
        auto it = this->find(key);
        if (it == this->end()) return this->emplace(key, val).first->second;
        TValue& stored = it->second;
        if constexpr (std::is_same_v<TValue, int> || std::is_same_v<TValue, float>) {
            stored = stored + val;
        } else if constexpr (std::is_same_v<TValue, std::string>) {
            stored += val;
        } else if constexpr (std::is_same_v<TValue, std::optional<std::string>>) {
            stored = stored.value_or(std::string()) + val.value_or(std::string());
        } else if constexpr (std::is_enum_v<TValue>) {
            using U = std::underlying_type_t<TValue>;
            stored = static_cast<TValue>(static_cast<U>(stored) + static_cast<U>(val));
        } else {
            logWarning("!!! the value type is not supported! " + eng::detail::demangle(typeid(TValue).name()));
        }
        return stored;
    }

    static void log(std::string_view text) { eng::Log::info(text); }
    static void logWarning(std::string_view text) { eng::Log::warning(text); }
    static void logError(std::string_view text) { eng::Log::error(text); }

private:
    // The plain insert is hidden: Add is the table's way in.
    using Base::insert;
};
