// The battle-wide controls: auto battle, the end of the player's side-turn, the flight, the zoom
// and the camera's bounds over the board, the action message line, the help panel, and what runs
// when the scene resumes and at each new round.
#include <cmath>

#include "engine/render/camera.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/tween/tween.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/LocalizationManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/model/Magic.hpp"
#include "game/model/Monster.hpp"
#include "game/model/Skill.hpp"
#include "game/model/Talent.hpp"
#include "game/util/MyUtilsDisplay.hpp"
#include "game/util/MyUtilsGeometry.hpp"
#include "game/util/MyUtilsRandom.hpp"
#include "game/util/MyUtilsResources.hpp"
#include "game/util/MyUtilsScreen.hpp"
#include "game/util/SmoothCamera2D.hpp"
#include "game/util/TextBehaviours.hpp"

namespace {

using Action = MonsterSprite::Action;

// The follower treats the exact origin as no target: the overview looks at a point beside it.
constexpr eng::Vec2 ORIGIN{1e-8f, 0};

void showZoomIcon(eng::GameObject* btn, const char* sprite) {
    // Only looked at: without the presentation nobody sees the button.
    if (!btn || !BattleScene::isPresentationEnabled()) return;
    eng::GameObject* img = btn->child("Image");
    MyUtils::changeSprite(img ? img : btn, MyUtils::getSpriteOrPlaceholder(sprite, Const::SPRITE_SHEET_GUI));
}

}  // namespace

// ---- auto battle, end of turn, flight

void BattleScene::doSwitchAI() {
    bEnableAI = !bEnableAI;
    updateAIButton();
    if (!bEnableAI || !bPlayerTurn || bAnimating) return;
    startMonsterActions();
    hideActionPerformPanel(false);
    hideAllControlButtons(0.5f);
    hideAllIndicators();
    // The commanded monster's cells go too: a tap must not walk it while the computer plays.
    disableAllGrids();
}

void BattleScene::updateAIButton() {
    eng::GameObject* btn = btnAI.get();
    if (!btn) return;
    for (const char* part : {"BG", "Halo"})
        if (eng::GameObject* g = btn->child(part)) g->setActive(bEnableAI);
}

void BattleScene::doChangeSide() {
    // While an action routine runs, ending the turn would stop it half done (a talent whose panel
    // has already emptied the gauge would never strike): the press is ignored.
    if (!bPlayerTurn || bAnimating || bProcessingActions) return;
    MyUtils::disableButton(btnChangeSide.get());
    for (MonsterSprite* ms : getMonsters()) {
        if (ms->action != Action::Unknown) continue;
        ms->action = Action::Rest;
        ms->hideActiveSymbol();
    }
    hideActionPerformPanel(false);
    hideAllControlButtons(0.5f);
    hideAllIndicators();
    resetAllGrids(false);
    onAllMonstersFinishAction();
}

void BattleScene::doFlee() {
    if (!bPlayerTurn || bAnimating) return;
    // One attempt a round: the button comes back with the next round.
    MyUtils::disableButton(btnFlee.get());
    if (MyUtils::randomInt(100) < FLEE_CHANCE) {
        processDefeated(true);
        return;
    }
    alert("S_ALERT_FLEE_FAILED");
    SoundManager::play("error_big_sound");
}

// ---- zoom and camera

void BattleScene::zoomOut() {
    resizeCamera(CAMERA_SIZE_LARGE, ORIGIN, 0, 0.3f);
    showZoomIcon(btnSwitchZoom.get(), "dlg_icon_zoom_in");
}

void BattleScene::zoomIn(eng::Vec2 pos, bool bDisabled) {
    if (bDisabled) return;
    resizeCamera(CAMERA_SIZE_DEFAULT, pos, 0, 0.3f);
    showZoomIcon(btnSwitchZoom.get(), "dlg_icon_zoom_out");
}

void BattleScene::zoomIn(MonsterSprite* ms, bool bDisabled) {
    if (!ms) return;
    zoomIn(ms->transform().position().xy(), bDisabled);
}

void BattleScene::doZoomInOut() {
    eng::Camera* cam = getCamera();
    if (!cam) return;
    const float size = cam->orthoSize;
    if (std::fabs(size - CAMERA_SIZE_LARGE) < 1e-4f) {
        if (MonsterSprite* ms = currMonster.get()) zoomIn(ms, false);
        else zoomIn(ORIGIN, false);
    } else if (std::fabs(size - CAMERA_SIZE_DEFAULT) < 1e-4f) {
        zoomOut();
    }
}

