// The record layer's converters: key forms, kinds of values, what is skipped with a warning and
// which errors reach the calling record parser.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/testing/log_capture.hpp"
#include "game/core/MyJsonObject.hpp"
#include "game/model/ModelTypes.hpp"

namespace {

// Parses a literal of a test. One that is not valid JSON is reported as a failure with its text
// and gives a default value, so the test goes on to its own checks.
eng::Json J(const char* text) {
    auto parsed = eng::Json::parse(text);
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed.value_or(eng::Json());
}

// A small record: two required keys, one optional.
class Probe : public MyJsonObject {
public:
    // The starting values differ from what the tests feed in, so a field that was never read can
    // be told from one that was. For r, -1.0 means absent and 0.0 means present but not a real.
    int a = -1;
    std::string b = "unset";
    double r = -1.0;

    // The order of the set() calls is the order of the keys in the dumps that the writer tests
    // compare as text.
    eng::Json toJSON() const override {
        eng::Json o = eng::Json::object();
        o.set("a", a);
        o.set("b", b);
        o.set("r", r);
        return o;
    }
    // runGuardedParse() runs the reads in order. An error thrown by one of them ends the run, is
    // logged with "get exception: " and makes the result false; fields assigned before it keep
    // their new values.
    bool parseJSON(const eng::Json& obj) override {
        return runGuardedParse([&] {
            a = obj.required("a").asInt();
            b = obj.required("b").asString().value_or("");
            if (obj.has("r")) r = obj["r"].asDouble();
        });
    }
};

// A record that keeps the base operations.
class Bare : public MyJsonObject {};

// A record holding a keyed table, to see the converters' errors end its parse.
class TableHolder : public MyJsonObject {
public:
    // The two numbers stand on either side of the table, so their values tell how far a parse got:
    // 1 and 0 mean that it ended at the table.
    int before = 0;
    eng::OrderedMap<std::string, bool> flags;
    int after = 0;
    bool parseJSON(const eng::Json& obj) override {
        return runGuardedParse([&] {
            before = obj.required("before").asInt();
            flags = JsonObject2Dic<std::string, bool>(obj.required("flags"));
            after = obj.required("after").asInt();
        });
    }
};

}  // namespace

// A record that overrides nothing can still be used: writing gives a null value and reading gives
// false, each with an error in the log instead of an exception.
TEST(JsonRecordBase, BaseOperationsLogAndGiveNothing) {
    eng::LogCapture logs;
    Bare bare;
    EXPECT_TRUE(bare.toJSON().isNull());
    EXPECT_FALSE(bare.parseJSON(J("{}")));
    EXPECT_TRUE(logs.contains("the toJSON methold should be overwritten.", eng::Log::Error));
    EXPECT_TRUE(logs.contains("the parseJSON methold should be overwritten.", eng::Log::Error));
    EXPECT_TRUE(MyJsonObject::CONVERT_ENUM_TO_INT);
}

// The missing "b" ends the parse after "a" has been stored. Nothing is rolled back, so a caller
// that ignores the false result holds a half-filled record.
TEST(JsonRecordBase, MissingRequiredKeyFailsAndKeepsWhatWasRead) {
    eng::LogCapture logs;
    Probe p;
    EXPECT_FALSE(p.parseJSON(J(R"({"a":4})")));
    EXPECT_EQ(p.a, 4);          // set before the failure
    EXPECT_EQ(p.b, "unset");    // never reached
    EXPECT_TRUE(logs.contains("get exception: ", eng::Log::Error));
    EXPECT_TRUE(logs.contains("b", eng::Log::Error));

    Probe q;
    EXPECT_TRUE(q.parseJSON(J(R"({"a":1,"b":"x"})")));
    EXPECT_EQ(q.r, -1.0);  // optional key absent keeps the default
}

