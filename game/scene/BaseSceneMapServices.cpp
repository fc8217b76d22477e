// The map-side services of a game scene: characters by type and name, interaction with what is
// near the player, hiding, removing and revealing map objects by name, random objects per visit,
// the town and devil portals, tombs, treasure bags and particle effects.
#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/scene/BaseScene.hpp"
#include "engine/tween/tween.hpp"
#include "game/util/Fade.hpp"
#include "game/util/MotionEffects.hpp"
#include "game/util/MyUtils.hpp"
#include "game/world/MapObjects.hpp"
#include "game/world/Player.hpp"

namespace {
// Tests the whole chain of parents, so a layer that is itself switched on but sits under an
// inactive object counts as inactive.
bool layerActive(const eng::Transform* layer) { return layer && layer->gameObject().activeInHierarchy(); }

eng::GameObject* childNamed(const eng::Transform* layer, const std::string& name) {
    // An empty name finds nothing, so an unset id cannot match an object by accident.
    if (!layer || name.empty()) return nullptr;
    return layer->gameObject().child(name);
}

// A scene or layer being destroyed takes no new object: what a finished template load would make
// for it would go with it at once (or stay behind without its scene), and the caller's callback
// would work on a scene that is leaving.
bool alive(const eng::Component* c) { return c && !c->gameObject().goingAway(); }

// Goes by index and reads the child count again at every step. A callback must therefore not take
// children out of the layer: the next child would move into the freed index and be skipped. Code
// that wants to remove some collects them first, as checkRandomObjects does. A null layer counts
// as empty.
template <class F>
void forEachChild(const eng::Transform* layer, F&& f) {
    if (!layer) return;
    for (size_t i = 0; i < layer->childCount(); ++i) f(layer->childAt(i)->gameObject());
}
}  // namespace

// ---------------------------------------------------------------- characters

std::vector<Character*> BaseScene::getCharacterList(CharacterType aCharType) const {
    std::vector<Character*> out;
    // Only the layer's own state is tested. A hidden character in an active layer is still listed,
    // and callers that need visible ones must check that themselves.
    if (!layerActive(characterLayer.get())) return out;
    forEachChild(characterLayer.get(), [&](eng::GameObject& g) {
        if (Character* c = g.get<Character>(); c && c->type == aCharType) out.push_back(c);
    });
    return out;
}

// The index counts characters of the given type in layer order, not children of the layer. With
// two of that type, 0 and 1 are valid and 2 gives null. The list is built anew on each call, so an
// index can mean another character after one was removed.
Character* BaseScene::getCharacter(CharacterType aCharType, int index) const {
    std::vector<Character*> list = getCharacterList(aCharType);
    if (index < 0 || size_t(index) >= list.size()) return nullptr;
    return list[size_t(index)];
}

// Works on an inactive layer too, unlike getCharacterList. An unknown name is logged, while an
// object that exists but has no Character gives null without a message.
Character* BaseScene::getCharacterByName(const std::string& charObjName) const {
    if (!characterLayer || charObjName.empty()) return nullptr;
    eng::GameObject* g = childNamed(characterLayer.get(), charObjName);
    if (!g) {
        logWarning("there is no character named " + charObjName);
        return nullptr;
    }
    return g->get<Character>();
}

void BaseScene::updateCharacters(bool bInit) {
    if (!layerActive(characterLayer.get())) return;
    forEachChild(characterLayer.get(), [&](eng::GameObject& g) {
        Character* c = g.get<Character>();
        if (!c) return;
        // init comes before the activity test, so hidden characters are initialised as well, and
        // one that init switches on or off is judged by its new state.
        if (bInit) c->init();
        if (c->isActive()) c->updateDisplay();
    });
}

std::vector<std::string> BaseScene::getRelatedQuestIds() const {
    std::vector<std::string> ids;
    if (!layerActive(characterLayer.get())) return ids;
    forEachChild(characterLayer.get(), [&](eng::GameObject& g) {
        // Ids are not made unique: two characters with the same quest give its id twice.
        if (Character* c = g.get<Character>(); c && !c->questId.empty()) ids.push_back(c->questId);
    });
    return ids;
}

// ---------------------------------------------------------------- interaction