void BattleScene::moveCamera(MonsterSprite* ms) {
    if (ms) MyScene::moveCamera(ms->transform().position().xy());
}

void BattleScene::moveCamera(eng::Vec2 endPos, eng::Vec2 aWorldSize) {
    // The camera follows for the eye only, as an actor's own camera moves do: without the
    // presentation nothing looks through it or asks where it is, and its smooth follow, stepped
    // every frame, was a twentieth of a fast-forwarded battle. Its size still changes on time.
    if (!isPresentationEnabled()) return;
    eng::Camera* cam = getCamera();
    SmoothCamera2D* follower = cam ? cam->gameObject().get<SmoothCamera2D>() : nullptr;
    if (!follower) {
        logWarning("there is no SmoothCamera2D component!");
        return;
    }
    const float a = GameManager::getResolutionType() == CommonConst::ResolutionType::Normal ? 1.0f : 1.5f;
    auto half = [a](float world, float span) {
        const float least = span / 2 + a;
        return world > least * 2 ? world / 2 : least;
    };
    const float hx = half(aWorldSize.x, bfSize.x);
    const float hy = half(aWorldSize.y, bfSize.y);
    const eng::Vec2 c{bfPos.x + bfSize.x / 2, bfPos.y - bfSize.y / 2};
    follower->minX = c.x - hx;
    follower->maxX = c.x + hx;
    follower->minY = c.y - hy;
    follower->maxY = c.y + hy + 3;
    follower->setTargetPosition(endPos);
}

// ---- the message line

void BattleScene::updateActionMessage(MonsterSprite* ms, bool bProcessAction) {
    // The line is only read off the screen: without the presentation nothing shows it, and building
    // its localized text and fitting it was a tenth of a fast-forwarded battle.
    if (!ms || !isPresentationEnabled()) return;
    const std::string name = ms->getName();
    std::string text;
    if (!bProcessAction) {
        text = LocalizationManager::getString(ms->bEnemy ? "S_ENEMY_MONSTER_TURN" : "S_ACTIVE_MONSTER_TURN", {name});
    } else {
        const BattlefieldObject* target = ms->targetObj.get();
        const std::string targetText = !target              ? std::string()
                                       : target == ms       ? LocalizationManager::getString("S_SELF")
                                                            : target->getName();
        auto coloured = [](const char* colour, const std::string& s) {
            return std::string("<color=#") + colour + ">" + s + "</color>";
        };
        switch (ms->action) {
            case Action::Rest: text = LocalizationManager::getString("S_MONSTER_ACTION_REST"); break;
            case Action::Defend: text = LocalizationManager::getString("S_MONSTER_ACTION_DEFEND"); break;
            case Action::Attack:
                text = LocalizationManager::getString("S_MONSTER_ACTION_ATTACK", {name, targetText});
                break;
            case Action::Capture:
                text = LocalizationManager::getString("S_MONSTER_ACTION_CAPTURE", {name, targetText});
                break;
            case Action::Skill:
                if (const SkillPtr& s = ms->selectedSkill)
                    text = LocalizationManager::getString(
                        s->isTargetOne() ? "S_MONSTER_ACTION_SKILL_WITH_TARGET" : "S_MONSTER_ACTION_SKILL",
                        {name, targetText, coloured("ff8c47", s->name())});
                break;
            case Action::Magic:
                if (const MagicPtr& m = ms->selectedMagic)
                    text = LocalizationManager::getString(
                        m->isTargetOne() ? "S_MONSTER_ACTION_MAGIC_WITH_TARGET" : "S_MONSTER_ACTION_MAGIC",
                        {name, targetText, coloured("46b7ff", m->name())});
                break;
            case Action::Talent:
                if (ms->dataobj && ms->dataobj->talent)
                    text = LocalizationManager::getString("S_MONSTER_ACTION_TALENT",
                                                          {name, targetText, coloured("ce58ff", ms->dataobj->talent->name())});
                break;
            default: break;
        }
    }
    eng::GameObject* panel = actionMsgPanel.get();
    if (!panel) return;
    MyUtils::changeChildText(panel, text);
    if (auto* fit = panel->get<AutoResizeTextBlock>()) fit->process();
}

