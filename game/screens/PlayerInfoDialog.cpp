/*
 * Draws the whole profile from GameData after each successful show: labels first, then the
 * statistics rows, then the averages over the monsters. The rows of both lists are clones of one
 * template block, whose size is measured once at creation and sets the spacing. Each list is
 * emptied before it is filled, so repeated shows do not pile up rows. The two button handlers
 * leave the profile through the owning scene, which opens the achievements or saves its state
 * before the title loads.
 */
#include "game/screens/PlayerInfoDialog.hpp"

#include <array>
#include <cstdio>

#include "engine/ui/image.hpp"
#include "game/core/Const.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/model/Monster.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtils.hpp"
#include "game/util/MyUtilsGeometry.hpp"
#include "game/util/MyUtilsScreen.hpp"

namespace {

// A key with no string shows as the key itself, so a missing text is visible on screen instead of
// leaving a blank.
std::string text(const char* key) { return MyUtils::getString(key).value_or(key); }

}  // namespace

void PlayerInfoDialog::visitRefs(const eng::RefVisitor& v) {
    MyDialog::visitRefs(v);
    v(avatarImg);
    v(lblPlayerName);
    v(lblMonsterNumber);
    v(lblReputation);
    v(lblNotoriety);
    v(zodiacPanel);
    v(statisticsPanel);
    v(elementalPanel);
    v(basicAttrPanel);
}

void PlayerInfoDialog::onCreate() {
    MyDialog::onCreate();
    // Measured once, since every row is a clone of this block. Without a template the size goes
    // unused, as addRow then makes no rows.
    if (templateBlock) blockSize = MyUtils::getBoundarySize(templateBlock.get());
}

bool PlayerInfoDialog::show() {
    // If the base refuses the show, nothing is rebuilt and the caller gets false.
    if (!MyDialog::show()) return false;
    updateDisplay(false);
    return true;
}

std::string PlayerInfoDialog::buildBlockText(std::string_view field, std::string_view value) {
    return std::string(field) + ": <color=#dddddd>" + std::string(value) + "</color>";
}

std::string PlayerInfoDialog::oneDecimal(double value) {
    // snprintf never writes past the buffer; a number too long for it would be cut short. 12.34
    // comes out as 12.3.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", value);
    return buf;
}

eng::GameObject* PlayerInfoDialog::addRow(eng::GameObject* parent, const std::string& name, eng::Vec2 pos,
                                          const std::string& line) {
    // A missing panel or template just means no row, so callers pass their references on without
    // checking them.
    if (!parent || !templateBlock) return nullptr;
    eng::GameObject* row = eng::instantiate(*templateBlock, &parent->transform());
    row->setName(name);
    eng::Vec3& lp = row->transform().localPosition;
    // Only x and y are placed; the depth the clone came with is kept.
    lp = {pos.x, pos.y, lp.z};
    row->transform().localScale = {1, 1, 1};
    // Switched on here, so the template itself can stay hidden.
    row->setActive(true);
    MyUtils::changeText(row, line);
    return row;
}

