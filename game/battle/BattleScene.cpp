/*
 * Sets up the battle scene and the things standing on its board: cells, obstacles, pick-ups and
 * background. onCreate claims the shared Instance pointers, hides the templates, and has
 * initBattlefield fit the picture to the cell model and make one tappable object per cell. Later
 * calls to resetBattlefield clear the cells and refill them in a fixed order. The model in board
 * holds the cell state, while the objects made here only show it or receive taps, so the geometry
 * must be set before anything is placed.
 */
#include "game/battle/BattleScene.hpp"

#include <algorithm>

#include "engine/physics/collider2d.hpp"
#include "engine/render/renderer.hpp"
#include "game/core/GameData.hpp"
#include "game/core/TempData.hpp"
#include "game/town/City.hpp"
#include "game/util/MyUtilsDisplay.hpp"
#include "game/util/MyUtilsLog.hpp"
#include "game/util/MyUtilsRandom.hpp"
#include "game/util/MyUtilsResources.hpp"

// Both pointers name the same live scene: one gives its full type, the other only the narrow query
// interface. onCreate sets them together.
BattleScene* BattleScene::Instance = nullptr;
BattleQueries* BattleQueries::Instance = nullptr;

namespace {
// A holder that outlives its delayed call: it keeps a record alive for a while.
class KeepAlive : public eng::ComponentT<KeepAlive> {
public:
    // The void pointer can hold a record of whatever type, since a shared_ptr remembers how to
    // delete what it was first given.
    std::shared_ptr<void> record;
};
}  // namespace

BattleScene::BattleScene() {
    // These flags are inherited, so they can only be assigned in the body and not in an
    // initialiser list.
    bCreatePlayer = false;
    bShowStatusBar = false;
    bShowAreaName = false;
    bShowEvent = false;
    bCollectLostMoney = false;
}

// Copies the scene references and the two testing types only. Board, obstacles, pick-ups,
// fighters, rage and turn state start from their in-class defaults, so a copy never shares cells
// or actors with its source. A new scene reference must be added here and in visitRefs, or the
// copy starts without it.
BattleScene::BattleScene(const BattleScene& o)
    : ComponentT(o),
      BattleQueries(),
      gridTemplate(o.gridTemplate),
      obstacleTemplate(o.obstacleTemplate),
      consumableTemplate(o.consumableTemplate),
      battlefield(o.battlefield),
      battlefieldBG(o.battlefieldBG),
      btnFinishMove(o.btnFinishMove),
      TESTING_MONSTER_TYPE(o.TESTING_MONSTER_TYPE),
      TESTING_ENEMY_TYPE(o.TESTING_ENEMY_TYPE),
      topPanel(o.topPanel),
      actionMsgPanel(o.actionMsgPanel),
      ragePanel(o.ragePanel),
      rageTemplateBlock(o.rageTemplateBlock),
      lblBattleWave(o.lblBattleWave),
      lblRound(o.lblRound),
      lblRemainRound(o.lblRemainRound),
      lblCommand(o.lblCommand),
      endingMask(o.endingMask),
      victoryPanel(o.victoryPanel),
      defeatPanel(o.defeatPanel),
      rewardPanel(o.rewardPanel),
      turnPanel(o.turnPanel),
      notifyMsgPanel(o.notifyMsgPanel),
      lblProceed(o.lblProceed),
      specialAnimPanel(o.specialAnimPanel),
      actionPerformPanel(o.actionPerformPanel),
      controlPanel(o.controlPanel),
      actButtonsPanel(o.actButtonsPanel),
      actionMask(o.actionMask),
      skillsPanel(o.skillsPanel),
      magicsPanel(o.magicsPanel),
      btnAI(o.btnAI),
      btnSwitchZoom(o.btnSwitchZoom),
      btnChangeSide(o.btnChangeSide),
      btnFlee(o.btnFlee),
      btnCancelChoose(o.btnCancelChoose),
      btnCancelChooseUI(o.btnCancelChooseUI),
      confirmActPanel(o.confirmActPanel),
      draggingArrow(o.draggingArrow),
      monsterTemplate(o.monsterTemplate),
      behindLight(o.behindLight),
      resurrectLight(o.resurrectLight) {}

