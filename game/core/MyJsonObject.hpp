#pragma once
// Base of every record the game saves, sends to the server or reads from a static table, and the
// converters that every record uses for its lists and keyed tables.
//
// Conventions shared by all records:
// - toJSON() gives a JSON object with the record's keys in a fixed order; a null Json means
//   "no value" (the base version).
// - parseJSON(obj) runs as one guarded block (use runGuardedParse): required keys are read with
//   obj.required(key), which throws; optional keys are read only when present; any error ends the
//   parse with the error "get exception: " + description and false, leaving what was already set.
// - Keyed tables are written as JSON objects whose property names are the keys as decimal text
//   (integers and enumerations) or the text itself.
// - The list and keyed-table readers let conversion errors through to the record parser.
//
// Records are held by std::shared_ptr; the readers make them with std::make_shared.
#include <concepts>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/codec/json.hpp"
#include "game/core/EnumSupport.hpp"
#include "engine/codec/ordered_map.hpp"

class MyJsonObject;

namespace jsonrec {

template <class T>
inline constexpr bool isRecord = std::is_base_of_v<MyJsonObject, T>;

template <class T>
struct RecordPtrTraits : std::false_type {};
template <class T>
struct RecordPtrTraits<std::shared_ptr<T>> : std::bool_constant<isRecord<T>> {
    using Record = T;
};
template <class T>
inline constexpr bool isRecordPtr = RecordPtrTraits<T>::value;

// What a container holds for an element type: a record type is held by shared ownership.
template <class T>
using Stored = std::conditional_t<isRecord<T>, std::shared_ptr<T>, T>;

template <class T>
inline constexpr bool isOptionalString = std::is_same_v<T, std::optional<std::string>>;

// Decimal integer as the platform's integer parser reads it: blanks around, an optional sign.
std::optional<long long> parseDecimal(std::string_view text);
// "True"/"False" in any case, blanks trimmed.
std::optional<bool> parseBoolText(std::string_view text);

}  // namespace jsonrec

class MyJsonObject {
public:
    // Enumerations are written as their numbers, never as their names.
    static constexpr bool CONVERT_ENUM_TO_INT = true;

    MyJsonObject() = default;
    MyJsonObject(const MyJsonObject&) = default;
    MyJsonObject& operator=(const MyJsonObject&) = default;
    virtual ~MyJsonObject() = default;

    // One-line description for log lines.
    virtual std::string ToString() const;
    // The record as a JSON object; null means no value.
    virtual eng::Json toJSON() const;
    // Fills the record from a JSON object; true on success.
    virtual bool parseJSON(const eng::Json& obj);

    std::string toJSONString() const;

    static void log(std::string_view text);
    static void logWarning(std::string_view text);
    static void logError(std::string_view text);

    // "<kind>: <message>" of an error, as logged after "get exception: ".
    static std::string describeException(const std::exception& e);
    // Runs a record parser's body; an error is logged as "get exception: " + description and
    // gives false.
    template <class F>
    static bool runGuardedParse(F&& body) {
        try {
            body();
            return true;
        } catch (const std::exception& e) {
            logError("get exception: " + describeException(e));
            return false;
        }
    }

    // ---- keyed tables -------------------------------------------------------------------------

    template <class K, class V>
    static eng::Json Dic2JsonObject(const eng::OrderedMap<K, V>* aDic) {
        eng::Json out = eng::Json::object();
        if (aDic == nullptr) {
            logWarning("the dictionary parameter is null!");
            return out;
        }
        for (const auto& [key, value] : *aDic) {
            try {
                out.set(keyToName(key), valueToJson(value));
            } catch (const std::exception& e) {
                logError("get exception: " + describeException(e));
            }
        }
        return out;
    }
    template <class K, class V>
    static eng::Json Dic2JsonObject(const eng::OrderedMap<K, V>& aDic) {
        return Dic2JsonObject(&aDic);
    }

