#pragma once
// TextArg: one argument of a localised text, already written as its text. A missing argument (a
// default-constructed TextArg or std::nullopt) sets no parameter, so the parameter keeps the value
// an earlier lookup gave it.
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

struct TextArg {
    std::optional<std::string> text;

    TextArg() = default;
    TextArg(std::nullopt_t) {}
    TextArg(std::nullptr_t) {}
    TextArg(const char* s) {
        if (s) text = s;
    }
    TextArg(std::string s) : text(std::move(s)) {}
    TextArg(std::string_view s) : text(std::string(s)) {}
    TextArg(std::optional<std::string> s) : text(std::move(s)) {}
    TextArg(bool b) : text(b ? "true" : "false") {}
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
    TextArg(T v) : text(std::to_string(v)) {}
    // Reals in their shortest form that reads back to the same value ("12.5", "0.1").
    TextArg(double v) : text(shortest(v)) {}
    TextArg(float v) : text(shortest(v)) {}

    bool present() const { return text.has_value(); }

private:
    template <class F>
    static std::string shortest(F v) {
        char buf[64];
        auto res = std::to_chars(buf, buf + sizeof buf, v);
        return std::string(buf, res.ptr);
    }
};

using TextArgs = std::vector<TextArg>;
