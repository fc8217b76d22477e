/*
 * Checks how the localization table loads terms for a language, fills in parameter tags, notifies
 * its targets and treats bad files or codes. Each test gets its own temporary assets directory
 * with a Localization folder, writes JSON files named after language codes, and selects a language
 * so that the table reads them. A log sink captures what is written, so tests can count warnings
 * and errors. The table is a process-wide instance, so the fixture resets the engine's statics
 * before and after each test.
 */
#include "engine/text/localization_table.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/statics.hpp"
#include "engine/platform/log.hpp"

namespace fs = std::filesystem;

namespace {

// Keeps each log line with its level, so a test can check that a problem was reported exactly
// once.
struct Capture : eng::LogSink {
    std::vector<std::pair<int, std::string>> lines;
    void write(int level, std::string_view text) override { lines.emplace_back(level, std::string(text)); }
    int count(int level) const {
        int n = 0;
        for (auto& l : lines) n += l.first == level;
        return n;
    }
};

struct MapSource : eng::ParamSource {
    // The transparent comparison std::less<> lets find take the string_view directly, without
    // building a string for it.
    std::map<std::string, std::string, std::less<>> values;
    std::optional<std::string> param(std::string_view name) const override {
        auto it = values.find(name);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
};

class LocalizationTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Statics::resetAll();
        static int counter = 0;
        // The process id keeps test processes running side by side apart, and the counter does the
        // same for the tests within one process.
        dir_ = fs::temp_directory_path() /
               ("loc_table_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::create_directories(dir_ / "Localization");
        eng::Log::setConsole(false);
        eng::Log::addSink(&log_);
        table().setAssetsDir(dir_.string());
    }
    void TearDown() override {
        // The sink is a member of the fixture, so it must be unregistered before the fixture is
        // destroyed, or the log would hold a dangling pointer.
        eng::Log::removeSink(&log_);
        eng::Log::setConsole(true);
        eng::Statics::resetAll();
        fs::remove_all(dir_);
    }
    void writeFile(const std::string& code, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be read by the next call.
        std::ofstream(dir_ / "Localization" / (code + ".json")) << text;
    }
    eng::LocalizationTable& table() { return eng::LocalizationTable::instance(); }

