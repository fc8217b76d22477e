/*
 * Copies an object's JSON fields and its resolved references onto whatever components the object
 * carries. apply goes through the component types one by one, reading by way of a Reader that
 * writes only where a key is present, so a template's values stand for what the map leaves out.
 * applyRef picks the member by field name instead and needs the target to exist, which is why the
 * map loader calls apply while it builds an object and applyRef after all are built. The keys form
 * one flat set, so a single key can reach several components of the same object.
 */
#include "content/maps/PropFields.hpp"

#include "engine/core/object.hpp"
#include "game/core/EnumSupport.hpp"
#include "game/world/Chest.hpp"
#include "game/world/MapProps.hpp"
#include "game/world/MyTeleporter.hpp"
#include "game/world/PuzzleObject.hpp"
#include "game/world/TownPortal.hpp"

namespace {
// Holds a reference to the fields, so it must not outlive them. Every method leaves out untouched
// when its key is missing.
struct Reader {
    const eng::Json& f;
    // A key that holds no string also keeps the old text.
    void str(const char* k, std::string& out) const {
        if (f.has(k)) out = f[k].asString().value_or(out);
    }
    // The type of the member picks the overload: ints are read with asInt, floats with asDouble.
    void num(const char* k, int& out) const {
        if (f.has(k)) out = f[k].asInt();
    }
    void num(const char* k, float& out) const {
        if (f.has(k)) out = float(f[k].asDouble());
    }
    void flag(const char* k, bool& out) const {
        if (f.has(k)) out = f[k].asBool();
    }
    template <class E>
    void named(const char* k, E& out) const {
        // Unlike str, a value that is not a string does not keep the old one here: it is looked up
        // as an empty name.
        if (f.has(k)) out = enum_support::fromNameIgnoreCase<E>(f[k].asString().value_or(""));
    }
};

void mapObject(const Reader& r, MapObject& o) {
    r.str("guid", o.guid);
    r.flag("bTempObject", o.bTempObject);
    r.flag("bGenerateGuid", o.bGenerateGuid);
    r.str("displayMessage", o.displayMessage);
    r.str("targetMethodName", o.targetMethodName);
    r.str("targetMethodParam", o.targetMethodParam);
    r.flag("bHandleSendMessage", o.bHandleSendMessage);
    r.num("nearbyDistance", o.nearbyDistance);
    r.num("interactDur", o.interactDur);
    r.flag("bDisableInteract", o.bDisableInteract);
    r.str("revealSoundEffectName", o.revealSoundEffectName);
}

void simpleObject(const Reader& r, MapSimpleObject& o) {
    r.str("guid", o.guid);
    r.flag("bTempObject", o.bTempObject);
    r.num("nearbyDistance", o.nearbyDistance);
}

void chest(const Reader& r, Chest& c) {
    r.named("type", c.type);
    r.num("appearChance", c.appearChance);
    r.num("rewardMoney", c.rewardMoney);
    r.num("rewardGem", c.rewardGem);
    r.num("rewardMaterial", c.rewardMaterial);
    r.num("rewardItem", c.rewardItem);
    r.num("resultDelayTime", c.resultDelayTime);
    r.str("soundEffectName", c.soundEffectName);
    r.flag("bRandomize", c.bRandomize);
    r.flag("bDestroyAfterOpen", c.bDestroyAfterOpen);
    // The derived chests take their extra keys after the common ones, so a new kind of chest needs
    // a block here and not a separate call in apply.
    if (auto* b = dynamic_cast<BeastChest*>(&c)) {
        r.named("rewardMonster", b->rewardMonster);
        r.str("displayFace", b->displayFace);
    }
    if (auto* rc = dynamic_cast<ResChest*>(&c)) {
        r.num("imgIndex", rc->imgIndex);
        // Must follow the read of imgIndex, so the picture matches the new number. It also runs
        // when the key is missing, for the number already there.
        rc->changeSprite();
    }
}

// Missing keys leave the targets alone here, unlike the plain teleporter block in the map loader's
// applyFields.
void teleporter(const Reader& r, MyTeleporter& t) {
    r.str("targetScene", t.targetScene);
    r.str("targetTeleporter", t.targetTeleporter);
    r.str("reqQuestId", t.reqQuestId);
    r.named("reqQuestState", t.reqQuestState);
    r.flag("bAutoRenameTargetScene", t.bAutoRenameTargetScene);
    r.flag("bAutoRenameTargetTeleporter", t.bAutoRenameTargetTeleporter);
    r.flag("bPlayFadeEffect", t.bPlayFadeEffect);
    r.flag("bCityToDevildom", t.bCityToDevildom);
    r.flag("bSavePlayerDir", t.bSavePlayerDir);
    r.flag("bShowConfirm", t.bShowConfirm);
    r.str("confirmMsg", t.confirmMsg);
    r.str("confirmMsgParam", t.confirmMsgParam);
    r.str("soundEffectName", t.soundEffectName);
    if (auto* m = dynamic_cast<MapMazeView*>(&t)) r.num("index", m->index);
}

// Appends target to a list, either as the object itself or as its component of type T. A null
// target or one without that component is skipped without a message, and a target named twice is
// added twice.
template <class T>
void pushRef(std::vector<eng::Ref<T>>& list, eng::GameObject* target) {
    if (!target) return;
    // Decided at compile time, so for a list of objects get is never instantiated with GameObject,
    // which is not a component.
    if constexpr (std::is_same_v<T, eng::GameObject>) list.push_back(target);
    else if (T* c = target->get<T>()) list.push_back(c);
}
}  // namespace

