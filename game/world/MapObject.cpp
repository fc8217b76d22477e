/*
 * Gives map objects their identity, player detection, speech bubbles and click handling. A click
 * that passes the distance check reaches interact, which sends the configured message, marks the
 * object busy and may start a cool-down that ends in stopInteract. Apart from that, a repeating
 * routine calls detectPlayer, which raises events when the player comes near or goes away.
 * Triggered flags are kept by guid, in TempData when temporary and in GameData otherwise.
 * MapSimpleObject is a lighter kind that fades in and out, and SceneObjectsHandler uses the first
 * reachable object of a list.
 */
#include "game/world/MapObject.hpp"

#include <array>
#include <cmath>
#include <cstdio>

#include "engine/codec/crypto.hpp"
#include "engine/physics/volume.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/core/UserPref.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/util/Fade.hpp"
#include "game/world/Player.hpp"

// ---------------------------------------------------------------- guid and triggered flag

namespace map_objects {

std::string freshGuid() {
    std::array<uint8_t, 16> bytes{};
    if (!eng::crypto::randomBytes(bytes)) {
        // Without the system's source the run's own unique key still keeps objects apart.
        MyUtils::logWarning("cannot draw random bytes for a guid");
        // The dashes are dropped so that this path, like the hex one below, gives text without
        // separators.
        std::string g = MyUtils::newGuid();
        std::string out;
        for (char c : g)
            if (c != '-') out += c;
        return out;
    }
    std::string out;
    // Room for two hex digits and the terminator. The format keeps leading zeros, so 10 becomes 0a
    // and 16 bytes give 32 characters.
    char buf[3];
    for (uint8_t b : bytes) {
        std::snprintf(buf, sizeof buf, "%02x", b);
        out += buf;
    }
    return out;
}

bool isTriggered(const std::string& guid, bool bTemp) {
    // Objects without a guid would otherwise all share the flag stored under the empty key.
    if (guid.empty()) return false;
    if (bTemp) {
        TempData* td = TempData::Instance();
        return td && td->tmpTriggeredObjDic.contains(guid);
    }
    return GameData::Instance && GameData::Instance->isObjTriggered(guid);
}

// True means the flag was stored; false means there was no guid or no store to hold it.
bool setAsTriggered(const std::string& guid, bool bTemp) {
    if (guid.empty()) return false;
    if (bTemp) {
        TempData* td = TempData::Instance();
        if (!td) return false;
        td->setTmpObjTriggered(guid);
        return true;
    }
    if (!GameData::Instance) return false;
    GameData::Instance->setObjTriggered(guid);
    return true;
}

bool setAsNotTriggered(const std::string& guid, bool bTemp) {
    if (guid.empty()) return false;
    if (bTemp) {
        if (TempData* td = TempData::Instance()) td->tmpTriggeredObjDic.erase(guid);
        return false;
    }
    return GameData::Instance && GameData::Instance->removeObjTriggered(guid);
}

namespace {
// An empty string counts as blank. The cast is needed because isspace is undefined for negative
// values, which a signed char gives for bytes above 127.
bool blank(const std::string& s) {
    for (char c : s)
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}
}  // namespace

}  // namespace map_objects

namespace {

void generateFor(const eng::GameObject& g, std::string& guid, bool bGenerate, bool bForce) {
    // Unforced calls keep a guid that is already there, so _initVariables and onStart can both ask
    // for one. Flags and positions are looked up by guid: forcing a new one cuts the object off
    // from whatever was stored under the old.
    if (!bForce && !(bGenerate && map_objects::blank(guid))) return;
    guid = map_objects::freshGuid();
    MyUtils::log("[" + g.name() + "] >>> generateGUID: <color=red>" + guid + "</color>");
}

Player* scenePlayer(const BaseScene* scene) { return scene ? scene->player.get() : nullptr; }

// In joystick mode a press on an object uses nothing: the player walks by the pad.
bool joystickMode() { return UserPref::getJoystickMode() == 1; }

// A click over the user interface, or while the scene is being left, is no use of an object.
bool clickIgnored(const BaseScene* s) { return MyUtils::isClickingGUI() || (s && s->isLeaving()); }

// Sorting order of every renderer on one object.
void setOrder(eng::GameObject& g, int order) {
    for (eng::Renderer* r : g.getAll<eng::Renderer>()) r->sortingOrder = order;
}

}  // namespace