void BaseScene::doInteraction() {
    if (!player) return;
    // The player is stopped before it interacts, so the interaction starts from where the player
    // stands now.
    player->stop(false);
    player->interact();
}

// Uses at most one thing per call: the first nearby character in layer order, then the first
// nearby object, then whatever objHandler finds. A character therefore wins over an object even if
// the object is closer. The result is what was used, or null when there was nothing.
IMapObject* BaseScene::triggerNearbyObjects() {
    if (layerActive(characterLayer.get())) {
        for (size_t i = 0; i < characterLayer->childCount(); ++i) {
            IMapObject* mo = characterLayer->childAt(i)->gameObject().get<IMapObject>();
            // The player stands in this layer too and is always near itself: using it would ask
            // the scene again.
            if (mo && mo == static_cast<IMapObject*>(player.get())) continue;
            if (mo && mo->isActive() && mo->isPlayerNearby()) {
                mo->interact();
                return mo;
            }
        }
    }
    if (layerActive(objectLayer.get())) {
        for (size_t i = 0; i < objectLayer->childCount(); ++i) {
            eng::GameObject& g = objectLayer->childAt(i)->gameObject();
            if (!g.activeInHierarchy()) continue;
            IMapObject* mo = g.get<IMapObject>();
            // Should the player be null, the comparison excludes nothing, as mo is known to be
            // non-null by then.
            if (mo && mo != static_cast<IMapObject*>(player.get()) && mo->isPlayerNearby()) {
                mo->interact();
                return mo;
            }
        }
    }
    if (objHandler) return objHandler->trigger();
    return nullptr;
}

// ---------------------------------------------------------------- objects by name

eng::GameObject* BaseScene::findObject(const std::string& objectId) const {
    // The object layer is searched first, so an object hides a character of the same name from
    // hide, remove and reveal.
    if (eng::GameObject* g = childNamed(objectLayer.get(), objectId)) return g;
    return childNamed(characterLayer.get(), objectId);
}

// Hiding goes through removal with bOnlyHide set, so both share one lookup and one set of fade
// rules.
void BaseScene::hideObject(const std::string& objectId, bool bImmediately) { removeObject(objectId, bImmediately, true); }

void BaseScene::removeObject(const std::string& objectId, bool bImmediately, bool bOnlyHide) {
    if (objectId.empty()) {
        logWarning("cannot find the object: " + objectId);
        return;
    }
    // An unknown name arrives in the other overload as null and is logged there.
    removeObject(findObject(objectId), bImmediately, bOnlyHide);
}

// The two flags give four cases: switch off now, destroy now, fade and hide, fade and destroy.
// Hiding does not call onDestroy, so a hidden object can be brought back with revealObject.
void BaseScene::removeObject(eng::GameObject* gobj, bool bImmediately, bool bOnlyHide) {
    if (!gobj) {
        logWarning("object is null!");
        return;
    }
    Character* c = gobj->get<Character>();
    if (bImmediately) {
        if (bOnlyHide) {
            gobj->setActive(false);
            return;
        }
        // onDestroy is called by hand while the object and its components still exist, before the
        // engine is told to destroy it.
        if (MapObject* mo = gobj->get<MapObject>()) mo->onDestroy();
        eng::destroy(gobj);
        return;
    }
    if (bOnlyHide) {
        // A character fades through its own method, and other objects through the general Fade.
        if (c) c->fadeOutAndHide(1);
        else Fade::OutAndHide(gobj, 1);
        return;
    }
    if (c) {
        eng::Ref<Character> ref(c);
        c->fadeOutAndDestroy(1);
        // onDestroy and the death sound follow as soon as the fade has been started; they do not
        // wait for its end, so the consequences of the removal are in place while the character is
        // still visible.
        c->onDestroy();
        c->playDeathSFX();
        return;
    }
    Fade::OutAndDestroy(gobj, 1);
    if (MapObstacle* ob = gobj->get<MapObstacle>()) ob->onDestroy();
}

