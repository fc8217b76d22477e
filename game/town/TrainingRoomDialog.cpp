/*
 * Shows two views of the monsters, the scrolling list and the training boxes, both read from the
 * records in GameData. Opening the room, starting a training and collecting one lead to the same
 * three steps in order: initBlocks for the list, fillBoxes for the boxes, applyMode for the panels
 * and the selection. A click on a block sets the selection that doTraining and doFinishTraining
 * act on, the first by way of a confirmation that ends in confrimedTraining. A monster belongs to
 * a box purely by its place in the training list, so fillBoxes and boxOf must count that list the
 * same way.
 */
#include "game/town/TrainingRoomDialog.hpp"

#include <string>

#include "engine/math/math.hpp"
#include "engine/ui/ui_raycast.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/EnumTable.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/model/Monster.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/screens/MonsterBlockView.hpp"
#include "game/screens/MonsterListDialog.hpp"
#include "game/util/DraggableGUI.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtils.hpp"
#include "game/util/TextArg.hpp"

namespace {

void setActive(eng::GameObject* g, bool b) {
    if (g) g->setActive(b);
}

}  // namespace

// Hands over each eng::Ref of the class, the run-time selectedBlock included, so a new Ref member
// needs a line here too. selectedMonster is a MonsterPtr and stays out.
void TrainingRoomDialog::visitRefs(const eng::RefVisitor& v) {
    MyDialog::visitRefs(v);
    v(trainingPanel);
    v(bottomPanel);
    v(descPanel);
    v(btnExecuteTraining);
    v(btnTraining);
    for (auto& b : dropboxArray) v(b);
    v(infoPanel);
    v(selectedBlock);
}

void TrainingRoomDialog::onCreate() {
    MyDialog::onCreate();
    // The list is built by show itself, after the base has shown the dialog.
    bSkipInitBlocks = true;
    // Remembers the template's normal colour, which forgetSelection puts back on a highlighted
    // block.
    blockColor = monster_blocks::colorOf(templateBlock.get());
    setActive(infoPanel.get(), false);
}

// ---------------------------------------------------------------- show, mode and reset

bool TrainingRoomDialog::show() {
    if (!MyDialog::show()) return false;
    mode = Mode::Traning;
    initBlocks();
    fillBoxes();
    applyMode();
    return true;
}

// Same steps as in show, without the base's opening; it runs after a collection.
void TrainingRoomDialog::reset() {
    initBlocks();
    fillBoxes();
    applyMode();
}

// The colour goes back before the reference is dropped, as the block can't be reached through
// selectedBlock afterwards.
void TrainingRoomDialog::forgetSelection() {
    if (selectedBlock) monster_blocks::tint(selectedBlock.get(), blockColor);
    selectedBlock.reset();
    selectedMonster.reset();
}

// Brings the room to its state with nothing selected: boxes and panels on, description empty,
// execute and process buttons off. It comes last in a rebuild and drops the selection, so a caller
// that still needs the selected monster must hold its own pointer, as confrimedTraining does.
void TrainingRoomDialog::applyMode() {
    for (auto& box : dropboxArray) setActive(box.get(), true);
    if (btnTraining) MyUtils::grayscale(btnTraining.get());
    setActive(trainingPanel.get(), true);
    setActive(bottomPanel.get(), true);
    setActive(processButton(), false);
    forgetSelection();
    MyUtils::changeChildText(descPanel.get(), "");
    if (btnExecuteTraining) updateButton(btnExecuteTraining.get(), false);
}

// Tries the place directly under the panel first, then the one inside the scrollable panel. The
// result may be null, which setActive accepts, so callers can pass it straight on.
eng::GameObject* TrainingRoomDialog::processButton() const {
    if (!trainingPanel) return nullptr;
    if (eng::GameObject* b = MyUtils::getChild(trainingPanel.get(), "Process Button")) return b;
    return MyUtils::getChild(trainingPanel.get(), "Scrollable Panel/Viewport/Display Panel/Process Button");
}

// ---------------------------------------------------------------- the standby list

void TrainingRoomDialog::initBlocks() {
    GameData* gd = GameData::Instance;
    // bShowingStandby picks the list here and the title below, so the two agree. Without GameData
    // the list is empty and the title counts 0.
    dataList = gd ? (bShowingStandby ? gd->getStandbyMonsters() : gd->getActiveMonsters()) : std::vector<MonsterPtr>{};
    if (eng::GameObject* field = scrollablePanel ? MyUtils::getChild(scrollablePanel.get(), "Field") : nullptr)
        MyUtils::changeText(field, MyUtils::getString(bShowingStandby ? "S_STANDBY_MONSTERS" : "S_ACTIVE_MONSTERS")
                                           .value_or("") +
                                       " <size=30><color=white>(" + std::to_string(dataList.size()) +
                                       ")</color></size>");
    rebuildGrid();
}

