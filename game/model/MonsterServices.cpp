#include "game/model/MonsterServices.hpp"

#include "engine/core/random.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/log.hpp"

namespace MonsterServices {

namespace {
Hooks standIns() {
    Hooks h;
    h.getString = [](const std::string& term, const std::vector<std::string>&) {
        auto slash = term.find('/');
        return slash == std::string::npos ? term : term.substr(slash + 1);
    };
    h.playerZodiacSign = [] { return Const::ZodiacSign::Unknown; };
    h.getReputationFactor = [] { return 1.0f; };
    h.increaseMonsterEarnedExpRecord = [](const MonsterPtr&, int) {};
    return h;
}
const bool registered = eng::Statics::onReset([] { reset(); });
}  // namespace

Hooks& hooks() {
    (void)registered;
    static Hooks h = standIns();
    return h;
}

void reset() {
    hooks() = standIns();
}

std::string getString(const std::string& term, const std::vector<std::string>& args) {
    return hooks().getString(term, args);
}

int randomIntWithin(int lo, int hi) {
    if (hi < lo) return lo;
    return eng::Random::range(lo, hi + 1);
}

float randomRealWithin(float lo, float hi) {
    return lo + static_cast<float>(eng::Random::value()) * (hi - lo);
}

bool chance(int percent) {
    return eng::Random::range(0, 100) < percent;
}

void logPurple(const std::string& text) {
    eng::Log::info(text);
}

void logOrange(const std::string& text) {
    eng::Log::info(text);
}

}  // namespace MonsterServices