void BaseScene::revealObject(const std::string& objectId, bool bImmediately) {
    if (objectId.empty()) {
        logWarning("objectId is null!");
        return;
    }
    eng::GameObject* g = findObject(objectId);
    if (!g) {
        logWarning("cannot find the object: " + objectId);
        return;
    }
    // Revealing by name asks for the sound, but it is heard only with a fade, because an immediate
    // reveal returns before the sound is chosen.
    revealObject(g, bImmediately, true);
}

void BaseScene::revealObject(eng::GameObject* gobj, bool bImmediately, bool bPlaySoundEffect) {
    if (!gobj) {
        logWarning("object is null!");
        return;
    }
    gobj->setActive(true);
    // The object's own opacity is read before it is set to 0 and serves as the end of the fade.
    // One that normally stands at 0.5 comes back to 0.5, not to full opacity.
    float target = MyUtils::getOpacity(gobj);
    if (bImmediately) return;
    MyUtils::setOpacity(gobj, 0);
    Fade::To(gobj, 0.2f, target);
    if (!bPlaySoundEffect) return;
    // A map object speaks for itself: one without a reveal sound of its own stays silent; the
    // general "put" sound is for plain objects only.
    std::string sound;
    // The portal test has to come first, or a portal that is also a map object would take the
    // branch below. The devil portal carries the same component and so gets this sound too.
    if (gobj->get<TownPortal>()) sound = "town_portal_sound";
    else if (IMapObject* mo = gobj->get<IMapObject>()) sound = mo->getRevealSoundEffectName();
    else sound = "put_item2_sound";
    if (!sound.empty()) SoundManager::play(sound, 0, true);
}

void BaseScene::resetTempObjects() {
    if (layerActive(objectLayer.get()))
        forEachChild(objectLayer.get(), [](eng::GameObject& g) {
            // Hidden objects are not reset. The sound below plays even when the layer is inactive
            // and nothing was reset.
            if (IMapObject* mo = g.get<IMapObject>(); mo && mo->isActive()) mo->reset();
        });
    SoundManager::play("reset_sound");
}

// ---------------------------------------------------------------- random objects

void BaseScene::initAppearedObjects() { checkRandomObjects(objectLayer.get()); }

// Decides which random objects stand in the scene. On a first visit each active one is rolled for:
// winners are recorded under sceneAppearName, losers are removed. On a return the record decides:
// of a, b and c, if a and c were recorded, these two get their saved data back and b is removed
// without a new roll. An object with an empty guid cannot be found in a record, so it is rolled
// for on every visit.
void BaseScene::checkRandomObjects(eng::Transform* layer) {
    if (sceneAppearName.empty() || !layer) return;
    TempData* td = TempData::Instance();
    if (!td) return;
    // The record is looked up again for each object and no pointer is kept, because
    // addSceneAppearedObjs may change the container between two of them.
    auto findRecord = [&]() -> const eng::OrderedMap<std::string, RandomObjDataPtr>* {
        auto it = td->sceneAppearedRandomObjs.find(sceneAppearName);
        return it == td->sceneAppearedRandomObjs.end() ? nullptr : &it->second;
    };
    // Whether the scene had an entry when the visit began: objects recorded during this visit
    // must not make the later ones of the same visit look like a return.
    const bool bRecorded = findRecord() != nullptr;
    // Removal waits until the walk is over, since destroying an object during it could shift the
    // children still to be visited.
    std::vector<IRandomMapObject*> toRemove;
    forEachChild(layer, [&](eng::GameObject& g) {
        if (!g.activeInHierarchy()) return;
        IRandomMapObject* ro = g.get<IRandomMapObject>();
        if (!ro) return;
        std::string guid = ro->getGuid();
        const auto* record = bRecorded ? findRecord() : nullptr;
        if (!record || guid.empty()) {
            if (MyUtils::chance(ro->getAppearChance())) td->addSceneAppearedObjs(sceneAppearName, ro->buildRandomObjData());
            else toRemove.push_back(ro);
            return;
        }
        auto it = record->find(guid);
        if (it != record->end()) ro->parseRandomObjData(it->second);
        else toRemove.push_back(ro);
    });
    for (IRandomMapObject* ro : toRemove) ro->destroySelf(0);
}