int BattleScene::getSelectedActionRange(MonsterSprite* ms) const {
    if (!ms) return 0;
    switch (ms->action) {
        case Action::Attack:
        case Action::Capture: return 1;
        case Action::Skill: return ms->selectedSkill ? ms->selectedSkill->range : 0;
        case Action::Magic: return ms->selectedMagic ? ms->selectedMagic->range : 0;
        case Action::Talent: return ms->dataobj && ms->dataobj->talent ? ms->dataobj->talent->range : 0;
        default: return 0;
    }
}

// ---- the help panel

std::string BattleScene::buildBlockText(const std::string& fieldStr, const std::string& valueStr) {
    return fieldStr + ":<color=#ddd> " + valueStr + "</color>";
}

bool BattleScene::showTutorialPanel(float duration) {
    if (!BaseScene::showTutorialPanel(duration)) return false;
    completeHelpPanel(getTargetTutorialPanel(), GameManager::getPlatform());
    return true;
}

void BattleScene::completeHelpPanel(eng::GameObject* panel, CommonConst::Platform platform) {
    eng::GameObject* intro = panel ? panel->child("Intro") : nullptr;
    if (!intro) {
        logWarning("the help panel has no intro!");
        return;
    }
    const bool pc = platform == CommonConst::Platform::PC;
    if (eng::GameObject* hotkeys = intro->child("Hotkey Panel")) hotkeys->setActive(pc);
    eng::GameObject* info = intro->child("Action Info Panel");
    if (!info) return;
    const std::string tbd = LocalizationManager::getString("S_ACTION_REQ_AP_TBD");
    const struct {
        const char* row;
        const char* key;
        std::string ap;
    } rows[] = {{"Rest", "S_ACTION_TYPE_REST", "0"},          {"Attack", "S_ACTION_TYPE_ATTACK", "10"},
                {"Defend", "S_ACTION_TYPE_DEFEND", "5"},      {"Magic", "S_ACTION_TYPE_MAGIC", "10"},
                {"Capture", "S_ACTION_TYPE_CAPTURE", "10"},   {"Skill", "S_ACTION_TYPE_SKILL", tbd},
                {"Talent", "S_ACTION_TYPE_TALENT", tbd}};
    for (const auto& r : rows)
        if (eng::GameObject* row = info->child(r.row))
            MyUtils::changeChildText(row, buildBlockText(LocalizationManager::getString(r.key), r.ap));
    if (pc) return;
    // Touch screens: the panel moves to the middle and the rows widen.
    eng::Transform& it = info->transform();
    it.localPosition = {0, it.localPosition.y, it.localPosition.z};
    for (size_t i = 0; i < it.childCount(); ++i) {
        eng::GameObject& row = it.childAt(i)->gameObject();
        eng::UiRect* rt = eng::uiRectOf(row);
        if (!rt) continue;
        const bool wide = row.name() == "Skill" || row.name() == "Talent";
        rt->setSizeDelta({wide ? 500.0f : 300.0f, rt->sizeDelta().y});
        if (wide) row.transform().localPosition = {320, row.transform().localPosition.y, row.transform().localPosition.z};
    }
}

// ---- resume, the round's reset and small operations

bool BattleScene::resume() {
    const bool wasPaused = bPaused;
    const bool resumed = BaseScene::resume();
    if (!wasPaused || !resumed) return resumed;
    if (bEnding) return true;
    if (bPlayerTurn && !bEnableAI) focusNextMonster();
    else if (waitingActList && !waitingActList->empty()) processNextMonsterAction();
    else startMonsterActions();
    return true;
}

void BattleScene::resetUIDisplay() {
    if (eng::GameObject* l = lblCommand.get()) l->setActive(false);
    if (btnChangeSide) MyUtils::enableButton(btnChangeSide.get());
    if (btnFlee) MyUtils::enableButton(btnFlee.get());
}

void BattleScene::showContinueMessage() {
    eng::GameObject* hint = lblProceed.get();
    if (!hint) return;
    hint->setActive(true);
    MyUtils::setOpacity(hint, 0);
    eng::Ref<eng::GameObject> ref(hint);
    eng::tw::value(0, 0.8f, 1.0, [ref](float v) { MyUtils::setOpacity(ref.get(), v); }, &hint->transform());
}

bool BattleScene::isShowingMask() const {
    for (const eng::GameObject* m : {bgMask.get(), endingMask.get(), actionMask.get()})
        if (m && m->activeInHierarchy()) return true;
    return false;
}
