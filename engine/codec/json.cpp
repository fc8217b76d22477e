#include "engine/codec/json.hpp"

#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/codec/ordered_map.hpp"

namespace eng {

namespace {

void defaultHook(std::string_view line) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

Json::ErrorHook g_hook = &defaultHook;

void report(std::string_view line) { g_hook(line); }

}  // namespace

// Int and Long share the int64 slot; Kind tells them apart.
struct Json::Impl {
    using Array = std::vector<Json>;
    using Object = OrderedStringMap<Json>;
    Kind kind = Kind::Null;
    std::variant<std::monostate, bool, int64_t, double, std::string, Array, Object> v;
};

namespace {

Json::Kind integerKind(int64_t v) {
    return (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
               ? Json::Kind::Int
               : Json::Kind::Long;
}

// A scratch value for writes that have nowhere to go; reset at each use.
Json& scratch() {
    static Json sink;
    sink = Json();
    return sink;
}

const Json& sharedNull() {
    static const Json null;
    return null;
}

}  // namespace

Json::Json() = default;
Json::Json(std::nullptr_t) {}
Json::Json(bool v) : impl_(new Impl{Kind::Bool, v}) {}
Json::Json(int v) : impl_(new Impl{Kind::Int, int64_t{v}}) {}
Json::Json(int64_t v) : impl_(new Impl{integerKind(v), v}) {}
Json::Json(long long v) : Json(static_cast<int64_t>(v)) {}
Json::Json(unsigned v) : Json(static_cast<int64_t>(v)) {}
Json::Json(uint64_t v) {
    if (v <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
        impl_.reset(new Impl{integerKind(static_cast<int64_t>(v)), static_cast<int64_t>(v)});
    } else {
        impl_.reset(new Impl{Kind::Real, static_cast<double>(v)});
    }
}
Json::Json(unsigned long long v) : Json(static_cast<uint64_t>(v)) {}
Json::Json(double v) : impl_(new Impl{Kind::Real, v}) {}
Json::Json(float v) : Json(static_cast<double>(v)) {}
Json::Json(const char* v) {
    if (v) impl_.reset(new Impl{Kind::String, std::string(v)});
}
Json::Json(std::string v) : impl_(new Impl{Kind::String, std::move(v)}) {}
Json::Json(std::string_view v) : impl_(new Impl{Kind::String, std::string(v)}) {}

Json Json::object() {
    Json j;
    j.impl_.reset(new Impl{Kind::Object, Impl::Object{}});
    return j;
}

Json Json::array() {
    Json j;
    j.impl_.reset(new Impl{Kind::Array, Impl::Array{}});
    return j;
}

Json::Json(const Json& other) : impl_(other.impl_ ? new Impl(*other.impl_) : nullptr) {}
Json::Json(Json&&) noexcept = default;
Json& Json::operator=(const Json& other) {
    if (this != &other) {
        // Copy first: `other` may live inside this value.
        std::unique_ptr<Impl> copy(other.impl_ ? new Impl(*other.impl_) : nullptr);
        impl_ = std::move(copy);
    }
    return *this;
}
Json& Json::operator=(Json&& other) noexcept {
    if (this != &other) {
        // Detach first: `other` may live inside this value.
        std::unique_ptr<Impl> taken = std::move(other.impl_);
        impl_ = std::move(taken);
    }
    return *this;
}
Json::~Json() = default;

Json::Kind Json::kind() const { return impl_ ? impl_->kind : Kind::Null; }

bool Json::isNumber() const {
    const Kind k = kind();
    return k == Kind::Int || k == Kind::Long || k == Kind::Real;
}

int Json::asInt() const {
    return kind() == Kind::Int ? static_cast<int>(std::get<int64_t>(impl_->v)) : 0;
}

int64_t Json::asLong() const { return kind() == Kind::Long ? std::get<int64_t>(impl_->v) : 0; }

double Json::asDouble() const { return kind() == Kind::Real ? std::get<double>(impl_->v) : 0.0; }

bool Json::asBool() const { return kind() == Kind::Bool && std::get<bool>(impl_->v); }

std::optional<std::string> Json::asString() const {
    if (kind() != Kind::String) return std::nullopt;
    return std::get<std::string>(impl_->v);
}

bool Json::has(std::string_view key) const {
    return kind() == Kind::Object && std::get<Impl::Object>(impl_->v).contains(key);
}

const Json& Json::operator[](std::string_view key) const {
    if (kind() != Kind::Object) return sharedNull();
    const Json* found = std::get<Impl::Object>(impl_->v).get(key);
    return found ? *found : sharedNull();
}

Json& Json::operator[](std::string_view key) {
    if (kind() == Kind::Null) *this = object();
    if (kind() != Kind::Object) {
        report(std::string("Json: cannot set the property \"") + std::string(key) + "\" of a value of kind " +
               kindName(kind()));
        return scratch();
    }
    auto& obj = std::get<Impl::Object>(impl_->v);
    if (Json* found = obj.get(key)) return *found;
    return obj.try_emplace(std::string(key)).first->second;
}

const Json& Json::required(std::string_view key) const {
    if (kind() == Kind::Object) {
        if (const Json* found = std::get<Impl::Object>(impl_->v).get(key)) return *found;
    }
    throw JsonError("missing key " + std::string(key));
}

void Json::set(std::string_view key, Json value) {
    Json& slot = (*this)[key];
    slot = std::move(value);
}

bool Json::erase(std::string_view key) {
    return kind() == Kind::Object && std::get<Impl::Object>(impl_->v).erase(key);
}

std::vector<std::string> Json::keys() const {
    if (kind() != Kind::Object) return {};
    return std::get<Impl::Object>(impl_->v).keys();
}

size_t Json::size() const {
    switch (kind()) {
        case Kind::Array: return std::get<Impl::Array>(impl_->v).size();
        case Kind::Object: return std::get<Impl::Object>(impl_->v).size();
        default: return 0;
    }
}

const Json& Json::at(size_t i) const {
    if (kind() != Kind::Array) return sharedNull();
    const auto& arr = std::get<Impl::Array>(impl_->v);
    return i < arr.size() ? arr[i] : sharedNull();
}

Json& Json::at(size_t i) {
    if (kind() == Kind::Array) {
        auto& arr = std::get<Impl::Array>(impl_->v);
        if (i < arr.size()) return arr[i];
    }
    report("Json: no element " + std::to_string(i) + " to write in a value of kind " + kindName(kind()) +
           " and size " + std::to_string(size()));
    return scratch();
}

void Json::push(Json value) {
    if (kind() == Kind::Null) *this = array();
    if (kind() != Kind::Array) {
        report(std::string("Json: cannot append to a value of kind ") + kindName(kind()));
        return;
    }
    std::get<Impl::Array>(impl_->v).push_back(std::move(value));
}

bool operator==(const Json& a, const Json& b) {
    if (a.kind() != b.kind()) return false;
    if (a.kind() == Json::Kind::Null) return true;
    return a.impl_->v == b.impl_->v;
}

void Json::setErrorHook(ErrorHook hook) { g_hook = hook ? hook : &defaultHook; }

const char* Json::kindName(Kind kind) {
    switch (kind) {
        case Kind::Null: return "null";
        case Kind::Bool: return "boolean";
        case Kind::Int: return "integer";
        case Kind::Long: return "long integer";
        case Kind::Real: return "real";
        case Kind::String: return "text";
        case Kind::Array: return "array";
        case Kind::Object: return "object";
    }
    return "unknown";
}

// ---- text form ----

namespace {

using Under = nlohmann::ordered_json;

// Builds the tree straight from the parser's events, so a document is not held twice.
class Builder {
public:
    using number_integer_t = Under::number_integer_t;
    using number_unsigned_t = Under::number_unsigned_t;
    using number_float_t = Under::number_float_t;
    using string_t = Under::string_t;
    using binary_t = Under::binary_t;