TEST(JsonRecordBase, RealReadsBackOnlyWhenWrittenAsReal) {
    Probe p;
    p.a = 1;
    p.b = "x";
    p.r = 5.0;
    std::string text = p.toJSONString();
    // The writer must keep the decimal point of a whole number. Written as 5, the value would come
    // back as 0.0, as the last step of this test shows.
    EXPECT_NE(text.find("5.0"), std::string::npos) << text;
    Probe back;
    ASSERT_TRUE(back.parseJSON(J(text.c_str())));
    EXPECT_EQ(back.r, 5.0);

    Probe fromInt;
    ASSERT_TRUE(fromInt.parseJSON(J(R"({"a":1,"b":"x","r":5})")));
    EXPECT_EQ(fromInt.r, 0.0);  // an integer read as a real
}

TEST(JsonRecordDicWriter, KeyFormsValuesAndNulls) {
    eng::LogCapture logs;
    eng::OrderedMap<int, bool> ints;
    // The table keeps the order of insertion, so 3 is written before -3.
    ints[3] = true;
    ints[-3] = false;
    EXPECT_EQ(MyJsonObject::Dic2JsonObject(ints).dump(), R"({"3":true,"-3":false})");

    eng::OrderedMap<MonsterType, int> byEnum;
    byEnum[MonsterType::Minotaur] = 2;
    // An enumeration key is written as its number in text form, 7 for Minotaur, and not as its
    // name.
    EXPECT_EQ(MyJsonObject::Dic2JsonObject(byEnum).dump(), R"({"7":2})");

    eng::OrderedMap<std::string, double> reals;
    reals["x"] = 5.0;
    EXPECT_EQ(MyJsonObject::Dic2JsonObject(reals).dump(), R"({"x":5.0})");

    // The pointer form accepts null and gives an empty object with a warning, so the caller still
    // gets something it can store.
    const eng::OrderedMap<int, int>* none = nullptr;
    EXPECT_EQ(MyJsonObject::Dic2JsonObject(none).dump(), "{}");
    EXPECT_TRUE(logs.contains("the dictionary parameter is null!", eng::Log::Warning));
    EXPECT_EQ(MyJsonObject::Dic2JsonObject(eng::OrderedMap<int, int>()).dump(), "{}");
}

TEST(JsonRecordDicWriter, UnwritableEntryIsLeftOutAndLogged) {
    eng::LogCapture logs;
    eng::OrderedMap<std::string, std::optional<std::string>> texts;
    texts["a"] = "1";
    // An entry without a value costs just itself: "c" is still written after it, and one error is
    // logged.
    texts["b"] = std::nullopt;
    texts["c"] = "3";
    EXPECT_EQ(MyJsonObject::Dic2JsonObject(texts).dump(), R"({"a":"1","c":"3"})");
    EXPECT_EQ(logs.count("get exception: ", eng::Log::Error), 1);

    logs.clear();
    eng::OrderedMap<int, std::shared_ptr<Probe>> records;
    records[1] = std::make_shared<Probe>();
    // A null record pointer is treated like the missing text above: its key disappears from the
    // output.
    records[2] = nullptr;
    records[1]->a = 9;
    records[1]->b = "q";
    EXPECT_EQ(MyJsonObject::Dic2JsonObject(records).dump(), R"({"1":{"a":9,"b":"q","r":-1.0}})");
    EXPECT_EQ(logs.count("get exception: ", eng::Log::Error), 1);

    // A record without a saved form is stored as null.
    eng::OrderedMap<int, std::shared_ptr<Bare>> bare;
    bare[4] = std::make_shared<Bare>();
    // The key stays here, unlike for a null pointer, because the record exists and its toJSON()
    // gives a null value.
    EXPECT_EQ(MyJsonObject::Dic2JsonObject(bare).dump(), R"({"4":null})");
}

