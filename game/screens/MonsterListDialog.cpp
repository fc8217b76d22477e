/*
 * Fills the dialog's lists and cages with monster blocks copied from a template, and turns drags,
 * clicks and wheel steps on them into changes of the owned monsters or of the view. Showing it in
 * a mode leads through reset to the active list and then to that mode's part, the standby list or
 * the cages. The two lists are placed by routines that wait between blocks, while the cages are
 * filled in one go. A drop changes the monster's data first and then rebuilds both lists from it,
 * so the blocks just mirror GameData. A click records its block in currShowingInfoObj, which the
 * new-mark and favourite refreshes read later.
 */
#include "game/screens/MonsterListDialog.hpp"

#include <cmath>
#include <string>

#include "engine/core/event.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/ui_raycast.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/EnumTable.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/model/Monster.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/screens/MonsterBlockView.hpp"
#include "game/util/DraggableGUI.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtils.hpp"
#include "game/util/MyUtilsGeometry.hpp"

namespace {

float heightOf(const eng::GameObject* g) { return g && eng::uiRectOf(*g) ? eng::uiRectOf(*g)->size().y : 0; }
float widthOf(const eng::GameObject* g) { return g && eng::uiRectOf(*g) ? eng::uiRectOf(*g)->size().x : 0; }

// Layout positions have just x and y, so an object without a UI rect keeps its own z.
void placeLocal(eng::GameObject* obj, eng::Vec2 pos) {
    if (eng::uiRectOf(*obj)) RectTransformExtensions::SetPositionOfPivot(*obj, pos);
    else obj->transform().localPosition = {pos.x, pos.y, obj->transform().localPosition.z};
}

// The scene the dialog belongs to wins over the current one. The result can be null, so callers
// test it before use.
BaseScene* baseSceneOf(const MyDialog& d) {
    if (auto* s = dynamic_cast<BaseScene*>(d.scene.get())) return s;
    return GameManager::getCurrScene();
}

eng::GameObject* blockOf(DraggableGUI* d) { return d ? &d->gameObject() : nullptr; }

}  // namespace

// The visitor takes single references, so the cages are passed one by one. A new Ref field has to
// be added here by hand.
void MonsterListDialog::visitRefs(const eng::RefVisitor& v) {
    MyDialog::visitRefs(v);
    v(topmostPanel);
    v(activePanel);
    v(capturedPanel);
    v(cageTemplate);
    v(lblRemain);
    v(infoActivePanel);
    v(selectedMonster);
    v(currDraggingObj);
    for (auto& c : cages) v(c);
    v(currShowingInfoObj);
}

// ---------------------------------------------------------------- creation: the twelve cages

void MonsterListDialog::onCreate() {
    MyDialog::onCreate();
    // The sign is the scroll direction: scrollByWheel multiplies the page distance by it.
    onScrollUpCB = [this](MyDialog*) { scrollByWheel(-1); };
    onScrollDownCB = [this](MyDialog*) { scrollByWheel(1); };
    eng::GameObject* tmpl = cageTemplate.get();
    // After this early return cages stays empty, and fillCages then warns for each captured
    // monster instead of showing it.
    if (!tmpl || !capturedPanel) {
        logWarning("the cage template or the captured panel is missing!");
        return;
    }
    // The template itself stays off; each copy is switched on after it has been placed.
    tmpl->setActive(false);
    const float w = widthOf(tmpl), h = heightOf(tmpl);
    // For i = 5 the column is 5 / 4 = 1 and the row 5 % 4 = 1, so with spacing 10 and margin 5 the
    // cage lies at (w + 15, -(h + 15)). Rows run downwards, hence the minus.
    for (int i = 0; i < CAGE_COUNT; ++i) {
        eng::GameObject* cage = eng::instantiate(*tmpl, &capturedPanel->transform());
        cage->setName("Cage " + std::to_string(i + 1));
        // Column by column: cages 1-4 make the first column.
        placeLocal(cage, {(w + CAGE_SPACING) * float(i / CAGES_PER_COLUMN) + CAGE_MARGIN,
                          -((h + CAGE_SPACING) * float(i % CAGES_PER_COLUMN) + CAGE_MARGIN)});
        cage->transform().localScale = {1, 1, 1};
        cage->setActive(true);
        if (auto* btn = cage->get<MyButton>()) {
            // The callback asks the Ref for the cage at click time, and showCageMonsterInfo copes
            // with a null.
            eng::Ref<eng::GameObject> ref(cage);
            btn->onRightClickCB = [this, ref](MyButton*) { showCageMonsterInfo(ref.get()); };
        }
        cages.emplace_back(cage);
    }
}

