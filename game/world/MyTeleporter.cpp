/*
 * Turns a player's step into a teleporter's volume into a move within the scene or a change of
 * scene. A volume event passes the trigger check and reaches DoTeleport through the base class;
 * after its checks and an optional question, processTeleportRoutine picks one of the two kinds of
 * move. bProcessing locks a teleporter while a move runs, and bConfirmed_ remembers that a
 * question paused the scene. MapMazeView takes its target from a maze record and leaves its index
 * in TempData for the maze scene to read.
 */
#include "game/world/MyTeleporter.hpp"

#include <algorithm>
#include <cctype>

#include "engine/physics/volume.hpp"
#include "engine/render/renderer.hpp"
#include "game/core/EnumSupport.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/util/MyUtils.hpp"
#include "game/world/Chest.hpp"
#include "game/world/Player.hpp"

namespace {


std::string parentName(const eng::Component& c) {
    eng::Transform* p = c.transform().parent();
    // An object at the top of the tree has no parent and gives an empty name.
    return p ? p->gameObject().name() : std::string();
}
}  // namespace

// ---------------------------------------------------------------- MyTeleporter

void MyTeleporter::visitRefs(const eng::RefVisitor& v) {
    TeleporterBase::visitRefs(v);
    v(boxCollider);
    v(scene);
}

// The scene is remembered in onCreate; the current scene stands in when that reference is empty.
BaseScene* MyTeleporter::getScene() const { return scene ? scene.get() : GameManager::getCurrScene(); }

// Whitespace is dropped and "Scene" appended: "Map 2" becomes "Map2Scene". The cast is needed
// because std::isspace is undefined for negative char values.
std::string MyTeleporter::autoTargetScene(const std::string& name) {
    std::string out;
    for (char c : name)
        if (!std::isspace(static_cast<unsigned char>(c))) out += c;
    return out + "Scene";
}

// Partners differ by a trailing dash: "Cave" gives "Cave-" and "Cave-" gives "Cave", so two
// teleporters named this way point at each other.
std::string MyTeleporter::autoTargetTeleporter(const std::string& name) {
    if (!name.empty() && name.back() == '-') return name.substr(0, name.size() - 1);
    return name + "-";
}

void MyTeleporter::onCreate() {
    TeleporterBase::onCreate();
    scene = GameManager::getCurrScene();
    boxCollider = gameObject().get<eng::BoxVolume>();
    const std::string parent = parentName(*this);
    // The derived names replace those from the scene data and are read once, so renaming the
    // parent later changes nothing.
    if (bAutoRenameTargetScene) targetScene = autoTargetScene(parent);
    if (bAutoRenameTargetTeleporter) targetTeleporter = autoTargetTeleporter(parent);
}

void MyTeleporter::onStart() {
    TeleporterBase::onStart();
    eng::Ref<MyTeleporter> self = this;
    // A player who arrives on top of the teleporter enters its volume right at the start; ignoring
    // that moment keeps the arrival from sending the player back.
    MyUtils::delayProcess(ENABLE_TRIGGABLE_DELAY, [self] {
        if (self) self->bTriggerable = true;
    });
}

void MyTeleporter::onVolumeEnter(eng::BoxVolume& other) {
    // The base class makes the teleport request, so returning here is what stops it.
    if (!other.gameObject().get<eng::PlayerMover>() || !bTriggerable) {
        MyUtils::log("not triggable yet.");
        return;
    }
    TeleporterBase::onVolumeEnter(other);
}

void MyTeleporter::onVolumeExit(eng::BoxVolume& other) {
    TeleporterBase::onVolumeExit(other);
    // A player placed on the teleporter by an arrival can use it once it has stepped off.
    if (other.gameObject().get<eng::PlayerMover>()) bTriggerable = true;
}

void MyTeleporter::enable() {
    if (boxCollider) boxCollider->setEnabled(true);
}

void MyTeleporter::disable() {
    if (boxCollider) boxCollider->setEnabled(false);
}