TEST(JsonRecordDicReader, IntegerAndEnumerationKeyForms) {
    // Keys are trimmed and may carry a sign, so " -3 " gives -3 and "+4" gives 4. Text that is no
    // number, or one too large for an int, gives 0. "abc" and "0" therefore meet at 0, and "1" and
    // "01" at 1; the first entry wins and the later one is dropped with a warning.
    struct Case {
        const char* json;
        std::vector<std::pair<int, int>> intEntries;
        bool duplicateWarning;
    };
    const Case cases[] = {
        {R"({"12":1," -3 ":2,"+4":3})", {{12, 1}, {-3, 2}, {4, 3}}, false},
        {R"({"abc":5})", {{0, 5}}, false},
        {R"({"abc":5,"0":6})", {{0, 5}}, true},
        {R"({"1":7,"01":8})", {{1, 7}}, true},
        {R"({"99999999999":1})", {{0, 1}}, false},
    };
    for (const auto& c : cases) {
        eng::LogCapture logs;
        auto table = MyJsonObject::JsonObject2Dic<int, int>(J(c.json));
        std::vector<std::pair<int, int>> got;
        for (const auto& [k, v] : table) got.push_back({k, v});
        EXPECT_EQ(got, c.intEntries) << c.json;
        // Compared in both directions, so a warning without a duplicate fails the test as well.
        EXPECT_EQ(logs.contains("already have a same key: ", eng::Log::Warning), c.duplicateWarning) << c.json;
    }

    eng::LogCapture logs;
    auto byEnum = MyJsonObject::JsonObject2Dic<MonsterType, bool>(J(R"({"7":true,"555":false,"Lich":true})"));
    // Two entries from three keys: "7" has a species of its own, while "555" and "Lich" both end
    // at Unknown, where the first one keeps its value false.
    ASSERT_EQ(byEnum.size(), 2u);
    EXPECT_TRUE(*byEnum.get(MonsterType::Minotaur));
    EXPECT_FALSE(*byEnum.get(MonsterType::Unknown));  // "555" names no species
    // "Lich" is no number, so it also gives Unknown, which is taken already.
    EXPECT_TRUE(logs.contains("already have a same key: Unknown", eng::Log::Warning));

    logs.clear();
    auto dupZero = MyJsonObject::JsonObject2Dic<int, int>(J(R"({"abc":5,"0":6})"));
    EXPECT_EQ(*dupZero.get(0), 5);
    EXPECT_TRUE(logs.contains("already have a same key: 0", eng::Log::Warning));
}