    // Errors (a null value, an unconvertible text) pass to the calling record parser.
    template <class K, class V>
    static eng::OrderedMap<K, jsonrec::Stored<V>> JsonObject2Dic(const eng::Json& aData) {
        using S = jsonrec::Stored<V>;
        eng::OrderedMap<K, S> out;
        if (!aData.isObject()) {
            logWarning("the array parameter is null!");
            return out;
        }
        for (const std::string& name : aData.keys()) {
            K key = nameToKey<K>(name);
            const eng::Json& item = aData[name];
            std::optional<S> value = jsonToValue<S>(item);
            if (!value) {
                logWarning("the value is not a correct type, cannot handle it...");
                continue;
            }
            if (out.contains(key)) {
                logWarning("already have a same key: " + keyText(key));
                continue;
            }
            out[key] = std::move(*value);
        }
        return out;
    }

    // The plain text -> 32-bit integer reader.
    static eng::OrderedMap<std::string, int> JsonObject2Dic(const eng::Json& aData);

    // ---- lists --------------------------------------------------------------------------------

    template <class T>
    static eng::Json List2JsonArray(const std::vector<T>* aList) {
        eng::Json out = eng::Json::array();
        if (aList == nullptr) {
            logWarning("the list parameter is null!");
            return out;
        }
        for (const T& element : *aList) {
            if constexpr (std::is_enum_v<T>) {
                out.push(eng::Json(static_cast<int>(element)));
            } else if constexpr (jsonrec::isRecordPtr<T>) {
                if (!element) {
                    logWarning("jsonobj is null!");
                    out.push(eng::Json());
                } else {
                    out.push(element->toJSON());
                }
            } else {
                out.push(valueToJson(element));
            }
        }
        return out;
    }
    template <class T>
    static eng::Json List2JsonArray(const std::vector<T>& aList) {
        return List2JsonArray(&aList);
    }

    // T is a record type (the result holds shared pointers) or an enumeration.
    template <class T>
    static std::vector<jsonrec::Stored<T>> JsonArray2List(const eng::Json& aData, bool bOnlyValid) {
        std::vector<jsonrec::Stored<T>> out;
        if (!aData.isArray()) {
            logWarning("the array parameter is null or not a array.");
            return out;
        }
        for (size_t i = 0; i < aData.size(); ++i) {
            const eng::Json& element = aData.at(i);
            if constexpr (jsonrec::isRecord<T>) {
                auto record = std::make_shared<T>();
                if (!record->parseJSON(element)) {
                    logWarning("parse error!!!!!!!!!!!!!!!!!!!!!!!! " + aData.dump());
                    if (bOnlyValid) continue;
                }
                out.push_back(std::move(record));
            } else if constexpr (NamedEnum<T>) {
                if (element.isNull()) throw eng::JsonError("null element in a list of enumeration values");
                out.push_back(enum_support::fromNumber<T>(element.asInt()));
            } else {
                logWarning("the object is not a MyJsonObject!");
            }
        }
        return out;
    }

    static std::vector<int> JsonArray2IntList(const eng::Json& aData);
    static std::vector<std::string> JsonArray2StringList(const eng::Json& aData);
    static std::vector<bool> JsonArray2BoolList(const eng::Json& aData);
    static std::vector<double> JsonArray2DoubleList(const eng::Json& aData);

private:
    template <class K>
    static std::string keyToName(const K& key) {
        if constexpr (std::is_same_v<K, std::string>) {
            return key;
        } else if constexpr (std::is_enum_v<K>) {
            return std::to_string(static_cast<long long>(key));
        } else {
            static_assert(std::is_integral_v<K>, "keys are texts, integers or enumerations");
            return std::to_string(key);
        }
    }

    // The key as the duplicate warning shows it.
    template <class K>
    static std::string keyText(const K& key) {
        if constexpr (std::is_same_v<K, std::string>) {
            return key;
        } else if constexpr (NamedEnum<K>) {
            return enum_support::nameOrNumber(key);
        } else if constexpr (std::is_enum_v<K>) {
            return std::to_string(static_cast<long long>(key));
        } else {
            return std::to_string(key);
        }
    }

