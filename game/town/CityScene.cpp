/*
 * Runs a city scene from its start to its end. onStart binds the city's record and finds the named
 * characters and machines in the scene's layers; the update methods then show or hide them from
 * that record, so the binding has to come first. The openers share openFacility, whose callback
 * may find the scene gone. A pay-out, a house purchase, a level gained or a closing miner dialog
 * is followed by the updates for what it touches. The record stays null in a zone that is no city,
 * so the methods test it before use.
 */
#include "game/town/CityScene.hpp"

#include "engine/physics/volume.hpp"
#include "engine/render/renderer.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/core/UserPref.hpp"
#include "game/frontend/ADManager.hpp"
#include "game/model/ItemMaterial.hpp"
#include "game/progression/Quest.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/scene/SceneDialogs.hpp"
#include "game/town/City.hpp"
#include "game/util/MyUtils.hpp"
#include "game/world/Character.hpp"
#include "game/world/MapZone.hpp"
#include "game/world/Player.hpp"

namespace {

using AM = MyDialog::AnimationMode;

// A null layer and an unknown name both give null, so callers have one result to test.
eng::GameObject* childOf(const eng::Transform* layer, const std::string& name) {
    eng::Transform* t = layer ? layer->find(name) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

// The reference is empty until the dialog's first use, so it is tested before the dialog is asked.
template <class D>
bool visible(const eng::Ref<D>& d) {
    return d && d->isVisible();
}

}  // namespace

// ---------------------------------------------------------------- life cycle

void CityScene::_initVariables() {
    log("init CityScene variables");
    BaseScene::_initVariables();
}

void CityScene::onCreate() {
    BaseScene::onCreate();
    // A second city scene destroys its own object and leaves Instance pointing at the first.
    if (Instance && Instance != this) {
        eng::destroy(&gameObject());
        return;
    }
    Instance = this;
}

void CityScene::onDestroyed() {
    // A duplicate that onCreate turned away comes through here too and must not clear the pointer
    // of the scene that stays.
    if (Instance == this) Instance = nullptr;
    BaseScene::onDestroyed();
}

// Hands the visitor each eng::Ref field of this class after the base's; a Ref field added to the
// class belongs here as well. city is a shared_ptr and is not visited.
void CityScene::visitRefs(const eng::RefVisitor& v) {
    BaseScene::visitRefs(v);
    v(portalKeeper);
    v(miner1);
    v(miner2);
    v(miner3);
    v(matMachine1);
    v(matMachine2);
    v(matMachine3);
    v(itemShopDlg);
    v(blacksmithDlg);
    v(monsterShopDlg);
    v(trainingRoomDlg);
    v(adventurerGuildDlg);
    v(slotMachineDlg);
    v(monsterArenaDlg);
    v(cityDevDlg);
    v(portalDlg);
    v(minerDlg);
    v(houseDoor);
}

void CityScene::onStart() {
    BaseScene::onStart();
    city = GameManager::getCurrCity();
    const MapZoneType currZone = TempData::Instance() ? TempData::Instance()->currZone : MapZoneType::Unknown;
    // A saved state can lack this city's record (only a new game makes them all): the city gets a
    // new one, and no other record changes.
    if (!city && MapZone::isCity(currZone) && GameData::Instance) {
        logWarning("the saved state has no record of this city; a new one is made. zone: " + MapZone::getNameByType(currZone));
        city = City::getInstance(currZone);
        // insert_or_assign also replaces an entry that exists but holds null, which a plain insert
        // would leave in place.
        GameData::Instance->cityDic.insert_or_assign(currZone, city);
    }
    // Gives null both when the named object is missing and when it has no Character on it.
    auto character = [this](const char* name) -> Character* {
        eng::GameObject* g = childOf(characterLayer.get(), name);
        return g ? g->get<Character>() : nullptr;
    };
    portalKeeper = character("Portal Keeper");
    miner1 = character("Miner 1");
    miner2 = character("Miner 2");
    miner3 = character("Miner 3");
    matMachine1 = childOf(objectLayer.get(), "MatMachine 1");
    matMachine2 = childOf(objectLayer.get(), "MatMachine 2");
    matMachine3 = childOf(objectLayer.get(), "MatMachine 3");
    // At once, without the fade: a house bought on an earlier visit should show no board on
    // arrival.
    attemptRemoveOnSaleBoard(true);
    updateHouseDoor();
    if (GameData::Instance) GameData::Instance->attemptGenerateRewardVideos(false);
    updatePortalKeeper();
    updateMiners();
    updateMachines();
    if (currZone == MapZoneType::City_1) attemptShowTutorial();
    // The flag is written as the panel is first shown, so later visits to any city skip it. The 2
    // is the panel's duration.
    if (UserPref::get("Basic_UI_Intro") == 0) {
        UserPref::set("Basic_UI_Intro", 1);
        showTutorialPanel(2);
    }
}

// ---------------------------------------------------------------- the facilities

template <class D, class Show>
void CityScene::openFacility(const char* templateName, eng::Ref<D> CityScene::*field, Show show) {
    // The scene may be gone by the time the callback runs, so it holds a Ref that can be tested
    // instead of a bare this.
    eng::Ref<CityScene> self(this);
    withDialogTemplate(templateName, bool(this->*field), false, [self, field, show](const eng::GameObject* tmpl) {
        CityScene* s = self.get();
        if (!s) return;
        // field is a pointer to member, so this one body serves dialogs of different types:
        // ensureDialog works directly on the scene's own field, and the next opening finds the
        // dialog there.
        D* dlg = scene_dialogs::ensureDialog(*s, s->*field, tmpl);
        if (!dlg) return;
        s->assignUISiblingIndex(&dlg->gameObject(), 0, nullptr);
        show(*dlg);
    });
}

void CityScene::showItemShopDlg() {
    // The stock renews by the hour before the shop opens.
    if (city) city->attemptGenerateShopItems(false);
    openFacility("Dialog/ItemShopDialog", &CityScene::itemShopDlg, [](ItemShopDialog& d) { d.show(); });
}

void CityScene::showBlacksmithDlg() {
    openFacility("Dialog/BlacksmithDialog", &CityScene::blacksmithDlg, [](BlacksmithDialog& d) { d.show(AM::Slide); });
}

void CityScene::showMonsterShopDlg() {
    openFacility("Dialog/MonsterShopDialog", &CityScene::monsterShopDlg, [](MonsterShopDialog& d) { d.show(); });
}

void CityScene::showTrainingRoomDlg() {
    openFacility("Dialog/TrainingRoomDialog", &CityScene::trainingRoomDlg, [](TrainingRoomDialog& d) { d.show(); });
}

void CityScene::showAdventurerGuildDlg() {
    openFacility("Dialog/AdventurerGuildDialog", &CityScene::adventurerGuildDlg,
                 [](AdventurerGuildDialog& d) { d.show(); });
}

void CityScene::showSlotMachineDlg() {
    openFacility("Dialog/SlotMachineDialog", &CityScene::slotMachineDlg, [](SlotMachineDialog& d) { d.show(); });
}

void CityScene::showMonsterArenaDlg() {
    openFacility("Dialog/MonsterArenaDialog", &CityScene::monsterArenaDlg, [](MonsterArenaDialog& d) { d.show(); });
}

void CityScene::showCityDevelopmentDlg() {
    openFacility("Dialog/CityDevelopmentDialog", &CityScene::cityDevDlg, [](CityDevelopmentDialog& d) { d.show(); });
}

void CityScene::showTownPortalDlg() {
    openFacility("Dialog/TownPortalDlg", &CityScene::portalDlg, [](TownPortalDialog& d) { d.show(); });
}

void CityScene::showMinerDlg(int index) {
    // index is captured by value, as the callback may run after this call has returned.
    // MinerDialog needs the number: its show() without one refuses.
    openFacility("Dialog/MinerDialog", &CityScene::minerDlg, [index](MinerDialog& d) { d.show(index); });
}

// ---------------------------------------------------------------- miners, house, videos

Character* CityScene::minerOf(int minerIdx) const {
    // Miners are numbered from 1; 0 or 4 gives null.
    switch (minerIdx) {
        case 1: return miner1.get();
        case 2: return miner2.get();
        case 3: return miner3.get();
        default: return nullptr;
    }
}

void CityScene::doCollectMaterial(const std::string& param) {
    int minerIdx = 0;
    try {
        // stoi throws on text without a leading number and on one too large for int, and both end
        // in the warning. "2" gives miner 2.
        minerIdx = std::stoi(param);
    } catch (const std::exception&) {
        logWarning("the miner number is wrong! param: " + param);
        return;
    }
    if (!city) {
        logWarning("city is null!");
        return;
    }
    // Read before collecting, so the animation's type does not depend on what collectMaterial does
    // to the record.
    const ItemMaterialType matType = city->getMaterialType(minerIdx);
    const int n = city->collectMaterial(minerIdx);
    eng::GameObject* g = childOf(characterLayer.get(), "Miner " + std::to_string(minerIdx));
    Character* worker = g ? g->get<Character>() : nullptr;
    // The materials are already collected here; without a worker the animation, the machine update
    // and the speech are left out.
    if (!worker) {
        logWarning("cannot get the worker!");
        return;
    }
    // The value-initialised type stands for no material chosen, as in showMachine. With nothing to
    // pay out the worker still speaks.
    if (matType != ItemMaterialType{} && n > 0) {
        if (statusBar) {
            // The status bar animates on the screen, so the worker's world position is converted
            // first.
            const eng::Vec3 at = MyUtils::getScreenPos(worker->transform().position());
            statusBar->playFlyingMaterialAnimation(matType, at.xy(), n, 100, {}, false);
        }
        updateMachines();
    }
    worker->speakSomething();
}

void CityScene::doConfirmPurchaseHouse() {
    // The board may be used again while it fades after a purchase: a house already owned is not
    // sold twice.
    if (city && city->isHouseUnlocked()) {
        log("the house is already bought.");
        return;
    }
    eng::Ref<CityScene> self(this);
    confirmCust(
        "S_CONFIRM_PURCHASE_HOUSE",
        [self] {
            CityScene* s = self.get();
            // Tested again because the answer comes later than the question: the scene may have
            // gone, or the house may have been bought meanwhile.
            if (!s || !s->city || s->city->isHouseUnlocked()) return;
            GameData* gd = GameData::Instance;
            // decreaseMoney decides whether the player can pay, and the house is unlocked only
            // after it succeeds. The price taken is the same constant that the question shows.
            if (!gd || !gd->decreaseMoney(City::HOUSE_COST)) {
                s->alert("S_ALERT_MONEY_IS_NOT_ENOUGH");
                SoundManager::playErrorBig();
                return;
            }
            s->city->unlockHouse();
            // The record must be unlocked by now: the board's removal and the door both read
            // isHouseUnlocked.
            s->attemptRemoveOnSaleBoard(false);
            s->updateHouseDoor();
            SoundManager::play("positive_effect_sound");
            s->updateStatusBar();
        },
        {}, MyUtils::getSpriteFromSheet("icon_coin"), std::to_string(City::HOUSE_COST), 50);
}

void CityScene::showRewardVideo() {
    GameData* gd = GameData::Instance;
    // The remaining count is only tested and shown here; this method does not lower it.
    if (!gd || gd->remainRewardVideo <= 0) {
        alert("S_ALERT_AD_REWARDED_VIDEO_ZERO");
        SoundManager::playError();
        return;
    }
    const std::string msg =
        MyUtils::getString("Popup/S_CONFIRM_PLAY_REWARD_VIDEO", {gd->remainRewardVideo}).value_or(std::string());
    confirm(msg, [] {
        if (ADManager* ad = ADManager::Instance()) ad->showRewardedVideo();
    });
}

// ---------------------------------------------------------------- the first city's guide

void CityScene::onPlayerNearCheckPoint1() {
    log("########### onPlayerNearCheckPoint1");
    showNextTutorial();
}

void CityScene::onPlayerNearCheckPoint2() {
    log("########### onPlayerNearCheckPoint2");
    showNextTutorial();
}

bool CityScene::attemptShowTutorial() {
    GameData* gd = GameData::Instance;
    // showTutorial(1) sets this key, so the guide starts by itself once per saved state.
    if (!gd || gd->isTutorialTriggered(TUTORIAL_CHIEF_KEY)) return false;
    showTutorial(1);
    return true;
}

void CityScene::showTutorial(int state) {
    BaseScene::showTutorial(state);
    // Done for any state, so leaving state 1 also removes the finger over the chief.
    hideAllFingerIndicators();
    if (state != 1) return;
    std::vector<Character*> chiefs = getCharacterList(Character::Type::Chief);
    if (!chiefs.empty()) {
        const eng::Vec3 p = chiefs.front()->transform().position();
        showFingerIndicator({p.x, p.y}, false);
    }
    // Set even if no chief was found, so the guide is not started again on the next visit.
    if (GameData::Instance) GameData::Instance->setTutorialTriggered(TUTORIAL_CHIEF_KEY);
}

void CityScene::didEndStory() {
    BaseScene::didEndStory();
    // In state 1 the end of a story moves the guide on; in other states it changes nothing here.
    if (tutorialState == 1) showNextTutorial();
}

bool CityScene::processQuest(Character* aChar, Quest* quest) {
    // The base goes first: if it refuses, quest is not read here and the finger stays.
    if (!BaseScene::processQuest(aChar, quest)) return false;
    if (tutorialState == 1 && quest->identifier == "MAIN_1") hideAllFingerIndicators();
    return true;
}

bool CityScene::showTutorialPanel(float duration) { return MyScene::showTutorialPanel(duration); }

bool CityScene::hideTutorialPanel() {
    const bool hid = MyScene::hideTutorialPanel();
    // The status bar follows only when a panel was really hidden.
    if (hid && statusBar) statusBar->hideTutorialPanel();
    return hid;
}

// ---------------------------------------------------------------- the city's level and unlocks

void CityScene::didUpgradeCityLevel() {
    if (!city) return;
    const int level = city->level();
    // The tests are cumulative, so an investment that jumps several levels misses no unlock: from
    // level 1 to 4 it opens the portal, miner 1 and miner 2. Lower unlocks are simply repeated at
    // each later level.
    if (level >= 2) city->unlockPortal();
    if (level >= 3) city->unlockMiner1();
    if (level >= 4) city->unlockMiner2();
    if (level >= 5) city->unlockMiner3();
    // These read the record, so they come after the unlocks.
    updatePortalKeeper();
    updateMiners();
    updateMachines();
}

bool CityScene::attemptRemoveOnSaleBoard(bool bImmediately) {
    if (!city || !city->isHouseUnlocked()) return false;
    eng::GameObject* board = findObject("On Sale Board");
    // Also the case once the board has been removed, so false does not mean that the house is
    // unsold.
    if (!board) return false;
    removeObject(board, bImmediately, false);
    return true;
}

void CityScene::updateHouseDoor() {
    eng::GameObject* area = houseDoor ? houseDoor->child("Area") : nullptr;
    eng::BoxVolume* v = area ? area->get<eng::BoxVolume>() : nullptr;
    // The door works through the volume of its "Area" child: while that is disabled the player
    // cannot enter. Without a city record it is disabled too.
    if (v) v->setEnabled(city && city->isHouseUnlocked());
}

void CityScene::updatePortalKeeper() {
    if (!portalKeeper || portalKeeper->isDead()) return;
    // The same level at which didUpgradeCityLevel unlocks the portal. A dead keeper is left as he
    // is.
    portalKeeper->gameObject().setActive(city && city->level() >= 2);
}

void CityScene::updateMiners() {
    const char* keys[] = {City::KEY_MINER1, City::KEY_MINER2, City::KEY_MINER3};
    for (int i = 1; i <= 3; ++i) {
        Character* m = minerOf(i);
        if (!m || m->isDead()) continue;
        // Miner numbers start at 1 and the key array at 0. Miners follow their unlock status,
        // while the machines follow the city's level.
        m->gameObject().setActive(city && city->getUnlockStatus(keys[i - 1]));
    }
}

void CityScene::updateMachines() {
    for (int i = 1; i <= 3; ++i) showMachine(i);
}

eng::GameObject* CityScene::machine(int minerIdx) const {
    switch (minerIdx) {
        case 1: return matMachine1.get();
        case 2: return matMachine2.get();
        case 3: return matMachine3.get();
        default: return nullptr;
    }
}

void CityScene::showMachine(int minerIdx) {
    eng::GameObject* m = machine(minerIdx);
    if (!m) return;
    // Miner 1's machine needs level 3, miner 2's level 4 and miner 3's level 5, matching the
    // unlocks in didUpgradeCityLevel; a change to one must be made in both.
    const bool shown = city && city->level() > minerIdx + 1;
    m->setActive(shown);
    if (!shown) return;
    eng::GameObject* icon = m->child("Icon");
    eng::GameObject* number = m->child("Number");
    const ItemMaterialType type = city->getMaterialType(minerIdx);
    // With no material chosen the machine stands there without icon and number.
    const bool chosen = type != ItemMaterialType{};
    if (icon) {
        icon->setActive(chosen);
        if (chosen)
            if (auto* sr = icon->get<eng::SpriteRenderer>())
                sr->sprite = MyUtils::getSpriteFromSheet(ItemMaterial::getSpriteByTypeSmall(type));
    }
    if (number) {
        number->setActive(chosen);
        if (chosen) MyUtils::changeText(number, std::to_string(city->getMaterialNumber(minerIdx)));
    }
}

// ---------------------------------------------------------------- tombs and characters

void CityScene::clearTombs() {
    // Tombs are the objects the scene base names "Tomb".
    std::vector<eng::GameObject*> tombs;
    // The tombs are gathered first and destroyed after the walk, so the set of objects does not
    // change under it. Those already being destroyed are skipped.
    eng::forEachObject([&](eng::GameObject& g) {
        if (g.name() == "Tomb" && !g.destroying()) tombs.push_back(&g);
    });
    for (eng::GameObject* g : tombs) eng::destroy(g);
}

void CityScene::clearCharacters() {
    // Only the player is spared; the keeper and the miners are characters too.
    for (Character* c : eng::findAll<Character>(true))
        if (!c->isPlayer()) eng::destroy(&c->gameObject());
}

// ---------------------------------------------------------------- the dialog hooks

std::vector<MyDialog*> CityScene::getCurrVisibleDialogs() {
    std::vector<MyDialog*> out = BaseScene::getCurrVisibleDialogs();
    // Takes null, since a dialog not yet opened has no object. A new dialog field must be added
    // below to count as visible.
    auto add = [&out](MyDialog* d) {
        if (d && d->isVisible()) out.push_back(d);
    };
    add(itemShopDlg.get());
    add(blacksmithDlg.get());
    add(monsterShopDlg.get());
    add(trainingRoomDlg.get());
    add(adventurerGuildDlg.get());
    add(slotMachineDlg.get());
    add(monsterArenaDlg.get());
    add(cityDevDlg.get());
    add(portalDlg.get());
    add(minerDlg.get());
    return out;
}

void CityScene::dialogWillHide(MyDialog* dlg) {
    BaseScene::dialogWillHide(dlg);
    // The miner's material may have changed in the dialog, so the machines are redrawn. The null
    // test matters: before the first use minerDlg is null as well and would equal a null dlg.
    if (dlg && dlg == minerDlg.get()) updateMachines();
}

void CityScene::showMonsterInfo(MonsterSprite* ms, eng::GameObject* parentDlgObj) {
    // Without a parent from the caller the open monster shop is taken, then the training room; if
    // neither is visible the base gets null.
    if (!parentDlgObj) {
        if (visible(monsterShopDlg)) parentDlgObj = &monsterShopDlg->gameObject();
        else if (visible(trainingRoomDlg)) parentDlgObj = &trainingRoomDlg->gameObject();
    }
    BaseScene::showMonsterInfo(ms, parentDlgObj);
}

void CityScene::onMonsterRename(Monster* m) {
    BaseScene::onMonsterRename(m);
    if (visible(monsterShopDlg)) monsterShopDlg->reset(true);
}

// ---------------------------------------------------------------- the guide's check points

void MapCheckPoint::onVolumeEnter(eng::BoxVolume& other) {
    // Anything but the player is ignored without using up the point. The scene's handlers advance
    // the guide without a test of their own, so a second message would skip a step.
    if (bPassed || !other.gameObject().get<Player>()) return;
    bPassed = true;
    sendNamedMessage();
}
