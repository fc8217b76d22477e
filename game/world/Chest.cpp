/*
 * Pays out what a chest, beast chest or resource pile holds and remembers that it was opened.
 * interact() leads to open(), which starts the lid animation and asks the virtual
 * processGainRoutine() to pay; the chest counts as opened only if that returns true. The result
 * dialog comes from a timer that holds copies of the values, because the chest may be gone by
 * then. onStart() brings back the opened state from the trigger mark, and reset() clears it.
 */
#include "game/world/Chest.hpp"

#include <cmath>

#include "engine/core/random.hpp"
#include "engine/physics/volume.hpp"
#include "engine/render/renderer.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/model/ItemMaterial.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/util/Fade.hpp"
#include "game/util/MyUtils.hpp"
#include "game/world/Player.hpp"
#include "game/util/MyCustValue.hpp"
#include "game/world/MapScene.hpp"

namespace {
Player* scenePlayer(const BaseScene* s) { return s ? s->player.get() : nullptr; }
}  // namespace

void showPicture(eng::GameObject& g, const std::string& name, const std::string& sheet, int variant) {
    auto* sr = g.get<eng::SpriteRenderer>();
    if (!sr)
        if (eng::GameObject* block = g.child("Sprite")) sr = block->get<eng::SpriteRenderer>();
    if (!sr) return;
    if (const eng::Sprite* sp = MyUtils::getSpriteFromSheet(name, sheet)) {
        sr->sprite = sp;
        return;
    }
    // No picture yet: the drawn block keeps its shape and takes the variant's shade.
    static const eng::Color shades[] = {eng::Color::fromBytes(150, 150, 150), eng::Color::fromBytes(140, 110, 80),
                                        eng::Color::fromBytes(110, 160, 80), eng::Color::fromBytes(120, 120, 170)};
    // Variants 1 to 4 take shades 0 to 3, and the added 4 keeps the index from going negative:
    // variant 0 gives -1 % 4 = -1, then 3; variant 5 wraps round to 0.
    const eng::Color c = shades[size_t((variant - 1) % 4 + 4) % 4];
    sr->color = {c.r, c.g, c.b, sr->color.a};
}

// ---------------------------------------------------------------- Chest

RandomObjDataPtr Chest::buildRandomObjData() const {
    auto d = std::make_shared<RandomObjData>();
    d->guid = guid;
    return d;
}

void Chest::_initVariables() {
    MapObject::_initVariables();
    dAnim = gameObject().get<eng::DirectionalAnimation>();
}

void Chest::onCreate() {
    MapObject::onCreate();
    if (!dAnim) dAnim = gameObject().get<eng::DirectionalAnimation>();
    if (bRandomize) randomizeReward();
    initRandomObject();
    revealSoundEffectName = "put_item2_sound";
}

void Chest::onStart() {
    MapObject::onStart();
    // A chest opened earlier comes back without paying again: a vanishing one is removed, another
    // stands with its lid open and bDidOpen set, so open() refuses.
    if (!isTriggered()) return;
    if (bDestroyAfterOpen) {
        eng::destroy(&gameObject());
        return;
    }
    bDidOpen = true;
    if (dAnim) dAnim->stopAtFrame(FINAL_FRAME_INDEX);
}

// open() starts the animation at frame 0 and this ends it on the open lid; stopping once that
// frame is reached keeps the picture from running on.
void Chest::onFrame() {
    if (dAnim && dAnim->animating && dAnim->frame == FINAL_FRAME_INDEX) dAnim->stopAtFrame(FINAL_FRAME_INDEX);
}

eng::Vec2 Chest::getSize() { return bDestroyAfterOpen ? eng::Vec2{0, 0} : MapObject::getSize(); }

bool Chest::isPlayerNearby() const { return !bDidOpen && MapObject::isPlayerNearby(); }

void Chest::reset() {
    MapObject::reset();
    bDidOpen = false;
    if (dAnim) dAnim->stopAtFrame(0);
    setAsNotTriggered();
}

void Chest::randomizeReward() { scaleRewards(0.5 + eng::Random::value()); }

// Rounding can bring a small reward to 0: 1 gem at factor 0.5 is 0.5 and becomes 0, while 3 gems
// give 1.5 and become 2.
void Chest::scaleRewards(double f) {
    rewardMoney = int(std::nearbyint(rewardMoney * f));
    rewardGem = int(std::nearbyint(rewardGem * f));
    rewardMaterial = int(std::nearbyint(rewardMaterial * f));
}

