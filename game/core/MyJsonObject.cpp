/*
 * Parses numbers and booleans from text, supplies the fallback behaviour of MyJsonObject and
 * converts JSON objects and arrays into typed containers. The text parsers report bad input as
 * nullopt. The converters share another scheme: a wrong container is logged and gives an empty
 * result, an entry of the wrong kind is left out, and a null entry throws eng::JsonError, so the
 * caller gets no partial result.
 */
#include "game/core/MyJsonObject.hpp"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

#include "engine/platform/log.hpp"

namespace jsonrec {

namespace {
std::string_view trimBlanks(std::string_view text) {
    // The cast is needed because std::isspace is undefined for negative char values, which bytes
    // above 127 can be.
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}
}  // namespace

std::optional<long long> parseDecimal(std::string_view text) {
    text = trimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Eighteen digits at most reach 999999999999999999, which fits in a long long, so the loop
    // cannot overflow. The sign is already removed and does not count, but leading zeros do. A
    // lone "-" ends here as empty.
    if (text.empty() || text.size() > 18) return std::nullopt;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // For " -42 " the value goes 0, 4, 42 and is negated at the end; "4 2" fails at the inner
        // blank.
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

std::optional<bool> parseBoolText(std::string_view text) {
    text = trimBlanks(text);
    // Only the input is lowered, so word must be given in lower case. " TRUE " therefore matches
    // "true", while "1" and "yes" match neither word.
    auto same = [&](std::string_view word) {
        if (word.size() != text.size()) return false;
        for (size_t i = 0; i < word.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
        return true;
    };
    if (same("true")) return true;
    if (same("false")) return false;
    return std::nullopt;
}

}  // namespace jsonrec

std::string MyJsonObject::ToString() const {
    return "MyJsonObject";
}

eng::Json MyJsonObject::toJSON() const {
    // The fallback only logs and returns a default-constructed value, which toJSONString would
    // then dump.
    logError("the toJSON methold should be overwritten.");
    return eng::Json();
}

bool MyJsonObject::parseJSON(const eng::Json&) {
    logError("the parseJSON methold should be overwritten.");
    return false;
}

std::string MyJsonObject::toJSONString() const {
    return toJSON().dump();
}

void MyJsonObject::log(std::string_view text) {
    eng::Log::info(text);
}

void MyJsonObject::logWarning(std::string_view text) {
    eng::Log::warning(text);
}

void MyJsonObject::logError(std::string_view text) {
    eng::Log::error(text);
}

std::string MyJsonObject::describeException(const std::exception& e) {
    // typeid on a reference to a polymorphic type gives the dynamic type, so a caught
    // std::runtime_error is named as such and not as std::exception.
    const char* mangled = typeid(e).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string kind = (status == 0 && demangled != nullptr) ? demangled : mangled;
    // __cxa_demangle allocates its result with malloc, so it must be freed, and only after kind
    // has copied it. On failure the pointer is null, which free accepts.
    std::free(demangled);
    return kind + ": " + e.what();
}

eng::OrderedMap<std::string, int> MyJsonObject::JsonObject2Dic(const eng::Json& aData) {
    eng::OrderedMap<std::string, int> out;
    if (!aData.isObject()) {
        logWarning("the array parameter is null!");
        return out;
    }
    for (const std::string& name : aData.keys()) {
        const eng::Json& item = aData[name];
        // Null is tested before the kind; otherwise it would be skipped with a warning like other
        // non-integers.
        if (item.isNull()) throw eng::JsonError("null value under '" + name + "'");
        if (item.kind() != eng::Json::Kind::Int) {
            logWarning("the value is not a integer, cannot handle it...");
            continue;
        }
        // The first value stored under a name is kept and later ones are dropped.
        if (out.contains(name)) {
            logWarning("already have a same key: " + name);
            continue;
        }
        out[name] = item.asInt();
    }
    return out;
}

namespace {
template <class T, class Read>
std::vector<T> plainList(const eng::Json& aData, eng::Json::Kind kind, Read read) {
    std::vector<T> out;
    if (!aData.isArray()) {
        MyJsonObject::logWarning("the array parameter is null or not a array.");
        return out;
    }
    for (size_t i = 0; i < aData.size(); ++i) {
        const eng::Json& element = aData.at(i);
        if (element.isNull()) throw eng::JsonError("null element at index " + std::to_string(i));
        // Elements of another kind are skipped without a log line, so positions can shift: [1,
        // "x", 3] read as integers gives 1, 3.
        if (element.kind() == kind) out.push_back(read(element));
    }
    return out;
}
}  // namespace

std::vector<int> MyJsonObject::JsonArray2IntList(const eng::Json& aData) {
    return plainList<int>(aData, eng::Json::Kind::Int, [](const eng::Json& j) { return j.asInt(); });
}

std::vector<std::string> MyJsonObject::JsonArray2StringList(const eng::Json& aData) {
    return plainList<std::string>(aData, eng::Json::Kind::String,
                                  [](const eng::Json& j) { return j.asString().value_or(std::string()); });
}

std::vector<bool> MyJsonObject::JsonArray2BoolList(const eng::Json& aData) {
    return plainList<bool>(aData, eng::Json::Kind::Bool, [](const eng::Json& j) { return j.asBool(); });
}

std::vector<double> MyJsonObject::JsonArray2DoubleList(const eng::Json& aData) {
    // Only elements of kind Real are taken; those of kind Int are skipped, not widened to double.
    return plainList<double>(aData, eng::Json::Kind::Real, [](const eng::Json& j) { return j.asDouble(); });
}
