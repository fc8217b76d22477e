/*
 * Checks the built-in languages and which locale strings are accepted as the name of a language
 * file. The tests run on an in-memory data directory installed on top of the base fixture, so
 * written files can be read back and listed. Warnings are counted through the base fixture's log.
 */
#include "game/core/Language.hpp"

#include <memory>

#include "engine/platform/data_dir.hpp"
#include "tests/game/core/LocTestSupport.hpp"

namespace {

class LanguageTest : public LocFixture {
protected:
    void SetUp() override {
        LocFixture::SetUp();
        dir_ = std::make_shared<eng::MemoryDataDir>("/data");
        eng::DataDir::install(dir_);
    }
    // Undoes SetUp in reverse order: the directory is withdrawn before the base fixture ends.
    void TearDown() override {
        eng::DataDir::install(nullptr);
        LocFixture::TearDown();
    }
    std::shared_ptr<eng::MemoryDataDir> dir_;
};

TEST_F(LanguageTest, BuiltInLanguagesAndDisplayNames) {
    auto list = Language::getDefaultLanguageList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].locale, "en");
    EXPECT_EQ(list[0].displayName, "English");
    EXPECT_EQ(list[1].locale, "zh-TW");
    EXPECT_EQ(list[1].displayName, "繁體中文");
    EXPECT_TRUE(list[1].isDefault());
    EXPECT_EQ(list[1].version, 0);
    EXPECT_EQ(list[1].priority, 0);

    EXPECT_EQ(Language::getLocaleDisplayName("zh-CN"), "简体中文");
    // A locale may have a display name without being built in, as zh-CN does; an unknown one gives
    // an empty optional.
    EXPECT_EQ(Language::getLocaleDisplayName("ja"), std::nullopt);
    EXPECT_FALSE(Language::isDefault("zh-CN"));
    EXPECT_FALSE(Language::getInstance("ja", std::nullopt).isDefault());
}

TEST_F(LanguageTest, OnlyPlainLocalesNameALanguageFile) {
    EXPECT_EQ(Language::getDirPath(), "/data/i18n");
    EXPECT_EQ(Language::getFilePath("zh-TW"), "/data/i18n/zh-TW.json");
    ASSERT_TRUE(Language::createLanguageFile("zh-TW", "{\"S_YES\":\"是\"}"));
    EXPECT_EQ(dir_->readText("/data/i18n/zh-TW.json").valueOr(""), "{\"S_YES\":\"是\"}");

    // Besides paths, this covers names of the wrong form: too short, an underscore, an empty
    // region, or an extension that getFilePath adds itself.
    const char* refused[] = {"../x", "..", "en/../../x", "/etc/x", "zh-TW/..", "x", "zh_TW", "", "en-",
                             "zh-TW.json", "en\\..\\x"};
    for (const char* locale : refused) {
        SCOPED_TRACE(locale);
        // Clearing the log makes the count apply to one locale: one warning from getFilePath and
        // one from createLanguageFile.
        log_.lines.clear();
        EXPECT_EQ(Language::getFilePath(locale), std::nullopt);
        EXPECT_FALSE(Language::createLanguageFile(locale, "{}"));
        EXPECT_EQ(log_.count(eng::Log::Warning), 2);
    }
    // Nothing but the one good file was written anywhere.
    EXPECT_FALSE(dir_->exists("/data/x.json"));
    EXPECT_FALSE(dir_->exists("/x.json"));
    auto entries = dir_->list("/data/i18n", eng::DataDir::Order::OldestFirst);
    ASSERT_TRUE(entries.ok());
    ASSERT_EQ(entries.value().size(), 1u);
    EXPECT_EQ(entries.value()[0].name, "zh-TW.json");
    auto top = dir_->list("/data", eng::DataDir::Order::OldestFirst);
    ASSERT_TRUE(top.ok());
    // The single entry is the i18n folder, so no refused name left anything beside it.
    EXPECT_EQ(top.value().size(), 1u);
}

}  // namespace
