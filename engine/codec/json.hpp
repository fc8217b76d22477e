#pragma once
// eng::Json: the game's JSON value, over nlohmann's ordered JSON.
// - properties keep the order they were set in (re-setting replaces in place);
// - dump() is compact; reals are always written with a point or an exponent;
// - numbers read back by their form: Int (fits 32 bits), Long (64 bits), Real;
// - typed reads return the neutral value when the kind differs and never throw;
// - parse() never throws: it returns nullopt and the error text (malformed text, a number out of
//   range such as 1e400, nesting deeper than kMaxDepth);
// - an integer value takes its kind from its size, whichever constructor made it: Int when it fits
//   32 bits, else Long; an unsigned value above INT64_MAX becomes a Real. So a value built in
//   memory reads the same as after a trip through the text form;
// - a real that is NaN or infinite is written as 0.0 and reported through the error hook;
// - invalid UTF-8 in a text is written as U+FFFD.
// Writes into a value of the wrong kind (operator[] on an array, push on an object) are reported
// through the error hook and go to a scratch value that is thrown away.
// The one exception is required(key), which throws JsonError for a missing key so that a record
// parser can report the failure as a whole.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Json {
public:
    enum class Kind { Null, Bool, Int, Long, Real, String, Array, Object };

    Json();  // null
    Json(std::nullptr_t);
    Json(bool v);
    Json(int v);
    Json(int64_t v);
    Json(long long v);
    Json(unsigned v);
    Json(uint64_t v);
    Json(unsigned long long v);
    Json(double v);
    Json(float v);
    Json(const char* v);
    Json(std::string v);
    Json(std::string_view v);
    static Json object();
    static Json array();
    Json(const Json&);
    Json(Json&&) noexcept;
    Json& operator=(const Json&);
    Json& operator=(Json&&) noexcept;
    ~Json();

    // Deeper nesting than this is refused by parse(), so that a damaged file cannot exhaust the stack.
    static constexpr int kMaxDepth = 512;

    static std::optional<Json> parse(std::string_view text, std::string* error = nullptr);
    std::string dump() const;  // compact

    Kind kind() const;
    bool isNull() const { return kind() == Kind::Null; }
    bool isObject() const { return kind() == Kind::Object; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isString() const { return kind() == Kind::String; }
    bool isNumber() const;

    // Typed reads: neutral value unless the kind matches exactly (an Int read as a real is 0.0).
    int asInt() const;
    int64_t asLong() const;  // Long only
    double asDouble() const;  // Real only
    float asFloat() const { return static_cast<float>(asDouble()); }
    bool asBool() const;
    std::optional<std::string> asString() const;  // none unless String

    // Objects.
    bool has(std::string_view key) const;
    // The value under key, or a shared null value when absent or not an object.
    const Json& operator[](std::string_view key) const;
    // Creates the key (turning a null into an object) and returns it for writing.
    Json& operator[](std::string_view key);
    // An index is not a key: j[0] would otherwise turn 0 into a null text pointer. Use at(i).
    const Json& operator[](int) const = delete;
    Json& operator[](int) = delete;
    // Throws JsonError("missing key " + key) when absent.
    const Json& required(std::string_view key) const;
    void set(std::string_view key, Json value);
    bool erase(std::string_view key);
    std::vector<std::string> keys() const;  // in order

    // Arrays.
    size_t size() const;  // elements of an array, properties of an object, else 0
    const Json& at(size_t i) const;  // shared null when out of range
    Json& at(size_t i);
    void push(Json value);

    // Same kind and value; objects compare their properties in order.
    friend bool operator==(const Json& a, const Json& b);

    // Where the value reports a non-finite real written as 0.0 or a write into the wrong kind.
    // The default writes the line to standard error; nullptr restores the default.
    using ErrorHook = void (*)(std::string_view);
    static void setErrorHook(ErrorHook hook);
    static const char* kindName(Kind kind);

    struct Impl;

private:
    friend struct JsonAccess;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