// ---------------------------------------------------------------- MapObject

BaseScene* MapObject::getScene() const { return scene ? scene.get() : GameManager::getCurrScene(); }
BaseScene* MapSimpleObject::getScene() const { return scene ? scene.get() : GameManager::getCurrScene(); }

void MapObject::_initVariables() {
    m_collider = gameObject().get<eng::BoxVolume>();
    // Either part may be missing; the methods that show and hide them test for null, so an object
    // without bubbles still works.
    dialogue = gameObject().child("Dialogue");
    if (!dialogue) MyUtils::logWarning("cannot find Dialogue object!");
    notifyDlg = gameObject().child("Notify Dialog");
    if (!notifyDlg) MyUtils::logWarning("cannot find Notify Dialog object!");
    generateGUID(false);
}

void MapObject::onCreate() {
    scene = GameManager::getCurrScene();
    if (!m_collider) m_collider = gameObject().get<eng::BoxVolume>();
}

void MapObject::onStart() {
    if (!scene) scene = GameManager::getCurrScene();
    if (!bHandleSendMessage && !targetMethodName.empty())
        MyUtils::log("<color=purple>[" + gameObject().name() + "] bHandleSendMessage is false!</color>");
    generateGUID(false);
    startPeriodCall();
    hideDialogue();
}

void MapObject::generateGUID(bool bForce) { generateFor(gameObject(), guid, bGenerateGuid, bForce); }

bool MapObject::isVisible() const { return gameObject().activeInHierarchy(); }

eng::Vec2 MapObject::getSize() {
    // The first usable measure is kept and returned from then on, so a later change of picture
    // does not alter it until size is set back to zero. The object's own bounds are tried first,
    // then area, then the child Sprite. A failed measure is not kept, and the next call tries
    // again.
    if (size.x > 0 && size.y > 0) return size;
    eng::Vec2 measure = MyUtils::getBoundarySize(&gameObject());
    if (measure.x == 0 || measure.y == 0) measure = MyUtils::getBoundarySize(area.get());
    if (measure.x == 0 || measure.y == 0) measure = MyUtils::getBoundarySize(gameObject().child("Sprite"));
    if (measure.x != 0 && measure.y != 0) {
        size = measure;
        return size;
    }
    MyUtils::logWarning("the size is incorrect! " + gameObject().name() + ", size: (" + std::to_string(measure.x) + ", " +
                        std::to_string(measure.y) + ")");
    return measure;
}

eng::Vec2 MapObject::getCenterBottomPos() {
    const eng::Vec3 p = transform().position();
    // The position is taken as the object's centre: at y 5 with a height of 2 the foot point is at
    // y 4. setCenterBottomPos adds the same half height back and puts the depth at 0.
    return {p.x, p.y - getSize().y / 2};
}

void MapObject::setCenterBottomPos(eng::Vec2 pos) { transform().setPosition({pos.x, pos.y + getSize().y / 2, 0}); }

bool MapObject::isNearby(MapObject* another) const {
    if (!another) {
        MyUtils::logWarning("another is null!");
        return false;
    }
    // The cast is there because getCenterBottomPos is not const: measuring may store the size.
    auto* self = const_cast<MapObject*>(this);
    // centerAnchor replaces the foot point on this side only, and nearbyDistance is this object's
    // own, so swapping the two objects can change the answer. A distance equal to the limit is not
    // near.
    const eng::Vec2 a = centerAnchor ? centerAnchor->transform().position().xy() : self->getCenterBottomPos();
    const eng::Vec2 b = another->getCenterBottomPos();
    return eng::Vec2::distance(a, b) < nearbyDistance;
}

bool MapObject::isPlayerNearby() const {
    Player* p = scenePlayer(getScene());
    if (!p) {
        MyUtils::logWarning("scene or player is null!");
        return false;
    }
    return isNearby(p);
}

void MapObject::reset() {
    // Only flags are put back; a running period call or cool-down goes on. With bPlayerNearby
    // cleared, a player who is still near raises onPlayerNearby again at the next detection.
    bPaused = false;
    bDidInteract = false;
    bPlayerNearby = false;
    bLeavingScene = false;
    bInteractable = true;
}