// ---------------------------------------------------------------- show and hide

bool MonsterListDialog::show(Mode aMode) {
    // The mode is stored after the base has agreed to show, so a refused call leaves the mode and
    // the lists as they were.
    if (!MyDialog::show()) return false;
    mode = aMode;
    reset();
    return true;
}

bool MonsterListDialog::show() {
    logWarning("should not call this method!");
    return MyDialog::show();
}

bool MonsterListDialog::hide(AnimationMode aMode) {
    if (!MyDialog::hide(aMode)) return false;
    // A block being dragged hangs under topmostPanel, where emptying the list containers does not
    // reach it, so it is removed here.
    if (topmostPanel) MyUtils::removeAllChildren(topmostPanel.get());
    return true;
}

void MonsterListDialog::didHide() { MyDialog::didHide(); }

// Both records point at blocks that the rebuild is about to replace, so they are dropped first.
void MonsterListDialog::reset() {
    selectedMonster.reset();
    currShowingInfoObj.reset();
    buildActiveList();
    showModePart();
    restorePanelColor();
}

void MonsterListDialog::restorePanelColor() {
    if (scrollablePanel)
        if (auto* drop = scrollablePanel->get<DroppableGUI>()) drop->restoreColor();
    if (activePanel)
        if (auto* drop = activePanel->get<DroppableGUI>()) drop->restoreColor();
}

// One flag drives both panels, so they are never switched on together here, and just the part that
// becomes visible is refilled.
void MonsterListDialog::showModePart() {
    const bool captured = mode == Mode::Captured;
    if (capturedPanel) capturedPanel->setActive(captured);
    if (scrollablePanel) scrollablePanel->setActive(!captured);
    if (captured) fillCages();
    else buildStandbyList();
    initAlignment();
}

void MonsterListDialog::doSwitchMonsterList() {
    log("doSwitchMonsterList");
    mode = mode == Mode::Standby ? Mode::Captured : Mode::Standby;
    showModePart();
}

// ---------------------------------------------------------------- the lists

bool MonsterListDialog::isBuilding() const { return activeRoutine_.running() || standbyRoutine_.running(); }

void MonsterListDialog::buildActiveList() {
    GameData* gd = GameData::Instance;
    eng::GameObject* container = activePanel ? MyUtils::getChild(activePanel.get(), "Container") : nullptr;
    if (!gd || !container) return;
    // The old routine must end before the container is emptied, or it would go on adding its
    // blocks among the new ones.
    if (activeRoutine_.running()) stopRoutine(activeRoutine_);
    MyUtils::removeAllChildren(container);
    std::vector<MonsterPtr> list = gd->getActiveMonsters();
    // The count comes from the data, not from the blocks, so onDropMonster can check the capacity
    // while the routine is still placing them.
    activeCount = int(list.size());
    if (lblRemain)
        MyUtils::changeText(lblRemain.get(), MyUtils::getString("S_REMAIN_SPACE").value_or("") +
                                                 ":  <size=30><color=white>" +
                                                 std::to_string(gd->maxActiveCompanions - activeCount) +
                                                 "</color></size>");
    activeRoutine_ = startRoutine(placeBlocks(std::move(list), container, ACTIVE_PER_ROW, false));
}

// The same steps as for the active list. The total in the heading is right at once, and
// placeBlocks reads standbyCount again at its end for the content height.
void MonsterListDialog::buildStandbyList() {
    GameData* gd = GameData::Instance;
    if (!gd || !displayPanel) return;
    if (standbyRoutine_.running()) stopRoutine(standbyRoutine_);
    MyUtils::removeAllChildren(displayPanel.get());
    std::vector<MonsterPtr> list = gd->getStandbyMonsters();
    standbyCount = int(list.size());
    if (eng::GameObject* field = scrollablePanel ? MyUtils::getChild(scrollablePanel.get(), "Field") : nullptr)
        MyUtils::changeText(field, MyUtils::getString("S_STANDBY_MONSTERS").value_or("") +
                                       " <size=30><color=white>(" + std::to_string(standbyCount) + ")</color></size>");
    standbyRoutine_ = startRoutine(placeBlocks(std::move(list), displayPanel.get(), STANDBY_PER_ROW, true));
}