// Reports guids that occur more than once and changes no object. The list is a member and is not
// cleared here, so a guid shared between two layers is found when both are checked, and checking
// one layer twice would report its objects against themselves. Inactive objects and empty guids
// are skipped.
void BaseScene::checkRandomObjGuids(eng::Transform* layer) {
    forEachChild(layer, [&](eng::GameObject& g) {
        if (!g.activeInHierarchy()) return;
        IRandomMapObject* ro = g.get<IRandomMapObject>();
        if (!ro) return;
        std::string guid = ro->getGuid();
        if (guid.empty()) return;
        if (std::find(objGuidList.begin(), objGuidList.end(), guid) != objGuidList.end())
            log("duplicated guid: <color=red>" + guid + "</color>, obj name: " + g.name());
        else
            objGuidList.push_back(guid);
    });
}

// ---------------------------------------------------------------- portals

namespace {
// A portal that exists but is hidden or disabled does not count as showing.
bool isShowing(const eng::Ref<TownPortal>& p) { return p && p->isActiveAndEnabled(); }
}  // namespace

// At most one portal object of this kind is kept and is moved for later requests. Opening it hides
// a devil portal that is showing, and createDevilPortal does the reverse.
void BaseScene::createTownPortal(int cityIdx, eng::Vec2 pos, float duration, MyUtils::MyCallback callback) {
    if (isShowing(devilPortal)) devilPortal->hide();
    // Captures by value because it may run after this method has returned, when the template
    // arrives. The target and the hide time are set before show(), and the callback comes last, so
    // it finds the portal in place.
    auto setUp = [cityIdx, duration, callback](TownPortal* p) {
        p->setTargetCity(cityIdx, "Town Portal Area");
        p->autoHideDur = duration;
        p->show();
        if (callback) callback();
    };
    if (portal) {
        eng::Vec3 p = portal->transform().position();
        portal->transform().setPosition({pos.x, pos.y, p.z});
        setUp(portal.get());
        return;
    }
    eng::Ref<BaseScene> self(this);
    MyUtils::loadTemplateAsync("TownPortal", [self, pos, setUp](const eng::GameObject* tmpl) {
        BaseScene* s = self.get();
        // The object layer matters only if a portal must still be made; an existing one can be
        // moved without it.
        if (!alive(s) || !tmpl || (!s->portal && !alive(s->objectLayer.get()))) return;
        // A second request made while the first load ran reuses the first portal.
        if (!s->portal) {
            eng::GameObject* obj = eng::instantiate(*tmpl, s->objectLayer.get());
            obj->setName("TownPortal");
            TownPortal* tp = obj->get<TownPortal>();
            if (!tp) tp = &obj->add<TownPortal>();
            s->portal = tp;
        }
        // Runs for a new and for a reused portal alike. When several requests were waiting for the
        // load, each moves the portal in turn and the last to finish decides its place and target.
        eng::Vec3 p = s->portal->transform().position();
        s->portal->transform().setPosition({pos.x, pos.y, p.z});
        setUp(s->portal.get());
    });
}

// The portal opens at this scene's own "Town Portal Area" object; the same name is passed to
// setTargetCity as the spot in the city. Without such an object nothing is made.
void BaseScene::createTownPortal(int cityIdx, float duration) {
    eng::GameObject* spot = childNamed(objectLayer.get(), "Town Portal Area");
    if (!spot) {
        logWarning("cannot get the town portal spot!");
        return;
    }
    eng::Vec3 p = spot->transform().position();
    createTownPortal(cityIdx, {p.x, p.y}, duration, {});
}

