// Developer hooks of the monster record: made-up species data and skills, for trying out screens
// and battles with monsters the tables do not hold.
#include <algorithm>
#include <array>

#include "engine/math/math.hpp"
#include "game/model/Monster.hpp"
#include "game/model/MonsterPref.hpp"
#include "game/model/Skill.hpp"
#include "game/util/MyUtilsRandom.hpp"

void Monster::testing_feedFakePrototypeData() {
    for (int* p : {&pCon, &pStr, &pDex, &pInte, &pLuk}) *p = MyUtils::randomIntWithin(0, 9);
    // Ten points dealt one at a time to a random element.
    std::array<int, 4> points{};
    for (int i = 0; i < DEFAULT_ELEMENTAL_PTS; ++i) ++points[size_t(MyUtils::randomIntWithin(0, 3))];
    elementDic.clear();
    elementDic[Const::Element::Earth] = points[0];
    elementDic[Const::Element::Water] = points[1];
    elementDic[Const::Element::Fire] = points[2];
    elementDic[Const::Element::Wind] = points[3];
    dmgBasePercent = 10;
    dmgDiceNumber = 5;
    stars = 0;
    testing_feedRandomSkils();
    feedRandomMagics(-1);
    checkPref();
    // The base attributes, experience and skill points follow from the new potentials and skills.
    assignLevel(level);
    checkSkillPts();
}

void Monster::testing_feedRandomSkils() {
    clearSkills();
    const std::vector<SkillType> types = getAvailableSkillsForLearning();
    if (types.empty()) return;
    const int maxLv = std::min(eng::roundHalfEvenInt(static_cast<double>(static_cast<float>(level) / 10.0f * 4.0f)) + 1,
                               Skill::MAX_LEVEL);
    for (int roll = 0; roll < MAX_SKILL_NUMBER; ++roll) {
        const SkillType t = types[size_t(MyUtils::randomIntWithin(0, int(types.size()) - 1))];
        if (hasSkill(t)) continue;
        if (SkillPtr s = Skill::getInstance(t, MyUtils::randomIntWithin(1, std::max(1, maxLv)), this))
            skills.push_back(s);
    }
    checkPref();
    // The skills' lasting effects on the derived values.
    feedAttr(true, 0.0f);
}
