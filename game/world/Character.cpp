// Characters: set-up and start, steering, wandering, facing, following and the greeting check.
#include "game/world/Character.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/volume.hpp"
#include "engine/render/renderer.hpp"
#include "engine/tilemap/movers.hpp"
#include "engine/time/time.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/world/Player.hpp"

namespace {
// A null quest counts as not reached. The comparison relies on the order of the Quest::State
// enumerators: a quest that has gone past s still counts, so reordering them would change which
// characters show up.
bool reached(const QuestPtr& q, Quest::State s) { return q && q->state >= s; }
// An empty id or missing game data gives null, which reached() turns into false, so callers can
// pass an id that was never filled in.
QuestPtr savedQuest(const std::string& id) {
    if (id.empty() || !GameData::Instance) return nullptr;
    return GameData::Instance->getQuest(id);
}
}  // namespace

// ---------------------------------------------------------------- set-up

void Character::_initVariables() {
    // The base goes first. The component lookups below overwrite what the fields held, while
    // btnAdvance keeps a reference that is already set.
    MapObject::_initVariables();
    rb = gameObject().get<eng::Body>();
    sr = gameObject().get<eng::SpriteRenderer>();
    // The renderer may sit on the character itself or on a child named Sprite; the character's own
    // one wins.
    if (!sr)
        if (eng::GameObject* s = gameObject().child("Sprite")) sr = s->get<eng::SpriteRenderer>();
    dAnim = gameObject().get<eng::DirectionalAnimation>();
    pcb = gameObject().get<eng::TileBody>();
    cc = gameObject().get<eng::CharacterMover>();
    m_moving = gameObject().get<eng::Steering>();
    shadow = gameObject().child("Shadow");
    if (!shadow) MyUtils::logWarning("cannot find Shadow object!");
    if (eng::GameObject* e = gameObject().child("Effect Layer")) effectLayer = &e->transform();
    if (!btnAdvance) btnAdvance = gameObject().child("Btn Advance");
}

void Character::onCreate() {
    MapObject::onCreate();
    // The templates are built in code, so the authoring aid runs here for parts not set up.
    if (!rb) rb = gameObject().get<eng::Body>();
    // Like the other lookups here, this fills only an empty field, so a reference assigned
    // beforehand survives.
    if (!sr) {
        sr = gameObject().get<eng::SpriteRenderer>();
        if (!sr)
            if (eng::GameObject* s = gameObject().child("Sprite")) sr = s->get<eng::SpriteRenderer>();
    }
    if (!dAnim) dAnim = gameObject().get<eng::DirectionalAnimation>();
    if (!pcb) pcb = gameObject().get<eng::TileBody>();
    if (!cc) cc = gameObject().get<eng::CharacterMover>();
    if (!m_moving) m_moving = gameObject().get<eng::Steering>();
    if (!shadow) shadow = gameObject().child("Shadow");
    if (!effectLayer)
        if (eng::GameObject* e = gameObject().child("Effect Layer")) effectLayer = &e->transform();
    if (!dialogue) dialogue = gameObject().child("Dialogue");
    if (!notifyDlg) notifyDlg = gameObject().child("Notify Dialog");
    if (!btnAdvance) btnAdvance = gameObject().child("Btn Advance");
    if (!interactPanel) interactPanel = gameObject().child("Interact Panel");
    // The panel's parts are looked up as its children, so without a panel none of them is filled
    // here, and the button template also needs the inner panel.
    if (interactPanel) {
        if (!interactInnerPanel) interactInnerPanel = interactPanel->child("Button Column");
        if (!lblName) lblName = interactPanel->child("Name");
        if (!lblFeeling) lblFeeling = interactPanel->child("Feeling");
        if (!actButtonTempalte && interactInnerPanel) actButtonTempalte = interactInnerPanel->child("Act Button");
    }
    if (actButtonTempalte) {
        // The column lays its buttons out in its own units: a button's box is its size there.
        if (const auto* box = actButtonTempalte->get<eng::BoxVolume>()) interactBtnSize = {box->size.x, box->size.y};
        else interactBtnSize = MyUtils::getBoundarySize(actButtonTempalte.get());
        // Hidden only after its size has been read into interactBtnSize above.
        actButtonTempalte->setActive(false);
    }
}

