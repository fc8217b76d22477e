#pragma once
// eng::Json: the game's JSON value, over nlohmann's ordered JSON.
// - properties keep the order they were set in (re-setting replaces in place);
// - dump() is compact; reals are always written with a point or an exponent;
// - numbers read back by their form: Int (fits 32 bits), Long (64 bits), Real;
// - typed reads return the neutral value when the kind differs and never throw;
// - parse() never throws: it returns nullopt and the error text.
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

    friend bool operator==(const Json& a, const Json& b);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
