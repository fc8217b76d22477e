/*
 * Lays out the board objects as a chain of component classes: the base handles position, size,
 * fading and removal, and derived classes override the steps where they have more to show or undo.
 * Sprites, collider, bar and scene are held through eng::Ref and may be empty, so the code tests
 * them before use. Cells are plain pointers that these classes do not free, and the copy
 * constructors leave them out. getInstance() of the two concrete classes sets the type before
 * init(), an order that init() depends on.
 */
#pragma once
// Everything placed on the battle board: the base BattlefieldObject (its kind, cell, sprite and
// collider), AttackableObject (what can be hit: HP bar, target indicator, damage numbers), the
// destructible Obstacle (rocks and logs over one to four cells) and the ConsumableObject pick-up
// (an energy ball that acts on the monster ending its walk on it).
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/math/math.hpp"
#include "game/util/MyObject.hpp"

namespace eng {
class SpriteRenderer;
class BoxCollider2D;
class ParticleSystem;
}  // namespace eng
class BattleScene;
class MonsterSprite;
class MyGrid;

class BattlefieldObject : public eng::ComponentT<BattlefieldObject, MyObject> {
public:
    enum class Kind : int { Unknown = 0, Monster = 1, Obstacle = 2, Consumable = 3 };
    static constexpr int SHADOW_SORTING_ORDER_OFFSET = 10;

    // Passed up by the derived constructors; isMonster() and isObstacle() answer from it without a
    // cast.
    Kind kind = Kind::Unknown;
    eng::Ref<eng::SpriteRenderer> sr;
    eng::Ref<eng::BoxCollider2D> box2d;
    eng::Ref<BattleScene> bs;  // none outside battle
    bool bSelectable = false;
    int currPosIndex = -1;     // -1: not on the board
    // Set by onDestroy() and not reset by these classes. It is already true during a fade that
    // destroySelf() started, but not during one started by fadeOut() directly.
    bool bDestroying = false;

    explicit BattlefieldObject(Kind k = Kind::Unknown) : kind(k) {}

    virtual std::string getName() const = 0;
    virtual eng::Vec2 getFlyingTextPos() const;
    virtual eng::Vec2 getPosition() const;
    virtual eng::Vec2 getAxis() const;
    virtual bool isAttackable() const { return false; }
    virtual void destroySelf(bool bFadeEffect, float fadeDur);
    virtual void fadeIn(float duration);
    // With bDestroy the end of the fade also removes the object; without it the object stays and
    // has only faded from view.
    virtual void fadeOut(float duration, bool bDestroy);
    virtual void onDestroy();
    virtual void clearExtraDisplay() = 0;

    virtual std::string ToString() const;
    void onCreate() override;
    void onStart() override;
    eng::Vec2 getSize() const override;
    void setSortingOrder(int z) override;
    void visitRefs(const eng::RefVisitor& v) override;

    bool isMonster() const { return kind == Kind::Monster; }
    bool isObstacle() const { return kind == Kind::Obstacle; }
    void setSelectable(bool flag) { bSelectable = flag; }
    bool isSelectable() const { return bSelectable; }
    // The scene object is there and not on its way out.
    bool hasObject() const;

protected:
    // The size check's warning and result.
    eng::Vec2 checkedSize(eng::Vec2 size) const;
};

class AttackableObject : public eng::ComponentT<AttackableObject, BattlefieldObject> {
public:
    static constexpr float DEFAULT_INDICATOR_POS_Y = 1.7f;
    static constexpr eng::Color HP_BAR_COLOR = eng::Color::fromBytes(245, 0, 0, 255);

    eng::Ref<eng::GameObject> indicator;
    eng::Ref<eng::GameObject> healthBar;
    // The bar's scale at full hit points, read in onCreate(); it stays (1, 1) if there is no bar.
    eng::Vec2 defaultHpBarScale{1, 1};
    // Shift of the next damage number from the text position; a one-second timer brings it back to
    // zero.
    eng::Vec2 flyingDmgOffset;

    using ComponentT::ComponentT;

    virtual int getHp() const = 0;
    virtual int getMaxHp() const = 0;
    // Absolute damage; the damage taken.
    virtual int hurt(int points, MonsterSprite* attacker) = 0;
    virtual void showIndicator();
    virtual void hideIndicator();
    virtual void showHealthBar(float duration, bool bFade);
    virtual void showHealthBar(eng::Color color, float percent, float duration, bool bFade);
    virtual void showFlyingDamage(int val);
    void hideHealthBar(bool bFade = true);

protected:
    static void fadeBar(eng::GameObject* bar, bool bFade, float alpha);

public:

