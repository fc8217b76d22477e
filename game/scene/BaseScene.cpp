/*
 * Carries what the game's scenes share: setting up the player, map and enemies, pausing, saving
 * state and starting encounters. On start it builds the scene in a fixed order from GameData,
 * which holds the lasting game state, and TempData, which carries values from one scene to the
 * next. Many TempData values are one-shot: they are applied here and then cleared, so that the
 * next scene does not apply them again. pause and resume pass the call on to the player, the top
 * dialog, the map objects and the enemies. Leaving the scene saves the enemies and, where the tile
 * map keeps its own state, the map.
 */
#include "game/scene/BaseScene.hpp"

#include <set>

#include "engine/platform/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/resources/resources.hpp"
#include "engine/codec/json.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/GameData.hpp"
#include "game/core/EnumSupport.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/LocalizationManager.hpp"
#include "game/core/SceneData.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/core/UserPref.hpp"
#include "game/progression/Quest.hpp"
#include "game/progression/EventPanel.hpp"
#include "game/scene/MyDialog.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/util/FlashEffects.hpp"
#include "game/util/MyButton.hpp"
#include "game/world/MapData.hpp"
#include "game/world/MapEnemy.hpp"
#include "game/world/MapObjects.hpp"
#include "game/world/MapZone.hpp"
#include "game/world/Player.hpp"
#include "engine/tilemap/tile_map.hpp"
#include "game/util/SmoothCamera2D.hpp"
#include "game/world/WorldTeleport.hpp"
#include "game/world/WorldScenes.hpp"

void BaseScene::log(std::string_view text) { MyUtils::log(text); }
void BaseScene::logWarning(std::string_view text) { MyUtils::logWarning(text); }
void BaseScene::logError(std::string_view text) { MyUtils::logError(text); }

void BaseScene::visitRefs(const eng::RefVisitor& v) {
    MyScene::visitRefs(v);
    v(zone);
    v(playerStandPoint);
    v(joystickObj);
    v(btnInteract);
    v(btnReleaseObj);
    v(characterLayer);
    v(enemyLayer);
    v(portal);
    v(devilPortal);
    v(statusBar);
    v(lblAreaName);
    v(eventPanel);
    v(flashPanel);
    v(btnMinimap);
    v(minimap);
    v(miniCamera);
    v(player);
    v(interactingChar);
    v(enemyTemplate);
    v(ghostTemplate);
    // Taken by reference, so the visitor gets the stored references themselves and not copies.
    for (eng::Ref<MapEnemy>& e : mapEnemies) v(e);
    v(objHandler);
    v(tombArea);
    v(fingerIndicator);
    v(fingerIndicatorUI);
    v(testingPanel);
    visitStoryRefs(v);
    visitDialogRefs(v);
}

// ---------------------------------------------------------------- creation and start

void BaseScene::onCreate() {
    MyScene::onCreate();
    bIniting = true;
    // bIniting holds for the first half second and is cleared by this delayed call, not by the end
    // of onStart.
    delayProcess(0.5f, [this] { bIniting = false; });
    GameManager::startManagers();
    WorldTeleport::install();
    if (UICanvas) {
        if (eng::Transform* temp = UICanvas->find("Temp Objects")) {
            // Only the direct children are switched off; the "Temp Objects" node itself keeps its
            // state.
            for (size_t i = 0; i < temp->childCount(); ++i) temp->childAt(i)->gameObject().setActive(false);
        }
    }
    initByResolutionType();
    showControlUI();
}

// The order matters: the map data is loaded before the player is placed, and the player and
// enemies exist before a battle result is applied to the scene.
void BaseScene::onStart() {
    MyScene::onStart();
    if (!bAutoCheckQuest && (!autoSolveQuestId.empty() || !autoCompleteQuestId.empty())) log("bAutoCheckQuest is false!!");
    // A map index of 0 outside the map scene is replaced by the index of the city the game data
    // says the player stays in.
    TempData* td = TempData::Instance();
    if (td && td->currMapIndex == 0 && !MapScene::Instance && GameData::Instance)
        td->currMapIndex = GameData::Instance->stayCityIndex;
    if (eng::TileMap* tm = eng::TileMap::instance()) {
        // Remembered in a field because onExit reads it again to decide whether to save the map.
        bHaneleMapBySelf = tm->keepsOwnState;
        if (bHaneleMapBySelf) loadMapData();
    }
    playBGM(false);
    if (portal && bAutoHidePortal) portal->gameObject().setActive(false);
    createPlayer();
    checkObjects();
    initAppearedObjects();
    initEnemies();
    if (bCollectLostMoney) processLostMoneyRoutine();
    if (td && td->battleResult != Const::BattleResult::Unknown) {
        didEndBattle(td->battleResult);
        // Cleared once handled, or the next scene to start would process the same battle again.
        td->battleResult = Const::BattleResult::Unknown;
    }
    if (bShowEvent) checkEventsRoutine(0.4f);
    if (bAutoCheckQuest) autoCheckQuestState();
}