void MapObject::pause() {
    bPaused = true;
    hideRelatedUIs();
}

void MapObject::resume() { bPaused = false; }

void MapObject::detectPlayer() {
    if (bPaused) return;
    if (!getScene()) {
        MyUtils::logWarning("scene is null!");
        return;
    }
    // bPlayerNearby holds the last answer, so the sequence near, near, away raises onPlayerNearby
    // once and onPlayerAway once. The flag changes before the event goes out, so listeners already
    // see the new state.
    const bool near = isPlayerNearby();
    if (near && !bPlayerNearby) {
        bPlayerNearby = true;
        onPlayerNearby.invoke();
    } else if (!near && bPlayerNearby) {
        bPlayerNearby = false;
        onPlayerAway.invoke();
    }
}

void MapObject::startPeriodCall() {
    // A duration of zero or less turns the periodic check off, which also keeps periodRoutine from
    // looping without a real wait.
    if (!isActiveAndEnabled() || !gameObject().activeInHierarchy() || periodCallDuration <= 0) return;
    // Stopping the earlier routine first keeps a repeated call from leaving two loops running.
    stopRoutine(periodCallRoutine);
    periodCallRoutine = startRoutine(periodRoutine());
}

void MapObject::stopPeriodCall() {
    if (!isActiveAndEnabled()) return;
    stopRoutine(periodCallRoutine);
}

eng::Routine MapObject::periodRoutine() {
    for (;;) {
        // The wait comes first, so the player is first looked for one full period after the start.
        co_await eng::Wait{periodCallDuration};
        periodCall();
    }
}

void MapObject::periodCall() {
    if (isValid() && bDetectPlayer) detectPlayer();
}

void MapObject::destroySelf(float delay) { eng::destroy(&gameObject(), delay); }

void MapObject::onDestroy() {
    stopRoutine(periodCallRoutine);
    pause();
}

void MapObject::showDialogue() {
    eng::GameObject* d = dialogue.get();
    if (!d) return;
    d->setActive(true);
    // Nearer objects (smaller depth) draw their bubbles above those behind them.
    const int base = int(std::nearbyint(-100.0 * double(z())));
    // A depth of 2.5 gives a base of -250: the bubble is drawn at 2750 and the three levels below
    // it at 2751, 2752 and 2753. Renderers nested deeper than that keep their own order.
    setOrder(*d, base + 3000);
    for (const auto& c : d->children()) {
        setOrder(*c, base + 3001);
        for (const auto& gc : c->children()) {
            setOrder(*gc, base + 3002);
            for (const auto& ggc : gc->children()) setOrder(*ggc, base + 3003);
        }
    }
}

void MapObject::hideDialogue() {
    if (dialogue) dialogue->setActive(false);
}

eng::GameObject* MapObject::getMessageObject() const {
    return dialogue ? dialogue->child("Display Panel/Message") : nullptr;
}

void MapObject::showNotifyDlg(const eng::Sprite* sprite) {
    if (bDisableNotifyDlg || !notifyDlg) return;
    // A null sprite leaves the icon as it was and only shows the dialog.
    if (sprite)
        if (eng::GameObject* icon = notifyDlg->child("Icon"))
            if (auto* r = icon->get<eng::SpriteRenderer>()) r->sprite = sprite;
    notifyDlg->setActive(true);
}

void MapObject::hideNotifyDlg() {
    if (notifyDlg) notifyDlg->setActive(false);
}

void MapObject::onPointerDown() {
    if (!joystickMode()) onClick();
}

void MapObject::onClick() {
    if (clickIgnored(getScene())) return;
    if (bIngnorePlayerDistance || isPlayerNearby()) interact();
    else MyUtils::log("player is far away.");
}

void MapObject::sendNamedMessage() {
    if (!bHandleSendMessage || !targetObject || targetMethodName.empty()) return;
    eng::sendMessageRequired(*targetObject, targetMethodName, targetMethodParam);
}

bool MapObject::interact() {
    // The refusals come before any change, so a false answer leaves the object as it was.
    if (getScene() && getScene()->isLeaving()) return false;
    if (bDisableInteract || !bInteractable) {
        MyUtils::log("the interaction of object is diabled.");
        return false;
    }
    // The message goes out before the flags change, so its receiver still finds the object
    // interactable.
    sendNamedMessage();
    bDidInteract = true;
    bInteractable = false;
    // With an interactDur of zero or less no cool-down starts, and the object stays busy until
    // stopInteract or reset is called.
    if (interactDur > 0) processAutoStopInteract(interactDur);
    return true;
}