    void clearExtraDisplay() override;
    void setSortingOrder(int z) override;
    void onCreate() override;
    void visitRefs(const eng::RefVisitor& v) override;
};

class Obstacle : public eng::ComponentT<Obstacle, AttackableObject> {
public:
    enum class Type : int { Unknown = 0, Rock_1 = 1, Rock_2 = 2, Rock_3 = 3, Wood_1 = 4, Wood_2 = 5 };
    static constexpr int TOTAL_TYPE = 2;
    static constexpr int DEFAULT_HP = 200;

    Type type = Type::Unknown;
    // Zero until init() sets DEFAULT_HP, so isAttackable() is false before that. hurt() can take
    // it below zero.
    int hp = 0;
    int occupiedNumber = 999;
    // The covered cells, not owned. The first one supplies getAxis(), and destroySelf() tells each
    // of them to let go.
    std::vector<MyGrid*> occupiedGrids;

    Obstacle() : ComponentT(Kind::Obstacle) {}
    // The copy starts with no cells. If the list were copied too, destroying the copy would
    // release the cells of the original.
    Obstacle(const Obstacle& o) : ComponentT(o), type(o.type), hp(o.hp), occupiedNumber(o.occupiedNumber) {}

    // A copy of the template named "Obstacle-" + the type's name, active, initialised.
    static Obstacle* getInstance(Type aType, const eng::GameObject& tmpl, eng::Transform* parent = nullptr);
    static Type getRandomType();
    static int getObstacleOccupiedNumber(Type type);
    static std::string typeName(Type type);

    void init();
    std::string getName() const override;
    eng::Vec2 getAxis() const override;
    bool isAttackable() const override { return hp > 0; }
    void destroySelf(bool bFadeEffect, float fadeDur) override;
    int getHp() const override { return hp; }
    int getMaxHp() const override { return DEFAULT_HP; }
    int hurt(int points, MonsterSprite* attacker) override;
    using AttackableObject::showHealthBar;
    // Declaring this overload hides the inherited two-argument one, which hurt() calls; the using
    // line above keeps that one visible.
    void showHealthBar(eng::Color color, float percent, float duration, bool bFade) override;
    void didClick() override;
    void onCreate() override;
};

class ConsumableObject : public eng::ComponentT<ConsumableObject, BattlefieldObject> {
public:
    // Unknown stays at 0, outside the random draw, which starts at 1.
    enum class Type : int {
        Unknown = 0,
        IncrRage = 1,
        IncrHp = 2,
        IncrMaxSteps = 3,
        IncrPhyDmg = 4,
        MagicShield = 5,
        CallCompanion = 6,
        Explosion = 7,
        Guardian = 8
    };
    // Has to equal the highest value of Type, because getRandomType() uses it as its upper bound.
    static constexpr int TOTAL_TYPE = 8;
    // Shared by the extra steps, the attack bonus and the magic shield, so a change here alters
    // all three.
    static constexpr int DEFAULT_EFFECT_ROUNDS = 15;
    // Seconds that process() reports when no talent sets the wait.
    static constexpr float DEFAULT_DURATION = 0.7f;

    eng::Ref<eng::SpriteRenderer> halo;
    eng::Ref<eng::SpriteRenderer> shadow;
    eng::Ref<eng::ParticleSystem> ps;
    Type type = Type::Unknown;
    // The cell this ball lies on, not owned. It is null until someone places the ball, and
    // destroySelf() accepts that.
    MyGrid* belongGrid = nullptr;

    ConsumableObject() : ComponentT(Kind::Consumable) {}
    // belongGrid is left out, so a copy lies on no cell until it is placed.
    ConsumableObject(const ConsumableObject& o) : ComponentT(o), halo(o.halo), shadow(o.shadow), ps(o.ps), type(o.type) {}

    static ConsumableObject* getInstance(Type aType, const eng::GameObject& tmpl, eng::Transform* parent = nullptr);
    static Type getRandomType();
    static std::string typeName(Type type);
    static std::string spriteName(Type type);
    static eng::Color particleColor(Type type);

    void init();
    // Pick-ups have no name, so callers get an empty string here and not a missing-text marker.
    std::string getName() const override { return {}; }
    void clearExtraDisplay() override {}
    void setSortingOrder(int z) override;
    void destroySelf(bool bFadeEffect, float fadeDur) override;
    void fadeOut(float duration, bool bDestroy) override;
    void fadeIn(float duration) override;
    void onCreate() override;
    void visitRefs(const eng::RefVisitor& v) override;

    // Acts on the monster that ended its walk here; the seconds the caller waits.
    float process(MonsterSprite* target);
};