// Places the camera, makes the player from the template chosen in the game data, then settles
// where it stands. The stand point is just the first position: a target teleporter replaces it,
// and without one a saved position may. Portals, the fade-in and the starting message come last,
// as they depend on the final place.
void BaseScene::createPlayer() {
    if (!bCreatePlayer) return;
    const eng::Vec2 spawn = playerStandPoint ? playerStandPoint->transform().position().xy() : eng::Vec2{32, -32};
    if (MyScene* s = MyScene::getCurrScene()) s->setCameraPosition(spawn);
    // A player already set is left as it is, and the TempData values below then stay unused; the
    // camera has moved all the same.
    if (player) return;
    const int idx = GameData::Instance ? GameData::Instance->playerCharIdx : 0;
    // The index comes from the game data, so it is checked against the scene's own list; an empty
    // list fails even for index 0.
    if (idx < 0 || idx >= int(playerTemplateArray.size())) {
        logWarning("there is no player template! index: " + std::to_string(idx));
        return;
    }
    const eng::GameObject* proto = eng::TemplateRegistry::get(MyUtils::templateKey(playerTemplateArray[size_t(idx)]));
    if (!proto) {
        logWarning("cannot get the player template: " + playerTemplateArray[size_t(idx)]);
        return;
    }
    eng::Transform* parent = characterLayer ? characterLayer.get() : objectLayer.get();
    eng::GameObject* obj = eng::instantiate(*proto, parent);
    Player* p = obj->get<Player>();
    // A template without a Player component gets one, so the code below can rely on p.
    if (!p) p = &obj->add<Player>();
    player = p;
    p->setCenterBottomPos(spawn);
    p->init();
    if (GameData::Instance) p->nameKey = GameData::Instance->playerName;
    // The player uncovers the map's fog, and a following camera follows it.
    if (eng::TileMap* tm = eng::TileMap::instance(); tm && !tm->fogRevealer) tm->fogRevealer = &p->transform();
    if (SmoothCamera2D* follower = mainCamera ? mainCamera->gameObject().get<SmoothCamera2D>() : nullptr)
        follower->setTargetObject(&p->transform());
    if (btnReleaseObj) {
        // The button finds its action by this text, so a renamed method must be changed here as
        // well; the compiler will not notice.
        btnReleaseObj->targetObject = &p->gameObject();
        btnReleaseObj->targetMethodName = "releaseObject";
    }
    TempData* td = TempData::Instance();
    if (!td) return;
    // A teleporter goes before the saved position: when one is named, neither the position nor the
    // direction is loaded and no vehicle is mounted.
    if (td->targetTeleporterName) {
        const std::string name = *td->targetTeleporterName;
        GameManager::setPlayerPosition(name);
        td->targetTeleporterName.reset();
    } else if (bLoadPlayerPos) {
        p->loadDirection();
        p->loadPosition();
        // The vehicle is looked up by name among the scene's objects; if it is not there, the
        // player simply stays on foot.
        if (td->drivingVehicleName && !td->drivingVehicleName->empty() && objectLayer) {
            if (eng::Transform* v = objectLayer->find(*td->drivingVehicleName)) {
                if (MapVehicle* mv = v->gameObject().get<MapVehicle>()) p->driveVehicle(mv, true);
            }
        }
    }
    if (td->bTeleportPlayer) {
        // Read only now, after the teleporter or the saved position has had its say, so that the
        // portal opens where the player really stands.
        const eng::Vec2 arrival = p->transform().position().xy();
        if (td->bTeleportToDevildom) {
            td->bTeleportToDevildom = false;
            displayDevilPortal(arrival);
            // On arrival in the devildom both ways out are pointed at the zone the player came
            // from. A scene that lacks one of these objects, or has it without a TownPortal, skips
            // it.
            for (const char* name : {"Entrance", "Portal_Exit"}) {
                eng::Transform* t = objectLayer ? objectLayer->find(name) : nullptr;
                if (TownPortal* tp = t ? t->gameObject().get<TownPortal>() : nullptr)
                    tp->setTargetCity(int(td->lastZone), "Town Portal Area");
            }
        } else {
            displayTownPortal(arrival);
        }
        td->bTeleportPlayer = false;
        // Made invisible first, so that the fade starts from nothing.
        p->setOpacity(0);
        p->fadeIn(1);
        SoundManager::play("teleport_sound");
    }
    if (td->playerStartingMsg && !td->playerStartingMsg->empty()) {
        eng::Ref<Player> who = p;
        // The message is read again from TempData when the delay ends, not captured now, so a text
        // changed in that half second is the one spoken. It is reset afterwards; if the player is
        // gone by then, it stays stored.
        p->delayProcess(0.5f, [who] {
            TempData* t = TempData::Instance();
            if (!who || !t) return;
            if (t->playerStartingMsg) who->speak(*t->playerStartingMsg, false, 1, [] {});
            t->playerStartingMsg.reset();
        });
    }
}