// Start-up has two early ways out. A Dying or Death record goes to its death routine and skips the
// base start, init(), reset() and setUpBandit(), so nothing those set up can be relied on for such
// a character. No record at all counts as Normal.
void Character::onStart() {
    const std::string name = gameObject().name();
    if (gender == Gender::Unknown && type != Type::MonsterEnemy)
        MyUtils::log("<color=purple>[" + name + "] gender is unknown!</color>");
    if ((moveOffset.x != 0 || moveOffset.y != 0) && moveQuestId.empty())
        MyUtils::log("<color=purple>[" + name + "] moveQuestId is unknown!</color>");
    if ((!revealQuestId.empty() || !disappearQuestId.empty() || !deadQuestId.empty()) && !bAppearByQuest)
        MyUtils::log("<color=purple>[" + name +
                     "] the character have reveal/disappear quest ID, but not set bAppearByQuest flag!</color>");
    cdata = getData();
    const CharacterData::Status status = cdata ? cdata->status : CharacterData::Status::Normal;
    // Done before the status checks, so that a dying or dead character is handled at its saved
    // place too.
    if (bSavePosition) loadPosition();
    if (status == CharacterData::Status::Dying) {
        processDyingRoutine(true);
        return;
    }
    if (status == CharacterData::Status::Death) {
        processDeathAtStart();
        return;
    }
    MapObject::onStart();
    init();
    reset();
    setUpBandit();
}

// The quest checks run in a fixed order: reveal first, then disappear, dead and move, which are
// looked at only for a revealed character. An empty revealQuestId counts as revealed and leaves
// the active flag as it is.
void Character::init() {
    if (bAppearByQuest) {
        bool revealed = true;
        if (!revealQuestId.empty()) {
            revealed = reached(savedQuest(revealQuestId), revealQuestState);
            gameObject().setActive(revealed);
        }
        if (revealed) {
            if (!disappearQuestId.empty() && reached(savedQuest(disappearQuestId), disappearQuestState))
                gameObject().setActive(false);
            if (!deadQuestId.empty() && reached(savedQuest(deadQuestId), deadQuestState)) {
                gameObject().setActive(false);
                // The bones hang on the character's parent, not on the character, which has just
                // been made inactive and would hide its children with it.
                eng::GameObject* bones = eng::create("Bones of " + gameObject().name(), transform().parent());
                auto& bsr = bones->add<eng::SpriteRenderer>();
                bsr.sprite = MyUtils::getSpriteFromSheet("map_obj_bones", "map_object_atlas");
                const eng::Vec3 p = transform().position();
                bones->transform().setPosition({p.x, p.y, 0.9999f});
            }
            if (!moveQuestId.empty() && reached(savedQuest(moveQuestId), moveQuestState) &&
                (moveOffset.x != 0 || moveOffset.y != 0)) {
                // Wandering is switched off so that the character stays at the place the quest
                // moved it to. Moving the transform directly leaves lastPos behind; the reset()
                // that follows init() in onStart() brings it up to date.
                bMoveRandom = false;
                const eng::Vec3 p = transform().position();
                transform().setPosition({p.x + moveOffset.x, p.y + moveOffset.y, p.z});
                if (bMoveFadeOut) gameObject().setActive(false);
            }
        }
    }
    // Taken after the quest offset, so the wander centre is the new place and not the one the
    // character was authored at.
    pivotPos = getCenterBottomPos();
    if (isBossNPC()) setAnimating(true);
    if (type == Type::Hostage && isTriggered()) gameObject().setActive(false);
    // Only a villager whose period is exactly 1.0 gets a drawn one; another value is left alone. A
    // draw of 5 gives 0.8 + 5 * 0.08 = 1.2 seconds.
    if (type == Type::Villager && periodCallDuration == 1.0f) {
        // Staggered so that a crowd does not step in step.
        periodCallDuration = 0.8f + float(MyUtils::randomInt(10)) * 0.08f;
        startPeriodCall();
    }
    initQuest();
    if (interactPanel) interactPanel->setActive(false);
}