    Json root;
    std::string error;

    bool null() { return put(Json()); }
    bool boolean(bool v) { return put(Json(v)); }
    bool number_integer(number_integer_t v) { return put(Json(static_cast<int64_t>(v))); }
    bool number_unsigned(number_unsigned_t v) { return put(Json(static_cast<uint64_t>(v))); }
    bool number_float(number_float_t v, const string_t&) { return put(Json(static_cast<double>(v))); }
    bool string(string_t& s) { return put(Json(std::move(s))); }
    bool binary(binary_t&) {
        error = "binary values are not JSON";
        return false;
    }
    bool start_object(std::size_t) { return open(Json::object()); }
    bool key(string_t& k) {
        key_ = std::move(k);
        return true;
    }
    bool end_object() {
        stack_.pop_back();
        return true;
    }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_array() {
        stack_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        error = ex.what();
        return false;
    }

private:
    bool open(Json container) {
        if (stack_.size() >= static_cast<size_t>(Json::kMaxDepth)) {
            error = "nesting deeper than " + std::to_string(Json::kMaxDepth) + " levels";
            return false;
        }
        Json* placed = place(std::move(container));
        stack_.push_back(placed);
        return true;
    }
    bool put(Json value) {
        place(std::move(value));
        return true;
    }
    // A repeated property name keeps its first position and takes the last value.
    Json* place(Json value) {
        if (stack_.empty()) {
            root = std::move(value);
            return &root;
        }
        Json& top = *stack_.back();
        if (top.isArray()) {
            top.push(std::move(value));
            return &top.at(top.size() - 1);
        }
        Json& slot = top[key_];
        slot = std::move(value);
        return &slot;
    }