BattleScene::~BattleScene() {
    if (Instance == this) Instance = nullptr;
}

// Passes on the scene references and both side lists. The obstacles, pick-ups, currMonster and the
// cell objects are not reported here.
void BattleScene::visitRefs(const eng::RefVisitor& v) {
    BaseScene::visitRefs(v);
    v(gridTemplate);
    v(obstacleTemplate);
    v(consumableTemplate);
    v(battlefield);
    v(battlefieldBG);
    v(btnFinishMove);
    v(topPanel);
    v(actionMsgPanel);
    v(ragePanel);
    v(rageTemplateBlock);
    v(lblBattleWave);
    v(lblRound);
    v(lblRemainRound);
    v(lblCommand);
    v(endingMask);
    v(victoryPanel);
    v(defeatPanel);
    v(rewardPanel);
    v(turnPanel);
    v(notifyMsgPanel);
    v(lblProceed);
    v(specialAnimPanel);
    v(actionPerformPanel);
    v(controlPanel);
    v(actButtonsPanel);
    v(actionMask);
    v(skillsPanel);
    v(magicsPanel);
    v(btnAI);
    v(btnSwitchZoom);
    v(btnChangeSide);
    v(btnFlee);
    v(btnCancelChoose);
    v(btnCancelChooseUI);
    v(confirmActPanel);
    v(draggingArrow);
    v(monsterTemplate);
    v(behindLight);
    v(resurrectLight);
    for (auto& r : monsters) v(r);
    for (auto& r : enemies) v(r);
}

void BattleScene::onCreate() {
    BaseScene::onCreate();
    if (Instance && Instance != this) {
        // One battle at a time: a second scene removes itself.
        eng::destroy(&gameObject());
        return;
    }
    // Set only after the duplicate check, so a second scene never takes over from the running one.
    Instance = this;
    BattleQueries::Instance = this;
    // The layers sit right after the board picture, in this order.
    if (eng::SpriteRenderer* bf = battlefield.get()) {
        // With the picture at index 2, four layers under the same parent get 3, 4, 5 and 6. A
        // missing layer, or one under another parent, is skipped and uses up no index.
        int at = bf->transform().siblingIndex();
        for (eng::Transform* layer : {baseLayer.get(), objectLayer.get(), effectLayer.get(), uiLayer.get()})
            if (layer && layer->parent() == bf->transform().parent()) layer->setSiblingIndex(++at);
    }
    if (eng::GameObject* p = actionPerformPanel.get()) {
        auto childOf = [p](std::string_view n) -> eng::GameObject* {
            eng::Transform* t = p->transform().find(n);
            return t ? &t->gameObject() : nullptr;
        };
        // These four are looked up by name under the action panel and replace whatever the
        // references held; a child that is not found leaves its reference empty.
        actButtonsPanel = childOf("Buttons Panel");
        actionMask = childOf("Mask Panel");
        skillsPanel = childOf("Skills Panel");
        magicsPanel = childOf("Magics Panel");
    }
    // The templates are hidden along with the controls, so that only the copies made from them are
    // seen.
    for (auto* o : {&specialAnimPanel, &btnCancelChoose, &btnFinishMove, &btnCancelChooseUI, &confirmActPanel, &gridTemplate,
                    &obstacleTemplate, &consumableTemplate})
        if (eng::GameObject* g = o->get()) g->setActive(false);
    initBattlefield();
    if (eng::GameObject* rp = ragePanel.get()) ragePanelColor = MyUtils::getColor(rp);
    if (eng::GameObject* bp = actButtonsPanel.get())
        for (size_t i = 0; i < bp->transform().childCount(); ++i) {
            eng::Transform* c = bp->transform().childAt(i);
            // Keeps each button's resting place by object name, so two buttons with the same name
            // would share one entry.
            actionBtnPosDic[c->gameObject().name()] = c->localPosition;
        }
    TempData* td = TempData::Instance();
    // The area comes from the hand-over state first, then from the city of the current zone. If
    // neither gives one, the scene runs in testing mode.
    currArea = td ? td->currMapArea : MapAreaType::Unknown;
    if (currArea == MapAreaType::Unknown && td && GameData::Instance)
        if (CityPtr city = GameData::Instance->getCity(td->currZone)) currArea = city->belongArea;
    if (currArea == MapAreaType::Unknown) {
        MyUtils::logPurple("area is unknown, so it's testing mode.");
        bTesting = true;
    }
}