// Works like createTownPortal, with its own member and a fixed target, so the two kinds of portal
// can be kept side by side and reused separately.
void BaseScene::createDevilPortal(eng::Vec2 pos, float duration, MyUtils::MyCallback callback) {
    if (isShowing(portal)) portal->hide();
    auto setUp = [duration, callback](TownPortal* p) {
        p->setTargetScene("MazeDevildomScene", "Entrance");
        p->autoHideDur = duration;
        p->show();
        if (callback) callback();
    };
    if (devilPortal) {
        eng::Vec3 p = devilPortal->transform().position();
        devilPortal->transform().setPosition({pos.x, pos.y, p.z});
        setUp(devilPortal.get());
        return;
    }
    eng::Ref<BaseScene> self(this);
    MyUtils::loadTemplateAsync("DevilPortal", [self, pos, setUp](const eng::GameObject* tmpl) {
        BaseScene* s = self.get();
        if (!alive(s) || !tmpl || (!s->devilPortal && !alive(s->objectLayer.get()))) return;
        if (!s->devilPortal) {
            eng::GameObject* obj = eng::instantiate(*tmpl, s->objectLayer.get());
            obj->setName("DevilPortal");
            TownPortal* tp = obj->get<TownPortal>();
            if (!tp) tp = &obj->add<TownPortal>();
            s->devilPortal = tp;
        }
        eng::Vec3 p = s->devilPortal->transform().position();
        s->devilPortal->transform().setPosition({pos.x, pos.y, p.z});
        setUp(s->devilPortal.get());
    });
}

void BaseScene::createDevilPortal() {
    eng::GameObject* spot = childNamed(objectLayer.get(), "Town Portal Area");
    if (!spot) {
        logWarning("cannot get the town portal spot!");
        return;
    }
    eng::Vec3 p = spot->transform().position();
    createDevilPortal({p.x, p.y}, 30, {});
}

void BaseScene::displayTownPortal(eng::Vec2 pos) {
    eng::Ref<BaseScene> self(this);
    // The callback can rely on self->portal: on both paths of createTownPortal the member is set
    // before setUp runs. It holds a Ref because the load may finish after the scene is gone.
    createTownPortal(0, pos, 1, [self] {
        if (self && self->portal) self->portal->disable();
    });
}

void BaseScene::displayDevilPortal(eng::Vec2 pos) {
    eng::Ref<BaseScene> self(this);
    createDevilPortal(pos, 1, [self] {
        if (self && self->devilPortal) self->devilPortal->disable();
    });
}

// ---------------------------------------------------------------- tombs and bags

void BaseScene::createTomb(Character* c, float fadeDur) {
    eng::Vec2 place;
    // A tomb area takes precedence over the place where the character stands.
    if (tombArea) {
        place = MyUtils::getRandomPosWithin(tombArea.get());
    } else if (c) {
        eng::Vec3 p = c->transform().position();
        place = {p.x, p.y};
    }
    // The character's data is copied now, because the character may be fading out and be destroyed
    // before the template has loaded.
    struct Dead {
        std::string objName, name, guid;
        int level = 0;
        // Tells "no character" apart from a character with blank values. If it is false, the tomb
        // keeps the values its template gives it.
        bool given = false;
    } dead;
    if (c) dead = {c->gameObject().name(), c->getName(false), c->guid, c->level, true};
    eng::Ref<BaseScene> self(this);
    MyUtils::loadTemplateAsync("Tomb", [self, place, dead, fadeDur](const eng::GameObject* tmpl) {
        BaseScene* s = self.get();
        // A layer that went away while the template loaded takes the new object with it.
        if (!alive(s) || !tmpl || !alive(s->objectLayer.get())) return;
        eng::GameObject* obj = eng::instantiate(*tmpl, s->objectLayer.get());
        obj->setName("Tomb");
        eng::Vec3 p = obj->transform().position();
        obj->transform().setPosition({place.x, place.y, p.z});
        MapTomb* tomb = obj->get<MapTomb>();
        if (!tomb) tomb = &obj->add<MapTomb>();
        if (dead.given) {
            tomb->npcObjName = dead.objName;
            tomb->npcName = dead.name;
            tomb->npcGuid = dead.guid;
            tomb->npcLevel = dead.level;
        }
        // A duration of 0 or less shows the tomb at once. Otherwise it is made transparent before
        // the fade starts, so it does not flash up first.
        if (fadeDur > 0) {
            MyUtils::setOpacity(obj, 0);
            Fade::In(obj, fadeDur);
        }
    });
}