void MapObject::stopInteract() { bInteractable = true; }

void MapObject::processAutoStopInteract(float remainTime) {
    if (!isActiveAndEnabled() || !gameObject().activeInHierarchy()) return;
    // A new call replaces the running countdown, so the latest remainTime is the one that counts.
    stopRoutine(autoStopInteractRoutine);
    autoStopInteractRoutine = startRoutine(coolDownRoutine(remainTime));
}

void MapObject::stopProcessAutoStopInteract() { stopRoutine(autoStopInteractRoutine); }

eng::Routine MapObject::coolDownRoutine(float remainTime) {
    for (;;) {
        // Time is used up in whole steps: a remainTime of 2.5 steps takes three waits and ends at
        // minus half a step. If the object is still interacting, the step added below brings that
        // to half a step, which is one more wait before the next test.
        while (remainTime > 0) {
            co_await eng::Wait{COOL_DOWN_STEP};
            remainTime -= COOL_DOWN_STEP;
        }
        // A character still talking keeps the object busy one more step at a time.
        if (!isInteracting()) break;
        remainTime += COOL_DOWN_STEP;
    }
    stopInteract();
}

bool MapObject::isCollidable() const {
    // Only a body decides this; an object with nothing but a trigger volume is not collidable.
    const eng::Body* rb = gameObject().get<eng::Body>();
    return rb && rb->detectCollisions;
}

void MapObject::disableCollision() {
    // Body and trigger are both switched off here, whereas disableTrigger leaves the body's
    // collisions on.
    if (auto* rb = gameObject().get<eng::Body>()) rb->detectCollisions = false;
    if (m_collider) m_collider->setEnabled(false);
}

void MapObject::enableCollision() {
    if (auto* rb = gameObject().get<eng::Body>()) rb->detectCollisions = true;
    if (m_collider) m_collider->setEnabled(true);
}

void MapObject::disableTrigger() {
    if (m_collider) m_collider->setEnabled(false);
}

void MapObject::enableTrigger() {
    if (m_collider) m_collider->setEnabled(true);
}

void MapObject::savePosition() {
    if (guid.empty()) {
        MyUtils::logWarning("there is no guid!");
        return;
    }
    // Each save overwrites the last one under the same guid, so objects sharing a guid would also
    // share a position.
    if (TempData* td = TempData::Instance()) td->objectPosDic.insert_or_assign(guid, transform().position());
}

bool MapObject::loadPosition() {
    if (guid.empty()) {
        MyUtils::logWarning("there is no guid!");
        return false;
    }
    TempData* td = TempData::Instance();
    if (!td) return false;
    // When nothing was saved for the guid the object stays where it is, and the false answer tells
    // the caller so.
    const eng::Vec3* p = td->objectPosDic.get(guid);
    if (!p) return false;
    transform().setPosition(*p);
    return true;
}

eng::RoutineHandle MapObject::delayProcess(float delay, MyUtils::MyCallback callback) {
    // On an inactive object the callback is dropped, not postponed, and the caller gets an empty
    // handle.
    if (!gameObject().activeInHierarchy()) return {};
    return startRoutine(delayRoutine(delay, std::move(callback)));
}

eng::Routine MapObject::delayRoutine(float delay, MyUtils::MyCallback callback) {
    co_await eng::Wait{delay};
    if (callback) callback();
}

void MapObject::visitRefs(const eng::RefVisitor& v) {
    // The visitor sees only what is passed to it here, so a new Ref member needs a line of its
    // own.
    v(scene);
    v(m_collider);
    v(area);
    v(dialogue);
    v(notifyDlg);
    v(centerAnchor);
    v(targetObject);
    onPlayerNearby.visitRefs(v);
    onPlayerAway.visitRefs(v);
}

// ---------------------------------------------------------------- MapSimpleObject

void MapSimpleObject::_initVariables() {
    scene = GameManager::getCurrScene();
    m_collider = gameObject().get<eng::BoxVolume>();
    sr = gameObject().get<eng::SpriteRenderer>();
}