void TrainingRoomDialog::fillGridBlock(eng::GameObject& block, int index, const MonsterPtr& m) {
    // index counts from 0 and the names from 1, so index 0 becomes "Monster Block 1".
    block.setName("Monster Block " + std::to_string(index + 1));
    monster_blocks::showMonster(block, m, "Dead Symbol");
    monster_blocks::openSheetOnHold(block, scene);
}

// ---------------------------------------------------------------- the boxes

void TrainingRoomDialog::fillBoxes() {
    // Empties all boxes first, because the second loop touches just those with a monster; without
    // this a collected monster would stay visible in its box.
    for (auto& box : dropboxArray) {
        if (!box) continue;
        if (eng::GameObject* panel = MyUtils::getChild(box.get(), "Droppable Panel")) {
            MyUtils::removeAllChildren(panel);
            if (auto* drop = panel->get<DroppableGUI>()) drop->setRelatedObj(nullptr);
        }
        setActive(MyUtils::getChild(box.get(), "Mask/Info Panel"), false);
    }
    GameData* gd = GameData::Instance;
    if (!gd || !templateBlock) return;
    int index = 0;
    for (const MonsterPtr& m : gd->getTrainingMonsters()) {
        // The place is counted before any continue, so a skipped monster still uses up its box and
        // the later ones stay where boxOf looks for them. With three boxes, a fourth monster has i
        // = 3 and is logged instead of shown.
        const int i = index++;
        if (i >= int(dropboxArray.size()) || !dropboxArray[size_t(i)]) {
            logWarning("index exceeds dropboxArray, index: " + std::to_string(i));
            logWarning("cannot get the box!");
            continue;
        }
        eng::GameObject* panel = MyUtils::getChild(dropboxArray[size_t(i)].get(), "Droppable Panel");
        if (!panel) continue;
        eng::GameObject* block = eng::instantiate(*templateBlock, &panel->transform());
        block->setName(std::string(enumName(m->type)));
        eng::Vec3& lp = block->transform().localPosition;
        // Centres the block on the panel's origin and keeps the depth it was created with.
        lp = {0, 0, lp.z};
        block->transform().localScale = {1, 1, 1};
        block->setActive(true);
        monster_blocks::showMonster(*block, m, "Dead Symbol");
        setActive(MyUtils::getChild(block, "Level"), false);
        setActive(MyUtils::getChild(block, "Name"), false);
        monster_blocks::openSheetOnHold(*block, scene);
        // Fills in the remaining time at once, so the box needn't wait for the next tick.
        updateTrainingMonsterRemainTime(m);
    }
}

eng::GameObject* TrainingRoomDialog::boxOf(const MonsterPtr& m) const {
    GameData* gd = GameData::Instance;
    if (!gd || !m) return nullptr;
    const std::vector<MonsterPtr> list = gd->getTrainingMonsters();
    // Stops at the shorter of the two lists, so a monster past the last box gives null. Monsters
    // are compared by pointer, not by content.
    for (size_t i = 0; i < list.size() && i < dropboxArray.size(); ++i)
        if (list[i] == m) return dropboxArray[i].get();
    return nullptr;
}

bool TrainingRoomDialog::isTrainingComplete(const MonsterPtr& m) {
    GameData* gd = GameData::Instance;
    if (!gd || !m) return false;
    // A negative elapsed time means there is no time to count, so it is never complete. With the
    // interval of 600 s, 599 leaves 1 and is still running, while 600 leaves 0 and is complete.
    const int elapsed = gd->getTrainingMonsterElaspsedTime(m);
    return elapsed >= 0 && Const::TRAINING_INTERVAL - elapsed <= 0;
}

void TrainingRoomDialog::updateTrainingMonsterRemainTime(const MonsterPtr& m) {
    GameData* gd = GameData::Instance;
    eng::GameObject* box = boxOf(m);
    eng::GameObject* info = box ? MyUtils::getChild(box, "Mask/Info Panel") : nullptr;
    if (!gd || !info) return;
    const int elapsed = gd->getTrainingMonsterElaspsedTime(m);
    // No elapsed time to show, so the whole info panel is hidden.
    if (elapsed < 0) {
        info->setActive(false);
        return;
    }
    // The panel shows either the icon with the remaining time or the completed text. After 540 of
    // 600 s, remain is 60 and the time is shown; from 600 s on, remain is 0 or less and the
    // completed text replaces it.
    const int remain = Const::TRAINING_INTERVAL - elapsed;
    eng::GameObject* remainText = MyUtils::getChild(info, "Remain Time Text");
    if (remain > 0) MyUtils::changeText(remainText, MyUtils::getTimeStringShort(remain, false));
    setActive(MyUtils::getChild(info, "Icon"), remain > 0);
    setActive(remainText, remain > 0);
    setActive(MyUtils::getChild(info, "Completed Text"), remain <= 0);
    info->setActive(true);
}