void Character::reset() {
    MapObject::reset();
    lastPos = position();
    bDelayMoveToNewPosition = false;
    updateDisplay();
}

// Following is turned off before the position is saved.
void Character::onDisabled() {
    if (bFollowPlayer) disableFollow();
    if (bSavePosition) savePosition();
}

// Pausing ends a walk under way: stop(false) clears the target and runs the move's callback. It
// returns false when the character is not marked as moving, and then the animation is stilled here
// instead. A target set but not yet stepped towards is kept, and resume() finds it.
void Character::pause() {
    MapObject::pause();
    if (!stop(false)) setAnimating(false);
    if (bFollowPlayer) disableFollow();
}

void Character::resume() {
    MapObject::resume();
    // The walk shows again only for a character still on its way; one standing keeps still.
    setAnimating(isTargetPositionExist());
    if (bFollowPlayer && !bLeavingScene) enableFollow();
}

// Clears whatever velocity the body picked up, so that it does not drift; walking goes through the
// mover in updateMovement().
void Character::onFixedStep() {
    if (rb) rb->velocity = {};
}

// ---------------------------------------------------------------- steering

eng::Vec2 Character::position() const { return transform().position().xy(); }

// lastPos is set along with the place, so that without a tile body the jump is not measured as
// distance walked.
void Character::setPositionXY(eng::Vec2 pos) {
    resetTargetPosition();
    transform().setPosition({pos.x, pos.y, 0});
    lastPos = pos;
}

eng::Vec2 Character::getFootPos() { return getCenterBottomPos() + eng::Vec2{0, 0.05f}; }

// Takes a foot point, not a centre, and undoes the 0.05 of getFootPos(). With a height of 1 and
// pos.y 2, the transform goes to 2.45, the bottom edge to 1.95 and the foot point back to 2.
// Unlike setPositionXY(), it leaves the movement target in place.
void Character::setPosition(eng::Vec2 pos) {
    transform().setPosition({pos.x, pos.y + getSize().y / 2 - 0.05f, 0});
    lastPos = position();
}

float Character::maxSpeed() const { return pcb ? pcb->maxSpeed : 0; }

void Character::setMaxSpeed(float v) {
    if (pcb) pcb->maxSpeed = v;
}

// Each call measures from the previous one and moves lastPos on, so an extra call between two
// frames would take distance away from the check in steer().
float Character::calculateDeltaDistance() {
    // With a body, what its steps really moved: a placement is no walk.
    const eng::Vec2 now = position();
    const float d = pcb ? pcb->takeTravelled() : eng::Vec2::distance(lastPos, now);
    lastPos = now;
    return d;
}

void Character::updateMovement(float fAxisX, float fAxisY) {
    if (cc) cc->move(fAxisX, fAxisY);
}

// A paused or immovable character ignores the call, and the callback is dropped without running. A
// call during a walk replaces both the target and the callback, so the earlier move's callback
// does not run.
void Character::moveTo(eng::Vec2 pos, MyUtils::MyCallback callback) {
    if (bPaused || !bMovable) return;
    targetPos = pos;
    bSkipCheckDeltaDistance = true;
    // A stop just before must not still the new move's first steps.
    stopRoutine(zeroDirection_);
    hideRelatedUIs();
    tmpMoveToCB = std::move(callback);
}

void Character::moveByDistance(float dx, float dy) {
    // From the foot point, which steering heads for, so a sideways push stays level.
    moveTo(getCenterBottomPos() + eng::Vec2{dx, dy});
}

void Character::onFrame() { steer(); }