    template <class K>
    static K nameToKey(const std::string& name) {
        if constexpr (std::is_same_v<K, std::string>) {
            return name;
        } else if constexpr (std::is_enum_v<K>) {
            static_assert(NamedEnum<K>, "enumeration keys need EnumNames");
            auto n = jsonrec::parseDecimal(name);
            return n ? enum_support::fromNumber<K>(*n) : static_cast<K>(0);
        } else {
            static_assert(std::is_same_v<K, int>, "integer keys are 32-bit");
            auto n = jsonrec::parseDecimal(name);
            if (!n || *n < INT32_MIN || *n > INT32_MAX) return 0;
            return static_cast<int>(*n);
        }
    }

    template <class V>
    static eng::Json valueToJson(const V& value) {
        if constexpr (jsonrec::isRecordPtr<V>) {
            if (!value) throw eng::JsonError("the record is missing");
            return value->toJSON();
        } else if constexpr (std::is_same_v<V, bool>) {
            return eng::Json(value);
        } else if constexpr (std::is_same_v<V, int>) {
            return eng::Json(value);
        } else if constexpr (std::is_same_v<V, int64_t>) {
            return eng::Json(value);
        } else if constexpr (std::is_same_v<V, double>) {
            return eng::Json(value);
        } else if constexpr (std::is_same_v<V, std::string>) {
            return eng::Json(value);
        } else if constexpr (jsonrec::isOptionalString<V>) {
            if (!value) throw eng::JsonError("the text is missing");
            return eng::Json(*value);
        } else {
            throw eng::JsonError("a value of this type cannot be written");
        }
    }

    // None: the property's kind cannot be handled for V (skipped with a warning).
    template <class V>
    static std::optional<V> jsonToValue(const eng::Json& item) {
        using Kind = eng::Json::Kind;
        constexpr bool textLike = std::is_same_v<V, std::string> || jsonrec::isOptionalString<V>;
        switch (item.kind()) {
            case Kind::Null:
                throw eng::JsonError("null value in a keyed table");
            case Kind::String: {
                std::string text = item.asString().value_or(std::string());
                if constexpr (textLike) {
                    return V(text);
                } else if constexpr (std::is_same_v<V, bool>) {
                    auto b = jsonrec::parseBoolText(text);
                    if (!b) throw eng::JsonError("the text '" + text + "' is not a boolean");
                    return *b;
                } else if constexpr (std::is_same_v<V, int> || std::is_same_v<V, int64_t>) {
                    auto n = jsonrec::parseDecimal(text);
                    if (!n || (std::is_same_v<V, int> && (*n < INT32_MIN || *n > INT32_MAX)))
                        throw eng::JsonError("the text '" + text + "' is not an integer");
                    return static_cast<V>(*n);
                } else {
                    throw eng::JsonError("a text cannot be converted to this value type");
                }
            }
            case Kind::Int: {
                int n = item.asInt();
                if constexpr (std::is_same_v<V, int> || std::is_same_v<V, int64_t> ||
                              std::is_same_v<V, double>) {
                    return static_cast<V>(n);
                } else if constexpr (std::is_same_v<V, bool>) {
                    return n != 0;
                } else if constexpr (textLike) {
                    return V(std::to_string(n));
                } else {
                    throw eng::JsonError("an integer cannot be converted to this value type");
                }
            }
            case Kind::Bool: {
                bool b = item.asBool();
                if constexpr (std::is_same_v<V, bool>) {
                    return b;
                } else if constexpr (std::is_same_v<V, int> || std::is_same_v<V, int64_t> ||
                                     std::is_same_v<V, double>) {
                    return static_cast<V>(b ? 1 : 0);
                } else if constexpr (textLike) {
                    return V(std::string(b ? "True" : "False"));
                } else {
                    throw eng::JsonError("a boolean cannot be converted to this value type");
                }
            }
            case Kind::Object: {
                if constexpr (jsonrec::isRecordPtr<V>) {
                    auto record = std::make_shared<typename jsonrec::RecordPtrTraits<V>::Record>();
                    // A record whose parse failed is still stored with what it read.
                    record->parseJSON(item);
                    return V(std::move(record));
                } else {
                    return std::nullopt;
                }
            }
            default:
                return std::nullopt;
        }
    }
};