void PlayerInfoDialog::updateDisplay(bool bImmediately) {
    (void)bImmediately;  // the profile draws at once either way
    GameData* gd = GameData::Instance;
    // Without game data the labels keep whatever they showed before.
    if (!gd) return;
    if (avatarImg) avatarImg->sprite = GameManager::getAvatarSprite();
    MyUtils::changeText(lblPlayerName.get(), gd->playerName);

    const Const::ZodiacSign sign = gd->playerZodiacSign;
    // A sign without a picture gets the placeholder, so the icon of an earlier sign does not stay
    // on.
    MyUtils::changeChildSprite(zodiacPanel.get(), MyUtils::getSpriteOrPlaceholder(GameManager::getZodiacSignSprite(sign)),
                               "Icon");
    MyUtils::changeChildText(zodiacPanel.get(), GameManager::getZodiacSignName(sign), "Name");
    MyUtils::changeChildText(zodiacPanel.get(),
                             buildBlockText(text("S_ZODIAC_SIGN_EFFECT"), GameManager::getZodiacSignDesc(sign)), "Desc");

    MyUtils::changeText(lblReputation.get(), buildBlockText(text("S_REPUTATION"), std::to_string(gd->reputation)));
    MyUtils::changeText(lblNotoriety.get(), buildBlockText(text("S_NOTORIETY"), std::to_string(gd->notoriety)));

    // The statistics.
    using S = Const::StatisticsType;
    struct Row {
        const char* key;
        S counter;
    };
    // STATISTICS_ROWS must match the number of entries: one too many does not compile, and one too
    // few leaves a null key that text() cannot take. The first entry's Unknown is never looked up,
    // because the loop fills that row from the play time.
    static constexpr std::array<Row, STATISTICS_ROWS> rows{{
        {"S_STATISTICS_TOTAL_PLAY_TIME", S::Unknown},
        {"S_STATISTICS_BATTLE_VICTORY_COUNT", S::BATTLE_VICTORY_COUNT},
        {"S_STATISTICS_BATTLE_DEFEATED_COUNT", S::BATTLE_DEFEATED_COUNT},
        {"S_STATISTICS_CAPTURED_MONSTERS", S::CAPTURE_MONSTER_COUNT},
        {"S_STATISTICS_KILLED_MONSTERS", S::KILL_MONSTER_COUNT},
        {"S_STATISTICS_COMPLETED_QUESTS", S::COMPLETE_QUEST_COUNT},
        {"S_STATISTICS_EXPEL_BANDIT_COUNT", S::EXPEL_BANDIT_COUNT},
        {"S_STATISTICS_OPEN_CHEST_COUNT", S::OPEN_CHEST_COUNT},
    }};
    if (statisticsPanel) MyUtils::removeAllChildren(statisticsPanel.get());
    for (int i = 0; i < STATISTICS_ROWS; ++i) {
        const std::string field = text(rows[size_t(i)].key);
        // Play time is kept in seconds and shown in hours: 5400 seconds give 1.5. The other rows
        // are plain counters.
        const std::string value = i == 0 ? oneDecimal(double(gd->playElaspedSeconds) / 3600.0)
                                         : std::to_string(gd->getStatisticsData(rows[size_t(i)].counter));
        // Rows run downwards from the panel's origin; with blocks 30 high, row 2 sits at y = -60.
        addRow(statisticsPanel.get(), field, {0, -blockSize.y * float(i)}, buildBlockText(field, value));
    }

    // The monsters and their averages; with none there is nothing to divide by, and every
    // average shows 0.0.
    monsters = gd->getMonsters();
    const size_t count = monsters.size();
    MyUtils::changeText(lblMonsterNumber.get(),
                        buildBlockText(text("S_ANALYTICS_MONSTER_NUMBER"), std::to_string(count)));
    // Divides as double, so 7 points over 2 monsters give 3.5 and not 3.
    auto average = [count](double sum) { return count ? sum / double(count) : 0.0; };

    std::array<double, 4> elements{};
    std::array<double, POTENTIAL_ROWS> potentials{};
    double total = 0;
    for (const MonsterPtr& m : monsters) {
        const std::vector<int> e = m->getElementalArray();
        // Bounded by both sizes: a shorter array adds nothing to the missing elements, and extra
        // entries are ignored.
        for (size_t k = 0; k < elements.size() && k < e.size(); ++k) elements[k] += e[k];
        total += m->getTotalPotentialPoints();
        // This order must match the indexes of getBasicAttrStringByIndex, or the averages appear
        // under the wrong names.
        const std::array<int, POTENTIAL_ROWS> p{m->pCon, m->pStr, m->pDex, m->pInte, m->pLuk};
        for (size_t k = 0; k < p.size(); ++k) potentials[k] += p[k];
    }
    // Paired by index with getElementalArray, so the order here decides which label each sum
    // reaches.
    static constexpr std::array<const char*, 4> elementNames{"Value Earth", "Value Water", "Value Fire", "Value Wind"};
    for (size_t k = 0; k < elements.size(); ++k)
        MyUtils::changeChildText(elementalPanel.get(), oneDecimal(average(elements[k])), elementNames[k]);

    MyUtils::changeChildText(basicAttrPanel.get(),
                             buildBlockText(text("S_ANALYTICS_MONSTER_AVG_POTENTIAL"), oneDecimal(average(total))),
                             "Field");
    eng::GameObject* container = MyUtils::getChild(basicAttrPanel.get(), "Container");
    if (container) MyUtils::removeAllChildren(container);
    for (int i = 0; i < POTENTIAL_ROWS; ++i) {
        // CON, STR and DEX down the left column, INT and LUK down the right.
        const std::string name = GameManager::getBasicAttrStringByIndex(i);
        // Three rows to a column: index 4 (LUK) goes to x = 205 in row 1, which with blocks 30
        // high is y = -35.
        const eng::Vec2 pos{i < 3 ? 5.0f : 205.0f, -5 - blockSize.y * float(i % 3)};
        addRow(container, name, pos, buildBlockText(name, oneDecimal(average(potentials[size_t(i)]))));
    }
}

// ---------------------------------------------------------------- buttons

void PlayerInfoDialog::showAchievemntDlg() {
    hide(AnimationMode::Unknown);
    // A scene that is not a BaseScene only sees the profile close.
    if (auto* s = dynamic_cast<BaseScene*>(scene.get())) s->showAchievemntDlg();
}

void PlayerInfoDialog::doBackMainMenu() {
    // The clicked button goes dead, so a second tap cannot start a second change of scene.
    if (eng::GameObject* clicked = MyUtils::getSelectedGUI())
        if (auto* btn = clicked->get<MyButton>()) btn->interactable = false;
    // Saved before the change of scene is requested. A scene of another type skips the save but
    // still goes to the title.
    if (auto* s = dynamic_cast<BaseScene*>(scene.get())) s->saveState();
    GameManager::changeSceneWithGeneralEffect("MainScene");
}