void TrainingRoomDialog::tick() {
    MyDialog::tick();
    GameData* gd = GameData::Instance;
    if (!gd) return;
    // Refreshes the boxes' texts alone. The process button is switched on in doClickBlock, so a
    // monster whose training ends while it is selected has to be clicked again to get it.
    for (const MonsterPtr& m : gd->getTrainingMonsters()) updateTrainingMonsterRemainTime(m);
}

// ---------------------------------------------------------------- choosing a monster

void TrainingRoomDialog::doClickBlock(int index) {
    (void)index;  // the clicked block is the current selection
    // The old selection goes before anything can fail, so the early returns below leave no block
    // tinted and no monster selected.
    forgetSelection();
    setActive(processButton(), false);
    eng::GameObject* block = eng::UiEvents::selected();
    if (!block) {
        logWarning("cannot get the selected block!");
        return;
    }
    MonsterBlock* mb = block->get<MonsterBlock>();
    if (!mb || !mb->monster) {
        logWarning("cannot get monster data!");
        return;
    }
    selectedBlock = block;
    selectedMonster = mb->monster;
    monster_blocks::tint(block, SELECTED_BLOCK_COLOR);
    MyUtils::changeChildText(descPanel.get(), selectedMonster->basicInfo());
    // A monster already in training can be selected but not started a second time.
    if (btnExecuteTraining) updateButton(btnExecuteTraining.get(), !selectedMonster->isTraining());
    // Only a finished training goes on from here, to get its collect button.
    if (!selectedMonster->isTraining() || !isTrainingComplete(selectedMonster)) return;
    if (eng::GameObject* pb = processButton()) {
        const eng::Vec2 size = MyUtils::getBoundarySize(block);
        const eng::Vec3 at = block->transform().position();
        // Places the button relative to the block's position and size. A block at (100, 200)
        // measuring 120 x 150 puts it at x = 100 + 120 - 40 = 180 and y = 200 + 45 - 150 = 95.
        pb->transform().setPosition(
            {at.x + size.x - PROCESS_BUTTON_INSET_X, at.y + PROCESS_BUTTON_INSET_Y - size.y, at.z});
        pb->setActive(true);
    }
}

// ---------------------------------------------------------------- starting a training

void TrainingRoomDialog::refuse(const char* key) {
    // The alert needs a scene, but the error sound plays either way.
    if (BaseScene* s = baseScene()) s->alert(key, {}, std::nullopt, nullptr, true);
    SoundManager::playError();
}

// Checks the selection and its status, then asks. Nothing is recorded or charged until the player
// agrees and confrimedTraining runs.
void TrainingRoomDialog::doTraining() {
    const MonsterPtr m = selectedMonster;
    if (!m) {
        logWarning("selectedMonster is null!");
        SoundManager::playErrorBig();
        return;
    }
    if (m->isTraining()) {
        logWarning("should not happen this! the monster is in training.");
        SoundManager::playError();
        return;
    }
    if (!m->isStandby()) return refuse("S_ALERT_CANNOT_DO_TRAINING");
    BaseScene* s = baseScene();
    if (!s) return;
    // The answer comes later, when the dialog may be gone, so the callback holds a Ref and tests
    // it instead of using a bare this.
    eng::Ref<TrainingRoomDialog> self(this);
    s->confirmCust(
        MyUtils::getString("Popup/S_CONFIRM_TRAINING", {TextArg(m->name())}).value_or("S_CONFIRM_TRAINING"),
        [self] {
            if (self) self->confrimedTraining();
        },
        {}, MyUtils::getSpriteOrPlaceholder("icon_coin"), std::to_string(m->getTrainingCost()), 50);
}