void Character::steer() {
    if (bPaused || !bMovable || !isTargetPositionExist()) return;
    const eng::Vec2 foot = getCenterBottomPos();
    const float dx = targetPos.x - foot.x, dy = targetPos.y - foot.y;
    const float dist = std::sqrt(dx * dx + dy * dy);
    // Within 0.05 of the target counts as arrived, which keeps the character from stepping back
    // and forth over the exact point.
    if (dist > MIN_MOVE_DISTANCE) {
        if (!cc) {
            MyUtils::logWarning("[" + gameObject().name() + "] there is no character controller!");
            return;
        }
        // The offset divided by its length gives a direction of length 1, so speed does not depend
        // on how far the target is. An offset of (3, 4) has length 5 and at speed 1 gives (0.6,
        // 0.8). The distance check above also rules out a division by zero.
        updateMovement(dx / dist * speed, dy / dist * speed);
        const float delta = calculateDeltaDistance();
        onMoving(delta);
        // A walk judged blocked falls through to the same stop as an arrival and its callback runs
        // too, so a callback must not assume that the target was reached.
        if (!judge_.blocked(bSkipCheckDeltaDistance, delta, MIN_MOVE_DELTA_DISTANCE)) return;
    }
    // Forced: a character that had not moved yet (a target within reach) still ends its move.
    stop(true);
}

// Returns false, with nothing changed, when the character is not moving and the stop is not
// forced. The order matters: the target, animation and mover are settled before onStop() runs the
// callback, so a callback that calls moveTo() starts a new walk that nothing here clears
// afterwards.
bool Character::stop(bool bForce) {
    if (!bMoving && !bForce) return false;
    resetTargetPosition();
    setAnimating(false);
    updateMovement(0, 0);
    // The delayed clearing is started only on an active object; an inactive one has its direction
    // cleared at once. The handle is kept so that moveTo() can cancel the delay.
    if (gameObject().activeInHierarchy()) zeroDirection_ = startRoutine(zeroDirectionLater());
    else if (pcb) pcb->direction = {};
    onStop();
    return true;
}

eng::Routine Character::zeroDirectionLater() {
    co_await eng::Wait{0.03f};
    if (pcb) pcb->direction = {};
}

void Character::onMoving(float deltaDistance) {
    (void)deltaDistance;
    bMoving = true;
}

void Character::onStop() {
    lastPos = position();
    bMoving = false;
    if (tmpMoveToCB) {
        // Moved out and cleared before the call, because the callback may start another move with
        // a callback of its own, which clearing afterwards would erase.
        MyUtils::MyCallback cb = std::move(tmpMoveToCB);
        tmpMoveToCB = nullptr;
        cb();
    }
}

void Character::moveAway() { moveAway({-1.5f, -1}, true); }

void Character::moveAway(eng::Vec2 offset, bool bFadeEffect) {
    bMoveRandom = false;
    bInteractable = false;
    // moveTo() refuses a paused character, so the pause has to be lifted first.
    bPaused = false;
    disableCollision();
    const eng::Vec2 facing = getDirection();
    const eng::Vec3 p = transform().position();
    // The walk can outlast the character, so the callback holds a reference it can test and does
    // nothing once the character is gone.
    eng::Ref<Character> self = this;
    // The target is a foot point, hence half the height taken off the centre. At the end the old
    // facing returns and the animation is switched back on, since stop() has turned it off just
    // before the callback.
    moveTo({p.x + offset.x, p.y - getSize().y / 2 + offset.y}, [self, facing] {
        if (!self) return;
        self->setDirection(facing);
        self->setAnimating(true);
        self->enableCollision();
    });
    SoundManager::play("footstep_sound");
    if (bFadeEffect) fadeOutAndHide(1.0f);
}

// ---------------------------------------------------------------- wandering

void Character::periodCall() {
    if (!isValid()) return;
    MapObject::periodCall();
    // Forced, so a new target replaces a walk still under way. With randomMoveFactor 1 the factor
    // is 0.03, and a draw of 10 puts the target 0.3 from the base on that axis.
    if (!bPaused && bMoveRandom) moveRandom(randomMoveFactor * RANDOM_MOVE_FACTOR, true);
}