std::string MyTeleporter::confirmText() const {
    if (confirmMsg.empty()) return {};
    TextArgs args;
    // The parameter is localised first and then put into the message. Where no translation is
    // found, the raw text is used for either.
    if (!confirmMsgParam.empty())
        args.push_back(TextArg(MyUtils::getStringWithDetection(confirmMsgParam).value_or(confirmMsgParam)));
    return MyUtils::getStringWithDetection(confirmMsg, args).value_or(confirmMsg);
}

void MyTeleporter::DoTeleport(eng::GameObject* obj) {
    // The lock is set for the whole move, also on the partner in the same scene, so a request made
    // by the arrival itself ends here.
    if (bProcessing) {
        const eng::Transform* p = transform().parent();
        MyUtils::logWarning("the teleporter is still processing! obj: " + (p ? p->gameObject().name() : gameObject().name()));
        return;
    }
    BaseScene* s = getScene();
    Player* player = s ? s->player.get() : nullptr;
    // A null obj skips this comparison, and the request then counts for the scene's player.
    if (obj && (!player || obj != &player->gameObject())) {
        MyUtils::logWarning("it's not player.");
        return;
    }
    if (!player) {
        MyUtils::logWarning("there is no player");
        return;
    }
    if (!reqQuestId.empty()) {
        QuestPtr q = GameData::Instance ? GameData::Instance->getQuest(reqQuestId) : nullptr;
        // The states are compared by number, so a quest at or beyond the required state passes and
        // a quest the player does not have fails. The scene cannot be null here, since the player
        // was taken from it.
        if (!q || int(q->state) < int(reqQuestState)) {
            MyUtils::log("doesn't reach the required quest state! reqQuestId: " + reqQuestId +
                         ", state: " + enum_support::nameOrNumber(q ? q->state : Quest::State::Unknown));
            s->growl("S_GROWL_TELEPORTER_IS_DISABLED");
            SoundManager::playBeep(2);
            return;
        }
    }
    if (!bShowConfirm) {
        processTeleportRoutine(player);
        return;
    }
    // The scene is paused while the question is open. Declining resumes it; accepting leaves it
    // paused and sets bConfirmed_, which hands the resuming on to the move.
    s->pause(false);
    eng::Ref<MyTeleporter> self = this;
    eng::Ref<BaseScene> sc = s;
    eng::Ref<Player> who = player;
    s->confirm(
        confirmText(),
        [self, who] {
            if (!self || !who) return;
            self->bConfirmed_ = true;
            self->processTeleportRoutine(who.get());
        },
        [sc] {
            if (sc) sc->resume();
        });
}

void MyTeleporter::processTeleportRoutine(Player* player) {
    if (!player) return;
    bProcessing = true;
    // A question paused the scene; a move within the scene must give it back once the player is
    // there, or the scene stays frozen (no tick, enemies standing).
    const bool bResumeScene = bConfirmed_;
    // Cleared at once, so that a later move without a question does not resume a scene that
    // something else has paused.
    bConfirmed_ = false;
    if (targetsSameScene()) teleportInScene(*player, bResumeScene);
    else teleportToScene(*player);
}

void MyTeleporter::teleportInScene(Player& player, bool bResumeScene) {
    eng::Ref<MyTeleporter> target;
    // The partner is the "Area" child of the active object with the target name. If it is missing
    // this is logged and the move goes on by name, with no partner to lock.
    if (eng::GameObject* obj = eng::findActive(targetTeleporter)) {
        if (eng::GameObject* area = obj->child("Area")) {
            if (MyTeleporter* t = area->get<MyTeleporter>()) {
                target = t;
                t->bProcessing = true;
            } else {
                MyUtils::logWarning("targetTeleporter is null!");
            }
        } else {
            MyUtils::logWarning("cannot find the area object!");
        }
    } else {
        MyUtils::logWarning("cannot find the object! TargetTeleporterName: " + targetTeleporter);
    }
    player.pause();
    player.stop(true);
    if (bSavePlayerDir) player.saveDirection();
    SoundManager::play(soundEffectName.empty() ? "teleport_sound" : soundEffectName);
    eng::Ref<MyTeleporter> self = this;
    eng::Ref<Player> who = &player;
    const std::string spot = targetTeleporter;
    eng::Ref<BaseScene> sc = getScene();
    auto arrive = [sc, bResumeScene] {
        if (bResumeScene && sc) sc->resume();
    };
    if (bPlayFadeEffect) {
        // The player is moved while faded out, then the scene resumes and the player fades in. The
        // partner is unlocked last, because the player now stands in its volume and could
        // otherwise be sent straight back.
        player.fadeOut(1.0f, [self, who, target, spot, arrive] {
            if (!who) return;
            GameManager::setPlayerPosition(spot);
            if (self) self->bProcessing = false;
            arrive();
            who->fadeIn(1.0f, [who, target] {
                if (who) who->resume();
                if (target) target->bProcessing = false;
            });
        });
    } else {
        GameManager::setPlayerPosition(spot);
        arrive();
        // Without a fade, both teleporters stay locked for a short time after the move, so that
        // DoTeleport turns away the request caused by the arrival.
        MyUtils::delayProcess(0.1f, [self, who, target] {
            if (who) who->resume();
            if (self) self->bProcessing = false;
            if (target) target->bProcessing = false;
        });
    }
}

