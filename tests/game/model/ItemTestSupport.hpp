#pragma once
// Shared by the item, bag, goods, attribute and preference tests: a log capture, a fixture that
// starts each test from a clean slate, and a text lookup that shows which key and arguments a
// record asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/log.hpp"
#include "game/model/ItemServices.hpp"
#include "tests/game/model/ModelLogCapture.hpp"

namespace item_test {

using LogCapture = model_test::LogCapture;

// "key(arg0|arg1)" or just "key": enough to see what was asked for.
inline std::string showKey(const std::string& key, const std::vector<std::string>& args) {
    if (args.empty()) return key;
    std::string out = key + "(";
    for (size_t i = 0; i < args.size(); ++i) out += (i ? "|" : "") + args[i];
    return out + ")";
}

class ItemFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Statics::resetAll();
        eng::Random::seed(7);
        ItemServices::hooks().getString = showKey;
    }
    void TearDown() override { eng::Statics::resetAll(); }
    LogCapture logs;
};

}  // namespace item_test
