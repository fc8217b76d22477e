#pragma once
// Shared by the item, bag, goods, attribute and preference tests: a log capture, a fixture that
// starts each test from a clean slate, and texts in the game's localisation table that show which
// key and arguments a record asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/platform/log.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/text/localization_table.hpp"
#include "tests/game/model/ModelLogCapture.hpp"

namespace item_test {

using LogCapture = model_test::LogCapture;

// The current language's texts: "key(arg0|arg1)" for the texts the records fill with arguments;
// any other key is not found and comes back as it is. Enough to see what was asked for.
inline void useShowKeyTerms() {
    eng::LocalizationTable::Terms terms;
    const std::vector<std::pair<std::string, int>> withArgs = {
        {"S_BAGGAGE_DESC", 1},
        {"Item/S_ITEM_DESC_MAGIC_SCROLL", 1},
        {"Item/S_ITEM_DESC_PORTAL_SCROLL", 1},
        {"Popup/S_ALERT_CANNOT_LEARN_MAGIC", 1},
        {"Popup/S_GROWL_LEARN_A_MAGIC", 2},
    };
    for (const auto& [key, count] : withArgs) {
        std::string text = key + "(";
        for (int i = 0; i < count; ++i) text += (i ? "|{[" : "{[") + std::to_string(i) + "]}";
        terms[key] = text + ")";
    }
    eng::LocalizationTable::instance().setTerms("en", std::move(terms));
    eng::LocalizationTable::instance().setLanguage("en");
}

// The game's own localisation manager fills the arguments in, so it runs in a harness of its own.
class ItemFixture : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<eng::TestApp>();
        eng::Random::seed(7);
        useShowKeyTerms();
    }
    void TearDown() override { app.reset(); }
    LogCapture logs;
    std::unique_ptr<eng::TestApp> app;
};

}  // namespace item_test