void BaseScene::createTreasureBag(eng::Vec2 pos, int money, int gem, int materials, int items) {
    eng::Ref<BaseScene> self(this);
    MyUtils::loadTemplateAsync("TreasureBag", [self, pos, money, gem, materials, items](const eng::GameObject* tmpl) {
        BaseScene* s = self.get();
        if (!alive(s) || !tmpl || !alive(s->objectLayer.get())) return;
        eng::GameObject* obj = eng::instantiate(*tmpl, s->objectLayer.get());
        obj->setName("TreasureBag");
        eng::Vec3 p = obj->transform().position();
        obj->transform().setPosition({pos.x, pos.y, p.z});
        Chest* chest = obj->get<Chest>();
        if (!chest) chest = &obj->add<Chest>();
        chest->rewardMoney = money;
        chest->rewardGem = gem;
        chest->rewardMaterial = materials;
        chest->rewardItem = items;
        // Called last, when all four amounts have been written to the chest.
        chest->randomizeReward();
    });
}

// ---------------------------------------------------------------- particle effects

float BaseScene::playParticleEffect(const std::string& peName, eng::Vec2 pos, float duration,
                                    const std::string& soundName, bool bSetSortingOrder, bool bRevertDir,
                                    const MyUtils::MyCallbackWithSceneObject& callback) {
    // Picture and sound are independent: an empty effect name still plays the sound, and an empty
    // sound name still shows the effect. The sound starts at once, while the effect appears when
    // its template has loaded, and the callback runs only if an object was made.
    if (!peName.empty()) {
        eng::Ref<BaseScene> self(this);
        MyUtils::loadTemplateFromParticleEffects(
            peName, [self, peName, pos, bSetSortingOrder, bRevertDir, callback](const eng::GameObject* tmpl) {
                BaseScene* s = self.get();
                if (!alive(s) || !tmpl || !alive(s->effectLayer.get())) return;
                eng::GameObject* obj = eng::instantiate(*tmpl, s->effectLayer.get());
                obj->setName(peName);
                if (bSetSortingOrder) MyUtils::setSortingOrder(obj, 30000, true);
                eng::Vec3 p = obj->transform().position();
                obj->transform().setPosition({pos.x, pos.y, p.z});
                // Mirrors the effect from left to right by changing the sign of its own scale: 2
                // becomes -2.
                if (bRevertDir) obj->transform().localScale.x = -obj->transform().localScale.x;
                if (callback) callback(obj);
            });
    }
    if (!soundName.empty()) SoundManager::play(soundName);
    // The duration is handed back unchanged and does not limit how long the effect stays.
    return duration;
}

// ---------------------------------------------------------------- finger indicators

namespace {
// Points the finger at pos. In the world it is lowered by half its height plus a small gap: with a
// height of 1.2 and pos.y at 5, y becomes 5 - 0.6 - 0.1 = 4.3, and inverted with a raise of 0.8 it
// becomes 5.1. On the interface the height is ignored: a pos.y of 100 stays 100, or becomes 310
// with a raise of 210.
void placeFinger(eng::GameObject& f, eng::Vec2 pos, bool bInvert, float raise, bool bWorld) {
    f.setActive(true);
    f.transform().setAsLastSibling();
    eng::Vec2 point = pos;
    if (bWorld) {
        float h = MyUtils::getBoundarySize(&f).y;
        point.y -= h / 2 + 0.1f;
    }
    // The finger is reused, so its scale may still be negative from an inverted show. Starting
    // from the absolute value keeps two inverted shows in a row from turning it upright again.
    float sy = std::abs(f.transform().localScale.y);
    if (bInvert) {
        sy = -sy;
        point.y += raise;
    }
    f.transform().localScale.y = sy;
    eng::Vec3 p = f.transform().position();
    f.transform().setPosition({point.x, point.y, p.z});
}
}  // namespace

