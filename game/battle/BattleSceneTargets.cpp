// Finishing a command: the candidates an action may aim at, shown by their indicators, the click
// that picks one, the area of an ability that hits everything in reach with its confirmation, the
// way back to the ring; the taps on cells that walk the commanded monster, the long press that
// opens a monster's details; the rage gauge and the dragging arrow.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/tween/tween.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/core/MyColor.hpp"
#include "game/core/SoundManager.hpp"
#include "game/model/Magic.hpp"
#include "game/model/MonsterAbility.hpp"
#include "game/model/Skill.hpp"
#include "game/util/MyUtilsDisplay.hpp"
#include "game/util/MyUtilsResources.hpp"
#include "game/util/MyUtilsScreen.hpp"

namespace {

using Action = MonsterSprite::Action;

// Appends the entries of the list to out, leaving out nulls and objects already present, so one
// found by a range query and named again in an extra list gets a single entry. The order of first
// appearance is kept.
template <class T>
void addUnique(std::vector<AttackableObject*>& out, const std::vector<T*>& list) {
    for (T* o : list)
        if (o && std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
}

// Cell indices that differ by a multiple of BATTLE_FIELD_ROW count as the same row. Were the
// constant 5, the indices 2, 7 and 12 would all give row 2.
int rowOf(const BattlefieldObject* o) { return o->currPosIndex % BattleScene::BATTLE_FIELD_ROW; }

// The enum's numeric value is the index into the table, so the names must keep the enum's order
// and the bound of 8 must grow with them. A value outside the table reads as "Unknown".
const char* actionName(Action a) {
    static constexpr const char* names[] = {"Unknown", "Rest", "Attack", "Defend", "Skill", "Magic", "Capture", "Talent"};
    const int i = static_cast<int>(a);
    return i >= 0 && i < 8 ? names[i] : "Unknown";
}

}  // namespace

// ---- opening a choice

void BattleScene::processChooseTargetRoutine(MonsterSprite* refMs, bool bEnemySide, Action act, int range,
                                             const std::vector<AttackableObject*>& extraList, bool bIncludeSelf,
                                             bool bOnlySameRow) {
    // Only the kind of action is stored here; didSelectObjectForAction reads it when a candidate
    // is clicked. For Skill and Magic, tmpSkill or tmpMagic must be set by then as well, or the
    // click is refused.
    tmpAction = act;
    bSelectingTarget = true;
    std::vector<AttackableObject*> candidates;
    if (refMs) {
        if (bEnemySide) {
            addUnique(candidates, range == 1 ? getNearbyAttackableHostileTargets(refMs, nullptr)
                                             : getAttackableHostileTargetsWithin(refMs, range, nullptr));
        } else {
            addUnique(candidates,
                      range == 1 ? getNearbyFriends(refMs, nullptr) : getFriendsWithin(refMs, range, refMs));
            // Going through addUnique keeps the monster from being listed twice should the friends
            // query already hold it.
            if (bIncludeSelf) addUnique(candidates, std::vector<MonsterSprite*>{refMs});
        }
    }
    // The extra candidates do not depend on refMs, so they are offered even without one. They are
    // added before the row filter and must pass it like the others.
    addUnique(candidates, extraList);
    if (bOnlySameRow && refMs) {
        const int row = rowOf(refMs);
        std::erase_if(candidates, [row](const AttackableObject* o) { return rowOf(o) != row; });
    }
    // Ranges above 2 zoom out and use the other cancel control; 1 and 2 leave the camera where it
    // is.
    showIndicators(candidates, range > 2);
}

// Offers fallen monsters as targets of a skill. The query result is narrowed afterwards: the
// living are dropped for every skill type, and non-friends only for Resurrect, so another type
// keeps each dead monster that was found.
void BattleScene::processChooseDeadTarget(MonsterSprite* refMs, const SkillPtr& skill) {
    tmpAction = Action::Skill;
    tmpSkill = skill;
    bSelectingTarget = true;
    if (!refMs || !skill) return;
    const int range = skill->range;
    std::vector<MonsterSprite*> near =
        range == 1 ? getNearbyMonsters(refMs, nullptr, false) : getMonstersWithin(refMs, range, nullptr, false);
    std::erase_if(near, [&](const MonsterSprite* m) {
        // Resurrection raises only those its caster counts as friends.
        return m->isAlive() || (skill->type == Skill::Type::Resurrect && !refMs->isFriend(m));
    });
    // showIndicators takes a vector of the base type, and a vector of MonsterSprite pointers does
    // not convert to it, so addUnique copies the pointers over one by one.
    std::vector<AttackableObject*> candidates;
    addUnique(candidates, near);
    showIndicators(candidates, range > 2);
}

// The selectable flag is what onClickObject tests; the indicator is only its visible sign. Both
// must be set together here and cleared together in hideAllIndicators.
void BattleScene::showIndicators(const std::vector<AttackableObject*>& list, bool bZoomOut) {
    if (bZoomOut) {
        if (eng::GameObject* ui = btnCancelChooseUI.get()) ui->setActive(true);
    } else {
        showControlButton(btnCancelChoose.get(), 0.5f);
    }
    for (AttackableObject* o : list) {
        o->showIndicator();
        o->setSelectable(true);
    }
    if (bZoomOut) zoomOut();
}

// Ends the choice. The candidates were not remembered, so both sides and all the obstacles are
// cleared, whether they were marked or not.
void BattleScene::hideAllIndicators() {
    bSelectingTarget = false;
    for (bool enemy : {false, true})
        for (MonsterSprite* ms : sideOf(enemy)) {
            ms->hideIndicator();
            ms->setSelectable(false);
        }
    for (const auto& ob : obstacles)
        if (Obstacle* o = ob.get()) {
            o->hideIndicator();
            o->setSelectable(false);
        }
    hideControlButton(btnCancelChoose.get(), 0.5f);
}

// ---- area abilities

void BattleScene::showAffectedMonsters(MonsterAbility* ability, MonsterSprite* /*refMs*/,
                                       const std::optional<std::vector<MyGrid*>>& gList) {
    // A missing list differs from an empty one: the first logs a warning, the second just marks no
    // cells. In both cases the ability still shows its affected monsters.
    if (!gList) {
        logWarning("grid list is null!");
    } else {
        for (MyGrid* g : *gList) g->markWithinRange();
        // An area of 12 cells keeps the camera as it is, one of 13 zooms out.
        if (gList->size() > 12) zoomOut();
    }
    if (ability) ability->showAffectedMonsters();
}

// Takes back the area preview, for confirming and cancelling alike. The list holds refs, so a
// monster that has gone since it was marked reads as null and is skipped.
void BattleScene::clearAreaMarks() {
    resetAllGrids(false);
    for (const MonsterSpriteRef& r : tmpMarkedMonsterList)
        if (MonsterSprite* m = r.get()) m->stopBlink();
    tmpMarkedMonsterList.clear();
}

// The preview and the panel go first, so they disappear even when there is no current monster. The
// pending skill or magic must be on the monster before assignMonsterAction is called; no single
// target is set here.
void BattleScene::doConfirmAction() {
    clearAreaMarks();
    if (eng::GameObject* c = confirmActPanel.get()) c->setActive(false);
    MonsterSprite* ms = currMonster.get();
    if (!ms) {
        logWarning("currMonster is null!");
        return;
    }
    if (tmpAction == Action::Skill) ms->selectedSkill = tmpSkill;
    else if (tmpAction == Action::Magic) ms->selectedMagic = tmpMagic;
    assignMonsterAction(ms, tmpAction);
}

void BattleScene::doCancelAction() {
    clearAreaMarks();
    zoomIn(currMonster.get(), false);
    showActionPerformPanel(currMonster.get());
    if (eng::GameObject* c = confirmActPanel.get()) c->setActive(false);
    // Unknown is a value didSelectObjectForAction refuses, so nothing of the cancelled action can
    // be carried out until a new choice sets it again.
    tmpAction = Action::Unknown;
    tmpMagic.reset();
    tmpSkill.reset();
}

// tmpAction, tmpSkill and tmpMagic stay as they were. They have no effect on clicks, because
// hideAllIndicators lowers bSelectingTarget and onClickObject then returns at once.
void BattleScene::doCancelChoose() {
    hideAllControlButtons(0.5f);
    unmarkGrids();
    hideAllIndicators();
    zoomIn(currMonster.get(), false);
    // The steps stay spent: a cancelled choice does not give the move back.
    showActionPerformPanel(currMonster.get());
}

// ---- pointer input

void BattleScene::onClickGrid(MyGrid* g) {
    if (MyUtils::isClickingGUI() || !g) return;
    MonsterSprite* ms = currMonster.get();
    if (!ms) return;
    // The monster's own cell is let through although it is occupied; that tap ends in the case of
    // zero cells below.
    if (g->isOccupied() && g->getOccupiedObject() != ms) return;
    // The cells are off during the walk, so a further tap cannot redirect it. Each way out that
    // leaves the monster free to move must enable them again.
    disableAllGrids();
    // The callback runs after the walk, when the monster may be gone or another one commanded. The
    // ref and the comparison with currMonster catch both.
    MonsterSpriteRef ref(ms);
    const int cells = ms->moveToGrid(g, [this, ref] {
        MonsterSprite* m = ref.get();
        if (!m || m != currMonster.get()) return;
        if (MyGrid* under = getGrid(m)) under->setOccupiedObject(m);
        moveCamera(m);
        // An enemy next to the monster ends its move even with steps left: with 2 steps and no
        // enemy near, the cells open for another tap; with an enemy near, the move is over.
        if (m->steps <= 0 || m->isNearbyEnemy()) finishMove();
        else enableGrids();
    });
    // No walk started (its own cell): the cells come back as they were.
    if (cells == 0 && !ms->moveByPathRoutine.running()) enableGrids();
}

// Clicks outside a choice are ignored silently. During one, a click at the wrong time is only
// logged, and an object that is not a candidate gives the error sound and leaves the choice open.
void BattleScene::onClickObject(BattlefieldObject* obj) {
    if (!bSelectingTarget) return;
    if (!bPlayerTurn || bProcessingActions || bAnimating) {
        logWarning("it's not player turn.");
        return;
    }
    if (obj && obj->isSelectable()) didSelectObjectForAction(obj);
    else SoundManager::play("error_sound");
}

void BattleScene::didSelectObjectForAction(BattlefieldObject* target) {
    unmarkGrids();
    hideAllControlButtons(0.5f);
    MonsterSprite* ms = currMonster.get();
    if (!ms || !target) {
        logWarning("target or currMonster is null!");
        return;
    }
    switch (tmpAction) {
        case Action::Attack:
        case Action::Capture:
        case Action::Talent: ms->targetObj = target; break;
        case Action::Skill:
            // The check comes before anything is written, so a refused choice leaves the monster's
            // earlier skill and target untouched.
            if (!tmpSkill) {
                logWarning("tmpSkill is null!");
                hideAllIndicators();
                return;
            }
            ms->selectedSkill = tmpSkill;
            ms->targetObj = target;
            break;
        case Action::Magic:
            if (!tmpMagic) {
                logWarning("tmpMagic is null!");
                hideAllIndicators();
                return;
            }
            ms->selectedMagic = tmpMagic;
            ms->targetObj = target;
            break;
        default:
            logWarning(std::string("wrong temp action: ") + actionName(tmpAction));
            hideAllIndicators();
            return;
    }
    // Refused for want of AP: the choice stays open for another candidate.
    if (assignMonsterAction(ms, tmpAction)) hideAllIndicators();
}

void BattleScene::onLongPressMonster(MonsterSprite* ms) {
    if (ms) showMonsterInfo(ms, nullptr);
}

// ---- the rage gauge

void BattleScene::initRagePanel() {
    eng::GameObject* panel = ragePanel.get();
    eng::GameObject* tmpl = rageTemplateBlock.get();
    eng::GameObject* display = panel ? panel->child("Display Panel") : nullptr;
    if (!display || !tmpl) {
        logWarning("the rage panel has no display panel or block template!");
        return;
    }
    // Ten blocks stand 35 units apart, R0 at x 0 and R9 at 315. updateRagePanel relies on this
    // order, since it takes the child's index as the block's number.
    for (int i = 0; i < 10; ++i) {
        eng::GameObject* block = eng::instantiate(*tmpl, &display->transform());
        block->setName("R" + std::to_string(i));
        block->setActive(true);
        block->transform().localPosition = {35.0f * float(i), 2, 0};
        block->transform().localScale = {1, 1, 1};
    }
    // With the template gone, a second call stops at the check above instead of adding ten more
    // blocks.
    eng::destroy(tmpl);
    rageTemplateBlock.reset();
}

void BattleScene::updateRagePanel() {
    eng::GameObject* panel = ragePanel.get();
    if (!panel) return;
    // The meter shows what ragePts holds and nothing reads it back: unseen, only its sound is kept.
    if (!isPresentationEnabled()) {
        if (ragePts >= MAX_RAGE_PTS) SoundManager::play("rage_max_sound");
        return;
    }
    eng::GameObject* display = panel->child("Display Panel");
    eng::GameObject* blinker = panel->child("BG/Blinker");
    if (ragePts >= MAX_RAGE_PTS) {
        if (display) display->setActive(false);
        if (blinker) blinker->setActive(true);
        SoundManager::play("rage_max_sound");
        return;
    }
    if (display) {
        display->setActive(true);
        // Each block stands for ten points. With 37 points full is 3: blocks 0 to 2 are opaque,
        // block 3 has opacity 0.7 and the rest 0. With exactly 40, block 4 gets 0.
        const int full = ragePts / 10;
        for (size_t i = 0; i < display->transform().childCount(); ++i) {
            eng::GameObject* img = display->transform().childAt(i)->gameObject().child("Image");
            const int k = int(i);
            const float a = k < full ? 1.0f : k == full ? float(ragePts % 10) / 10.0f : 0.0f;
            MyUtils::setOpacity(img, a);
        }
    }
    if (blinker) blinker->setActive(false);
}

// Empties only the picture; ragePts is unchanged, so the next updateRagePanel draws its value
// again.
void BattleScene::restoreRagePanel() {
    eng::GameObject* panel = ragePanel.get();
    if (!panel) return;
    if (eng::GameObject* display = panel->child("Display Panel")) {
        display->setActive(true);
        for (size_t i = 0; i < display->transform().childCount(); ++i)
            MyUtils::setOpacity(display->transform().childAt(i)->gameObject().child("Image"), 0);
    }
    if (eng::GameObject* blinker = panel->child("BG/Blinker")) blinker->setActive(false);
}

void BattleScene::highlightRagePanel() {
    eng::GameObject* panel = ragePanel.get();
    if (!panel) return;
    // The tween's two callbacks may run after the panel is gone, so they hold a ref and test it
    // each time.
    eng::Ref<eng::GameObject> ref(panel);
    eng::tw::color([ref] { return ref ? MyUtils::getColor(ref.get()) : eng::Color::white(); },
                   [ref](eng::Color c) {
                       if (ref) MyUtils::setColor(ref.get(), c);
                   },
                   MyColor::yellow, 0.1, &panel->transform())
        .loops(-1);
}

// ---- the dragging arrow

void BattleScene::createDraggingArrow(eng::Color color) {
    // One arrow at a time: while it exists, another call changes nothing, not even the colour.
    if (draggingArrow) return;
    eng::GameObject* arrow = eng::create("Dragging Arrow", uiLayer.get());
    auto& sr = arrow->add<eng::SpriteRenderer>();
    sr.sprite = MyUtils::getSpriteOrPlaceholder("dragging_arrow", Const::SPRITE_SHEET_GUI);
    sr.color = color;
    sr.sortingOrder = 30000;
    // At zero scale the arrow cannot be seen until updateDraggingArrow gives it a length.
    arrow->transform().localScale = {0, 0, 1};
    draggingArrow = arrow;
}

void BattleScene::updateDraggingArrow(eng::Vec2 beginPos, eng::Vec2 endPos) {
    eng::GameObject* arrow = draggingArrow.get();
    if (!arrow) return;
    const float dx = endPos.x - beginPos.x, dy = endPos.y - beginPos.y;
    // From (0, 0) to (3, 4) the length is 5, the angle about 53 degrees and the centre (1.5, 2),
    // if the maximum allows 5. A longer drag keeps its direction and its start, and the arrow
    // stops short of endPos.
    const float len = std::min(std::sqrt(dx * dx + dy * dy), DRAGGING_ARROW_MAX_LENGTH);
    const float angle = std::atan2(dy, dx);
    eng::Transform& t = arrow->transform();
    t.localScale = {len, 1, 1};
    t.setRotationZ(angle * 180.0f / std::numbers::pi_v<float>);
    t.setPosition({beginPos.x + std::cos(angle) * len / 2, beginPos.y + std::sin(angle) * len / 2, t.position().z});
}

void BattleScene::removeDraggingArrow() {
    if (eng::GameObject* arrow = draggingArrow.get()) eng::destroy(arrow);
    // Clearing the ref lets createDraggingArrow make a new arrow straight away.
    draggingArrow.reset();
}
