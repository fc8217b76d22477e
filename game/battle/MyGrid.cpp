/*
 * Changes one cell's occupancy, collider and colour, and reports occupancy changes and lit cells
 * to the board so that its own notes follow the cell. A cell without a board still works: it
 * updates its fields and skips the report. Colour and collider flag are kept in the cell itself,
 * and the tile and tap target are updated only when they exist. A search leaves step counts in the
 * cells, and findNextSmallerOne leads from one cell to a neighbour with a lower count.
 */
#include "game/battle/MyGrid.hpp"

#include <cstdlib>

#include "engine/physics/collider2d.hpp"
#include "engine/render/renderer.hpp"
#include "game/battle/BattleBoard.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/battle/BattlefieldObject.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/core/MyColor.hpp"
#include "game/util/MyUtilsFactory.hpp"

std::string MyGrid::ToString() const {
    return "[MyGrid(" + std::to_string(row) + ", " + std::to_string(col) + ")]";
}

// Steps along rows and columns, without diagonals: from (1, 2) to (3, 5) it is 2 + 3 = 5.
int MyGrid::getDistanceBetween(const MyGrid& another) const {
    return std::abs(row - another.row) + std::abs(col - another.col);
}

std::vector<MyGrid*> MyGrid::getNearbyGrids() const {
    return board ? board->getNearbyGrids(this) : std::vector<MyGrid*>{};
}

MyGrid* MyGrid::findNextSmallerOne() const {
    // Each step of a walk asks this: the neighbours are visited in place, not listed.
    MyGrid* found = nullptr;
    if (board)
        board->forEachNearbyGrid(this, [&](MyGrid* g) {
            // Only a strictly lower count qualifies, and the first match stays; later neighbours
            // are still visited but change nothing.
            if (!found && g->tmpReqSteps < tmpReqSteps && !g->bNearbyEnemy) found = g;
        });
    return found;
}

void MyGrid::setOccupiedObject(BattlefieldObject* obj) {
    occupiedObj = obj;
    bOccupied = true;
    if (board) board->noteOccupancy(*this);
}

void MyGrid::clearOccupiedObject() {
    occupiedObj.reset();
    bOccupied = false;
    if (board) board->noteOccupancy(*this);
}

// Leaves occupiedObj as it is, so a cell can count as occupied while it holds no object.
void MyGrid::setAsOccupied() {
    bOccupied = true;
    if (board) board->noteOccupancy(*this);
}

void MyGrid::setAsClear() {
    bOccupied = false;
    if (board) board->noteOccupancy(*this);
}

MonsterSprite* MyGrid::getOccupiedMonster() const {
    BattlefieldObject* o = occupiedObj.get();
    // The kind is tested first because static_cast does no check of its own.
    return (o && o->kind == BattlefieldObject::Kind::Monster) ? static_cast<MonsterSprite*>(o) : nullptr;
}

bool MyGrid::hasMonster() const {
    BattlefieldObject* o = occupiedObj.get();
    return o && o->kind == BattlefieldObject::Kind::Monster;
}

bool MyGrid::hasObstacle() const {
    BattlefieldObject* o = occupiedObj.get();
    return o && o->kind == BattlefieldObject::Kind::Obstacle;
}

bool MyGrid::hasConsumableObj() const {
    BattlefieldObject* o = occupiedObj.get();
    return o && o->kind == BattlefieldObject::Kind::Consumable;
}

void MyGrid::enableCollider() {
    colliderEnabled = true;
    // Noted here too, because setColor returns early when the cell already has the highlight
    // colour.
    if (board) board->noteLit(*this);
    if (auto* c = box2d.get()) c->setEnabled(true);
    highlight();
}

void MyGrid::disableColliderNow() {
    if (colliderEnabled) {
        colliderEnabled = false;
        if (auto* c = box2d.get()) c->setEnabled(false);
    }
    // Runs even with the collider already off, as a cell can be coloured without it.
    setAsTransparent();
}

void MyGrid::markNearbyEnemy(bool bChangeColor) {
    bNearbyEnemy = true;
    if (bChangeColor) setColor(NEARBY_ENEMY_COLOR);
}

void MyGrid::markWithinRange() {
    setColor(WITHIN_RANGE_COLOR);
    if (board) board->markedGrids.push_back(this);
}

void MyGrid::setAsTransparent() { setColor(MyColor::transparent); }

void MyGrid::setColor(eng::Color c) {
    // Only the cell colours its tile, so an unchanged colour needs no write.
    if (c == color) return;
    color = c;
    if (board && !(c == MyColor::transparent)) board->noteLit(*this);
    if (auto* s = sr.get()) s->color = c;
}

void MyGrid::showInfo(bool bForce) {
    if (!bForce || !sr) return;
    eng::GameObject& go = sr->gameObject();
    while (go.transform().childCount() > 0) {
        eng::GameObject& ch = go.transform().childAt(0)->gameObject();
        // Detaching lowers the child count, so the loop ends no matter when the destruction itself
        // takes place.
        ch.transform().setParent(nullptr);
        eng::destroy(&ch);
    }
    const std::string text = "(" + std::to_string(row) + ", " + std::to_string(col) + "), <color=red>" +
                             std::to_string(index()) + "</color>\n<color=black>" + std::to_string(tmpReqSteps) +
                             "</color>";
    eng::GameObject* label =
        MyUtils::createTextMeshObject(text, centre, eng::Color::fromBytes(255, 255, 0, 150), 32, 0.1f);
    if (label) label->transform().setParent(&go.transform());
}

void MyGrid::onPointerClick() {
    if (BattleScene* bs = BattleScene::Instance) bs->onClickGrid(this);
}