// Each show and hide of a finger counts as a request: a template load that completes after a
// later request (a hide, or another show) leaves the finger to that request, so a finger hidden
// while its template loaded does not pop up afterwards.
void BaseScene::showFingerIndicator(eng::Vec2 pos, bool bInvert) {
    // The load remembers its number and compares it on arrival. If this show is number 1 and a
    // hide raises the count to 2, the load finds 1 against 2 and does not place the finger.
    const int request = ++fingerRequests;
    auto place = [pos, bInvert](eng::GameObject& f) {
        placeFinger(f, pos, bInvert, 0.8f, true);
        SoundManager::playBeep(2);
    };
    if (fingerIndicator) {
        place(*fingerIndicator);
        return;
    }
    eng::Ref<BaseScene> self(this);
    MyUtils::loadTemplateAsync("FingerIndicator", [self, place, request](const eng::GameObject* tmpl) {
        BaseScene* s = self.get();
        if (!alive(s) || !tmpl) return;
        // An overtaken request switches the finger off only if it has just made it. A finger that
        // was already there belongs to the later request and may be showing.
        const bool bMade = !s->fingerIndicator;
        if (bMade) {
            if (!alive(s->objectLayer.get())) return;
            s->fingerIndicator = eng::instantiate(*tmpl, s->objectLayer.get());
        }
        if (request == s->fingerRequests) place(*s->fingerIndicator);
        else if (bMade) s->fingerIndicator->setActive(false);
    });
}

void BaseScene::showFingerIndicatorUI(eng::Vec2 pos, bool bInvert, MyUtils::MyCallback callback) {
    const int request = ++fingerUIRequests;
    auto place = [pos, bInvert, callback](eng::GameObject& f) {
        // A move left over from earlier would go on pulling the finger away from its new place, so
        // it is ended first. The shaker is switched on again because moveFingerIndicatorUI turns
        // it off.
        eng::tw::kill(f.transform());
        if (MyShaker* sh = f.get<MyShaker>()) sh->setEnabled(true);
        placeFinger(f, pos, bInvert, 210, false);
        SoundManager::playBeep(2);
        // Runs only when this request really places the finger; a request overtaken by a later one
        // drops its callback.
        if (callback) callback();
    };
    if (fingerIndicatorUI) {
        place(*fingerIndicatorUI);
        return;
    }
    eng::Ref<BaseScene> self(this);
    MyUtils::loadTemplateAsync("FingerIndicatorUI", [self, place, request](const eng::GameObject* tmpl) {
        BaseScene* s = self.get();
        if (!alive(s) || !tmpl) return;
        const bool bMade = !s->fingerIndicatorUI;
        if (bMade) {
            if (!alive(s->UICanvas.get())) return;
            s->fingerIndicatorUI = eng::instantiate(*tmpl, s->UICanvas.get());
        }
        if (request == s->fingerUIRequests) place(*s->fingerIndicatorUI);
        else if (bMade) s->fingerIndicatorUI->setActive(false);
    });
}

// Moves a finger that already exists; if its template is still loading, the move is dropped and
// not made up for later.
void BaseScene::moveFingerIndicatorUI(eng::Vec2 pos, float duration, bool bShiftMode, int loop) {
    eng::GameObject* f = fingerIndicatorUI.get();
    if (!f) return;
    if (MyShaker* sh = f->get<MyShaker>()) sh->setEnabled(false);
    // The start is kept so that the finger can be put back there, with its own z, when the move
    // completes.
    eng::Vec3 start = f->transform().position();
    // In shift mode pos is an offset, otherwise a target. From (100, 200), a pos of (50, 0) leads
    // to (150, 200) in shift mode and to (50, 0) without it.
    eng::Vec3 to = bShiftMode ? eng::Vec3{start.x + pos.x, start.y + pos.y, 0} : eng::Vec3{pos.x, pos.y, 0};
    eng::Ref<eng::GameObject> ref(f);
    eng::tw::move(f->transform(), to, duration).loops(loop).onComplete([ref, start] {
        if (ref) ref->transform().setPosition(start);
    });
}

void BaseScene::hideFingerIndicator() {
    // The count goes up even when there is no finger yet, for that is just when a load may be on
    // its way and must be overtaken.
    ++fingerRequests;
    if (!fingerIndicator) return;
    eng::tw::kill(fingerIndicator->transform());
    fingerIndicator->setActive(false);
}

void BaseScene::hideFingerIndicatorUI() {
    // The interface finger has its own count, so hiding the world finger does not cancel a pending
    // show of this one.
    ++fingerUIRequests;
    if (!fingerIndicatorUI) return;
    eng::tw::kill(fingerIndicatorUI->transform());
    fingerIndicatorUI->setActive(false);
}

void BaseScene::hideAllFingerIndicators() {
    hideFingerIndicator();
    hideFingerIndicatorUI();
}
