// The small rule formulas, queries and random choices that several parts of the game share.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/math/math.hpp"
#include "engine/resources/resources.hpp"
#include "engine/time/routine.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/RulesScene.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/core/UserPref.hpp"
#include "game/model/Monster.hpp"
#include "game/progression/GameEvent.hpp"
#include "game/util/MyUtils.hpp"

namespace {

// Computes shared rules from GameData, TempData and the monster prototypes, and makes the random
// picks built on them. Methods that need the state fetch it through this helper and fall back to
// 0, false, an empty list or no action when it is null. The maze type choice works on a list
// cached in the GameManager instance, which has to be filled before a type is drawn. Display
// helpers turn enum values into text keys, colours, sprite names and fonts.
GameData* state() { return GameData::Instance; }

// Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
int nearest(double v) { return eng::roundHalfEvenInt(v); }

std::string lower(std::string s) {
    // The cast to unsigned char is required, because tolower is undefined for the negative values
    // a plain char can hold.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A key without a translation is shown as the key itself.
std::string text(std::string_view key, const TextArgs& args = {}) {
    return MyUtils::getString(key, args).value_or(std::string(key));
}

// Plays an effect repeatedly on its own temporary object; the object's end ends the routine.
class OneShotAudio : public eng::ComponentT<OneShotAudio> {
public:
    // Plays at once and then after each interval until duration is reached: 1.0 with interval 0.4
    // plays at 0, 0.4 and 0.8, and stops at 1.2. The name is taken by value because the coroutine
    // outlives the caller's string.
    eng::Routine run(std::string name, float duration, float interval) {
        float played = 0;
        SoundManager::play(name);
        // Without a positive interval, played would never reach a positive duration and the loop
        // would not end, so the sound plays just once.
        if (interval <= 0) co_return;
        for (;;) {
            co_await eng::Wait{interval};
            played += interval;
            if (played >= duration) co_return;
            SoundManager::play(name);
        }
    }
};

// The order must match the indexes in potentialOf and the keys in getBasicAttrStringByIndex.
constexpr const char* kAttrShortNames[] = {"CON", "STR", "DEX", "INT", "LUK"};

// An index outside 0 to 4 counts as 0 points, so generateRandomMonster then scores by element
// alone.
int potentialOf(const Monster& m, int attr) {
    switch (attr) {
        case 0: return m.pCon;
        case 1: return m.pStr;
        case 2: return m.pDex;
        case 3: return m.pInte;
        case 4: return m.pLuk;
        default: return 0;
    }
}

int elementPointsOf(const Monster& m, Const::Element e) {
    const int* pts = m.elementDic.get(e);
    return pts ? *pts : 0;
}

}  // namespace

// ---- formulas ----------------------------------------------------------------------------------

int GameManager::getDifficulty() {
    GameData* gd = state();
    if (!gd) return 0;
    // Each division drops its own remainder: notoriety 1200 and reputation 2500 give 2 + 2 = 4
    // before the limit, while 499 and 999 give 0.
    return std::clamp(gd->notoriety / 500 + gd->reputation / 1000, 0, Const::MAX_DIFFICULTY);
}

float GameManager::getReputationFactor() { return GameData::getReputationFactor(); }

float GameManager::getNotorietyFactor() { return GameData::getNotorietyFactor(); }

// Works out the amount only; the money itself is not reduced here.
int GameManager::calculateLostMoney() {
    GameData* gd = state();
    if (!gd) return 0;
    // In single precision, as the factor is: 25 x 0.1 is exactly 2.5 there and goes to 2.
    float lost = static_cast<float>(gd->money) * Const::DEAD_LOST_MONEY_FACTOR;
    return std::min(nearest(lost), Const::MAX_LOST_MONEY);
}

// The price grows by a constant factor per step, counted from 4: number 4 costs the base, 5 the
// base times the factor, and 6 the base times the factor squared. Rounding happens once, after the
// multiplication.
int GameManager::getIncrMaxCompanionsCost(int number) {
    float f = std::pow(Const::INCR_MAX_COMPANIONS_COST_FACTOR, static_cast<float>(number - 4));
    return nearest(f * static_cast<float>(Const::INCR_MAX_COMPANIONS_BASE_COST));
}

// Follows the same curve as the cost, so a change to the shared factor moves both.
int GameManager::getIncrMaxCompanionsReqReputation(int number) {
    float f = std::pow(Const::INCR_MAX_COMPANIONS_COST_FACTOR, static_cast<float>(number - 4));
    return nearest(f * static_cast<float>(Const::INCR_MAX_COMPANIONS_BASE_PEPUTATION));
}

// A multiplier that shrinks as resistance grows: 250 gives 0.75, and a negative resist of -200
// gives 1.2. At 1200 the result would be -0.2, so a tiny positive number is returned to keep the
// sign from flipping.
float GameManager::getResistFactor(int resist) {
    float f = 1.0f - static_cast<float>(resist) / 1000.0f;
    return f < 0 ? 0.00001f : f;
}

float GameManager::getRandomFactor() { return MyUtils::randomWithin(Const::RANDOM_MIN_FACTOR, Const::RANDOM_MAX_FACTOR); }

bool GameManager::isNewbie() {
    GameData* gd = state();
    return gd && gd->reputation < Const::NEWBIE_REPUTATION;
}

// ---- world queries -------------------------------------------------------------------------------

bool GameManager::isInNewbieWorld() {
    TempData* td = TempData::Instance();
    return td && static_cast<int>(td->currZone) == -999;
}

bool GameManager::isInDevildom() {
    TempData* td = TempData::Instance();
    return td && static_cast<int>(td->currZone) == 3000;
}

bool GameManager::isWorldMadness() {
    GameData* gd = state();
    return gd && gd->worldCond == Const::WorldEndCond::Madness;
}

bool GameManager::isWorldPeace() {
    GameData* gd = state();
    return gd && gd->worldCond == Const::WorldEndCond::Peace;
}

// Returns the events that check has decided but leaves them in the state's list, so the caller
// must remove them or they are checked again next time. Empty slots are erased on the way. The
// iterator moves on either through erase or through the increment at the end, never both.
std::vector<GameEventPtr> GameManager::checkEvents() {
    std::vector<GameEventPtr> decided;
    GameData* gd = state();
    if (!gd) return decided;
    auto& events = gd->events;
    for (auto it = events.begin(); it != events.end();) {
        GameEventPtr ev = *it;
        if (!ev) {
            it = events.erase(it);
            continue;
        }
        GameEvent::State s = ev->check();
        // Of the undecided events only a city attack with no existing city is dropped; the others
        // stay for a later check.
        if (s == GameEvent::State::Unknown && ev->type == GameEvent::Type::Attack_City &&
            (ev->value1 <= 0 || !gd->getCity(static_cast<MapZoneType>(ev->value1)))) {
            // It would be checked again every second and never decided.
            logWarning("drop the event that cannot be decided: " + ev->ToString());
            it = events.erase(it);
            continue;
        }
        if (s != GameEvent::State::Unknown) decided.push_back(ev);
        ++it;
    }
    return decided;
}

void GameManager::resetAllMonsters() {
    GameData* gd = state();
    if (!gd) return;
    for (const MonsterPtr& m : gd->monsters)
        if (m) m->reset();
    for (const MonsterPtr& m : gd->capturedMonsters)
        if (m) m->reset();
}

// Dead monsters keep their condition, and captured ones are not touched, unlike in
// resetAllMonsters.
void GameManager::resetAliveMonsters() {
    GameData* gd = state();
    if (!gd) return;
    for (const MonsterPtr& m : gd->monsters)
        if (m && m->isAlive()) m->reset();
}

void GameManager::increaseReputation(int val, bool bPlaySfx) {
    // The state is changed before the scene is looked for, so without a running scene the points
    // still count and only the message and sound are lost.
    if (GameData* gd = state()) gd->increaseReputation(val);
    if (!RulesScene::running()) {
        logWarning("cannot get the current scene!");
        return;
    }
    RulesScene::current().showRulesGrowl(text("Popup/S_GROWL_INCR_REPUTATION", {val}), false, -1);
    if (bPlaySfx) SoundManager::play("incr_reputation_sound");
}

// ---- random choices ----------------------------------------------------------------------------------

MonsterPtr GameManager::generateRandomMonster(int targetBasicAttr, Const::Element targetElemental, bool bBetter) {
    std::string attrName = targetBasicAttr >= 0 && targetBasicAttr < 5 ? kAttrShortNames[targetBasicAttr] : "";
    log("============ targetBasicAttr: " + attrName + ", targetElemental: " +
        enum_support::nameOrNumber(targetElemental) + " ============");
    struct Candidate {
        MonsterType type;
        int score;
    };
    std::vector<Candidate> candidates;
    for (MonsterType type : Monster::getAllTypes()) {
        // Built at level 1 just to read its points and then discarded; the chosen type is created
        // anew at the end.
        MonsterPtr m = Monster::getInstance(type, 1, Monster::Kind::Normal, bBetter, false);
        if (!m) continue;
        // Element points weigh three quarters and are rounded before the sum. Potential 5 with 4
        // points gives 5 + 3 = 8 and qualifies; with 3 points, 2.25 rounds to 2 and the total of 7
        // does not.
        int score = potentialOf(*m, targetBasicAttr) +
                    nearest(static_cast<float>(elementPointsOf(*m, targetElemental)) * 0.75f);
        if (score > 7) candidates.push_back({type, score});
    }
    MonsterType picked;
    if (candidates.empty()) {
        // No type reaches the score, so any random type is taken and a monster is still generated.
        picked = Monster::getRandomType();
    } else {
        if (candidates.size() > 10) {
            // Sorting matters only for the cut to ten, since the draw below does not look at
            // scores. The stable sort keeps tied types in getAllTypes order, so the same input
            // always leaves the same ten.
            std::stable_sort(candidates.begin(), candidates.end(),
                             [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
            candidates.resize(10);
        }
        picked = candidates[size_t(MyUtils::randomInt(static_cast<int>(candidates.size())))].type;
    }
    return Monster::getInstance(picked, 1, Monster::Kind::Normal, bBetter, true);
}

Const::Element GameManager::getRandomElementalType() {
    return static_cast<Const::Element>(MyUtils::randomInt(Const::TOTAL_ELEMENTAL_TYPE));
}

std::vector<int> GameManager::getAvailableRandomMazeIndexList(int mapIndex) {
    std::vector<int> out;
    GameData* gd = state();
    if (!gd) return out;
    // The keys of a map lie strictly between its hundreds: map 3 covers 301 to 399, without 300
    // and 400. Only mazes not yet visible are listed.
    for (const auto& [key, maze] : gd->mapMazeDic)
        if (key > mapIndex * 100 && key < mapIndex * 100 + 100 && maze && !maze->bVisible) out.push_back(key);
    return out;
}

void GameManager::updateAvailableRandomMazeTypeList() {
    GameManager* gm = Instance();
    if (!gm) return;
    std::vector<int>& list = gm->availableMazeTypeList;
    list.clear();
    // Starts with all types and then strikes out those that visible mazes use. Each type is listed
    // once, so a second visible maze of the same type finds nothing to erase. Without game state
    // the full list stands.
    for (int t = 1; t <= MapMaze::TOTAL_TYPE; ++t) list.push_back(t);
    GameData* gd = state();
    if (!gd) return;
    for (const auto& [key, maze] : gd->mapMazeDic) {
        if (!maze || !maze->bVisible) continue;
        auto it = std::find(list.begin(), list.end(), maze->type);
        if (it != list.end()) list.erase(it);
    }
}

std::vector<int> GameManager::getAvailableRandomMazeTypeList() {
    GameManager* gm = Instance();
    if (!gm) return {};
    // A list that still has entries is returned as it is, so after a maze becomes visible
    // updateAvailableRandomMazeTypeList must be called to see the change. If all types are in use,
    // the list stays empty and is rebuilt on each call.
    if (gm->availableMazeTypeList.empty()) updateAvailableRandomMazeTypeList();
    return gm->availableMazeTypeList;
}

// Types start at 1, so 0 means that none is available. The cached list is not filled here; one of
// the two methods above has to run first.
int GameManager::getRandomMazeType() {
    GameManager* gm = Instance();
    if (!gm || gm->availableMazeTypeList.empty()) return 0;
    const std::vector<int>& list = gm->availableMazeTypeList;
    return list[size_t(MyUtils::randomInt(static_cast<int>(list.size())))];
}

std::vector<MonsterType> GameManager::getMonsterTypeListByElement(Const::Element element, int minPts) {
    // Indexed by the element's number, so the order must follow the enum; the range test below
    // guards the access.
    static constexpr const char* kKeys[] = {"e_earth", "e_water", "e_fire", "e_wind"};
    std::vector<MonsterType> out;
    int e = static_cast<int>(element);
    if (e < 0 || e > 3) return out;
    for (MonsterType type : Monster::getAllTypes()) {
        auto proto = Monster::getPrototypeValue(type);
        if (!proto) continue;
        const int* pts = proto->get(kKeys[e]);
        // A type whose prototype lacks the key is left out even when minPts is 0.
        if (pts && *pts >= minPts) out.push_back(type);
    }
    return out;
}

std::vector<MonsterPtr> GameManager::getMonsterListByElement(Const::Element element, int minPts) {
    std::vector<MonsterPtr> out;
    for (MonsterType type : getMonsterTypeListByElement(element, minPts))
        if (MonsterPtr m = Monster::getInstance(type, 1)) out.push_back(m);
    return out;
}

// ---- texts, pictures, fonts ------------------------------------------------------------------------------

std::string GameManager::getElementString(Const::Element e) {
    switch (e) {
        case Const::Element::Earth: return text("S_ELEMENT_EARTH");
        case Const::Element::Water: return text("S_ELEMENT_WATER");
        case Const::Element::Fire: return text("S_ELEMENT_FIRE");
        case Const::Element::Wind: return text("S_ELEMENT_WIND");
    }
    // Reached only for a number cast to Element that matches no enumerator.
    return std::string();
}

std::optional<std::string> GameManager::getElementalColorHex(Const::Element e) {
    switch (e) {
        case Const::Element::Earth: return "25EC29";
        case Const::Element::Water: return "2491F5";
        case Const::Element::Fire: return "F53924";
        case Const::Element::Wind: return "F5EA24";
    }
    return std::nullopt;
}

std::optional<eng::Color> GameManager::getElementalColor(Const::Element e) {
    std::optional<std::string> hex = getElementalColorHex(e);
    if (!hex) return std::nullopt;
    return MyUtils::Hex2Color(*hex);
}

std::string GameManager::getBasicAttrStringByIndex(int index) {
    static constexpr const char* kKeys[] = {"S_ATTR_CON", "S_ATTR_STR", "S_ATTR_DEX", "S_ATTR_INT", "S_ATTR_LUK"};
    if (index < 0 || index > 4) return std::string();
    return text(kKeys[index]);
}

// Sprite names use the enum name in lower case, while the two text lookups below use upper case: a
// sign named Leo gives "icon_zodiac_leo" and "S_ZODIAC_LEO".
std::string GameManager::getZodiacSignSprite(Const::ZodiacSign sign) {
    return "icon_zodiac_" + lower(enum_support::nameOrNumber(sign));
}

std::string GameManager::getZodiacSignName(Const::ZodiacSign sign) {
    return text("S_ZODIAC_" + upper(enum_support::nameOrNumber(sign)));
}

std::string GameManager::getZodiacSignDesc(Const::ZodiacSign sign) {
    return text("S_ZODIAC_DESC_" + upper(enum_support::nameOrNumber(sign)));
}

bool GameManager::isAsiaLanguage() {
    std::string code = UserPref::getLanguageCode();
    // Whole codes are compared, so a longer form such as "ja-JP" does not match and gets the
    // default font.
    return code == "zh-TW" || code == "zh-CN" || code == "ja" || code == "ko";
}

bool GameManager::isChinese() {
    std::string code = UserPref::getLanguageCode();
    return code == "zh-TW" || code == "zh-CN";
}

// A prefix test: rfind with position 0 can match only at the start, so "en" and "en-US" both pass.
bool GameManager::isEnglish() { return UserPref::getLanguageCode().rfind("en", 0) == 0; }

eng::FontRef GameManager::getFont() {
    GameManager* gm = Instance();
    return gm ? gm->_getFont() : eng::FontRef();
}

// Each font is loaded on first use and then kept. The language is read on every call, so switching
// it changes the font without clearing anything.
eng::FontRef GameManager::_getFont() {
    if (isAsiaLanguage()) {
        if (!asiaFont) asiaFont = eng::Resources::font("Fonts/" + std::string(Const::DEFAULT_ASIA_FONT_NAME));
        return *asiaFont;
    }
    if (!defaultFont) defaultFont = eng::Resources::font("Fonts/" + std::string(Const::DEFAULT_FONT_NAME));
    return *defaultFont;
}

void GameManager::loopPlaySoundEffect(const std::string& soundEffectName, float duration, float interval) {
    eng::GameObject* go = eng::create("One shot audio");
    OneShotAudio& audio = go->add<OneShotAudio>();
    audio.startRoutine(audio.run(soundEffectName, duration, interval));
    // The object gets the same duration as the routine, so no sound starts after that time and the
    // temporary object does not remain in the scene.
    eng::destroy(go, duration);
}