void BattleScene::onDestroyed() {
    // The comparison matters for a duplicate scene: when it goes away, the pointers must keep
    // naming the live one.
    if (Instance == this) Instance = nullptr;
    if (BattleQueries::Instance == this) BattleQueries::Instance = nullptr;
    BaseScene::onDestroyed();
}

// ---- board set-up

void BattleScene::initBattlefield() {
    eng::GameObject* tmpl = gridTemplate.get();
    if (tmpl) {
        if (auto* s = tmpl->getInChildren<eng::SpriteRenderer>(true)) {
            const eng::Vec3 sz = s->bounds().size();
            // A template without a visible size leaves the default cell of 1 by 1.
            if (sz.x > 0 && sz.y > 0) gridSize = {sz.x, sz.y};
        }
    }
    if (eng::SpriteRenderer* bf = battlefield.get()) {
        // The board picture covers the 10 x 6 cells exactly.
        const eng::Vec3 raw = bf->bounds().size();
        const eng::Vec3 ls = bf->transform().localScale;
        if (raw.x > 0 && raw.y > 0) {
            // The bounds already include the current scale, so the scale is multiplied by wanted
            // size over present size. With cells 1 wide, a picture 8 wide at scale 2 becomes 2 * 1
            // * 10 / 8 = 2.5, which makes it 10 wide. Running this again gives a factor of 1.
            bf->transform().localScale = {ls.x * gridSize.x * BATTLE_FIELD_COL / raw.x,
                                          ls.y * gridSize.y * BATTLE_FIELD_ROW / raw.y, ls.z};
        }
        // Read again because the scale has just changed. bfPos is the top left corner, hence the
        // smallest x and the largest y.
        const eng::Bounds b = bf->bounds();
        bfPos = {b.min().x, b.max().y};
        bfSize = {b.size().x, b.size().y};
    } else {
        bfSize = {gridSize.x * BATTLE_FIELD_COL, gridSize.y * BATTLE_FIELD_ROW};
        // Without a picture the board is centred on the origin: 10 by 6 cells of size 1 put the
        // corner at (-5, 3).
        bfPos = {-bfSize.x / 2, bfSize.y / 2};
    }
    // Must come before the loop below, which places each object at its cell's centre.
    board.setGeometry(gridSize, bfPos);
    initBackground();
    gridObjects_.clear();
    // Without a template the model still has its geometry, but no cell gets a tile or tap target.
    if (!tmpl) return;
    eng::Transform* parent = baseLayer.get();
    for (MyGrid* g : board.grids) {
        eng::GameObject* obj = eng::instantiate(*tmpl, parent);
        obj->setName("Grid (" + std::to_string(g->row) + "," + std::to_string(g->col) + ")");
        const float z = tmpl->transform().localPosition.z;
        obj->transform().setPosition({g->centre.x, g->centre.y, z});
        // The template was switched off in onCreate, so the copy is switched on explicitly.
        obj->setActive(true);
        g->sr = obj->getInChildren<eng::SpriteRenderer>(true);
        g->box2d = obj->get<eng::BoxCollider2D>();
        MyGridCell* cell = obj->get<MyGridCell>();
        if (!cell) cell = &obj->add<MyGridCell>();
        // Links the two sides: the tap object knows its model cell, and the model cell holds its
        // tile and collider through sr and box2d.
        cell->grid = g;
        // The new tile and tap target take the cell's state as it stands.
        if (auto* c = g->box2d.get()) c->setEnabled(g->colliderEnabled);
        if (auto* tile = g->sr.get()) tile->color = g->color;
        gridObjects_.emplace_back(obj);
    }
}