void Chest::closeLid() {
    if (dAnim) dAnim->stopAtFrame(0);
}

bool Chest::open() {
    BaseScene* s = getScene();
    if (bDidOpen) {
        MyUtils::log(gameObject().name() + " has been opened.");
        if (Player* p = scenePlayer(s))
            p->speak(bDestroyAfterOpen ? "S_CHAR_MSG_PLAYER_NOTHING_HAPPEN" : "S_CHAR_MSG_PLAYER_CHEST_HAS_OPENED");
        return false;
    }
    // The lid moves before the outcome is known; closeLid() puts it back to frame 0 when nothing
    // is paid.
    if (dAnim) {
        dAnim->frame = 0;
        dAnim->animating = true;
    }
    if (!soundEffectName.empty()) SoundManager::play(soundEffectName);
    const bool opened = processGainRoutine();
    if (opened) {
        if (bDestroyAfterOpen) {
            // The collider goes at once, so the bag does not block during the one-second fade.
            if (m_collider) m_collider->setEnabled(false);
            eng::Ref<Chest> self = this;
            // The fade ends a second later, when the chest may already be gone, so the reference
            // is tested first.
            Fade::Out(&gameObject(), 1.0f, [self] {
                if (self) eng::destroy(&self->gameObject());
            });
        }
        if (!guid.empty()) setAsTriggered();
        bDidOpen = true;
    }
    saveStatisticsData();
    if (!opened) {
        // Nothing was paid: the lid stays shut, so the chest reads as still to be opened.
        closeLid();
        return false;
    }
    // Runs last, so the callback finds the reward paid and bDidOpen set; a failed opening does not
    // reach it.
    if (onOpenCB) onOpenCB(this);
    return true;
}

ItemPtr Chest::gainRewardItem() {
    ItemPtr item = Item::getInstance(Item::getRandomGeneralType(), 1, 0);
    if (!item) return nullptr;
    // A missing GameData is treated like a full baggage: growl, error sound and null, which makes
    // processGainRoutine() refuse the opening.
    if (!GameData::Instance || !GameData::Instance->addBaggageItem(item)) {
        if (BaseScene* s = getScene()) s->growl("S_GROWL_BAGGAGE_CAPACITY_FULL");
        SoundManager::playErrorBig();
        return nullptr;
    }
    TempData::addNewItem(item);
    return item;
}

bool Chest::processGainRoutine() {
    GameData* gd = GameData::Instance;
    if (!gd) return false;
    // Drawn once, so that the material credited and the one shown in the dialog are the same.
    const ItemMaterialType matType = ItemMaterial::getRandomType();
    // The item goes first: when no baggage takes it the chest gives nothing at all and stays closed,
    // so nothing is lost and it can be opened again once there is room.
    ItemPtr item;
    if (rewardItem > 0) {
        item = gainRewardItem();
        if (!item) {
            MyUtils::logWarning("the baggages are full: the chest stays closed.");
            return false;
        }
    }
    // Amounts of zero or less count as no reward, and the dialog gets them as 0: money 50 with
    // gems -1 pays 50 and shows 0 gems.
    const bool any = rewardMoney > 0 || rewardGem > 0 || rewardMaterial > 0 || item;
    if (!any) {
        MyUtils::logWarning("the chest doesn't contain any reward.");
        return false;
    }
    if (rewardMoney > 0) gd->increaseMoney(rewardMoney);
    if (rewardGem > 0) gd->increaseGem(rewardGem);
    if (rewardMaterial > 0) gd->increaseMaterial(matType, rewardMaterial);
    showResultLater(std::max(rewardMoney, 0), std::max(rewardGem, 0), std::max(rewardMaterial, 0), matType, item, nullptr);
    return true;
}

void Chest::showResultLater(int money, int gem, int material, ItemMaterialType matType, ItemPtr item, MonsterPtr monster) {
    // Captures plain values and shared pointers, not the chest, which may be destroyed before the
    // delay ends. The scene is looked up when the timer fires, so the dialog opens in the one
    // current then.
    MyUtils::delayProcess(resultDelayTime, [money, gem, material, matType, item, monster] {
        if (BaseScene* s = GameManager::getCurrScene()) s->showObtainDlg(money, gem, material, matType, item, monster, {});
    });
}