// Starts the training of the selected monster. The level, the free places and the money are
// checked in this order, and the first that fails decides the alert. Record, payment and status
// follow, and then the views are rebuilt.
void TrainingRoomDialog::confrimedTraining() {
    GameData* gd = GameData::Instance;
    const MonsterPtr m = selectedMonster;
    if (!m || !gd) {
        logWarning("selectedMonster is null!");
        return refuse("S_ALERT_INTERNAL_ERROR");
    }
    if (m->isLevelExceed()) return refuse("S_ALERT_MONSTER_LEVEL_IS_MAXIMUM");
    if (int(gd->getTrainingMonsters().size()) >= Const::MAX_TRAINING_MONSTERS)
        return refuse("S_ALERT_TRAINING_MONSTERS_ARE_FULL");
    // Read once, so the amount checked, charged and shown is the same.
    const int fee = m->getTrainingCost();
    if (gd->money < fee) return refuse("S_ALERT_MONEY_IS_NOT_ENOUGH");
    // The record first: a refused registration charges nothing.
    if (!gd->addTrainingMonster(m)) {
        logWarning("add training monster failed!");
        SoundManager::playError();
        return;
    }
    if (!gd->decreaseMoney(fee, false)) {
        // Takes the record back when the payment fails, so no monster trains without its fee.
        gd->removeTrainingMonster(m);
        return refuse("S_ALERT_MONEY_IS_NOT_ENOUGH");
    }
    // The status changes after both the record and the payment have succeeded, so no failure above
    // has to restore it.
    m->setAsTraining();
    if (BaseScene* s = baseScene()) {
        s->showPopupedMoney(-fee);
        s->updateStatusBar();
    }
    SoundManager::play("capture_sound");
    // The rebuild reads GameData and the monsters, so it has to follow the changes above.
    initBlocks();
    fillBoxes();
    applyMode();
    gd->increaseStatisticsData(Const::StatisticsType::TRAINING_MONSTER_COUNT, 1);
}

// ---------------------------------------------------------------- collecting

int TrainingRoomDialog::collectedExp(int span) {
    const float s = MyUtils::randomWithin(0.1f, 0.3f);
    // Halves go to the even neighbour: with s = 0.25 a span of 10 gives 2.5 and so 2, a span of 14
    // gives 3.5 and so 4. A span of 1000 yields about 100 to 300.
    return eng::roundHalfEvenInt(double(s * float(span)));
}

// Takes the monster from the selected block, not from selectedMonster. It ends the training,
// grants the experience and rebuilds the room once the alert reports back.
void TrainingRoomDialog::doFinishTraining() {
    eng::GameObject* block = selectedBlock.get();
    if (!block) {
        logWarning("cannot get the selected block!");
        return;
    }
    MonsterBlock* mb = block->get<MonsterBlock>();
    const MonsterPtr m = mb ? mb->monster : nullptr;
    GameData* gd = GameData::Instance;
    // Only a recorded training that is over is collected.
    if (!m || !gd || !m->isTraining() || !isTrainingComplete(m)) {
        logWarning("cannot get monster data!");
        return;
    }
    // Status and record are cleared before the experience is granted, so a second call stops at
    // the isTraining check above and can't pay out twice.
    m->setAsStandby();
    gd->removeTrainingMonster(m);
    // The span is read before the gain and the level-up can change it.
    const int exp = collectedExp(m->getTotalNextLvDiffExp());
    m->_increaseExp(exp, false);
    SoundManager::play("gain_exp_sound");
    if (m->levelUp(false)) SoundManager::play("level_up_sound");
    setActive(processButton(), false);
    BaseScene* s = baseScene();
    // Without a scene there is no alert to wait for, so the room is rebuilt at once.
    if (!s) return reset();
    eng::Ref<TrainingRoomDialog> self(this);
    s->alert(MyUtils::getString("Popup/S_ALERT_MONSTER_INCR_EXP",
                                {TextArg(m->name()), TextArg("<color=#5cb4ff>" + std::to_string(exp) + "</color>")})
                 .value_or("S_ALERT_MONSTER_INCR_EXP"),
             [self] {
                 if (self) self->reset();
             });
}

// ---------------------------------------------------------------- help and the sheet's refreshes

void TrainingRoomDialog::doHideInfoPanel() { setActive(infoPanel.get(), false); }

void TrainingRoomDialog::hideAllTutorialAndInfoPanels() {
    hideTutorialPanel(true);
    if (!infoPanel) return;
    // Each page is switched off along with the panel, so activating the panel later brings back no
    // old page by itself.
    for (const auto& c : infoPanel->children()) c->setActive(false);
    infoPanel->setActive(false);
}

// Searches the list first and then the one box that belongs to m, as a monster in training has its
// block there.
eng::GameObject* TrainingRoomDialog::blockOf(const MonsterPtr& m) const {
    if (eng::GameObject* block = monster_blocks::findBlock(displayPanel.get(), m.get())) return block;
    eng::GameObject* box = boxOf(m);
    return box ? monster_blocks::findBlock(MyUtils::getChild(box, "Droppable Panel"), m.get()) : nullptr;
}

void TrainingRoomDialog::hideMonsterNewSymbol(const MonsterPtr& m) {
    eng::GameObject* block = blockOf(m);
    if (!block) {
        logWarning("cannot find the block!");
        return;
    }
    monster_blocks::dropNewSymbol(block);
}

void TrainingRoomDialog::updateMonsterBlockFavorite(const MonsterPtr& m) {
    eng::GameObject* block = blockOf(m);
    if (!block) {
        logWarning("cannot find the block!");
        return;
    }
    monster_blocks::showFavorite(block, *m);
}