// The values are y first, then scale: picture 3 stands at y 1.0 with scale 3.8.
BattleScene::BackgroundPlacement BattleScene::backgroundPlacement(int n) {
    switch (n) {
        case 3: return {1.0f, 3.8f};
        case 4: return {-0.5f, 3.2f};
        default: return {2.0f, 3.2f};
    }
}

void BattleScene::initBackground() {
    // Drawn and stored even when there is no background renderer to show it.
    backgroundIndex = MyUtils::randomIntWithin(1, 5);
    eng::SpriteRenderer* bg = battlefieldBG.get();
    if (!bg) return;
    bg->sprite = MyUtils::getSpriteFromFile("battlefield_" + std::to_string(backgroundIndex), "Backgrounds");
    const BackgroundPlacement p = backgroundPlacement(backgroundIndex);
    // Only x and y are set; the old z is kept so that the picture stays at its depth.
    bg->transform().setPosition({0, p.y, bg->transform().position().z});
    bg->transform().localScale = {p.scale, p.scale, 1};
}

void BattleScene::resetBattlefield() {
    // The order matters. Cells are cleared first so the last fight blocks nothing, and obstacles
    // precede pick-ups because the pick-up step avoids occupied cells, while the obstacle step
    // does not look for pick-ups.
    resetAllGrids(true);
    generateRandomObstacles();
    generateRandomConsumableObjects();
    initBackground();
}

// ---- obstacles and pick-ups

Obstacle* BattleScene::createObstacle(MyGrid* targetGrid, Obstacle::Type obType) {
    eng::GameObject* tmpl = obstacleTemplate.get();
    if (!targetGrid || !tmpl) return nullptr;
    Obstacle* ob = Obstacle::getInstance(obType, *tmpl, objectLayer.get());
    ob->currPosIndex = targetGrid->index();
    obstacles.emplace_back(ob);
    // The extra cells lie left, right and second left of the first one, taken whatever stands there.
    static constexpr int offsets[] = {-1, 1, -2};
    std::vector<MyGrid*> cells;
    if (ob->occupiedNumber > 0) cells.push_back(targetGrid);
    // Handles up to four cells in all. An obstacle of 3 aimed at column 5 takes 5, 4 and 6; one of
    // 4 takes 3 as well. Positions for which getGrid returns nothing are left out.
    for (int i = 0; i < ob->occupiedNumber - 1 && i < 3; ++i)
        if (MyGrid* g = getGrid(targetGrid->row, targetGrid->col + offsets[i])) cells.push_back(g);
    eng::Vec2 sum{0, 0};
    for (MyGrid* g : cells) {
        g->setOccupiedObject(ob);
        sum = {sum.x + g->centre.x, sum.y + g->centre.y};
    }
    ob->occupiedGrids = cells;
    // The object stands at the average of its cells' centres: with columns 5 and 4 that is half a
    // cell left of the target.
    const eng::Vec2 at = cells.empty() ? targetGrid->centre : eng::Vec2{sum.x / float(cells.size()), sum.y / float(cells.size())};
    ob->transform().setPosition({at.x, at.y, 0});
    ob->initSortingOrder(0, 5);
    return ob;
}

// Only drops the list entry; the object and its cells are left to the caller. Returns false when
// the obstacle is not listed.
bool BattleScene::removeObstacle(Obstacle* ob) {
    auto it = std::find_if(obstacles.begin(), obstacles.end(), [ob](const eng::Ref<Obstacle>& r) { return r.get() == ob; });
    if (it == obstacles.end()) return false;
    obstacles.erase(it);
    return true;
}

ConsumableObject* BattleScene::createConsumableObj(MyGrid* targetGrid, ConsumableObject::Type coType) {
    eng::GameObject* tmpl = consumableTemplate.get();
    if (!targetGrid || !tmpl) return nullptr;
    ConsumableObject* co = ConsumableObject::getInstance(coType, *tmpl, objectLayer.get());
    co->currPosIndex = targetGrid->index();
    co->belongGrid = targetGrid;
    consumableList.emplace_back(co);
    // A pick-up goes into the cell's extra slot and not through setOccupiedObject, as an obstacle
    // does. Together with belongGrid this links cell and pick-up both ways.
    targetGrid->extraObj = co;
    co->transform().setPosition({targetGrid->centre.x, targetGrid->centre.y, 0});
    co->initSortingOrder(0, 5);
    return co;
}