void Chest::saveStatisticsData() {
    GameData* gd = GameData::Instance;
    if (!gd) return;
    using S = Const::StatisticsType;
    S counter = S::OPEN_CHEST_COUNT;
    if (type == Type::Loot) counter = S::COLLECT_LOOT_COUNT;
    else if (type == Type::Beast) counter = S::COLLECT_BEAST_COUNT;
    else if (type == Type::Materials) counter = S::COLLECT_MATERIAL_COUNT;
    gd->increaseStatisticsData(counter, 1);
}

// ---------------------------------------------------------------- BeastChest

MonsterPtr BeastChest::gainRewardMonster() {
    GameData* gd = GameData::Instance;
    if (!gd || rewardMonster == MonsterType::Unknown) return nullptr;
    MonsterPtr m = Monster::getInstance(rewardMonster, 1, Monster::Kind::Baby, false, true);
    if (!m || !gd->addCapturedMonster(m)) {
        if (BaseScene* s = getScene()) s->growl("S_GROWL_BAGGAGE_CAPACITY_FULL");
        SoundManager::playErrorBig();
        return nullptr;
    }
    return m;
}

bool BeastChest::processGainRoutine() {
    // Money, gems, materials and items are not paid here: the monster is the whole reward. Without
    // one the result is false, so open() shuts the lid and the chest can be tried again.
    MonsterPtr m = rewardMonster == MonsterType::Unknown ? nullptr : gainRewardMonster();
    if (!m) {
        MyUtils::logWarning("the chest doesn't contain any reward.");
        return false;
    }
    BaseScene* s = getScene();
    if (s && !displayFace.empty() && !displayMessage.empty()) {
        // The delay is copied because the story may end after the chest is gone; m keeps the
        // monster alive through both waits.
        const float delay = resultDelayTime;
        s->showStoryByNpc(displayMessage, MyUtils::getSpriteFromFile(displayFace, "Monsters_extra"),
                          Monster::getDefaultName(rewardMonster), [m, delay] {
                              MyUtils::delayProcess(delay, [m] {
                                  TempData::addGainedMonster(m);
                                  TempData::addNewMonster(m);
                                  if (BaseScene* cur = GameManager::getCurrScene()) cur->showGainedMonsters();
                              });
                          });
    } else {
        showResultLater(0, 0, 0, ItemMaterialType::Unknown, nullptr, m);
    }
    return true;
}

void BeastChest::saveStatisticsData() {
    if (GameData* gd = GameData::Instance) gd->increaseStatisticsData(Const::StatisticsType::COLLECT_BEAST_COUNT, 1);
}

// ---------------------------------------------------------------- ResChest

void ResChest::onCreate() {
    Chest::onCreate();
    // Set after the base call, so these win over values given earlier: a pile fades away once
    // picked and its result comes with no delay.
    bDestroyAfterOpen = true;
    resultDelayTime = 0;
}

void ResChest::initRandomObject() {
    if (imgIndex == 0) imgIndex = MyUtils::randomIntWithin(1, 4);
    changeSprite();
}

void ResChest::changeSprite() {
    if (imgIndex <= 0) return;
    showPicture(gameObject(), "resource_" + std::to_string(imgIndex), "map_object_atlas", imgIndex);
}

int ResChest::spawnIndex() const {
    const MyCustValue* v = gameObject().get<MyCustValue>();
    return v ? v->num1 : -1;
}

bool ResChest::interact() {
    if (!Chest::interact()) return false;
    // Reached only after a paid pick, and the map is told only while the pile's own scene is the
    // active map. spawnIndex() can still be read because the object lives until its fade ends.
    if (MapScene* ms = MapScene::Instance; ms && ms == getScene()) ms->notifyPickupResourceObject(spawnIndex());
    return true;
}

RandomObjDataPtr ResChest::buildRandomObjData() const {
    RandomObjDataPtr d = Chest::buildRandomObjData();
    d->imgIndex = imgIndex;
    return d;
}

void ResChest::parseRandomObjData(const RandomObjDataPtr& data) {
    if (!data) return;
    // The recorded index replaces the one drawn in initRandomObject(); 0 or less leaves the sprite
    // as it is.
    imgIndex = data->imgIndex;
    changeSprite();
}