namespace prop_fields {

// The blocks are separate tests, not a chain of else, so an object with several of these
// components has all of them filled. A key with no matching component is ignored without a
// message.
void apply(const eng::Json& fields, eng::GameObject& g) {
    const Reader r{fields};
    if (auto* o = g.get<MapObject>()) mapObject(r, *o);
    if (auto* o = g.get<MapSimpleObject>()) simpleObject(r, *o);
    if (auto* s = g.get<MapSign>()) {
        r.num("duration", s->duration);
        r.str("paramStr1", s->paramStr1);
        r.str("paramStr2", s->paramStr2);
    }
    if (auto* b = g.get<MapDirectionalBoard>()) r.str("destination", b->destination);
    if (auto* d = g.get<MapDoor>()) r.str("pairKeyGuid", d->pairKeyGuid);
    if (auto* k = g.get<MapKey>()) r.num("style", k->style);
    if (auto* o = g.get<MapObstacle>()) {
        r.str("onDestroySoundEffectName", o->onDestroySoundEffectName);
        r.flag("bAutoDestroy", o->bAutoDestroy);
        r.str("autoDestroyMsg", o->autoDestroyMsg);
        r.flag("bAppearByQuest", o->bAppearByQuest);
        r.str("revealQuestId", o->revealQuestId);
        r.named("revealQuestState", o->revealQuestState);
        r.str("disappearQuestId", o->disappearQuestId);
        r.named("disappearQuestState", o->disappearQuestState);
    }
    if (auto* t = g.get<MapTrap>()) {
        r.num("level", t->level);
        r.num("number", t->number);
        r.flag("bEpic", t->bEpic);
        r.named("monsterType", t->monsterType);
        r.str("reqQuestId", t->reqQuestId);
    }
    if (auto* t = g.get<MapTrigger>()) {
        r.flag("bTriggerCharQuest", t->bTriggerCharQuest);
        r.str("targetCharName", t->targetCharName);
        r.str("targetCharName2", t->targetCharName2);
        r.flag("bTriggerSolveQuest", t->bTriggerSolveQuest);
        r.str("solveQuestId", t->solveQuestId);
        r.str("failedMsg", t->failedMsg);
        r.num("killEnemyNumber", t->killEnemyNumber);
        r.flag("bTriggerStory", t->bTriggerStory);
        r.named("storyChapter", t->storyChapter);
        r.flag("bUpdateObjects", t->bUpdateObjects);
        r.flag("bRevealObject", t->bRevealObject);
        r.flag("bNotify", t->bNotify);
        r.flag("bGetItem", t->bGetItem);
        r.str("itemSprite", t->itemSprite);
        // The same key that mapObject reads: an object with both components gets the text in both.
        r.str("displayMessage", t->displayMessage);
    }
    if (auto* q = g.get<QuestObject>()) {
        r.str("questId", q->questId);
        r.flag("bHaveItem", q->bHaveItem);
        r.str("displaySpriteName", q->displaySpriteName);
        r.flag("bIncrProgress", q->bIncrProgress);
    }
    if (auto* c = g.get<Chest>()) chest(r, *c);
    if (auto* p = g.get<PuzzleObject>()) {
        r.num("answer", p->answer);
        r.str("pickupSound", p->pickupSound);
        r.str("releaseSound", p->releaseSound);
    }
    if (auto* p = g.get<PuzzleReceiver>()) {
        r.num("targetAnswer", p->targetAnswer);
        r.str("questId", p->questId);
        r.str("revealObjId", p->revealObjId);
        r.flag("bAutoAdjustPos", p->bAutoAdjustPos);
        r.flag("bAutoCheck", p->bAutoCheck);
        r.flag("bAutoDestroyObj", p->bAutoDestroyObj);
        // This key and the two after it are shared with MapObject in the same way.
        r.flag("bHandleSendMessage", p->bHandleSendMessage);
        r.str("targetMethodName", p->targetMethodName);
        r.str("targetMethodParam", p->targetMethodParam);
    }
    if (auto* h = g.get<PuzzleAnswerHandler>()) {
        // The list is replaced, not extended: [3, 1] leaves exactly 3 and 1, [] empties it, and a
        // missing key keeps what the template had.
        if (fields.has("answerList")) {
            h->answerList.clear();
            const eng::Json& a = fields["answerList"];
            for (size_t i = 0; i < a.size(); ++i) h->answerList.push_back(a.at(i).asInt());
        }
        r.flag("bRevealObject", h->bRevealObject);
    }
    if (auto* p = g.get<TownPortal>()) {
        r.num("autoHideDur", p->autoHideDur);
        r.flag("bAppearByQuest", p->bAppearByQuest);
        r.str("revealQuestId", p->revealQuestId);
        r.named("revealQuestState", p->revealQuestState);
    }
    // The object's own teleporter comes first. Otherwise the child named "Area" is tried, which is
    // where the map loader puts it for the kind MyTeleporter, so fields written on the outer
    // object reach the inner one. That name must stay the same in both places.
    MyTeleporter* t = g.get<MyTeleporter>();
    if (!t)
        if (eng::GameObject* area = g.child("Area")) t = area->get<MyTeleporter>();
    if (t) teleporter(r, *t);
}

// Called once per name, so a list member grows by one with each call, while a single member keeps
// the last target given. An unknown field or a missing component changes nothing and logs nothing.
void applyRef(eng::GameObject& g, const std::string& field, eng::GameObject* target) {
    if (field == "targetObject") {
        // Replaces the scene that "sceneMessage" may have set as the target, since references are
        // applied after fields.
        if (auto* o = g.get<MapObject>()) o->targetObject = target;
        if (auto* p = g.get<PuzzleReceiver>()) p->targetObject = target;
    } else if (field == "connectedObjArray") {
        if (auto* o = g.get<MapObstacle>()) pushRef(o->connectedObjArray, target);
    } else if (field == "hideObject") {
        if (auto* t = g.get<MapTrigger>()) t->hideObject = target;
    } else if (field == "revealObject") {
        if (auto* t = g.get<MapTrigger>()) t->revealObject = target;
    } else if (field == "connectedObjects") {
        // Two components have a list of this name; pushRef takes from the target whatever type
        // each list holds.
        if (auto* t = g.get<MapTrigger>()) pushRef(t->connectedObjects, target);
        if (auto* h = g.get<PuzzleAnswerHandler>()) pushRef(h->connectedObjects, target);
    } else if (field == "shadow") {
        if (auto* k = g.get<MapKey>()) k->shadow = target;
    } else if (field == "handlerList") {
        if (auto* p = g.get<PuzzleReceiver>()) pushRef(p->handlerList, target);
    } else if (field == "receivers") {
        if (auto* h = g.get<PuzzleAnswerHandler>()) pushRef(h->receivers, target);
    } else if (field == "objects") {
        if (auto* h = g.get<PuzzleAnswerHandler>()) pushRef(h->objects, target);
    }
}

}  // namespace prop_fields
