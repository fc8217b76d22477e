// The player's command of one monster at a time: which monster is commanded next, its walk's end,
// the ring of action buttons around it with what each action needs, the skills and magics lists
// that unfold from the ring, the small control buttons at the monster, and the action keys.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "engine/input/input.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/core/Const.hpp"
#include "game/core/LocalizationManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/model/Magic.hpp"
#include "game/model/Monster.hpp"
#include "game/model/Skill.hpp"
#include "game/model/Talent.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtilsDisplay.hpp"
#include "game/util/MyUtilsGeometry.hpp"
#include "game/util/MyUtilsResources.hpp"

namespace {

using Action = MonsterSprite::Action;

// These names become localization keys: upper() capitalizes them and callers append them to
// "S_ACTION_TYPE_", so Action::Rest is looked up as S_ACTION_TYPE_REST. Changing a string here
// changes the key that is asked for.
const char* actionName(Action a) {
    switch (a) {
        case Action::Rest: return "Rest";
        case Action::Attack: return "Attack";
        case Action::Defend: return "Defend";
        case Action::Skill: return "Skill";
        case Action::Magic: return "Magic";
        case Action::Capture: return "Capture";
        case Action::Talent: return "Talent";
        default: return "Unknown";
    }
}

std::string upper(std::string s) {
    // The cast comes first because std::toupper is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Fades an object's own picture from its opacity now to the given one.
void fadeObject(eng::GameObject* g, float to, float seconds) {
    if (!g) return;
    eng::Ref<eng::GameObject> ref(g);
    // The tween started below is tagged with this transform, so the kill stops an earlier fade
    // that would otherwise fight the new one over the opacity. Other tweens tagged with the same
    // transform go with it, which is why the ring fades a button's Image and Halo while it moves
    // the button itself.
    eng::tw::kill(g->transform());
    eng::tw::value(MyUtils::getOpacity(g), to, seconds, [ref](float v) { MyUtils::setOpacity(ref.get(), v); },
                   &g->transform());
}

eng::GameObject* childNamed(eng::GameObject* parent, std::string_view name) {
    return parent ? parent->child(name) : nullptr;
}

// A missing parent yields an empty list, so callers can loop over a panel that may be absent
// without testing it first. The result is a snapshot of the children at the time of the call.
std::vector<eng::GameObject*> childrenOf(eng::GameObject* parent) {
    std::vector<eng::GameObject*> out;
    if (!parent) return out;
    for (size_t i = 0; i < parent->transform().childCount(); ++i)
        out.push_back(&parent->transform().childAt(i)->gameObject());
    return out;
}

// An ability's icon, or the question mark when the icon sheet lacks it.
const eng::Sprite* abilityIcon(const std::string& iconName) {
    const eng::Sprite* s = iconName.empty() ? nullptr : MyUtils::getSpriteFromSheet(iconName, Const::SPRITE_SHEET_MAGIC_ICON);
    return s ? s : MyUtils::getSpriteFromSheet("T_Flat_Question_icon_white", Const::SPRITE_SHEET_GUI);
}

}  // namespace

// ---- who is commanded

void BattleScene::focusNextMonster() {
    // Action::Unknown marks a monster not yet commanded. Each call takes the first such monster of
    // the player in getMonsters() order; once assignMonsterAction has set its action, the next
    // call passes over it.
    if (MonsterSprite* prev = currMonster.get()) prev->hideActiveSymbol();
    currMonster.reset();
    for (MonsterSprite* ms : getMonsters()) {
        if (ms->isBelongToPlayer() && ms->isActionable(false, false) && ms->action == Action::Unknown) {
            currMonster = ms;
            break;
        }
    }
    MonsterSprite* ms = currMonster.get();
    if (ms && (ms->isChaos() || ms->isHate())) {
        // Out of the player's hands: its own behaviour chooses.
        stopRoutine(processMonsterActionRoutine);
        // A monster in chaos or hate gets no active symbol and no enabled cells; it goes straight
        // to the action routine with its action still Unknown.
        processMonsterActionRoutine = startRoutine(processMonsterAction(ms));
        return;
    }
    if (ms) {
        ms->showActiveSymbol();
        enableGrids();
        hideActionPerformPanel(false);
        zoomIn(ms, false);
        updateActionMessage(ms, false);
        return;
    }
    hideActionPerformPanel(false);
    // Reached when the player has nobody left to command. The list starts empty on each pass and
    // takes summoned monsters that can act and have no action yet. Those belonging to the player
    // were already caught by the loop above, so the ones found here are not the player's. An empty
    // list ends the phase at once.
    waitingActList.emplace();
    for (MonsterSprite* m : getMonsters())
        if (m->bSummoned && m->isActionable(false, false) && m->action == Action::Unknown) waitingActList->emplace_back(m);
    if (waitingActList->empty()) onAllMonstersFinishAction();
    else processNextMonsterAction();
}

void BattleScene::finishMove() {
    MonsterSprite* ms = currMonster.get();
    if (!ms) return;
    // Dropping the remaining steps ends the walk. checkCurrentGrid() then deals with the cell the
    // monster stands on and returns the seconds to wait before the ring may open.
    ms->steps = 0;
    const float pick = ms->checkCurrentGrid();
    disableAllGrids();
    MonsterSpriteRef ref(ms);
    // During the wait the monster can disappear, lose the focus or receive an action by key. The
    // ring opens only if it is still the commanded monster and still undecided.
    delayProcess(pick, [this, ref] {
        if (MonsterSprite* m = ref.get(); m && m == currMonster.get() && m->action == Action::Unknown)
            showActionPerformPanel(m);
    });
}

// ---- choosing an action

bool BattleScene::doClickActionButton(int actIndex) { return doClickActionButton(static_cast<Action>(actIndex)); }

// Common entry for ring buttons and action keys. True means the choice was accepted, not that the
// action has begun: Skill and Magic may only have opened their list, and others still wait for a
// target or a confirmation. After a refusal the monster's move is left untouched, since steps and
// cells change only past both checks.
bool BattleScene::doClickActionButton(Action act) {
    MonsterSprite* ms = currMonster.get();
    if (!bPlayerTurn || !ms || ms->action != Action::Unknown) {
        logWarning("currMonster is null!");
        return false;
    }
    if (!checkActionAvailable(ms, act)) {
        const std::string type = LocalizationManager::getString(std::string("S_ACTION_TYPE_") + upper(actionName(act)));
        growl(LocalizationManager::getString("Popup/S_GROWL_CANNOT_PERFORM_ACTION", {type}), false);
        SoundManager::play("error_sound");
        return false;
    }
    // Choosing an action ends the move, also when its key came during the walk.
    ms->steps = 0;
    // Unlike finishMove(), this path does not wait for the returned number of seconds; the chosen
    // action goes ahead directly.
    ms->checkCurrentGrid();
    disableAllGrids();
    hideAllControlButtons(0.5f);
    hideAllIndicators();
    // The delayed calls below hold this reference rather than the raw pointer. If the monster is
    // gone by then, assignMonsterAction() gets null, logs a warning and returns false.
    MonsterSpriteRef ref(ms);
    switch (act) {
        case Action::Rest:
            hideActionPerformPanel(true);
            delayProcess(0, [this, ref] { assignMonsterAction(ref.get(), Action::Rest); });
            break;
        case Action::Defend: {
            const float t = hideActionPerformPanel(false);
            // A fading ring reports 0.2 s, so the action is assigned after about 0.07 s, while the
            // buttons are still fading out.
            delayProcess(t / 3, [this, ref] { assignMonsterAction(ref.get(), Action::Defend); });
            break;
        }
        case Action::Attack: {
            hideActionPerformPanel(true);
            std::vector<AttackableObject*> extra;
            // Tombs and obstacles are passed as extra targets because checkActionAvailable() also
            // permits an attack when only one of these is near. Keep the two in step when changing
            // what can be attacked.
            for (MonsterSprite* t : getNearbyTombs(ms, 0)) extra.push_back(t);
            for (Obstacle* ob : getNearbyObstacles(ms)) extra.push_back(ob);
            processChooseTargetRoutine(ms, true, Action::Attack, 1, extra, false, false);
            break;
        }
        case Action::Capture:
            hideActionPerformPanel(true);
            processChooseTargetRoutine(ms, true, Action::Capture, 1, {}, false, false);
            break;
        case Action::Skill:
        case Action::Magic: {
            eng::GameObject* ring = actionPerformPanel.get();
            // A key can ask for the list while the ring is closed. The ring has to come first: the
            // list takes its position from the ring and its button, and showActionPerformPanel()
            // closes any open list. A list that is already open is left as it is instead of being
            // rebuilt.
            if (!ring || !ring->activeSelf()) showActionPerformPanel(ms);
            eng::GameObject* list = (act == Action::Skill ? skillsPanel : magicsPanel).get();
            if (!list || !list->activeSelf()) act == Action::Skill ? showSkillsPanel(ms) : showMagicsPanel(ms);
            break;
        }
        case Action::Talent: doSelectTalent(); break;
        default: break;
    }
    return true;
}

// Adds the surroundings to the cost test of isAbleToPerformAction(): Capture needs an enemy
// nearby, Attack an enemy, a tomb or an obstacle. The ring buttons use the same test for their
// enabled state, so a greyed button and a refused key agree.
bool BattleScene::checkActionAvailable(MonsterSprite* ms, Action act) {
    if (!currMonster || !isAbleToPerformAction(ms, act)) return false;
    if (act == Action::Capture) return ms->isNearbyEnemy();
    if (act == Action::Attack) return ms->isNearbyEnemy() || ms->isNearbyTomb() || ms->isNearbyObstacle();
    return true;
}

// Tells whether the monster could pay for the action at all, regardless of what stands around it.
// Missing monster data or Action::Unknown gives false.
bool BattleScene::isAbleToPerformAction(MonsterSprite* ms, Action act) {
    if (!ms || act == Action::Unknown || !ms->dataobj) return false;
    const int ap = ms->dataobj->ap;
    switch (act) {
        case Action::Rest: return ap >= 0;
        case Action::Attack:
        case Action::Capture: return ap >= MonsterSprite::DEFAULT_ACTION_AP_COST;
        // The limit is inclusive: a monster with ap 5 can defend, one with 4 cannot.
        case Action::Defend: return ap >= 5;
        // The cheapest skill decides, so the button can be enabled while some rows of the list are
        // greyed. Each row is tested again when the list is built.
        case Action::Skill: return ap >= ms->getSkillMinApCost();
        case Action::Magic: {
            if (ms->isSilent()) return false;
            // One magic that can be performed is enough; a monster with no magics, or one that is
            // silent, gets false.
            for (const MagicPtr& m : ms->dataobj->magics)
                if (m && m->isAbleToPerform(false)) return true;
            return false;
        }
        case Action::Talent: return ms->isAbleToPerformTalent();
        default: return false;
    }
}

// Last gate before an action runs. The cost is tested again here with getActionReqAp(), as the
// ring's test covers the kind of action and not the particular ability picked. For a self-targeted
// skill or magic the caller stores selectedSkill or selectedMagic on the monster before calling.
bool BattleScene::assignMonsterAction(MonsterSprite* ms, Action act) {
    if (!ms || act == Action::Unknown) {
        logWarning("ms is null or act is unknown!");
        return false;
    }
    if (!ms->dataobj || ms->dataobj->ap < ms->getActionReqAp(act)) {
        growl("S_GROWL_AP_IS_NOT_ENOUGH");
        SoundManager::play("error_big_sound");
        return false;
    }
    // Set before the routine starts. From here on doClickActionButton() refuses further choices
    // for this monster and focusNextMonster() skips it.
    ms->action = act;
    // The handle holds one routine at a time, so the previous one is stopped before it is
    // overwritten.
    stopRoutine(processMonsterActionRoutine);
    processMonsterActionRoutine = startRoutine(processMonsterAction(ms));
    return true;
}

// ---- the action ring

void BattleScene::initText() {
    BaseScene::initText();
    // Each ring button is captioned with its action's name in the player's language.
    for (eng::GameObject* b : childrenOf(actButtonsPanel.get()))
        if (const MyButton* btn = b->get<MyButton>(); btn && b->child("Text"))
            MyUtils::changeChildText(b, LocalizationManager::getString(
                                            std::string("S_ACTION_TYPE_") +
                                            upper(actionName(static_cast<Action>(btn->targetMethodParam)))));
}

// Opens the ring at the monster and returns the length of its opening animation, 0.4 s, or 0 when
// it cannot be shown or the battle is ending.
float BattleScene::showActionPerformPanel(MonsterSprite* ms) {
    if (bEnding) return 0;
    if (!ms) {
        logWarning("ms is null!");
        return 0;
    }
    eng::GameObject* ring = actionPerformPanel.get();
    if (!ring) {
        logWarning("there is no action perform panel!");
        return 0;
    }
    const eng::Vec3 at = ms->transform().position();
    float x = at.x;
    // Keeps room for the ring's right half of 1.8 units before the limit at 10.5. A monster at x =
    // 9 would reach 10.8, so the ring is set to 8.7, whose right side ends exactly at 10.5.
    if (x + 1.8f > 10.5f) x = 8.7f;
    ring->transform().setPosition({x, at.y, ring->transform().position().z});
    ring->setActive(true);
    // A list left open from the previous use would stand beside a ring that has moved, and its
    // mask would still be active.
    for (eng::GameObject* list : {skillsPanel.get(), magicsPanel.get()})
        if (list && list->activeSelf()) hideAdvancePanel(list);
    // If the ring is reopened within 0.2 s of a fading hide, the pending callback would switch it
    // off again in the middle of its opening.
    stopDelayProcess("hideActPanel");

    eng::GameObject* buttons = actButtonsPanel.get();
    // The talent's icon differs by monster, so it is replaced on each opening. Its colour is set
    // here because updateActionButton() leaves the picture alone when the Talent button is
    // enabled.
    if (eng::GameObject* img = getActionButtonImageObj(childNamed(buttons, "Talent"))) {
        MyUtils::changeSprite(img, abilityIcon(ms->dataobj ? ms->dataobj->getTalentSprite() : std::string()));
        if (ms->isAbleToPerformTalent()) MyUtils::resetMaterial(img);
        else MyUtils::grayscale(img);
    }
    for (eng::GameObject* b : childrenOf(buttons)) {
        if (!b->get<MyButton>()) continue;
        updateActionButton(b, ms);
        eng::Transform& t = b->transform();
        const auto it = actionBtnPosDic.find(b->name());
        // The resting place comes from the stored positions, by button name, because a button
        // whose earlier tween was cut short may be standing halfway. A button without an entry
        // uses its present position.
        const eng::Vec3 to = it != actionBtnPosDic.end() ? it->second : t.localPosition;
        eng::tw::kill(t);
        // Buttons start at the ring's centre and fly outward; z is kept so their depth order does
        // not change.
        t.localPosition = {0, 0, to.z};
        eng::tw::localMove(t, to, 0.4);
        for (eng::GameObject* part : {getActionButtonImageObj(b), b->child("Halo")}) {
            MyUtils::setOpacity(part, 0);
            fadeObject(part, 1, 0.4f);
        }
    }
    SoundManager::play("ui_object_shifting_sound");
    return 0.4f;
}

// Returns the seconds until the ring is gone, which callers use to time the next step: 0 when
// closed at once, 0.2 when it fades.
float BattleScene::hideActionPerformPanel(bool bImmediately) {
    eng::GameObject* ring = actionPerformPanel.get();
    if (!ring) return 0;
    if (bImmediately) {
        // The ring goes off right now, so a fade's pending switch-off is dropped; left alone, it
        // could close a ring opened again shortly afterwards.
        stopDelayProcess("hideActPanel");
        ring->setActive(false);
        return 0;
    }
    for (eng::GameObject* b : childrenOf(actButtonsPanel.get())) {
        // Clicks are cut off at the start of the fade, as the ring stays active for another 0.2 s.
        // The next showActionPerformPanel() restores the state through updateActionButton().
        if (MyButton* btn = b->get<MyButton>()) btn->setInteractable(false);
        for (eng::GameObject* part : {getActionButtonImageObj(b), b->child("Halo")}) fadeObject(part, 0, 0.2f);
    }
    eng::Ref<eng::GameObject> ref(ring);
    delayProcess(0.2f, [ref] {
        if (eng::GameObject* r = ref.get()) r->setActive(false);
    }, "hideActPanel");
    return 0.2f;
}

void BattleScene::updateActionButton(eng::GameObject* button, MonsterSprite* ms) {
    MyButton* btn = button ? button->get<MyButton>() : nullptr;
    if (!btn) return;
    eng::GameObject* img = getActionButtonImageObj(button);
    // targetMethodParam holds the button's Action as a number, the same value initText() uses to
    // pick the caption. With a null monster the test fails and the button is disabled.
    const bool ok = checkActionAvailable(ms, static_cast<Action>(btn->targetMethodParam));
    if (ok) {
        MyUtils::enableButton(button);
        // The talent's picture keeps its own colour state.
        if (img && button->name() != "Talent") MyUtils::resetMaterial(img);
    } else {
        MyUtils::disableButton(button);
        if (img) MyUtils::grayscale(img);
    }
}

void BattleScene::setActionButtonOpacity(eng::GameObject* button, float opacity) {
    if (!button) return;
    MyUtils::setOpacity(getActionButtonImageObj(button), opacity);
    MyUtils::setOpacity(button->child("Halo"), opacity);
}

// Buttons come in two layouts: the picture sits directly below the button, or below a Mask. The
// direct child wins; the result is null if neither exists.
eng::GameObject* BattleScene::getActionButtonImageObj(eng::GameObject* button) const {
    if (!button) return nullptr;
    if (eng::GameObject* img = button->child("Image")) return img;
    return button->child("Mask/Image");
}

// ---- the skills and magics lists

void BattleScene::showSkillsPanel(MonsterSprite* ms) {
    if (!ms || !ms->dataobj) return;
    // Row values are strings throughout, so numbers and the enabled flag are written as text here
    // and read back in showAdvancePanel(). "enable" has to be exactly "false" to grey a row.
    std::vector<AdvanceRow> rows;
    for (const SkillPtr& s : ms->dataobj->getActiveSkills()) {
        if (!s) continue;
        AdvanceRow r;
        r["level"] = std::to_string(s->level);
        r["iconName"] = s->getIconName();
        r["fullname"] = s->fullname();
        r["cost"] = std::to_string(s->cost);
        r["enable"] = s->isAbleToPerform(true) ? "true" : "false";
        rows.push_back(std::move(r));
    }
    // This button has two roles: the rows unfold from it, and it alone keeps its full look while
    // the other ring buttons are dimmed.
    eng::GameObject* ref = childNamed(actButtonsPanel.get(), "Skill");
    showAdvancePanel(skillsPanel.get(), rows, ref);
    dimActionButtonsBut(ref);
}

void BattleScene::showMagicsPanel(MonsterSprite* ms) {
    if (!ms || !ms->dataobj) return;
    std::vector<AdvanceRow> rows;
    for (const MagicPtr& m : ms->dataobj->magics) {
        if (!m) continue;
        AdvanceRow r;
        r["level"] = std::to_string(m->level);
        r["iconName"] = m->getIconName();
        r["fullname"] = m->fullname();
        // A magic shows getActualCost(), while a skill's row shows its plain cost field.
        r["cost"] = std::to_string(m->getActualCost());
        r["enable"] = m->isAbleToPerform(false) ? "true" : "false";
        rows.push_back(std::move(r));
    }
    eng::GameObject* ref = childNamed(actButtonsPanel.get(), "Magic");
    showAdvancePanel(magicsPanel.get(), rows, ref);
    dimActionButtonsBut(ref);
}

// Leaves one ring button as it is and makes the others faint, grey and unclickable while a list is
// open. onClickActionPanelMask() undoes this, and so does opening the ring anew.
void BattleScene::dimActionButtonsBut(eng::GameObject* kept) {
    for (eng::GameObject* b : childrenOf(actButtonsPanel.get())) {
        if (b == kept || !b->get<MyButton>()) continue;
        MyUtils::disableButton(b);
        MyUtils::grayscale(getActionButtonImageObj(b));
        setActionButtonOpacity(b, 0.2f);
    }
}

// Rebuilds a list from its row template, sizes and places the panel beside the ring, then lets the
// rows fly out of refButton. Without a button, template or container it logs and leaves the panel
// unchanged.
void BattleScene::showAdvancePanel(eng::GameObject* panel, const std::vector<AdvanceRow>& rows,
                                   eng::GameObject* refButton) {
    if (!panel || !refButton) {
        logWarning("panel or refButton is null!");
        return;
    }
    eng::GameObject* tmpl = panel->child("Template Block");
    eng::GameObject* container = panel->child("Display Panel");
    if (!tmpl || !container) {
        logWarning("the list panel has no row template or display panel: " + panel->name());
        return;
    }
    // The template itself stays hidden; each copy made from it is switched on separately below.
    tmpl->setActive(false);
    if (eng::GameObject* mask = actionMask.get()) mask->setActive(true);
    MyUtils::removeAllChildren(container);

    const eng::UiRect* tr = eng::uiRectOf(*tmpl);
    const float h = tr ? tr->size().y : 0;
    const int n = int(rows.size());
    // Each row takes its height plus a gap of 5, less the gap after the last. Three rows of height
    // 40 give 3 * 45 - 5 = 130.
    const float height = float(n) * (h + 5) - 5;
    if (eng::UiRect* pr = eng::uiRectOf(*panel)) pr->setSizeDelta({pr->sizeDelta().x, height});

    eng::GameObject* ring = actionPerformPanel.get();
    const float s = ring ? ring->transform().lossyScale().y : 1;
    const float ringX = ring ? ring->transform().position().x : 0;
    const eng::Vec2 world = MyUtils::getWorldSize();
    eng::Vec3 p = panel->transform().position();
    // Lifts the panel by half its scaled height above the button, so a list hanging down from that
    // point is centred on it. With height 130, scale 0.01 and the button at y = 2, this gives
    // 2.65. The lower bound keeps the point 0.1 above the bottom of a view centred on zero.
    p.y = std::max(refButton->transform().position().y + height * s / 2, 0.1f - world.y / 2);
    // The offsets are in the ring's own units and are turned into world units by its scale: at
    // 0.01, skills open 1.4 to the right of the ring and magics 0.8. The line after these cases
    // caps x near the right edge.
    if (panel == skillsPanel.get()) p.x = ringX + 140 * s;
    else if (panel == magicsPanel.get()) p.x = ringX + 80 * s;
    p.x = std::min(p.x, world.x / 2 + 0.2f);
    panel->transform().setPosition(p);

    const eng::Vec3 from = refButton->transform().position();
    for (int i = 1; i <= n; ++i) {
        const AdvanceRow& row = rows[size_t(i - 1)];
        eng::GameObject* block = eng::instantiate(*tmpl, &container->transform());
        block->setName("Block " + std::to_string(i));
        block->setActive(true);
        if (eng::UiRect* br = eng::uiRectOf(*block)) {
            // Pins the row to the container's top edge and stretches it over the full width. Its
            // offset then depends on the row number alone: with height 40, the third row lies at
            // -2 * 45 = -90.
            br->setAnchors({0, 1}, {1, 1});
            br->setPivot({0.5f, 1});
            br->setSizeDelta({0, h});
        }
        MyUtils::setRTLeftRight(block, 0, 0);
        eng::Transform& bt = block->transform();
        const eng::Vec3 local{0, -float(i - 1) * (h + 5), 0};
        if (eng::UiRect* br = eng::uiRectOf(*block)) br->setAnchoredPosition({0, local.y});
        // The final world position must be read here, after the panel and row are laid out and
        // before the row is moved onto the button. Read later, it would give the button's position
        // and the row would not unfold.
        const eng::Vec3 place = bt.position();
        bt.localScale = {1, 1, 1};
        const auto level = row.find("level");
        const auto enable = row.find("enable");
        // A row is disabled when its level is missing, zero or negative, or when "enable" is
        // "false". atoi returns 0 for text that is no number, so such a level disables the row
        // too. A missing "enable" counts as enabled.
        const bool disabled = (level == row.end() || std::atoi(level->second.c_str()) <= 0) ||
                              (enable != row.end() && enable->second == "false");
        eng::GameObject* icon = block->child("Mask/Image");
        if (const auto it = row.find("iconName"); icon) MyUtils::changeSprite(icon, abilityIcon(it != row.end() ? it->second : ""));
        eng::GameObject* name = block->child("Name");
        if (const auto it = row.find("fullname"); name && it != row.end()) MyUtils::changeText(name, it->second);
        eng::GameObject* value = block->child("Cost Panel/Value");
        if (const auto it = row.find("cost"); value && it != row.end()) MyUtils::changeText(value, it->second);
        // i counts from 1 but the selection index from 0, so the first row passes 0.
        if (MyButton* btn = block->get<MyButton>()) btn->targetMethodParam = i - 1;
        if (disabled) {
            if (auto* t = name ? name->get<eng::Text>() : nullptr) t->color = DISABLED_TEXT_COLOR;
            // Greyed and no longer a button: it cannot be chosen.
            for (eng::GameObject* part : {block, icon, block->child("Cost Panel/Icon"), value}) MyUtils::grayscale(part);
            if (MyButton* btn = block->get<MyButton>()) eng::destroy(btn);
        }
        // Each row unfolds from the button it belongs to.
        bt.setPosition(from);
        bt.localScale = {0, 0, 1};
        eng::tw::move(bt, place, 0.2);
        eng::tw::scale(bt, 1.0f, 0.2);
    }
    panel->setActive(true);
    SoundManager::playBeep(1);
}

// The mask is shared by both lists and goes off even if the given panel is null. The dimmed ring
// buttons are not restored here; that is left to the caller.
void BattleScene::hideAdvancePanel(eng::GameObject* panel) {
    if (eng::GameObject* mask = actionMask.get()) mask->setActive(false);
    if (!panel) return;
    MyUtils::removeAllChildren(panel->child("Display Panel"));
    panel->setActive(false);
}

// A click beside an open list goes back one step: the list closes and the ring becomes usable
// again. The monster stays commanded and no action is set.
void BattleScene::onClickActionPanelMask() {
    for (eng::GameObject* list : {skillsPanel.get(), magicsPanel.get()})
        if (list && list->activeSelf()) hideAdvancePanel(list);
    hideAllIndicators();
    MonsterSprite* ms = currMonster.get();
    for (eng::GameObject* b : childrenOf(actButtonsPanel.get())) {
        if (!b->get<MyButton>()) continue;
        // Opacity and enabled state were both changed by dimActionButtonsBut(), so both are
        // restored. The state is computed afresh, so an action that is unavailable stays disabled.
        setActionButtonOpacity(b, 1);
        updateActionButton(b, ms);
    }
}

// ---- choosing an ability, dispatched on its target rule

void BattleScene::doSelectSkill(int index) {
    MonsterSprite* ms = currMonster.get();
    if (!ms || !ms->dataobj) return;
    const std::vector<SkillPtr> skills = ms->dataobj->getActiveSkills();
    if (index < 0 || index >= int(skills.size()) || !skills[size_t(index)]) return;
    const SkillPtr skill = skills[size_t(index)];
    if (skill->isTargetAll()) {
        tmpAction = Action::Skill;
        tmpSkill = skill;
        hideActionPerformPanel(false);
        showAffectedMonsters(skill.get(), ms, skill->getTargetGrids());
        // Nothing is performed yet: the affected monsters are shown, and tmpAction with tmpSkill
        // keeps the choice while the confirm panel is open.
        if (eng::GameObject* c = confirmActPanel.get()) c->setActive(true);
    } else if (skill->isTargetDead()) {
        tmpAction = Action::Skill;
        tmpSkill = skill;
        hideActionPerformPanel(true);
        processChooseDeadTarget(ms, skill);
    } else if (skill->isTargetSelf()) {
        hideAllIndicators();
        // The skill has to be on the monster before the delayed assignment starts its action
        // routine. The delay is half the fade, 0.1 s.
        ms->selectedSkill = skill;
        const float t = hideActionPerformPanel(false);
        MonsterSpriteRef ref(ms);
        delayProcess(t / 2, [this, ref] { assignMonsterAction(ref.get(), Action::Skill); });
    } else {
        hideActionPerformPanel(true);
        tmpSkill = skill;
        processChooseTargetRoutine(ms, skill->isTargetEnemy(), Action::Skill, skill->range, {},
                                   skill->isAbleToWorkOnSelf(), skill->isOnlyWorkOnSameRow());
        // getTargetGrids() may return nothing, so the cells are marked only when it supplies a
        // set.
        if (auto cells = skill->getTargetGrids())
            for (MyGrid* g : *cells) g->markWithinRange();
    }
}

// Works like doSelectSkill(), with the choice parked in tmpMagic, but has no separate case for
// dead targets. An invalid index or empty entry is logged and leaves the ring as it is.
void BattleScene::doSelectMagic(int index) {
    MonsterSprite* ms = currMonster.get();
    if (!ms || !ms->dataobj || index < 0 || index >= int(ms->dataobj->magics.size()) ||
        !ms->dataobj->magics[size_t(index)]) {
        logWarning("perform magic failed!");
        return;
    }
    const MagicPtr magic = ms->dataobj->magics[size_t(index)];
    if (magic->isTargetAll()) {
        tmpAction = Action::Magic;
        tmpMagic = magic;
        hideActionPerformPanel(false);
        showAffectedMonsters(magic.get(), ms, magic->getTargetGrids());
        if (eng::GameObject* c = confirmActPanel.get()) c->setActive(true);
    } else if (magic->isTargetSelf()) {
        hideAllIndicators();
        ms->selectedMagic = magic;
        const float t = hideActionPerformPanel(false);
        MonsterSpriteRef ref(ms);
        delayProcess(t / 2, [this, ref] { assignMonsterAction(ref.get(), Action::Magic); });
    } else {
        hideActionPerformPanel(true);
        tmpMagic = magic;
        processChooseTargetRoutine(ms, magic->isTargetEnemy(), Action::Magic, magic->range, {},
                                   magic->isAbleToWorkOnSelf(), false);
    }
}

void BattleScene::doSelectTalent() {
    MonsterSprite* ms = currMonster.get();
    if (!ms || !ms->dataobj || !ms->dataobj->talent) {
        logWarning("perform talent failed!");
        return;
    }
    Talent* talent = ms->dataobj->talent.get();
    // The ring closes at once in every case, so the self-targeted talent can be assigned without
    // waiting for a fade. No temporary field is set for the talent, since the monster's data holds
    // just one.
    hideActionPerformPanel(true);
    if (talent->isTargetAll()) {
        tmpAction = Action::Talent;
        showAffectedMonsters(talent, ms, talent->getTargetGrids());
        if (eng::GameObject* c = confirmActPanel.get()) c->setActive(true);
    } else if (talent->isTargetSelf()) {
        assignMonsterAction(ms, Action::Talent);
    } else {
        processChooseTargetRoutine(ms, talent->isTargetEnemy(), Action::Talent, talent->range, {},
                                   talent->isAbleToWorkOnSelf(), false);
    }
}

// ---- control buttons and cells

void BattleScene::showControlButton(eng::GameObject* btn, float fadeDur) {
    if (!btn) return;
    // The panel is moved to the monster and switched on first, because a button below an inactive
    // panel would not be visible.
    showControlPanel();
    btn->setActive(true);
    auto fadeIn = [fadeDur](eng::GameObject* g, float to) {
        if (!g) return;
        MyUtils::setOpacity(g, 0);
        fadeObject(g, to, fadeDur);
    };
    fadeIn(btn, 0.8f);
    fadeIn(btn->child("Text"), 0.8f);
    fadeIn(btn->child("Ring"), 0.6f);
}

// fadeObject() stops a fade-in still running, so hiding can interrupt showing. A button already
// inactive is skipped, which also avoids a needless delayed callback.
void BattleScene::hideControlButton(eng::GameObject* btn, float fadeDur) {
    if (!btn || !btn->activeSelf()) return;
    fadeObject(btn->child("Text"), 0, fadeDur);
    fadeObject(btn->child("Ring"), 0, fadeDur);
    fadeObject(btn, 0, fadeDur);
    eng::Ref<eng::GameObject> ref(btn);
    delayProcess(fadeDur, [ref] {
        // Shown again meanwhile: it stays.
        if (eng::GameObject* g = ref.get(); g && MyUtils::getOpacity(g) <= 0.001f) g->setActive(false);
    });
}

void BattleScene::hideAllControlButtons(float fadeDur) {
    if (eng::GameObject* panel = controlPanel.get())
        for (eng::GameObject* b : childrenOf(panel->child("Buttons Panel"))) hideControlButton(b, fadeDur);
    // This one is switched off directly, without the fade the buttons of the panel get.
    if (eng::GameObject* ui = btnCancelChooseUI.get()) ui->setActive(false);
}

void BattleScene::showControlPanel() {
    eng::GameObject* panel = controlPanel.get();
    MonsterSprite* ms = currMonster.get();
    if (!panel) return;
    if (ms) {
        const eng::Vec3 at = ms->transform().position();
        // x is capped at 10.5 to keep the buttons in view: a monster at 12 gets them at 10.5.
        // Without a commanded monster the panel appears where it last stood.
        panel->transform().setPosition({std::min(at.x, 10.5f), at.y, panel->transform().position().z});
    }
    panel->setActive(true);
}

// Ends input on the cells: the colliders go off, and the buttons for cancelling and finishing
// vanish without a fade. finishMove() and doClickActionButton() call this so that no further step
// can be clicked once the move is over.
void BattleScene::disableAllGrids() {
    for (MyGrid* g : board.grids) g->disableCollider();
    for (eng::GameObject* b : {btnCancelChoose.get(), btnFinishMove.get(), btnCancelChooseUI.get()})
        if (b) b->setActive(false);
}

void BattleScene::unmarkGrids() {
    for (MyGrid* g : board.markedGrids)
        if (g) g->setAsTransparent();
    // Emptying the list keeps the next call from resetting cells that may have been marked for
    // something else since.
    board.markedGrids.clear();
}

// ---- keys

void BattleScene::detectKeyCode() {
    // The base scene handles its own keys first. The action keys then go through
    // doClickActionButton(), so they meet the same checks as a mouse click and are refused outside
    // the player's turn.
    BaseScene::detectKeyCode();
    static constexpr std::pair<eng::Key, Action> keys[] = {
        {eng::Key::A, Action::Attack}, {eng::Key::D, Action::Defend}, {eng::Key::S, Action::Skill},
        {eng::Key::Q, Action::Magic},  {eng::Key::C, Action::Capture}, {eng::Key::W, Action::Talent},
        {eng::Key::Z, Action::Rest}};
    for (const auto& [key, act] : keys) {
        // Reacts to release, and only one action is taken per call, in table order: if A and Z are
        // released together, Attack is tried and Rest is dropped, even when the attack is refused.
        if (eng::Input::keyUp(key)) {
            doClickActionButton(act);
            return;
        }
    }
}