TEST(JsonRecordDicReader, ValueKindsConvertOrSkip) {
    eng::LogCapture logs;
    // Numbers count as true unless they are 0, and text is trimmed and compared without regard to
    // case, so " TRUE " is true.
    auto toBool = MyJsonObject::JsonObject2Dic<std::string, bool>(J(R"({"a":1,"b":0,"c":" TRUE ","d":"false","e":true})"));
    EXPECT_EQ(toBool.keys(), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_TRUE(*toBool.get("a"));
    EXPECT_FALSE(*toBool.get("b"));
    EXPECT_TRUE(*toBool.get("c"));
    EXPECT_FALSE(*toBool.get("d"));
    EXPECT_TRUE(*toBool.get("e"));

    auto toInt = MyJsonObject::JsonObject2Dic<std::string, int>(J(R"({"a":"12","b":true,"c":-4})"));
    EXPECT_EQ(*toInt.get("a"), 12);
    EXPECT_EQ(*toInt.get("b"), 1);
    EXPECT_EQ(*toInt.get("c"), -4);

    auto toText = MyJsonObject::JsonObject2Dic<int, std::string>(J(R"({"1":5,"2":false,"3":"x"})"));
    EXPECT_EQ(*toText.get(1), "5");
    // A truth value turned into text is written with a capital letter, "False" and not the "false"
    // of JSON.
    EXPECT_EQ(*toText.get(2), "False");
    EXPECT_EQ(*toText.get(3), "x");
    // None of the values so far was skipped. The check stands before the kinds that are.
    EXPECT_FALSE(logs.contains("cannot handle"));

    // Arrays, reals, long integers and objects for plain values are skipped with a warning.
    const char* skipped[] = {R"({"k":[1,2]})", R"({"k":1.5})", R"({"k":5000000000})", R"({"k":{"x":1}})"};
    for (const char* json : skipped) {
        // A log for each case, so the warning found must come from this text and not from an
        // earlier one.
        eng::LogCapture local;
        // The extra parentheses are needed: without them the comma between the template arguments
        // would split the macro's argument in two.
        EXPECT_TRUE((MyJsonObject::JsonObject2Dic<std::string, int>(J(json)).empty())) << json;
        EXPECT_TRUE(local.contains("the value is not a correct type, cannot handle it...", eng::Log::Warning))
            << json;
    }
}

TEST(JsonRecordDicReader, BadInputGivesEmptyTableOrReachesTheRecord) {
    for (const char* json : {"null", "[1]", "3"}) {
        eng::LogCapture logs;
        EXPECT_TRUE((MyJsonObject::JsonObject2Dic<int, int>(J(json)).empty()));
        EXPECT_TRUE((MyJsonObject::JsonObject2Dic(J(json)).empty()));
        // Two warnings, one from the typed reader and one from the plain one.
        EXPECT_EQ(logs.count("the array parameter is null!", eng::Log::Warning), 2) << json;
    }
    // Errors end the conversion and reach the record's parse.
    const char* failing[] = {R"({"k":null})", R"({"k":"yes"})"};
    for (const char* flags : failing) {
        eng::LogCapture logs;
        TableHolder holder;
        // The bad table is set between two good numbers: a null, and then a text that is neither
        // true nor false. Other odd kinds are skipped with a warning, but these two end the whole
        // conversion.
        std::string text = std::string(R"({"before":1,"flags":)") + flags + R"(,"after":2})";
        EXPECT_FALSE(holder.parseJSON(J(text.c_str()))) << flags;
        EXPECT_EQ(holder.before, 1);
        EXPECT_EQ(holder.after, 0);
        EXPECT_TRUE(logs.contains("get exception: ", eng::Log::Error)) << flags;
    }
    // Called without a record around it there is no guard, so the error arrives at the caller as
    // an exception.
    EXPECT_THROW(MyJsonObject::JsonObject2Dic(J(R"({"k":null})")), eng::JsonError);
}

TEST(JsonRecordDicReader, PlainTextToIntegerReader) {
    eng::LogCapture logs;
    // This form takes real integers and converts nothing: the text "2" is refused here, though the
    // typed reader turns "12" into 12. The array and the text give the two warnings.
    auto table = MyJsonObject::JsonObject2Dic(J(R"({"a":1,"k":[1,2],"b":"2","c":3})"));
    EXPECT_EQ(table.keys(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(logs.count("the value is not a integer, cannot handle it...", eng::Log::Warning), 2);
    EXPECT_FALSE(logs.contains("the value is not a correct type"));
}

TEST(JsonRecordDicReader, RecordValuesAreKeptEvenWhenTheirParseFails) {
    eng::LogCapture logs;
    auto table = MyJsonObject::JsonObject2Dic<int, Probe>(J(R"({"1":{"a":1,"b":"x"},"2":{"a":7},"3":[4]})"));
    // Three keys, two records: "2" lacks its "b" but stays with what was read, while "3" is an
    // array and is skipped. A caller cannot tell from the table alone that a record is incomplete.
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ((*table.get(1))->b, "x");
    EXPECT_EQ((*table.get(2))->a, 7);
    EXPECT_EQ((*table.get(2))->b, "unset");
    EXPECT_TRUE(logs.contains("the value is not a correct type, cannot handle it..."));
    // A number where a record is expected is an error for the calling parser.
    EXPECT_THROW((MyJsonObject::JsonObject2Dic<int, Probe>(J(R"({"1":4})"))), eng::JsonError);
}

TEST(JsonRecordListWriter, RecordsEnumerationsAndNulls) {
    eng::LogCapture logs;
    std::vector<std::shared_ptr<Probe>> records{std::make_shared<Probe>(), nullptr};
    // Here a null record is written as null and keeps its place, unlike in the table writer, which
    // leaves the entry out.
    EXPECT_EQ(MyJsonObject::List2JsonArray(records).dump(), R"([{"a":-1,"b":"unset","r":-1.0},null])");
    EXPECT_TRUE(logs.contains("jsonobj is null!", eng::Log::Warning));

    std::vector<MonsterType> types{MonsterType::Treant, MonsterType::Final_Boss};
    // The numbers are the enumeration's own values and not positions, hence 1 and 999 for two
    // neighbours in the list.
    EXPECT_EQ(MyJsonObject::List2JsonArray(types).dump(), "[1,999]");
    EXPECT_EQ(MyJsonObject::List2JsonArray(std::vector<int>{100, 0, -2}).dump(), "[100,0,-2]");

    const std::vector<int>* none = nullptr;
    EXPECT_EQ(MyJsonObject::List2JsonArray(none).dump(), "[]");
    EXPECT_TRUE(logs.contains("the list parameter is null!", eng::Log::Warning));
}

TEST(JsonRecordListReader, FailedRecordsAreKeptUnlessOnlyValid) {
    eng::LogCapture logs;
    const char* array = R"([{"a":1,"b":"x"},{"a":2},{"a":3,"b":"z"}])";
    auto all = MyJsonObject::JsonArray2List<Probe>(J(array), false);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1]->a, 2);
    EXPECT_EQ(all[1]->b, "unset");
    EXPECT_EQ(logs.count("parse error!!!!!!!!!!!!!!!!!!!!!!!! ", eng::Log::Warning), 1);
    // The warning carries the text of the whole array, not just that of the element that failed.
    EXPECT_TRUE(logs.contains(std::string("parse error!!!!!!!!!!!!!!!!!!!!!!!! ") + J(array).dump()));

    auto valid = MyJsonObject::JsonArray2List<Probe>(J(array), true);
    // With the flag set the second element is dropped and the third moves up, so positions no
    // longer match those in the array.
    ASSERT_EQ(valid.size(), 2u);
    EXPECT_EQ(valid[1]->a, 3);
}

TEST(JsonRecordListReader, EnumerationsPlainTypesAndBadInput) {
    eng::LogCapture logs;
    // Values that name no species become Unknown instead of being dropped, so four elements stay
    // four. A null is different and throws.
    auto types = MyJsonObject::JsonArray2List<MonsterType>(J(R"([7,555,"x",1.5])"), false);
    EXPECT_EQ(types, (std::vector<MonsterType>{MonsterType::Minotaur, MonsterType::Unknown, MonsterType::Unknown,
                                                MonsterType::Unknown}));
    EXPECT_THROW(MyJsonObject::JsonArray2List<MonsterType>(J("[1,null]"), false), eng::JsonError);

    // This reader is made for records and enumerations. For plain numbers it gives an empty list
    // and one warning for each element; JsonArray2IntList is the reader for those.
    EXPECT_TRUE(MyJsonObject::JsonArray2List<int>(J("[1,2]"), false).empty());
    EXPECT_EQ(logs.count("the object is not a MyJsonObject!", eng::Log::Warning), 2);

    for (const char* json : {"null", "{}", "\"x\""}) {
        eng::LogCapture local;
        EXPECT_TRUE(MyJsonObject::JsonArray2List<Probe>(J(json), false).empty());
        EXPECT_TRUE(MyJsonObject::JsonArray2IntList(J(json)).empty());
        EXPECT_EQ(local.count("the array parameter is null or not a array.", eng::Log::Warning), 2) << json;
    }
}

TEST(JsonRecordListReader, PlainArraysKeepOnlyTheirKind) {
    // Each reader picks its own kind and passes over the rest without converting. 5000000000 is
    // too large for the integer list and is no real either, so no list has it; 7.0 counts as a
    // real although it is whole. A null is not passed over but throws.
    const eng::Json mixed = J(R"([1, 2.5, "3", 4, true, 5000000000, 7.0])");
    EXPECT_EQ(MyJsonObject::JsonArray2IntList(mixed), (std::vector<int>{1, 4}));
    EXPECT_EQ(MyJsonObject::JsonArray2DoubleList(mixed), (std::vector<double>{2.5, 7.0}));
    EXPECT_EQ(MyJsonObject::JsonArray2StringList(mixed), (std::vector<std::string>{"3"}));
    EXPECT_EQ(MyJsonObject::JsonArray2BoolList(mixed), (std::vector<bool>{true}));
    EXPECT_THROW(MyJsonObject::JsonArray2IntList(J("[1,null]")), eng::JsonError);
    EXPECT_THROW(MyJsonObject::JsonArray2StringList(J("[null]")), eng::JsonError);
}
