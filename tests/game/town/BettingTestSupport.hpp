#pragma once
// The first city entered for the betting games' tests: money to stake, an empty pot, fresh
// hand-over state, the sounds heard, and whether a button takes taps.
#include <algorithm>
#include <string>
#include <vector>

#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/town/CityScene.hpp"
#include "game/util/MyButton.hpp"
#include "tests/game/town/CityTestSupport.hpp"

struct BettingFixture : CityFixture {
    CityScene* city = nullptr;
    std::vector<std::string> sounds;

    void SetUp() override {
        CityFixture::SetUp();
        TempData::reset();
        gd->money = 100000;
        gd->gambleMoney = 0;
        city = enter(1);
        ASSERT_NE(city, nullptr);
        SoundManager::setListener([this](const std::string& name, bool) { sounds.push_back(name); });
    }
    void TearDown() override { SoundManager::setListener({}); }

    int heard(const std::string& name) const { return int(std::count(sounds.begin(), sounds.end(), name)); }
    static bool usable(const eng::Ref<eng::GameObject>& b) {
        const MyButton* mb = b ? b->get<MyButton>() : nullptr;
        return mb && mb->interactable;
    }
};