// Reports duplicates and changes nothing. The first object with a guid is accepted and each later
// one with the same guid gets a warning, so three alike give two warnings. Only direct children of
// active layers count, and objects that are inactive or have no guid are passed over.
void BaseScene::checkObjects() {
    // One set serves both layers, so a character and an object that share a guid are found too.
    std::set<std::string> guids;
    for (eng::Transform* layer : {characterLayer.get(), objectLayer.get()}) {
        if (!layer || !layer->gameObject().activeInHierarchy()) continue;
        for (size_t i = 0; i < layer->childCount(); ++i) {
            eng::GameObject& g = layer->childAt(i)->gameObject();
            MapObject* mo = g.get<MapObject>();
            if (!mo || !mo->isActive() || mo->guid.empty()) continue;
            if (!guids.insert(mo->guid).second)
                logWarning("<color=red>WARNING!!</color> the object-[" + g.name() + "] has the same guid value! guid: " +
                           mo->guid);
        }
    }
}

// The delayed call is not tied to the scene: if the scene is gone after half a second, the money
// is still taken and the sound still plays, and just the status bar is left out.
void BaseScene::processLostMoneyRoutine() {
    eng::Ref<BaseScene> self = this;
    MyUtils::delayProcess(0.5f, [self] {
        TempData* td = TempData::Instance();
        if (!td || td->lostMoney <= 0) return;
        const int lost = td->lostMoney;
        // Cleared before the money is taken, so a debt is tried once, whatever the outcome. With
        // 300 lost and 200 held, nothing is taken and the 300 are not asked for again.
        td->lostMoney = 0;
        // A debt larger than the purse is dropped: nothing is taken, so nothing is shown.
        if (!GameData::Instance || !GameData::Instance->decreaseMoney(lost, false)) {
            log("the lost money exceeds the money held; nothing is taken. lostMoney: " + std::to_string(lost));
            return;
        }
        if (self && self->statusBar) {
            self->statusBar->updateDisplay(true);
            self->statusBar->showPopupedMoney(-lost);
        }
        SoundManager::play("money_dropped_sound");
    });
}

// A zone that changes the music itself keeps the scene from starting its own, unless forced. Force
// does not help when music is off for the scene or no name is set.
void BaseScene::playBGM(bool bForce) {
    if (!bPlayingBGM || bgmName.empty()) return;
    const MapZone* z = zone ? zone->get<MapZone>() : nullptr;
    if (bForce || !z || !z->bChangeBGM) SoundManager::playBGM(bgmName, true);
}

// ---------------------------------------------------------------- map state

std::string BaseScene::getMapDataName() const { return "MapData_" + MyUtils::getCurrentSceneName(); }

void BaseScene::loadMapData() {
    eng::TileMap* tm = eng::TileMap::instance();
    if (!tm) return;
    if (MapData::Instance) {
        if (auto text = MapData::Instance->getData(getMapDataName()); text && !text->empty()) tm->textToData(*text);
    }
    // Runs without saved data too, so a first visit builds the map from what it already holds.
    tm->rebuild();
}

