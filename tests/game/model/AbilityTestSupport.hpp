/*
 * Stands in for sound output and the on-screen actor so tests can check what ability and effect
 * code asked for. SoundRecorder hooks the global SoundManager listener for its lifetime and stores
 * what it hears. FakeSprite answers state queries from public fields and appends a text entry to
 * calls when an effect plays, ends or fades something. A test sets the fields, runs the code, then
 * compares the entries and their order.
 */
#pragma once
// Fakes shared by the ability and effect tests: a log capture, a battle actor that records what the
// effects do to it, and a sound recorder.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/statics.hpp"
#include "engine/platform/log.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/core/SoundManager.hpp"
#include "tests/game/model/ModelLogCapture.hpp"

namespace ability_test {

using LogCapture = model_test::LogCapture;

class SoundRecorder {
public:
    SoundRecorder() {
        // The lambda keeps a raw this, so the recorder must stay at one address while hooked, and
        // the destructor must unhook it or a later sound would write into a dead vector.
        SoundManager::setListener([this](const std::string& name, bool check) { played.push_back({name, check}); });
    }
    ~SoundRecorder() { SoundManager::setListener(nullptr); }
    bool playedName(const std::string& name) const {
        return std::any_of(played.begin(), played.end(), [&](const auto& p) { return p.first == name; });
    }
    std::vector<std::pair<std::string, bool>> played;
};

// An actor that records the calls the effects make on it.
class FakeSprite : public MonsterSprite {
public:
    explicit FakeSprite(std::string n = "Fake", bool enemy = false) : name(std::move(n)) { bEnemy = enemy; }
    std::string name;
    bool active = true;
    bool epic = false;
    bool alive = true;
    bool chaos = false;
    // Borrowed pointers, null until a test places the actor on a grid.
    MyGrid* grid = nullptr;
    MyGrid* front = nullptr;
    std::vector<std::string> calls;
    MonsterSprite* lastKiller = nullptr;  // the killer handed to onDeathMarkGone

    std::string getObjectName() const override { return name; }
    bool isActiveInScene() const override { return active; }
    bool isEpic() const override { return epic; }
    bool isAlive() const override { return alive; }
    bool isChaos() const override { return chaos; }
    MyGrid* getCurrGrid() const override { return grid; }
    MyGrid* getFrontGrid() const override { return front; }
    float playParalyzedStatus() override {
        calls.push_back("playParalyzedStatus");
        return 1.3f;
    }
    void removeParalyzedStatus() override { calls.push_back("removeParalyzedStatus"); }
    float playStunnedStatus() override {
        calls.push_back("playStunnedStatus");
        return 0.7f;
    }
    void removeStunnedStatus() override { calls.push_back("removeStunnedStatus"); }
    float playChaosStatus() override {
        calls.push_back("playChaosStatus");
        return 1;
    }
    void removeChaosStatus() override { calls.push_back("removeChaosStatus"); }
    float playHateStatus() override {
        calls.push_back("playHateStatus");
        return 1;
    }
    void removeHateStatus() override { calls.push_back("removeHateStatus"); }
    // Keeps the first three characters of each number, so opacity 0.5 over 1 second reads "fadeTo
    // 0.5 1.0", while 0.25 is cut to 0.2, not rounded. The callback is dropped without being run.
    void fadeTo(float toOpacity, float duration, MyUtils::MyCallback) override {
        calls.push_back("fadeTo " + std::to_string(toOpacity).substr(0, 3) + " " + std::to_string(duration).substr(0, 3));
    }
    using MonsterSprite::fadeIn;
    // The using-declaration keeps the base's other fadeIn overloads callable, since this override
    // would otherwise hide them.
    void fadeIn(float duration) override { calls.push_back("fadeIn " + std::to_string(duration).substr(0, 3)); }
    void disappear() override { calls.push_back("disappear"); }
    void appear() override { calls.push_back("appear"); }
    void showTargetSign() override { calls.push_back("showTargetSign"); }
    void hideTargetSign() override { calls.push_back("hideTargetSign"); }
    float playSpeedUpEffect() override {
        calls.push_back("playSpeedUpEffect");
        return 0.5f;
    }
    void onDeathMarkGone(MonsterSprite* killer) override {
        calls.push_back("onDeathMarkGone");
        lastKiller = killer;
    }
    void blink() override { calls.push_back("blink"); }
};

}  // namespace ability_test