// The height is the rows, the gaps between them and one spacing above and below. For 7 blocks of
// height 100: rows = (7 + 2) / 3 = 3, and 107 * 3 - 7 + 14 = 328. A count of 0 returns early, as
// the formula would still give 7.
float MonsterListDialog::standbyContentHeight(int count, float h) {
    if (count <= 0) return 0;
    const int rows = (count + STANDBY_PER_ROW - 1) / STANDBY_PER_ROW;
    return (h + BLOCK_SPACING) * float(rows) - BLOCK_SPACING + 2 * BLOCK_SPACING;
}

// The list and the container reference are taken by value, so they live in the coroutine's frame
// across the waits; parameters passed by reference could dangle once the caller has returned.
eng::Routine MonsterListDialog::placeBlocks(std::vector<MonsterPtr> list, eng::Ref<eng::GameObject> container,
                                            int perRow, bool bStandby) {
    const float w = widthOf(templateBlock.get()), h = heightOf(templateBlock.get());
    int index = 0;
    for (const MonsterPtr& m : list) {
        // The container is looked up again after each wait, because it may have gone in the
        // meantime; the routine then ends without touching the panel height.
        eng::GameObject* parent = container.get();
        if (!parent) co_return;
        // A missing monster takes no block and no index.
        if (!m) continue;
        // With 3 per row, index 4 falls in column 1 and row 1, which gives (w + 14, -(h + 14)) for
        // a spacing of 7.
        eng::GameObject* block = createBlock(
            m, parent,
            {(w + BLOCK_SPACING) * float(index % perRow) + BLOCK_SPACING,
             -BLOCK_SPACING - (h + BLOCK_SPACING) * float(index / perRow)});
        // A block with no drop target above its container is still shown, but it gets no drag and
        // no click handlers.
        if (block) {
            if (DroppableGUI* home = findDropTarget(parent)) makeDraggable(block, home);
            else logWarning("cannot get droppable parent");
        }
        ++index;
        co_await eng::Wait{CREATE_NEXT_BLOCK_DELAY};
    }
    // The active list leaves the height alone. A stopped routine never gets here; the one that
    // replaces it sets the height.
    if (bStandby) setDisplayPanelHeight(standbyContentHeight(standbyCount, h));
}

// Gives null without a template or a container. The scale is set to 1 because placeBlocks computes
// its grid steps from the template's unscaled size.
eng::GameObject* MonsterListDialog::createBlock(const MonsterPtr& m, eng::GameObject* container, eng::Vec2 pos) {
    if (!templateBlock || !container) return nullptr;
    eng::GameObject* block = eng::instantiate(*templateBlock, &container->transform());
    block->setName(std::string(enumName(m->type)));
    placeLocal(block, pos);
    block->transform().localScale = {1, 1, 1};
    block->setActive(true);
    monster_blocks::showMonster(*block, m, "Dead Icon");
    return block;
}

void MonsterListDialog::fillCages() {
    GameData* gd = GameData::Instance;
    if (!gd) return;
    // Every cage is emptied first: with fewer monsters than last time, the later cages would
    // otherwise keep their old blocks.
    for (auto& c : cages)
        if (eng::GameObject* box = c ? MyUtils::getChild(c.get(), "Container") : nullptr) MyUtils::removeAllChildren(box);
    int i = 0;
    for (const MonsterPtr& m : gd->getCapturedMonsters()) {
        if (!m) continue;
        // Monsters beyond the last cage are not shown; the loop goes on just to warn once for
        // each.
        if (i >= int(cages.size())) {
            logWarning("count exceeds cages length!");
            ++i;
            continue;
        }
        eng::GameObject* box = cages[size_t(i)] ? MyUtils::getChild(cages[size_t(i)].get(), "Container") : nullptr;
        ++i;
        if (!box) continue;
        // Cage blocks get no DraggableGUI. Their sheet is opened through the cage around them, see
        // showCageMonsterInfo.
        eng::GameObject* block = createBlock(m, box, {0, 0});
        if (!block) continue;
        for (const char* hidden : {"Level", "Name", "Star"})
            if (eng::GameObject* g = MyUtils::getChild(block, hidden)) g->setActive(false);
    }
}

// ---------------------------------------------------------------- drag and drop

