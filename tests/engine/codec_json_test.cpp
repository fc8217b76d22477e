/*
 * Checks a JSON value type: which kind a number gets, typed reads, compact output, strict parsing,
 * and access to arrays and objects. Most tests parse or build a value, then compare its dump,
 * since that shows kinds, order and content in one string. Reads that do not fit give a neutral
 * value or null, and only required() throws. Writes that do not fit leave the value alone and send
 * a line to an error hook, which the hooked fixture collects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/codec/json.hpp"

using eng::Json;
using Kind = Json::Kind;

namespace {

// Shared by the hook and the tests because the hook is a plain function and can carry no state of
// its own. The list is built on first use and lives until the program ends.
std::vector<std::string>& hookLines() {
    static std::vector<std::string> lines;
    return lines;
}

void captureHook(std::string_view line) { hookLines().emplace_back(line); }

// Routes the value's error lines into hookLines() for the test's lifetime.
class JsonHooked : public ::testing::Test {
protected:
    void SetUp() override {
        // The list outlives each test, so lines from an earlier one would spoil the counts.
        hookLines().clear();
        Json::setErrorHook(&captureHook);
    }
    void TearDown() override { Json::setErrorHook(nullptr); }
};

// Reports a bad text as a test failure but still returns a null value, so callers can chain reads
// without touching an empty optional. EXPECT is used because ASSERT cannot return from a function
// that has a result.
Json parsed(std::string_view text) {
    std::string error;
    auto j = Json::parse(text, &error);
    EXPECT_TRUE(j.has_value()) << text << ": " << error;
    return j ? *j : Json();
}

}  // namespace

TEST(JsonKinds, NumbersReadBackByTheirForm) {
    struct Case {
        const char* text;
        Kind kind;
    };
    // The kind follows the written form and the range. 2147483647 is the last Int and one more
    // makes a Long; one past the largest signed 64-bit value makes a Real. A point or exponent
    // gives a Real even for a whole number such as 1E5.
    const Case cases[] = {
        {"5", Kind::Int},
        {"-5", Kind::Int},
        {"2147483647", Kind::Int},
        {"-2147483648", Kind::Int},
        {"2147483648", Kind::Long},
        {"-2147483649", Kind::Long},
        {"5000000000", Kind::Long},
        {"9223372036854775807", Kind::Long},
        {"-9223372036854775808", Kind::Long},
        {"9223372036854775808", Kind::Real},  // unsigned beyond the long range
        {"18446744073709551615", Kind::Real},
        {"5.0", Kind::Real},
        {"1E5", Kind::Real},
        {"1e5", Kind::Real},
        {"-0.5", Kind::Real},
        {"0", Kind::Int},
        {"-0", Kind::Int},
        {"true", Kind::Bool},
        {"null", Kind::Null},
        {"\"5\"", Kind::String},
        {"[]", Kind::Array},
        {"{}", Kind::Object},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parsed(c.text).kind(), c.kind) << c.text;
    }
    EXPECT_EQ(parsed("5").asInt(), 5);
    EXPECT_EQ(parsed("5000000000").asLong(), 5000000000LL);
    EXPECT_EQ(parsed("-9223372036854775808").asLong(), std::numeric_limits<int64_t>::min());
    EXPECT_DOUBLE_EQ(parsed("5.0").asDouble(), 5.0);
    EXPECT_DOUBLE_EQ(parsed("18446744073709551615").asDouble(), 18446744073709551615.0);
}

TEST(JsonKinds, BuiltValuesTakeTheKindTheirTextWouldReadAs) {
    struct Case {
        Json value;
        Kind kind;
    };
    // Integers are sorted by value and not by C++ type: a uint64_t of 7 is an Int, a size_t of
    // 5000000000 a Long, and the largest uint64_t a Real. A null character pointer gives Null, not
    // an empty string.
    const Case cases[] = {
        {Json(5), Kind::Int},
        {Json(int64_t{5}), Kind::Int},
        {Json(int64_t{5000000000}), Kind::Long},
        {Json(uint64_t{7}), Kind::Int},
        {Json(size_t{5000000000}), Kind::Long},
        {Json(std::numeric_limits<uint64_t>::max()), Kind::Real},
        {Json(5.0), Kind::Real},
        {Json(0.5f), Kind::Real},
        {Json(false), Kind::Bool},
        {Json(nullptr), Kind::Null},
        {Json(static_cast<const char*>(nullptr)), Kind::Null},
        {Json("x"), Kind::String},
        {Json(std::string_view("x")), Kind::String},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.kind(), c.kind) << c.value.dump();
        // Writing and reading again must not change the kind, so 5.0 has to be written with its
        // ".0".
        EXPECT_EQ(parsed(c.value.dump()).kind(), c.kind) << c.value.dump();
    }
}

TEST(JsonKinds, TypedReadsGiveTheNeutralValueWhenTheKindDiffers) {
    const Json integer(5), longer(int64_t{5000000000}), real(5.0), text("12"), flag(true), null;
    // Only the matching kind yields its value.
    EXPECT_EQ(integer.asInt(), 5);
    // There is no widening: an Int read as double or long gives 0, just as a missing number would.
    // Callers that accept several forms must look at kind() first.
    EXPECT_EQ(integer.asDouble(), 0.0);
    EXPECT_EQ(integer.asLong(), 0);
    EXPECT_FALSE(integer.asBool());
    EXPECT_FALSE(integer.asString().has_value());
    EXPECT_EQ(longer.asInt(), 0);
    EXPECT_EQ(longer.asDouble(), 0.0);
    EXPECT_EQ(real.asInt(), 0);
    EXPECT_EQ(real.asLong(), 0);
    EXPECT_EQ(real.asFloat(), 5.0f);
    EXPECT_EQ(text.asInt(), 0);
    EXPECT_EQ(text.asDouble(), 0.0);
    EXPECT_EQ(text.asString(), std::optional<std::string>("12"));
    EXPECT_EQ(flag.asInt(), 0);
    EXPECT_TRUE(flag.asBool());
    EXPECT_FALSE(null.asString().has_value());
    EXPECT_EQ(Json::object().asInt(), 0);
    // Strings come back as an optional, so an empty string can be told from a value that is no
    // string.
    EXPECT_EQ(Json("").asString(), std::optional<std::string>(""));
    EXPECT_TRUE(integer.isNumber() && longer.isNumber() && real.isNumber());
    EXPECT_FALSE(text.isNumber());
}

TEST(JsonText, DumpIsCompactKeepsOrderAndMarksReals) {
    Json o = Json::object();
    o["b"] = 1;
    o["a"] = 5.0;
    o["c"] = Json::array();
    // These reals reach both output forms: 1e20 and 1e-5 take an exponent, while 123456789012.0
    // stays plain and keeps the ".0" that marks it as a Real.
    o["c"].push(Json(1e20));
    o["c"].push(Json(1e-5));
    o["c"].push(Json(-0.25));
    o["c"].push(Json(123456789012.0));
    o["d"] = Json::object();
    o["e"] = Json();
    o["f"] = "t\"x\n";
    o["b"] = 2;  // replaces in place
    EXPECT_EQ(o.dump(), R"({"b":2,"a":5.0,"c":[1e+20,1e-05,-0.25,123456789012.0],"d":{},"e":null,"f":"t\"x\n"})");
    EXPECT_EQ((std::vector<std::string>{"b", "a", "c", "d", "e", "f"}), o.keys());
    EXPECT_EQ(Json(5.0).dump(), "5.0");
    EXPECT_EQ(Json(int64_t{5000000000}).dump(), "5000000000");
    EXPECT_EQ(Json::array().dump(), "[]");
}

TEST(JsonText, ParseKeepsDocumentOrderAndRoundTrips) {
    const std::string text =
        R"({"z":1,"a":[true,false,null,"\u00e9",2.5],"m":{"y":-3,"x":5000000000},"名前":"ü"})";
    Json j = parsed(text);
    EXPECT_EQ((std::vector<std::string>{"z", "a", "m", "名前"}), j.keys());
    EXPECT_EQ((std::vector<std::string>{"y", "x"}), j["m"].keys());
    EXPECT_EQ(j["a"].at(3).asString(), std::optional<std::string>("é"));
    // Written back unescaped, in the same order, so a second trip is identical.
    EXPECT_EQ(j.dump(), R"({"z":1,"a":[true,false,null,"é",2.5],"m":{"y":-3,"x":5000000000},"名前":"ü"})");
    // Equality depends on order as well, so this also proves that the second parse kept the keys
    // in place.
    EXPECT_EQ(parsed(j.dump()), j);
    EXPECT_EQ(parsed(" \n{ \"a\" : 1 }\t").dump(), R"({"a":1})");
}

TEST(JsonText, RepeatedPropertyKeepsFirstPlaceAndLastValue) {
    // The key d keeps its place before x although its final value, 2, comes last in the text.
    EXPECT_EQ(parsed(R"({"d":1,"x":0,"d":2})").dump(), R"({"d":2,"x":0})");
}

TEST(JsonText, FloatFieldsReadBackToTheSameFloat) {
    // The values include ones with no exact decimal form, a very small one and a whole one.
    // Without its ".0", -7.0f would come back as an Int and fail the kind check.
    for (float f : {0.1f, 1.0f / 3.0f, 123.456f, -7.0f, 1e-30f}) {
        Json j = parsed(Json(f).dump());
        EXPECT_EQ(j.kind(), Kind::Real);
        EXPECT_EQ(j.asFloat(), f);
    }
}

TEST(JsonErrors, ParseFailuresReturnNoValueAndTheirText) {
    // Parsing is strict: no comments, single quotes, trailing commas, leading zeros or second
    // value. 1e400 is beyond the range of a double and is refused, not turned into infinity.
    const char* bad[] = {
        "",
        "{",
        "{\"a\":}",
        "[1,]",
        "{'a':1}",
        "01",
        "1e400",
        "-1e400",
        "[1] [2]",
        "nul",
        "\"unterminated",
        "{\"a\":1,}",
        "// comment\n1",
    };
    for (const char* text : bad) {
        // Declared inside the loop so that the message of an earlier case cannot satisfy the check
        // for this one.
        std::string error;
        std::optional<Json> j;
        EXPECT_NO_THROW(j = Json::parse(text, &error)) << text;
        EXPECT_FALSE(j.has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    EXPECT_FALSE(Json::parse("{").has_value());  // no error text wanted
}

TEST(JsonErrors, DeepNestingIsRefusedNotRecursedInto) {
    // A parser that called itself for each bracket without a limit could exhaust the stack on a
    // text like this one.
    const int depth = 100000;
    std::string text(depth, '[');
    text.append(depth, ']');
    std::string error;
    EXPECT_FALSE(Json::parse(text, &error).has_value());
    EXPECT_NE(error.find("nesting"), std::string::npos) << error;

    // The limit is inclusive: exactly kMaxDepth nested arrays still parse.
    std::string fits(Json::kMaxDepth, '[');
    fits.append(Json::kMaxDepth, ']');
    EXPECT_TRUE(Json::parse(fits).has_value());
}

TEST_F(JsonHooked, NonFiniteRealsAreWrittenAsZeroAndReported) {
    Json a = Json::array();
    a.push(Json(std::numeric_limits<double>::quiet_NaN()));
    a.push(Json(std::numeric_limits<double>::infinity()));
    a.push(Json(-std::numeric_limits<float>::infinity()));
    a.push(Json(1.5));
    EXPECT_EQ(a.dump(), "[0.0,0.0,0.0,1.5]");
    // One line for each value replaced: the NaN and both infinities, but not 1.5.
    EXPECT_EQ(hookLines().size(), 3u);
    // So the next read sees a real, never a null.
    EXPECT_EQ(parsed(a.dump()).at(0).kind(), Kind::Real);
}

TEST_F(JsonHooked, InvalidUtf8IsReplacedWhenWritten) {
    Json o = Json::object();
    // The literal is split because "\xffb" would be read as one longer hex escape. The bytes cover
    // one that can never occur in UTF-8 and a two-byte sequence cut off at the end.
    o["name"] = std::string("a\xff" "b\xc3");
    o[std::string("k\xfe")] = 1;
    std::string out;
    EXPECT_NO_THROW(out = o.dump());
    // Each bad byte becomes EF BF BD, the replacement character U+FFFD, in keys as well as in
    // values.
    EXPECT_EQ(out, "{\"name\":\"a\xEF\xBF\xBD" "b\xEF\xBF\xBD\",\"k\xEF\xBF\xBD\":1}");
    EXPECT_TRUE(Json::parse(out).has_value());
}

TEST(JsonAccess, ObjectsReadMissingKeysAsSharedNull) {
    Json o = parsed(R"({"a":{"b":[10,20]},"n":null})");
    // The const reference picks the const operator[], which cannot insert a key; the size checks
    // below rely on that.
    const Json& c = o;
    EXPECT_EQ(c["a"]["b"].at(1).asInt(), 20);
    EXPECT_TRUE(c["missing"].isNull());
    EXPECT_TRUE(c["a"]["b"]["x"].isNull());  // array read as object
    EXPECT_TRUE(c["a"]["b"].at(5).isNull());
    EXPECT_TRUE(c["n"].isNull());
    // A key that holds null and a missing key both read as null; only has() tells them apart.
    EXPECT_TRUE(c.has("n"));
    EXPECT_FALSE(c.has("missing"));
    EXPECT_FALSE(c["a"]["b"].has("0"));
    EXPECT_EQ(c.size(), 2u);
    EXPECT_EQ(c["a"]["b"].size(), 2u);
    EXPECT_EQ(Json(5).size(), 0u);
    EXPECT_TRUE(Json(5).keys().empty());
    // Reading never adds a key.
    EXPECT_EQ(c.keys().size(), 2u);
}

TEST(JsonAccess, RequiredThrowsOnlyForAMissingKey) {
    Json o = parsed(R"({"a":1,"n":null})");
    EXPECT_EQ(o.required("a").asInt(), 1);
    EXPECT_TRUE(o.required("n").isNull());
    try {
        (void)o.required("gone");
        FAIL() << "no exception";
    } catch (const eng::JsonError& e) {
        EXPECT_STREQ(e.what(), "missing key gone");
    }
    // A value that is no object has no keys, so it throws the same exception type.
    EXPECT_THROW((void)Json(3).required("a"), eng::JsonError);
}

TEST(JsonAccess, WritesBuildContainersAndEraseKeepsOrder) {
    // Two levels are built in one statement: x turns the null into an object, and y does the same
    // to the new null stored under x.
    Json j;  // null becomes an object on first write
    j["x"]["y"] = 1;
    j.set("z", Json("v"));
    j.set("w", Json(2.0));
    j["q"].push(Json(1));  // null becomes an array on first push
    EXPECT_EQ(j.dump(), R"({"x":{"y":1},"z":"v","w":2.0,"q":[1]})");
    EXPECT_TRUE(j.erase("z"));
    EXPECT_FALSE(j.erase("z"));
    EXPECT_EQ(j.dump(), R"({"x":{"y":1},"w":2.0,"q":[1]})");
    j["z"] = false;  // re-added at the end
    EXPECT_EQ(j.keys().back(), "z");
    j["q"].at(0) = 9;
    EXPECT_EQ(j["q"].dump(), "[9]");
}

TEST_F(JsonHooked, WritesIntoTheWrongKindAreReportedAndLeaveTheValue) {
    // Four writes that do not fit follow: two by key into an array, a push onto a number, and an
    // index past the end. Each must report one line and change nothing.
    Json a = parsed("[1,2]");
    a["k"] = 5;
    a.set("k", Json(1));
    Json n(7);
    n.push(Json(1));
    a.at(9) = 3;
    EXPECT_EQ(a.dump(), "[1,2]");
    EXPECT_EQ(n.dump(), "7");
    EXPECT_EQ(hookLines().size(), 4u);
    // The scratch value never leaks an earlier write.
    Json b = parsed("[]");
    // An indexed write needs a reference even when it is refused, so it lands in a scratch value.
    // Had that kept its content, a number would show up here instead of null.
    EXPECT_TRUE(b["k"].isNull());
}

TEST(JsonAccess, CopiesAreDeepAndSelfNestedAssignmentIsSafe) {
    Json a = parsed(R"({"in":{"v":[1,2,3]}})");
    Json b = a;
    // If the copy shared its nested array with a, this push would make the size there 4.
    b["in"]["v"].push(Json(4));
    EXPECT_EQ(a["in"]["v"].size(), 3u);
    EXPECT_FALSE(a == b);
    // The source lives inside the target, so it must be taken out before the target's old content
    // is released. The move from b's own nested array below needs the same care.
    a = a["in"];  // a child assigned over its parent
    EXPECT_EQ(a.dump(), R"({"v":[1,2,3]})");
    b = std::move(b["in"]["v"]);
    EXPECT_EQ(b.dump(), "[1,2,3,4]");
    Json moved = std::move(b);
    EXPECT_TRUE(b.isNull());  // NOLINT(bugprone-use-after-move): a moved-from value is null
}

TEST(JsonAccess, EqualityNeedsTheSameKindValueAndOrder) {
    EXPECT_EQ(parsed(R"({"a":1,"b":[2.0,"x"]})"), parsed(R"({"a":1,"b":[2.0,"x"]})"));
    // 5 and 5.0 are different kinds, so they are unequal although the numbers match.
    EXPECT_FALSE(parsed("5") == parsed("5.0"));
    EXPECT_FALSE(parsed(R"({"a":1,"b":2})") == parsed(R"({"b":2,"a":1})"));
    EXPECT_EQ(Json(), Json(nullptr));
    EXPECT_FALSE(Json() == Json::object());
}