    fs::path dir_;
    Capture log_;
};

TEST_F(LocalizationTableTest, TranslatesBareAndSectionedTermsOfTheCurrentLanguage) {
    writeFile("en", R"({"S_YES": "Yes", "Popup/S_ALERT_X": "Alert"})");
    writeFile("zh-TW", R"({"S_YES": "是"})");
    table().setLanguage("en");
    EXPECT_EQ(table().language(), "en");
    EXPECT_EQ(table().translate("S_YES"), "Yes");
    EXPECT_EQ(table().translate("Popup/S_ALERT_X"), "Alert");
    // A section is only a prefix of the term: the bare key is a different term.
    EXPECT_EQ(table().translate("S_ALERT_X"), std::nullopt);
    EXPECT_EQ(table().translate("S_MISSING"), std::nullopt);

    table().setLanguage("zh-TW");
    EXPECT_EQ(table().translate("S_YES"), "是");
    // The term exists in English only: a missing term is not looked up in the language used
    // before.
    EXPECT_EQ(table().translate("Popup/S_ALERT_X"), std::nullopt);
}

TEST_F(LocalizationTableTest, ParameterTagsComeFromTheFirstSourceThatKnowsThem) {
    table().setTerms("en", {{"T", "{[A]} and {[B]} meet {[C]}{[A]}"}, {"U", "open {[A] end"}});
    table().setLanguage("en");
    MapSource first, second;
    first.values = {{"A", "Ann"}};
    // The value for B looks like a tag itself, which shows below that inserted text is not scanned
    // again.
    second.values = {{"A", "Other"}, {"B", "{[A]}"}};
    table().addParamSource(&first);
    table().addParamSource(&second);
    table().addParamSource(&first);  // registered once

    // Unknown tags stay; values are inserted as they are, never expanded again.
    EXPECT_EQ(table().translate("T"), "Ann and {[A]} meet {[C]}Ann");
    // With false as the second argument the tags are left as they are.
    EXPECT_EQ(table().translate("T", false), "{[A]} and {[B]} meet {[C]}{[A]}");
    // An opening mark without its closing one is plain text.
    EXPECT_EQ(table().translate("U"), "open {[A] end");

    // One removal is enough although first was added twice. A then comes from the second source,
    // which was hidden until now.
    table().removeParamSource(&first);
    EXPECT_EQ(table().translate("T"), "Other and {[A]} meet {[C]}Other");
    table().removeParamSource(&second);
    EXPECT_EQ(table().translate("T"), "{[A]} and {[B]} meet {[C]}{[A]}");
}

TEST_F(LocalizationTableTest, RefreshCallsTargetsOnLanguageChangeOrWhenForced) {
    struct Target : eng::LocalizedTarget {
        int calls = 0;
        // Runs inside the refresh call, so a test can change the list of targets while the table
        // is going through it.
        std::function<void()> during;
        void refreshLocalized() override {
            ++calls;
            if (during) during();
        }
    };
    writeFile("en", "{}");
    writeFile("zh-TW", "{}");
    Target a, b, late;
    table().addTarget(&a);
    table().addTarget(&b);
    table().setLanguage("en");
    // Choosing a new language refreshes the targets by itself.
    EXPECT_EQ(a.calls, 1);
    table().refreshAll(false);  // same language as the last refresh
    table().setLanguage("en");
    EXPECT_EQ(a.calls, 1);
    table().refreshAll(true);
    EXPECT_EQ(a.calls, 2);

    // A target removed by another during the refresh is not called; one added waits.
    a.during = [&] {
        // At this point a is being called and b, registered after it, has not had its turn yet.
        table().removeTarget(&b);
        table().addTarget(&late);
    };
    table().setLanguage("zh-TW");
    // The language change reaches a for the third time, b stays at its two earlier calls, and late
    // is first called by the next refresh.
    EXPECT_EQ(a.calls, 3);
    EXPECT_EQ(b.calls, 2);
    EXPECT_EQ(late.calls, 0);
    a.during = nullptr;
    table().refreshAll(true);
    EXPECT_EQ(late.calls, 1);
    EXPECT_EQ(b.calls, 2);
}

TEST_F(LocalizationTableTest, BrokenFilesGiveAnEmptyTableAndALogLine) {
    struct Case {
        const char* name;
        const char* text;
        int level;
    };
    const Case cases[] = {
        {"not JSON", "{\"S_A\": ", eng::Log::Error},
        {"not an object", "[\"S_A\"]", eng::Log::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_.lines.clear();
        writeFile("en", c.text);
        table().setAssetsDir(dir_.string());  // drops what was loaded
        // Leaving the language first makes the next line a real change; choosing the language
        // already in use would be no change at all.
        table().setLanguage("");
        table().setLanguage("en");
        EXPECT_EQ(table().translate("S_A"), std::nullopt);
        EXPECT_EQ(log_.count(c.level), 1);
    }
    // A missing file, and terms whose value is not a text.
    log_.lines.clear();
    table().setLanguage("de");
    EXPECT_EQ(log_.count(eng::Log::Warning), 1);
    writeFile("fr", R"({"S_A": 5, "S_B": "b"})");
    table().setLanguage("fr");
    EXPECT_EQ(table().translate("S_A"), std::nullopt);
    EXPECT_EQ(table().translate("S_B"), "b");
    // The log was cleared before de, so this is one warning for the missing file and one for fr,
    // whose S_A is a number. The bad term is dropped and S_B stays usable.
    EXPECT_EQ(log_.count(eng::Log::Warning), 2);

    // Asking whether a language has terms reads its file once and keeps the current language.
    writeFile("it", R"({"S_A": "a"})");
    struct Has {
        const char* code;
        bool has;
    };
    // en is false because its last file held an array and gave no terms, while fr counts with its
    // single usable term.
    for (const Has& c : {Has{"it", true}, Has{"fr", true}, Has{"de", false}, Has{"en", false}, Has{"../x", false},
                         Has{"", false}}) {
        EXPECT_EQ(table().hasLanguage(c.code), c.has) << c.code;
    }
    EXPECT_EQ(table().language(), "fr");
    // With the file gone, a true answer can only come from what was read the first time.
    fs::remove(dir_ / "Localization" / "it.json");
    EXPECT_TRUE(table().hasLanguage("it"));
}

TEST_F(LocalizationTableTest, OnlyPlainLanguageTagsNameAFile) {
    struct Case {
        const char* code;
        bool ok;
    };
    // In these cases a first part of two or three letters passes, and one or four letters fail.
    // Later parts follow a hyphen: two or four characters pass, while none, one or nine fail.
    // Underscores, dots and slashes are refused.
    const Case cases[] = {
        {"en", true},       {"zh-TW", true},  {"fil", true},       {"zh-Hant-TW", true},
        {"de-CH-1996", true}, {"e", false},   {"engl", false},     {"../x", false},
        {"en/../x", false}, {"zh-", false},   {"zh-T", false},     {"zh-TOOLONGXX", false},
        {"zh_TW", false},   {"", false},      {"en-US.json", false}, {"..", false},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::isPlainLanguageTag(c.code), c.ok) << c.code;

    // A refused code never touches the file system, even when the named file exists.
    std::ofstream(dir_ / "Localization" / ".." / "x.json") << R"({"S_A": "outside"})";
    table().setLanguage("../x");
    // The file just written lies one level above Localization, exactly where ../x would lead.
    // Getting no term therefore shows that the code was refused, not that the file was missing.
    EXPECT_EQ(table().translate("S_A"), std::nullopt);
    EXPECT_EQ(log_.count(eng::Log::Warning), 1);
}

}  // namespace
