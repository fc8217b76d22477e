#pragma once
// Fixture pieces for localisation tests: the test harness (a clean slate of objects and statics,
// memory stores), a captured log, and terms installed straight into the table so no file is needed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/statics.hpp"
#include "engine/platform/log.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/text/localization_table.hpp"

struct LocLogCapture : eng::LogSink {
    std::vector<std::pair<int, std::string>> lines;
    void write(int level, std::string_view text) override { lines.emplace_back(level, std::string(text)); }
    int count(int level, std::string_view text) const {
        int n = 0;
        for (auto& l : lines) n += (l.first == level && l.second == text);
        return n;
    }
    int count(int level) const {
        int n = 0;
        for (auto& l : lines) n += l.first == level;
        return n;
    }
};

class LocFixture : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = std::make_unique<eng::TestApp>();
        eng::Log::addSink(&log_);
    }
    void TearDown() override {
        eng::Log::removeSink(&log_);
        app_.reset();
    }
    // Terms of a language, made current.
    void useTerms(const std::string& code, eng::LocalizationTable::Terms terms) {
        eng::LocalizationTable::instance().setTerms(code, std::move(terms));
        eng::LocalizationTable::instance().setLanguage(code);
    }

    std::unique_ptr<eng::TestApp> app_;
    LocLogCapture log_;
};