// The text is stored under a name made from the current scene's name, the same one loadMapData
// asks for. Editor builds write nothing unless forced, and onExit does not force.
void BaseScene::saveMapData(bool bForce) {
    if (MyUtils::isEditorBuild() && !bForce) {
        log("In editor mode, don't save map data!");
        return;
    }
    eng::TileMap* tm = eng::TileMap::instance();
    if (!tm) {
        logWarning("there is no tile map!");
        return;
    }
    // Must come before dataToText, which writes out the data that this call brings up to date.
    tm->saveStateToData();
    if (MapData::Instance) MapData::Instance->setData(getMapDataName(), tm->dataToText());
}

void BaseScene::clearFog() {
    if (eng::TileMap* tm = eng::TileMap::instance()) tm->clearFog();
    else logWarning("there is no tile map!");
}

// ---------------------------------------------------------------- pause and resume

namespace {
// Visits the direct children that carry a MapObject. A layer that is missing or inactive is passed
// over whole.
template <class F>
void forEachMapObject(eng::Transform* layer, F&& f) {
    if (!layer || !layer->gameObject().activeInHierarchy()) return;
    for (size_t i = 0; i < layer->childCount(); ++i)
        if (MapObject* mo = layer->childAt(i)->gameObject().get<MapObject>()) f(*mo);
}
}  // namespace

bool BaseScene::pause(bool bShowLabel) {
    // When the base scene refuses the pause, nothing below has been touched, so the caller need
    // not undo anything.
    if (!MyScene::pause(bShowLabel)) return false;
    if (player) player->pause();
    if (MyDialog* top = MyDialog::getLastVisibleDialog()) top->pause();
    for (eng::Transform* layer : {characterLayer.get(), objectLayer.get()})
        forEachMapObject(layer, [&](MapObject& mo) {
            // The player normally stands in the character layer and was paused above, so it is
            // left out here to avoid a second call. The cast makes both sides pointers to the same
            // base type.
            if (&mo != static_cast<MapObject*>(player.get())) mo.pause();
        });
    pauseAllEnemies();
    return true;
}

bool BaseScene::resume() {
    // Unlike in pause, the base result is not looked at: everything is set going again and the
    // answer is true in each case.
    MyScene::resume();
    if (player) player->resume();
    if (MyDialog* top = MyDialog::getLastVisibleDialog()) top->resume();
    for (eng::Transform* layer : {characterLayer.get(), objectLayer.get()})
        forEachMapObject(layer, [&](MapObject& mo) {
            if (&mo != static_cast<MapObject*>(player.get())) mo.resume();
        });
    resumeAllEnemies();
    return true;
}

void BaseScene::tick() {
    MyScene::tick();
    // The base scene's tick still runs during a pause; only the event panel stands still.
    if (bPaused) return;
    if (eventPanel) eventPanel->tick();
}

// ---------------------------------------------------------------- dialogs

void BaseScene::hideMask() { MyScene::hideMask(); }
// getCurrVisibleDialogs, dialogWillHide and dialogDidHide live with the shared dialogs.

// ---------------------------------------------------------------- background and relogin

void BaseScene::onAppPause(bool paused) {
    MyScene::onAppPause(paused);
    TempData* td = TempData::Instance();
    if (!td) return;
    if (paused) {
        // Marks the start of the absence, from which the return below measures.
        td->lastEnterAppTime = MyUtils::getNowDate();
        return;
    }
    const int elapsed = MyUtils::getElapsedSeconds(td->lastEnterAppTime);
    // Set anew, so that a further return without a pause in between does not count the same
    // absence twice.
    td->lastEnterAppTime = MyUtils::getNowDate();
    // Exactly 600 seconds still pass; 601 ask for a new login.
    if (elapsed > 600) GameManager::processReloginRoutine(this, "S_ALERT_IDLE_TOO_LONG");
}

// ---------------------------------------------------------------- scene state

void BaseScene::clearState() {
    if (TempData* td = TempData::Instance()) {
        td->resetPlayerPos();
        td->playerDir = {0, 0};
    }
}

void BaseScene::saveState() {
    // In a scene of any other kind nothing is saved, not even by the base class, so lastSceneName
    // still names the last of these five scenes and loadState can lead back there.
    if (!CityScene::Instance && !HomeScene::Instance && !MapScene::Instance && !MazeScene::Instance &&
        !VillageScene::Instance)
        return;
    MyScene::saveState();
    if (TempData* td = TempData::Instance()) td->lastSceneName = MyUtils::getCurrentSceneName();
    if (player) {
        player->savePosition();
        player->saveDirection();
    }
}