void MyTeleporter::teleportToScene(Player& player) {
    TempData* td = TempData::Instance();
    // The spot's name is handed over before the scene changes, since this teleporter does not
    // outlive it.
    if (td) td->targetTeleporterName = targetTeleporter;
    player.pause();
    player.stop(true);
    player.onLeave();
    if (bSavePlayerDir) player.saveDirection();
    // The scene's own leaving work runs before the change; a random maze drops its maze index
    // here.
    if (BaseScene* s = getScene()) s->onLeave();
    SoundManager::play(soundEffectName.empty() ? "leave_sound" : soundEffectName);
    // The callback gets copies instead of this teleporter, so it does not depend on the object
    // still being there when the fade ends.
    const std::string sceneName = targetScene;
    const bool devil = bCityToDevildom;
    if (bPlayFadeEffect) {
        player.fadeOut(1.0f, [sceneName, devil] {
            if (TempData* t = TempData::Instance()) {
                t->bTeleportPlayer = true;
                if (devil) t->bTeleportToDevildom = true;
            }
            GameManager::changeScene(sceneName, 2);
        });
    } else {
        GameManager::changeScene(sceneName, 2);
    }
}

// ---------------------------------------------------------------- MapMazeView

void MapMazeView::onCreate() {
    // The base runs first and the two settings are then forced, whatever the scene data says: no
    // fade, and the player's direction is saved.
    MyTeleporter::onCreate();
    bPlayFadeEffect = false;
    bSavePlayerDir = true;
}

void MapMazeView::onStart() {
    MyTeleporter::onStart();
    init();
}

void MapMazeView::init() {
    // An inactive entrance is left as it is. For an active one, picture, target and visibility
    // come from its record.
    if (!gameObject().activeInHierarchy()) return;
    GameData* gd = GameData::Instance;
    if (!gd) return;
    data = gd->getMapMazeData(index);
    if (!data) {
        // An entrance without a record gets a new one holding its own position, added to the game
        // data so that later visits find the same maze.
        data = MapMaze::getInstance(index);
        const eng::Vec3 p = transform().position();
        data->posX = p.x;
        data->posY = p.y;
        MyUtils::log("[" + gameObject().name() + "] = (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")");
        gd->addMapMazeData(index, data);
    }
    changeSprite();
    // The record's type names the scene: type 3 leads to "RM3Scene", and entrances of the same
    // type share it.
    targetScene = "RM" + std::to_string(data->type) + "Scene";
    // Visibility comes last, because init returns at its first line for an object that is already
    // hidden.
    gameObject().setActive(data->bVisible);
}

void MapMazeView::changeSprite() {
    if (!data) return;
    showPicture(gameObject(), "maze_" + std::to_string(data->imgIndex), "map_object_atlas", data->imgIndex);
}

void MapMazeView::DoTeleport(eng::GameObject* obj) {
    // The index is stored before the base starts the move, since MazeScene::onCreate reads it to
    // find the record and the way back.
    if (TempData* td = TempData::Instance()) td->currMazeIndex = index;
    MyTeleporter::DoTeleport(obj);
}

void MapMazeView::destroySelf(float delay) { eng::destroy(&gameObject(), delay); }