bool BattleScene::removeConsumableObject(ConsumableObject* co) {
    auto it = std::find_if(consumableList.begin(), consumableList.end(),
                           [co](const eng::Ref<ConsumableObject>& r) { return r.get() == co; });
    if (it == consumableList.end()) return false;
    consumableList.erase(it);
    return true;
}

void BattleScene::generateRandomObstacles() {
    for (const auto& ob : obstacles)
        if (ob) ob->destroySelf(false, 0);
    obstacles.clear();
    // This counts attempts: a draw that hits an occupied cell is skipped without a retry, so fewer
    // obstacles may appear.
    const int count = MyUtils::randomIntWithin(MIN_OBSTACLES, MAX_OBSTACLES);
    for (int i = 0; i < count; ++i) {
        const Obstacle::Type t = Obstacle::getRandomType();
        const int n = Obstacle::getObstacleOccupiedNumber(t);
        const int row = MyUtils::randomInt(BATTLE_FIELD_ROW);
        // The range narrows with the size so that the extra cells stay within columns 2 to 7. For
        // 1 cell it is 2 to 7, for 2 it is 3 to 7, for 3 it is 3 to 6 and for 4 it is 4 to 6,
        // matching the offsets used in createObstacle.
        const int col = MyUtils::randomIntWithin(n / 2 + 2, 7 - (n - 1) / 2);
        MyGrid* g = getGrid(row, col);
        if (g && !g->isOccupied()) createObstacle(g, t);
    }
}

void BattleScene::generateRandomConsumableObjects() {
    for (const auto& co : consumableList)
        if (co) co->destroySelf(false, 0);
    consumableList.clear();
    int k = MyUtils::randomInt(MAX_CONSUMABLE_OBJECTS + 1);
    // At least five tries, since some draws hit taken cells. With k at 2, the loop ends after the
    // second pick-up placed or after five tries, whichever comes first.
    const int attempts = std::max(k, 5);
    for (int i = 0; i < attempts; ++i) {
        const ConsumableObject::Type t = ConsumableObject::getRandomType();
        const int row = MyUtils::randomInt(BATTLE_FIELD_ROW);
        const int col = MyUtils::randomIntWithin(3, 6);
        MyGrid* g = getGrid(row, col);
        if (!g || g->isOccupied() || g->extraObj) continue;
        createConsumableObj(g, t);
        if (--k <= 0) break;
    }
}

// ---- movement

std::vector<MyGrid*> BattleScene::searchPath(MonsterSprite* refMonster, int maxSteps, bool bSimulate) {
    if (!refMonster) return {};
    return board.searchPath(*refMonster, maxSteps, bSimulate);
}

void BattleScene::enableGrids() {
    MonsterSprite* ms = currMonster.get();
    if (!ms) return;
    // The returned list is dropped; the search is run, not as a simulation, for its effect on the
    // board's cells.
    searchPath(ms, ms->steps, false);
    showControlButton(btnFinishMove.get(), 0.5f);
}

void BattleScene::keepAliveFor(std::shared_ptr<void> record, float seconds) {
    eng::GameObject* holder = eng::create("(kept) record", nullptr);
    holder->add<KeepAlive>().record = std::move(record);
    // The holder owns the record and releases it when destroyed. The extra 0.1 lets calls due
    // exactly at the end still find it: 1.5 seconds gives 1.6, and a negative time counts as 0.
    eng::destroy(holder, std::max(seconds, 0.0f) + 0.1);
}

// ---- floating texts (later work)


void BattleScene::markAffectedMonsters(const std::vector<MonsterSprite*>& list) {
    // The new list replaces the old one, and null entries are skipped. Keeping the monsters here
    // lets later code find the ones set blinking.
    tmpMarkedMonsterList.clear();
    for (MonsterSprite* ms : list) {
        if (!ms) continue;
        ms->blink();
        tmpMarkedMonsterList.emplace_back(ms);
    }
}