bool BaseScene::loadState() {
    TempData* td = TempData::Instance();
    // The base state is loaded first, even if no scene name turns out to be stored. True means
    // that a scene change was requested, so the caller should not go on to another scene itself.
    if (MyScene::loadState() && td && td->lastSceneName && !td->lastSceneName->empty()) {
        GameManager::changeSceneWithGeneralEffect(*td->lastSceneName);
        return true;
    }
    return false;
}

void BaseScene::goCreditScene() {
    // Saved before the change, while the player and its position still exist.
    saveState();
    GameManager::changeSceneWithGeneralEffect("CreditScene");
}

void BaseScene::onExit() {
    MyScene::onExit();
    saveEnemyData();
    // Maps that do not keep their own state are left out, matching onStart, which loads only those
    // that do.
    if (bHaneleMapBySelf) saveMapData(false);
}

// The first request for a scene name creates its record and stores it in the game data, so later
// visits find the same one. Null without game data. The pointer comes from theData, which each
// call assigns again, so it is better asked for anew than kept.
SceneData* BaseScene::getData() {
    GameData* gd = GameData::Instance;
    if (!gd) return nullptr;
    theData = gd->getSceneData(sceneAppearName);
    if (!theData) {
        theData = SceneData::getInstance();
        gd->setSceneData(sceneAppearName, theData);
    }
    return theData.get();
}

// ---------------------------------------------------------------- encounter

bool BaseScene::isAbleToTriggerEnemy() const {
    TempData* td = TempData::Instance();
    // Missing TempData counts as not disabled, so the scene's own flag then decides alone.
    return bEnemyTriggerable && !(td && td->bDisableMeetEnemy);
}

// The scene is paused and its state saved before anything is shown, so the place to return to is
// the place of the encounter. After 0.3 seconds the flash ends and an alert appears; the battle
// scene is loaded from the alert's callback, not by the timer.
void BaseScene::meetEnemy() {
    pause(false);
    bLeaving = true;
    SoundManager::play("meet_enemy");
    saveState();
    flash();
    eng::Ref<BaseScene> self = this;
    MyUtils::delayProcess(0.3f, [self] {
        // The delay can outlive the scene, so the reference is tested before use.
        if (!self) return;
        self->unflash();
        self->alert("S_ALERT_EVENT_MEET_ENEMY", [] { GameManager::changeSceneWithPixelEffect("BattleScene"); });
    });
}

namespace {
// A panel without its flashing component only shows and hides.
void startFlash(eng::GameObject& panel) {
    if (MyFlash* f = panel.get<MyFlash>()) f->start();
    else panel.setActive(true);
}
void stopFlash(eng::GameObject& panel) {
    if (MyFlash* f = panel.get<MyFlash>()) f->stop();
    else panel.setActive(false);
}
}  // namespace

// The first call without a panel set in the scene makes one from the template and keeps it in
// flashPanel; later calls take the short way above. Without a template there is a warning and no
// flash, and unflash then does nothing.
void BaseScene::flash() {
    if (flashPanel) {
        startFlash(*flashPanel);
        return;
    }
    const eng::GameObject* proto = eng::TemplateRegistry::get(MyUtils::templateKey("Flash Panel"));
    if (!proto) {
        logWarning("cannot get the template: Flash Panel");
        return;
    }
    eng::GameObject* panel = eng::instantiate(*proto, UICanvas.get());
    panel->setName("Flash Panel");
    if (eng::UiRect* rt = eng::uiRectOf(*panel)) rt->setLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    flashPanel = panel;
    // Brought to its stopped state first, so a new panel starts flashing from the same state as
    // one used before.
    stopFlash(*panel);
    startFlash(*panel);
}

void BaseScene::unflash() {
    if (flashPanel) stopFlash(*flashPanel);
}

// ---------------------------------------------------------------- frozen time

namespace {
// Restores the time scale however the wait ends: finished, stopped, or destroyed with its scene.
struct TimeScaleRestore {
    // Sets the scale to 1, not to the value it had before the freeze.
    ~TimeScaleRestore() { eng::Time::setTimeScale(1); }
};
}  // namespace

void BaseScene::freezeTime(float duration) { startRoutine(freezeTimeRoutine(duration)); }

