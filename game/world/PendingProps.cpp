// The resource pile, the puzzle slot and the quest object until the props come; see PendingProps.hpp.
#include "game/world/PendingProps.hpp"

#include "engine/render/renderer.hpp"
#include "game/core/GameData.hpp"
#include "game/model/ItemMaterial.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/util/Fade.hpp"
#include "game/util/MyCustValue.hpp"
#include "game/world/MapScene.hpp"
#include "game/util/MyUtils.hpp"
#include "game/world/Player.hpp"

void ResChest::onCreate() {
    Chest::onCreate();
    randomizeReward();
    initRandomObject();
}

void ResChest::initRandomObject() {
    // Zero means not chosen, so a number set earlier is kept. Otherwise the draw of 0 to 3 plus
    // one gives 1 to 4.
    if (imgIndex == 0) imgIndex = 1 + MyUtils::randomInt(4);
    changeSprite();
}

void ResChest::changeSprite() {
    // Without its pictures each number has its own colour: rock, dirt, wood and rubbish.
    static const eng::Color colours[] = {eng::Color::fromBytes(150, 150, 150), eng::Color::fromBytes(140, 95, 55),
                                         eng::Color::fromBytes(190, 140, 70), eng::Color::fromBytes(110, 150, 90)};
    // A renderer on the object itself wins over the one on its child "Sprite"; with neither,
    // nothing is painted.
    eng::SpriteRenderer* sr = gameObject().get<eng::SpriteRenderer>();
    if (!sr) {
        eng::GameObject* s = gameObject().child("Sprite");
        sr = s ? s->get<eng::SpriteRenderer>() : nullptr;
    }
    // The range check guards the four-entry table: number 1 reads colours[0], and 0 or 5 leaves
    // the colour as it is.
    if (sr && imgIndex >= 1 && imgIndex <= 4) sr->color = colours[imgIndex - 1];
}

RandomObjDataPtr ResChest::buildRandomObjData() const {
    RandomObjDataPtr d = Chest::buildRandomObjData();
    d->imgIndex = imgIndex;
    return d;
}

// Replaces the number drawn on creation with the recorded one and repaints; a null record changes
// nothing.
void ResChest::parseRandomObjData(const RandomObjDataPtr& d) {
    if (!d) return;
    imgIndex = d->imgIndex;
    changeSprite();
}

bool ResChest::interact() {
    BaseScene* s = getScene();
    if (bDidOpen) {
        MyUtils::log(gameObject().name() + " has been opened.");
        if (s && s->player) s->player->speak("S_CHAR_MSG_PLAYER_NOTHING_HAPPEN");
        return false;
    }
    if (rewardMaterial <= 0) {
        MyUtils::logWarning("the chest doesn't contain any reward.");
        return false;
    }
    const ItemMaterialType kind = ItemMaterial::getRandomType();
    if (GameData* gd = GameData::Instance) {
        gd->increaseMaterial(kind, rewardMaterial);
        gd->increaseStatisticsData(Const::StatisticsType::OPEN_CHEST_COUNT, 1);
    }
    // The pile still exists while it fades, so this flag and the disabled collision keep a second
    // use from paying out again.
    bDidOpen = true;
    if (s) s->showObtainDlg(0, 0, rewardMaterial, kind, nullptr, nullptr, {});
    disableCollision();
    Fade::OutAndDestroy(&gameObject(), 1);
    if (MapScene* map = MapScene::Instance) {
        // Without an attached value the map is told -1 instead of a spot number.
        const MyCustValue* v = gameObject().get<MyCustValue>();
        map->notifyPickupResourceObject(v ? v->num1 : -1);
    }
    return true;
}

// Keeps the id and the cached quest in step: an empty id clears the quest, and missing game data
// leaves it null too.
void QuestObject::updateQuestId(const std::string& aQuestId) {
    questId = aQuestId;
    if (questId.empty()) {
        MyUtils::logWarning("questId is null!");
        quest = nullptr;
        return;
    }
    quest = GameData::Instance ? GameData::Instance->getQuest(questId) : nullptr;
}