void MapSimpleObject::onCreate() {
    scene = GameManager::getCurrScene();
    if (!m_collider) m_collider = gameObject().get<eng::BoxVolume>();
    if (!sr) sr = gameObject().get<eng::SpriteRenderer>();
    // The colour is remembered because fadeIn aims at its alpha: a picture set to 0.5 comes back
    // at 0.5, not fully opaque.
    if (sr) orgColor = sr->color;
    // One text for every simple object: doors were the first of them.
    if (guid.empty()) MyUtils::logWarning("door's guid or pairKeyGuid is empty!");
}

void MapSimpleObject::generateGUID(bool bForce) { generateFor(gameObject(), guid, bGenerateGuid, bForce); }

bool MapSimpleObject::isPlayerNearby() const {
    Player* p = scenePlayer(getScene());
    // bWillHide puts the object out of reach as soon as hiding begins, though it is still visible
    // while fading; the same warning is logged for that case.
    if (!p || bWillHide) {
        MyUtils::logWarning("scene or player is null!");
        return false;
    }
    // The distance runs between the two positions, not between foot points as in MapObject.
    return eng::Vec2::distance(transform().position().xy(), p->transform().position().xy()) < nearbyDistance;
}

void MapSimpleObject::onColliderPress() {
    if (!joystickMode()) onClick();
}

void MapSimpleObject::onClick() {
    if (clickIgnored(getScene())) return;
    if (isPlayerNearby()) interact();
    else MyUtils::log("player is far away.");
}

void MapSimpleObject::destroySelf() {
    // The callback runs after the fade, when the object may already have been destroyed by other
    // means; the Ref lets it notice that, where a plain pointer would dangle.
    eng::Ref<MapSimpleObject> self = this;
    Fade::Out(&gameObject(), DEFAULT_FADE_DURATION, [self] {
        if (self) eng::destroy(&self->gameObject());
    });
}

void MapSimpleObject::fadeOutAndHide() {
    eng::Ref<MapSimpleObject> self = this;
    Fade::Out(&gameObject(), DEFAULT_FADE_DURATION, [self] {
        if (self) self->gameObject().setActive(false);
    });
}

void MapSimpleObject::fadeIn() {
    if (!gameObject().activeInHierarchy()) return;
    eng::Ref<MapSimpleObject> self = this;
    // The collider returns only when the fade has finished, so presses do not reach a half-visible
    // object through it.
    Fade::To(&gameObject(), DEFAULT_FADE_DURATION, orgColor.a, [self] {
        if (self) self->enableCollider();
    });
}

void MapSimpleObject::hide(bool bImmediately) {
    // The flag and the collider are dealt with before the fade starts, so the object cannot be
    // used while it disappears.
    bWillHide = true;
    disableCollider();
    if (bImmediately) gameObject().setActive(false);
    else fadeOutAndHide();
}

void MapSimpleObject::show(bool bImmediately) {
    if (bImmediately) {
        gameObject().setActive(true);
        enableCollider();
    } else {
        fadeIn();
    }
}

void MapSimpleObject::disableCollider() {
    if (m_collider) m_collider->setEnabled(false);
}

void MapSimpleObject::enableCollider() {
    if (m_collider) m_collider->setEnabled(true);
}

void MapSimpleObject::playerSpeakNothing() {
    if (Player* p = scenePlayer(getScene())) p->speakNothing();
}

void MapSimpleObject::visitRefs(const eng::RefVisitor& v) {
    v(scene);
    v(m_collider);
    v(sr);
}

// ---------------------------------------------------------------- SceneObjectsHandler

IMapObject* SceneObjectsHandler::trigger() {
    // List order decides when several objects are near: only the first is used, even if a later
    // one is closer. Entries that are gone or inactive are skipped.
    for (const eng::Ref<eng::GameObject>& o : triggerableObjs) {
        eng::GameObject* g = o.get();
        if (!g || !g->activeInHierarchy()) continue;
        IMapObject* mo = g->get<IMapObject>();
        if (mo && mo->isPlayerNearby()) {
            // The result of interact is not looked at, so a near object that refuses still ends
            // the search and is returned; null means that nothing was in reach.
            mo->interact();
            return mo;
        }
    }
    return nullptr;
}