eng::Routine BaseScene::freezeTimeRoutine(float duration) {
    // Lives in the routine's own frame, so its destructor runs even when the routine is destroyed
    // in the middle of the wait. It has to stand before the co_await to be there by then.
    TimeScaleRestore restore;
    eng::Time::setTimeScale(0);
    // Counts real time, because a wait in game time would not move on while the scale is 0.
    co_await eng::WaitRealtime{duration};
}

// ---------------------------------------------------------------- developer hooks

void BaseScene::testingHook(int n) {
    // testingIndex counts the calls of all hooks together, whatever n is; apart from 8 and 9,
    // which switch the fog on and off, a hook just writes this log.
    log("[testing" + std::to_string(n) + "] >>> testingIndex: " + std::to_string(testingIndex));
    ++testingIndex;
    if (eng::TileMap* tm = eng::TileMap::instance()) {
        if (n == 8) tm->setFogVisible(true);
        if (n == 9) tm->setFogVisible(false);
    }
}

void BaseScene::initTestingMode() {
    eng::Transform* t = UICanvas ? UICanvas->find("Testing Panel") : nullptr;
    testingPanel = t ? &t->gameObject() : nullptr;
    if (!testingPanel) return;
    std::vector<MyButton*> buttons;
    testingPanel->collectInChildren<MyButton>(buttons, true);
    // Sends the panel's buttons to this scene's object; which method each one calls is not changed
    // here.
    for (MyButton* b : buttons) b->targetObject = &gameObject();
}

void BaseScene::doHideTestingPanel() {
    if (testingPanel) testingPanel->setActive(false);
}

void BaseScene::testing_changeLang() {
    // Any language other than English switches to English, so two calls from a third language end
    // in "zh-TW".
    const std::string code = UserPref::getLanguageCode() == "en" ? "zh-TW" : "en";
    UserPref::setLanguageCode(code);
    log("##### set language code: " + code);
}

void BaseScene::testing_switchVolume() {
    // The music volume alone decides the direction. Switching back on sets both volumes to 0.5,
    // not to their former levels.
    if (UserPref::getBGMVolume() > 0) {
        SoundManager::setBGMVolume(0);
        SoundManager::setSFXVolume(0);
        SoundManager::stopBGM();
    } else {
        SoundManager::setBGMVolume(0.5f);
        SoundManager::setSFXVolume(0.5f);
        SoundManager::resumeBGM();
    }
    UserPref::savePeference();
}

void BaseScene::testing_resetAllChests() {
    log("###### reset all chests");
    if (!objectLayer) return;
    std::vector<Chest*> chests;
    objectLayer->gameObject().collectInChildren<Chest>(chests);
    for (Chest* c : chests) c->reset();
}

void BaseScene::testing_updateQuests() {
    if (GameData* gd = GameData::Instance) {
        // Quests in other states are left alone, so a second call finds nothing new to solve.
        for (const QuestPtr& q : gd->getAllQuests())
            if (q && q->state == Quest::State::Accepted) q->solve();
    }
    updateCharacters(true);
}

void BaseScene::testing_completeQuests() {
    const char* path = "Data/testing_update_quests_state";
    const std::string* text = eng::Resources::text(path);
    // A missing file and a text that does not parse both end as an empty optional and share the
    // one warning below.
    std::optional<eng::Json> table = text ? eng::Json::parse(*text) : std::nullopt;
    GameData* gd = GameData::Instance;
    if (!table || !table->isObject()) {
        logWarning(std::string("cannot read the quest states for testing: ") + path);
    } else if (gd) {
        for (const std::string& id : table->keys()) {
            const eng::Json& v = (*table)[id];
            // The table maps quest ids to state numbers. An entry that is not a number counts as
            // 0, and 0 means skip, so {"a": 2, "b": 0, "c": "x"} changes quest "a" alone.
            const int number = v.isNumber() ? v.asInt() : 0;
            if (number == 0) continue;
            QuestPtr q = Quest::getInstance(id);
            // The state is written directly, without going through solve, so nothing that solve
            // does beyond the state happens here.
            q->state = enum_support::fromNumber<Quest::State>(number);
            gd->addQuest(q);
            log("[" + id + "] >>> state: " + enum_support::nameOrNumber(q->state));
        }
    }
    // Reached after a failed read too, so the characters are refreshed in either case.
    updateCharacters(true);
}