// The rectangle runs from -9999 to 9999 on both axes, which in practice leaves the walk unbounded.
void Character::moveRandom(float factor, bool bForce) { moveRandom(eng::Rect{-9999, -9999, 19998, 19998}, factor, bForce); }

void Character::moveRandom(const eng::Rect& boundary, float factor, bool bForce) {
    if (bPaused || !bMovable || (bMoving && !bForce)) return;
    // Targets are drawn around the pivot, not the current place, so repeated walks do not carry
    // the character away step by step. A pivot still at -9999 means none was set, and the foot
    // point stands in.
    const eng::Vec2 base = pivotPos.x > -9999 && pivotPos.y > -9999 ? pivotPos : getCenterBottomPos();
    // Drawn in this order, a then b, whatever order a call's arguments are evaluated in.
    const int a = MyUtils::randomIntWithin(-10, 10);
    const int b = MyUtils::randomIntWithin(-10, 10);
    // The clamp needs a boundary whose width and height are not negative, as std::clamp requires
    // its low end not to exceed the high one.
    const float x = std::clamp(base.x + float(a) * factor, boundary.x, boundary.x + boundary.width);
    const float y = std::clamp(base.y + float(b) * factor, boundary.y, boundary.y + boundary.height);
    moveTo({x, y});
}

// ---------------------------------------------------------------- facing

eng::Vec3 Character::getFrontPos() {
    const eng::Vec2 cb = getCenterBottomPos();
    const eng::Vec2 s = getSize();
    const float z0 = z();
    if (!dAnim) return {cb.x, cb.y, 0};
    const eng::Vec2 f = dAnim->facing;
    if (f.y == 0 && f.x != 0) return {f.x > 0 ? cb.x + s.x / 2 : cb.x - s.x / 2, cb.y + s.y / 3, z0 - 1e-5f};
    if (f.x == 0 && f.y != 0) {
        if (f.y > 0) return {cb.x, cb.y + s.y / 2 + s.y / 4, z0 + 1e-5f};
        return {cb.x, cb.y + s.y / 2 - s.y / 3, z0 - 1e-5f};
    }
    return {cb.x, cb.y, 0};
}

eng::Vec2 Character::getDirection() const { return dAnim ? dAnim->facing : eng::Vec2{}; }

void Character::setDirection(eng::Vec2 v) {
    if (dAnim) dAnim->facing = v;
}

// An unlisted direction leaves v at zero. With an animation that clears the facing; without one
// the scale branch treats it as not left and unmirrors the character.
void Character::changeDirection(CommonConst::Direction dir) {
    eng::Vec2 v;
    switch (dir) {
        case CommonConst::Direction::Left: v = {-1, 0}; break;
        case CommonConst::Direction::Right: v = {1, 0}; break;
        case CommonConst::Direction::Down: v = {0, -1}; break;
        case CommonConst::Direction::Up: v = {0, 1}; break;
        default: break;
    }
    if (dAnim) dAnim->facing = v;
    else changeDirectionByScale(v);
}

// Only the even numbers map to a facing, counting from down through right and up to left. Any
// other number, diagonals included, goes through Unknown and so sets a zero facing.
void Character::changeDirection(int direction8) {
    using D = CommonConst::Direction;
    switch (direction8) {
        case 0: changeDirection(D::Down); break;
        case 2: changeDirection(D::Right); break;
        case 4: changeDirection(D::Up); break;
        case 6: changeDirection(D::Left); break;
        default: changeDirection(D::Unknown); break;
    }
}

void Character::changeDirectionByScale(eng::Vec2 v) {
    eng::Vec3 s = transform().localScale;
    // The absolute value is taken first, so repeating the same direction does not flip the
    // character back. Up and down have x 0 and therefore give the unmirrored side.
    s.x = v.x < 0 ? -std::fabs(s.x) : std::fabs(s.x);
    transform().localScale = s;
}