DroppableGUI* MonsterListDialog::findDropTarget(eng::GameObject* container) const {
    // The search starts at the container's parent, not at the container, and looks at three
    // ancestors at most, the nearest first.
    eng::Transform* t = container ? container->transform().parent() : nullptr;
    for (int depth = 0; depth < 3 && t; ++depth, t = t->parent())
        if (auto* drop = t->gameObject().get<DroppableGUI>()) return drop;
    return nullptr;
}

void MonsterListDialog::makeDraggable(eng::GameObject* block, DroppableGUI* home) {
    auto& drag = block->add<DraggableGUI>();
    // The home list is kept on the block so that onDropMonster can tell a drop on its own list
    // from a move to the other one.
    drag.relatedObj = home;
    drag.bAdjustColor = false;
    // In Captured mode the standby panel is switched off, so an active block has no other list to
    // go to.
    if (mode == Mode::Captured) drag.disable();
    drag.onBeginCallback.addListener(DraggableGUI::callOn(*this, drag, &MonsterListDialog::onDragMonster));
    drag.onEndCallback.addListener(DraggableGUI::callOn(*this, drag, &MonsterListDialog::onDropMonster));
    drag.onLeftClickCallback.addListener(DraggableGUI::callOn(*this, drag, &MonsterListDialog::onLeftClickMonster));
    drag.onRightClickCallback.addListener(DraggableGUI::callOn(*this, drag, &MonsterListDialog::onRightClickMonster));
}

// While dragged, the block is a child of topmostPanel and no longer of its list, so a rebuild of
// that list does not remove it.
void MonsterListDialog::onDragMonster(DraggableGUI* d) {
    if (!d) return;
    if (topmostPanel) d->transform().setParent(&topmostPanel->transform(), true);
    currDraggingObj = d;
}

// A press that never became a real drag goes back silently. d must not be null; onDropMonster
// checks it before calling.
void MonsterListDialog::goBack(DraggableGUI* d) {
    if (d->isActuallyDragging()) SoundManager::playError();
    d->revert();
}

// Ends in one of two ways: goBack returns the block and the data stays untouched, or the monster
// changes status and both lists are rebuilt. Every test that can refuse the drop therefore comes
// before the first change.
void MonsterListDialog::onDropMonster(DraggableGUI* d) {
    if (!d) {
        logWarning("the dragged block is gone!");
        return;
    }
    DroppableGUI* target = d->passingObj.get();
    if (!target || !target->isContainDraggableObject(d)) return goBack(d);
    target->restoreColor();
    // A drop on the block's own list is no move. Past this point the target is another list, and
    // any target but the active panel counts as standby.
    if (!d->relatedObj || target == d->relatedObj.get()) return goBack(d);
    GameData* gd = GameData::Instance;
    MonsterBlock* mb = d->gameObject().get<MonsterBlock>();
    if (!gd || !mb || !mb->monster) return goBack(d);
    BaseScene* s = baseSceneOf(*this);
    if (activePanel && &target->gameObject() == activePanel.get()) {
        // With a maximum of 4, a drop is taken while activeCount is 3 and refused at 4. Moves to
        // standby have no such limit here.
        if (activeCount >= gd->maxActiveCompanions) {
            if (s) s->growl("S_GROWL_COMPANIONS_ARE_FULL", true, -1);
            return goBack(d);
        }
        mb->monster->setAsActive();
    } else {
        mb->monster->setAsStandby();
    }
    // The status and the order must both be changed before the rebuilds below, which read them
    // from GameData.
    gd->moveMonsterToTail(mb->monster);
    // The block is still under topmostPanel, out of reach of the rebuilds, so it is destroyed by
    // hand; the lists make a new block for the monster. Neither d nor mb may be used after this.
    eng::destroy(&d->gameObject());
    buildActiveList();
    buildStandbyList();
    SoundManager::play("put_item_sound");
    if (s && s->getTutorialState() == DRAG_TUTORIAL_STATE) hideDraggingTutorial();
}

// ---------------------------------------------------------------- taps and the sheet's refreshes

void MonsterListDialog::openSheetFor(eng::GameObject* block) {
    // Left clicks, right clicks and cage clicks all end here. A block without a monster opens
    // nothing and leaves the earlier record in place.
    MonsterBlock* mb = block ? block->get<MonsterBlock>() : nullptr;
    if (!mb || !mb->monster) return;
    if (BaseScene* s = baseSceneOf(*this)) s->showMonsterInfoByData(mb->monster.get());
    currShowingInfoObj = block;
}