    // Open containers; each lives inside its parent, which receives nothing while it is open,
    // so the pointers stay valid.
    std::vector<Json*> stack_;
    std::string key_;
};

}  // namespace

std::optional<Json> Json::parse(std::string_view text, std::string* error) {
    Builder builder;
    bool ok = false;
    try {
        ok = Under::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& ex) {
        builder.error = ex.what();
        ok = false;
    }
    if (!ok) {
        if (error) *error = builder.error.empty() ? std::string("malformed JSON text") : builder.error;
        return std::nullopt;
    }
    if (error) error->clear();
    return std::move(builder.root);
}

struct JsonAccess {
    static Under convert(const Json& j) {
        switch (j.kind()) {
            case Json::Kind::Null: return Under(nullptr);
            case Json::Kind::Bool: return Under(std::get<bool>(j.impl_->v));
            case Json::Kind::Int:
            case Json::Kind::Long: return Under(std::get<int64_t>(j.impl_->v));
            case Json::Kind::Real: {
                const double d = std::get<double>(j.impl_->v);
                if (!std::isfinite(d)) {
                    report("Json: a real that is not a finite number (" + std::to_string(d) +
                           ") was written as 0.0");
                    return Under(0.0);
                }
                return Under(d);
            }
            case Json::Kind::String: return Under(std::get<std::string>(j.impl_->v));
            case Json::Kind::Array: {
                const auto& arr = std::get<Json::Impl::Array>(j.impl_->v);
                Under out = Under::array();
                auto& dst = out.get_ref<Under::array_t&>();
                dst.reserve(arr.size());
                for (const Json& e : arr) dst.push_back(convert(e));
                return out;
            }
            case Json::Kind::Object: {
                // Our keys are already unique, so append directly: the library's own insert
                // searches the whole object for each key.
                const auto& obj = std::get<Json::Impl::Object>(j.impl_->v);
                Under out = Under::object();
                auto& dst = out.get_ref<Under::object_t&>();
                dst.reserve(obj.size());
                for (const auto& [k, v] : obj) dst.emplace_back(k, convert(v));
                return out;
            }
        }
        return Under(nullptr);
    }
};

std::string Json::dump() const {
    try {
        return JsonAccess::convert(*this).dump(-1, ' ', false, Under::error_handler_t::replace);
    } catch (const std::exception& ex) {
        report(std::string("Json: cannot write the value: ") + ex.what());
        return "null";
    }
}

}  // namespace eng