void Character::faceOther(Character* other) {
    if (!other) {
        MyUtils::logWarning("other is null!");
        return;
    }
    const eng::Vec2 d = other->getCenterBottomPos() - getCenterBottomPos();
    using D = CommonConst::Direction;
    // The longer axis decides: an offset of (2, -1) faces right. A tie goes to the vertical, so
    // (1, 1) faces up, and two characters on the same spot give down.
    if (std::fabs(d.x) > std::fabs(d.y)) changeDirection(d.x > 0 ? D::Right : D::Left);
    else changeDirection(d.y > 0 ? D::Up : D::Down);
}

// Without a scene, null is passed on, and faceOther() logs it and leaves the facing alone.
void Character::facePlayer() { faceOther(getScene() ? getScene()->player.get() : nullptr); }

void Character::setAnimating(bool b) {
    if (dAnim) dAnim->animating = b;
}

// Restores the limits that disableFollow() stored, so it belongs after a call to that method.
void Character::enableFollow() {
    if (!m_moving) return;
    m_moving->maxForce = orgMaxForce;
    m_moving->maxSpeed = orgMaxSpeed;
}

void Character::disableFollow() {
    if (!m_moving) return;
    // The limits are stored before they are zeroed below; enableFollow() has no other source for
    // them.
    orgMaxForce = m_moving->maxForce;
    orgMaxSpeed = m_moving->maxSpeed;
    m_moving->velocity = {};
    m_moving->acceleration = {};
    m_moving->maxForce = 0;
    m_moving->maxSpeed = 0;
}

void Character::disableCollision() {
    MapObject::disableCollision();
    // The tile body has its own collision flag besides what the base class switches, so both are
    // changed together here and in enableCollision().
    if (pcb) pcb->collisions = false;
}

void Character::enableCollision() {
    MapObject::enableCollision();
    if (pcb) pcb->collisions = true;
}

// ---------------------------------------------------------------- greeting

void Character::detectPlayer() {
    if (bPaused) return;
    if (!getScene()) {
        MyUtils::logWarning("scene is null!");
        return;
    }
    Player* p = getScene()->player.get();
    if (!p) return;
    // Leaving the range clears bDidInteract, which lets the next approach be greeted again. The
    // player's target is reset only if it is still this character, since another one may have
    // claimed it meanwhile.
    if (!isNearby(p)) {
        stopSpeaking();
        bDidInteract = false;
        if (p->targetMapObj.get() == this) p->targetMapObj.reset();
        return;
    }
    // Comes before the greeted-already check, so a character that starts to walk again while the
    // player stays near is stopped on the next detection.
    stop(false);
    if (bDidInteract) return;
    bDidInteract = true;
    // Anger is tested first and so overrides a quest. A quest in the Accepted state gives the
    // reminder line and any other state the greeting. An enemy, or a character without a quest,
    // speaks only if its bubble is not already showing.
    if (cdata && cdata->status == CharacterData::Status::Angry) {
        triggerAngryRoutine();
    } else if (!bEnemy && quest) {
        if (quest->state == Quest::State::Accepted) speak(questUncompletedMsg);
        else hello();
    } else if (dialogue && !dialogue->activeSelf()) {
        speakSomething();
    }
    p->targetMapObj = this;
}

// Writes the state only; questDidChangeState() is not called from here. Returns false when the
// character has no quest.
bool Character::setQuestState(Quest::State s) {
    if (!quest) return false;
    quest->state = s;
    return true;
}

// A reference field added to this class needs its own line here, or the visitor will not see it;
// the three lists are visited element by element.
void Character::visitRefs(const eng::RefVisitor& v) {
    MapObject::visitRefs(v);
    v(rb);
    v(sr);
    v(dAnim);
    v(pcb);
    v(cc);
    v(shadow);
    v(effectLayer);
    v(btnAdvance);
    v(banditSpot);
    v(interactPanel);
    v(interactInnerPanel);
    v(actButtonTempalte);
    v(lblName);
    v(lblFeeling);
    v(m_moving);
    for (auto& r : removeObjectsWhenDead) v(r);
    for (auto& r : revealObjectsWhenDead) v(r);
    for (auto& r : actButtons) v(r);
}