// Unlike a right click, a left click also makes the block the selected one.
void MonsterListDialog::onLeftClickMonster(DraggableGUI* d) {
    MonsterBlock* mb = d ? d->gameObject().get<MonsterBlock>() : nullptr;
    if (!mb || !mb->monster) return;
    selectedMonster = d;
    openSheetFor(blockOf(d));
}

void MonsterListDialog::onRightClickMonster(DraggableGUI* d) { openSheetFor(blockOf(d)); }

// Called by name without an argument, so the cage is taken from the UI's current selection; a
// right click passes its own cage instead.
void MonsterListDialog::doClickCage() { showCageMonsterInfo(eng::UiEvents::selected()); }

void MonsterListDialog::showCageMonsterInfo(eng::GameObject* cage) {
    if (!cage) {
        logWarning("cannot get the selected cage object!");
        return;
    }
    eng::GameObject* box = MyUtils::getChild(cage, "Container");
    if (!box) return;
    for (const auto& c : box->children()) {
        // Blocks already marked for removal can still be among the children after a refill, so the
        // first one that stays is taken. An empty cage does nothing.
        if (c->goingAway()) continue;
        openSheetFor(c.get());
        return;
    }
}

void MonsterListDialog::hideMonsterNewSymbol(const MonsterPtr& m) {
    (void)m;  // the recorded block is the one that opened the sheet
    // The block may have been removed by a rebuild since the sheet was opened, which is why a null
    // ends in a warning.
    eng::GameObject* block = currShowingInfoObj.get();
    if (!block) {
        logWarning("cannot find the block!");
        return;
    }
    if (eng::GameObject* sym = MyUtils::getChild(block, "New Symbol")) eng::destroy(sym);
}

// A null monster switches the favourite mark off.
void MonsterListDialog::updateMonsterBlockFavorite(const MonsterPtr& m) {
    eng::GameObject* block = currShowingInfoObj.get();
    if (!block) {
        logWarning("cannot find the block!");
        return;
    }
    if (eng::GameObject* fav = MyUtils::getChild(block, "Favorite")) fav->setActive(m && m->bFavorite);
}

// ---------------------------------------------------------------- help, wheel and the tutorial finger

void MonsterListDialog::doShowActiveMonstersInfo() {
    GameData* gd = GameData::Instance;
    if (!gd || !infoActivePanel) return;
    // Written at each opening, so the text carries the current maxActiveCompanions.
    MyUtils::changeText(MyUtils::getChild(infoActivePanel.get(), "Text"),
                        MyUtils::getString("Tutorial/S_INFO_MAX_COMPANIONS").value_or("") +
                            ": <color=#0597eb>" + std::to_string(gd->maxActiveCompanions) + "</color>");
    showTutorialPanel(0);
    infoActivePanel->setActive(true);
    SoundManager::playBeep(1);
}

void MonsterListDialog::scrollByWheel(int direction) {
    // In Captured mode the standby panel is inactive, so the wheel does nothing there. Otherwise
    // one step covers 0.7 of the panel's height, for example 350 for a height of 500.
    if (!scrollRect || !displayPanel || !scrollablePanel || !scrollablePanel->activeInHierarchy()) return;
    turnDisplayPanelPage(float(direction) * WHEEL_FACTOR * heightOf(scrollablePanel.get()), WHEEL_DURATION,
                         WHEEL_OFF_DELAY, willResetScrollpanel);
}

void MonsterListDialog::showDraggingTutorial() {
    BaseScene* s = baseSceneOf(*this);
    if (!s || !displayPanel) return;
    const eng::Vec3 at = displayPanel->transform().position();
    // The callback can run after this method has returned, so it holds a Ref and tests it instead
    // of keeping the raw scene pointer.
    eng::Ref<BaseScene> sceneRef(s);
    s->showFingerIndicatorUI({at.x + 30, at.y - 200}, false, [sceneRef] {
        if (BaseScene* sc = sceneRef.get()) sc->moveFingerIndicatorUI({-300, 0}, 1.5f, true, -1);
    });
}

void MonsterListDialog::hideDraggingTutorial() {
    if (BaseScene* s = baseSceneOf(*this)) s->hideFingerIndicatorUI();
}
