#pragma once
// One cell of the battle board: its place (row, column), what stands on it, the pick-up lying on it,
// the marks of the last reach search and the colour that shows its state. The cell is a plain record
// owned by the board; when the board is drawn, a scene object per cell carries the tile (`sr`) and
// the tap target (`box2d`), and its MyGridCell component hands taps back here.
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/math/math.hpp"

namespace eng {
class SpriteRenderer;
class BoxCollider2D;
}  // namespace eng
class BattleBoard;
class BattlefieldObject;
class MonsterSprite;

class MyGrid {
public:
    static constexpr float MONSTER_OFFSET_Y = -0.6f;
    static constexpr int DEFAULT_COLOR_ALPHA = 150;
    static constexpr int DEFAULT_REQ_STEPS = 999;

    static constexpr eng::Color HIGHLIGHT_COLOR = eng::Color::fromBytes(255, 220, 80, DEFAULT_COLOR_ALPHA);
    static constexpr eng::Color MOVING_COLOR = eng::Color::fromBytes(250, 180, 80, DEFAULT_COLOR_ALPHA);
    static constexpr eng::Color NEARBY_ENEMY_COLOR = eng::Color::fromBytes(255, 80, 80, DEFAULT_COLOR_ALPHA);
    static constexpr eng::Color WITHIN_RANGE_COLOR = eng::Color::fromBytes(255, 130, 50, DEFAULT_COLOR_ALPHA);
    static constexpr eng::Color MARK_COLOR = eng::Color::fromBytes(80, 80, 255, DEFAULT_COLOR_ALPHA);
    static constexpr eng::Color APPEAR_COLOR = eng::Color::fromBytes(255, 255, 255, 30);

    // The drawn tile and the tap target; none on a board that is not drawn.
    eng::Ref<eng::SpriteRenderer> sr;
    eng::Ref<eng::BoxCollider2D> box2d;
    // The board the cell belongs to (owned by the battle scene); none for a loose cell.
    BattleBoard* board = nullptr;
    int row = 0;  // 0..5
    int col = 0;  // 0..9
    bool bNearbyEnemy = false;
    bool bOccupied = false;
    eng::Ref<BattlefieldObject> occupiedObj;
    eng::Ref<BattlefieldObject> extraObj;
    int tmpReqSteps = DEFAULT_REQ_STEPS;

    // The cell's centre in the world (set by the board's geometry) and its current colour and
    // collider state, kept also when nothing is drawn so that gameplay reads the same headless.
    eng::Vec2 centre;
    eng::Color color = eng::Color::clear();
    bool colliderEnabled = false;

    int index() const { return row + col * 6; }
    eng::Vec2 axis() const { return {float(row), float(col)}; }
    std::string ToString() const;

    // Before every search on every cell, so kept inline.
    void reset(bool bClearOccuiped) {
        if (bClearOccuiped) clearOccupiedObject();
        tmpReqSteps = DEFAULT_REQ_STEPS;
        bNearbyEnemy = false;
        if (!(color == eng::Color::fromBytes(0, 0, 0, 0))) setAsTransparent();
    }
    eng::Vec2 getPosition() const { return centre; }
    eng::Vec2 getMonsterStandPosition() const { return {centre.x, centre.y + MONSTER_OFFSET_Y}; }
    int getDistanceBetween(const MyGrid& another) const;
    std::vector<MyGrid*> getNearbyGrids() const;
    // The first neighbour (Left, Right, Down, Up) with fewer search steps that is not next to an
    // enemy; none when there is none.
    MyGrid* findNextSmallerOne() const;
    bool isSearched() const { return tmpReqSteps < DEFAULT_REQ_STEPS; }

    void setOccupiedObject(BattlefieldObject* obj);
    void clearOccupiedObject();
    BattlefieldObject* getOccupiedObject() const { return occupiedObj.get(); }
    MonsterSprite* getOccupiedMonster() const;
    // These four keep the board's occupancy masks in step with the cell: set the cell's
    // occupancy through them, never through the fields.
    void setAsOccupied();
    void setAsClear();
    bool isOccupied() const { return bOccupied; }
    bool hasMonster() const;
    bool hasObstacle() const;
    bool hasConsumableObj() const;

    void enableCollider();
    // Every cell gets this before each search and after each action: an idle one (collider off,
    // no colour) returns at once.
    void disableCollider() {
        if (colliderEnabled || !(color == eng::Color::fromBytes(0, 0, 0, 0))) disableColliderNow();
    }
    void highlight() { setColor(HIGHLIGHT_COLOR); }
    void markMoving() { setColor(MOVING_COLOR); }
    void markNearbyEnemy(bool bChangeColor);
    void resetNearbyEnemy() { bNearbyEnemy = false; }
    bool isNearbyEnemy() const { return bNearbyEnemy; }
    // Also appends the cell to the scene's marked cells.
    void markWithinRange();
    void mark() { setColor(MARK_COLOR); }
    void appear() { setColor(APPEAR_COLOR); }
    void setAsTransparent();
    void setColor(eng::Color c);
    void disableColliderNow();

    // A debugging aid: only when forced, the cell shows its place, index and steps.
    void showInfo(bool bForce);
    // The pointer was released over the cell's collider: the battle scene's tap on a cell.
    void onPointerClick();
};

// The scene object of a drawn cell: taps on its collider reach the cell.
class MyGridCell : public eng::ComponentT<MyGridCell> {
public:
    MyGrid* grid = nullptr;
    void onColliderClick() override {
        if (grid) grid->onPointerClick();
    }
};
