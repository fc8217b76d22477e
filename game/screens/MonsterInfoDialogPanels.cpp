// The sheet's panels and handlers: the pop-up lists and their animation, the learning panel with
// skill upgrades and talent learning, the info and help panels, rename, favourite, the child
// dialogs, the mask and the back key.
#include <algorithm>

#include "engine/tween/tween.hpp"
#include "engine/ui/pointer_router.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_raycast.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/model/ItemAttribute.hpp"
#include "game/model/Magic.hpp"
#include "game/model/Monster.hpp"
#include "game/model/Skill.hpp"
#include "game/model/Talent.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "game/screens/MonsterInfoDialog.hpp"
#include "game/screens/MonsterListDialog.hpp"
#include "game/screens/SharedDialogs.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtils.hpp"
#include "game/util/MyUtilsGeometry.hpp"
#include "game/util/TextBehaviours.hpp"

using namespace sheet_detail;

namespace {

using AM = MyDialog::AnimationMode;

constexpr float kZoomDuration = 0.15f;
constexpr float kSlideDuration = 0.3f;
constexpr float kLearningRowY = -45;
constexpr int kMaxLearningSkills = 3;
constexpr int kTalentHighlight = 99;
constexpr float kInfoLeastX = 10;

void setText(eng::GameObject* obj, const std::string& s) {
    if (obj) MyUtils::changeText(obj, s);
}
float heightOf(const eng::GameObject* g) { return g && eng::uiRectOf(*g) ? eng::uiRectOf(*g)->size().y : 0; }
float widthOf(const eng::GameObject* g) { return g && eng::uiRectOf(*g) ? eng::uiRectOf(*g)->size().x : 0; }

void setButtonParam(eng::GameObject* obj, int param) {
    if (auto* btn = obj ? obj->get<MyButton>() : nullptr) btn->targetMethodParam = param;
}

const eng::Sprite* iconOf(const std::string& name) {
    if (const eng::Sprite* s = name.empty() ? nullptr : MyUtils::getSpriteFromSheet(name, "magic_icon_atlas")) return s;
    return MyUtils::getSpriteOrPlaceholder("T_Flat_Question_icon_white", "gui_atlas");
}

BaseScene* baseSceneOf(const MyDialog& d) {
    if (auto* s = dynamic_cast<BaseScene*>(d.scene.get())) return s;
    return GameManager::getCurrScene();
}

}  // namespace

// ---------------------------------------------------------------- pop-up lists

std::vector<eng::GameObject*> MonsterInfoDialog::buildPopupPanel(eng::GameObject* targetPanel,
                                                                 const std::vector<Row>& rows, float gap) {
    std::vector<eng::GameObject*> out;
    eng::GameObject* list = part(targetPanel, "Scrollable Panel/Viewport/Display Panel");
    eng::GameObject* tmpl = part(targetPanel, "Template Block");
    if (!list || !tmpl) return out;
    tmpl->setActive(false);
    MyUtils::removeAllChildren(list);
    const float h = heightOf(tmpl);
    const int n = int(rows.size());
    RectTransformExtensions::SetHeight(*list, n > 0 ? (h + gap) * float(n) - gap : 0);
    placeLocal(list, {list->transform().localPosition.x, 0});
    auto get = [](const Row& r, const char* key) {
        auto it = r.find(key);
        return it == r.end() ? std::string() : it->second;
    };
    auto number = [&get](const Row& r, const char* key) {
        const std::string s = get(r, key);
        return s.empty() ? 0 : MyUtils::parseDecimalInt(s).value_or(0);
    };
    for (int i = 0; i < n; ++i) {
        const Row& r = rows[size_t(i)];
        eng::GameObject* row = eng::instantiate(*tmpl, &list->transform());
        row->setName("Block " + std::to_string(i + 1));
        MyDialog::hangListRow(*row, i, h, gap);
        row->setActive(true);
        const bool disabled = number(r, "level") <= 0;
        if (disabled) MyUtils::setOpacity(row, DISABLED_OPACITY);
        if (eng::GameObject* img = MyUtils::getChild(row, "Image")) {
            MyUtils::changeSprite(img, iconOf(get(r, "iconName")));
            if (disabled) MyUtils::setOpacity(img, DISABLED_OPACITY);
        }
        eng::GameObject* name = MyUtils::getChild(row, "Name");
        eng::GameObject* value = MyUtils::getChild(row, "Value");
        setText(name, get(r, "fullname"));
        setText(value, get(r, "value"));
        if (disabled) {
            if (name) MyUtils::setColor(name, DISABLED_TEXT_COLOR);
            if (value) MyUtils::setColor(value, DISABLED_TEXT_COLOR);
        }
        eng::GameObject* passive = MyUtils::getChild(row, "Passive");
        eng::GameObject* costPanel = MyUtils::getChild(row, "Cost Panel");
        const int cost = number(r, "cost");
        if (cost <= 0) {
            if (passive) {
                passive->setActive(true);
                if (disabled) {
                    MyUtils::setOpacity(passive, DISABLED_OPACITY);
                    if (eng::GameObject* t = MyUtils::getChild(passive, "Text")) MyUtils::setColor(t, DISABLED_TEXT_COLOR2);
                }
            }
            if (costPanel) costPanel->setActive(false);
        } else {
            if (passive) passive->setActive(false);
            if (costPanel) {
                setText(MyUtils::getChild(costPanel, "Value"), std::to_string(cost));
                costPanel->setActive(!disabled);
            }
        }
        if (auto* btn = row->get<MyButton>()) {
            btn->targetMethodParam = i;
            if (disabled) btn->targetMethodName = "onClickDisabledButton";
        }
        out.push_back(row);
    }
    if (eng::GameObject* empty = MyUtils::getChild(targetPanel, "Empty Text")) empty->setActive(n == 0);
    return out;
}

void MonsterInfoDialog::doShowSkills() {
    Monster* m = data();
    if (!m) return;
    std::vector<Row> rows;
    for (const SkillPtr& s : m->skills) {
        if (!s) continue;
        rows.push_back({{"level", std::to_string(s->level)},
                        {"iconName", s->getIconName()},
                        {"fullname", s->fullname()},
                        {"cost", std::to_string(s->getActualCost())}});
    }
    buildPopupPanel(skillsPanel.get(), rows, 5);
    showPopupPanel(skillsPanel.get(), AM::Slide);
}

void MonsterInfoDialog::doShowMagics() {
    Monster* m = data();
    if (!m) return;
    std::vector<Row> rows;
    std::vector<std::string> kinds;
    for (const MagicPtr& g : m->magics) {
        if (!g) continue;
        rows.push_back({{"level", std::to_string(g->level)},
                        {"iconName", g->getIconName()},
                        {"fullname", g->fullname()},
                        {"cost", std::to_string(g->getActualCost())}});
        kinds.push_back(Magic::getKindSpriteName(g->kind()));
    }
    const std::vector<eng::GameObject*> built = buildPopupPanel(magicsPanel.get(), rows, 5);
    for (size_t i = 0; i < built.size() && i < kinds.size(); ++i)
        if (eng::GameObject* kind = MyUtils::getChild(built[i], "Icon Kind"))
            MyUtils::changeSprite(kind, MyUtils::getSpriteOrPlaceholder(kinds[i], "magic_icon_atlas"));
    showPopupPanel(magicsPanel.get(), AM::Slide);
    if (GameData* gd = GameData::Instance) {
        if (gd->increaseTipCount("Tutorial/S_TIP_LEARN_MAGIC", TIP_MAX_COUNT) <= TIP_SHOWN_COUNT)
            if (BaseScene* s = baseSceneOf(*this))
                s->growl(MyUtils::getStringWithDetection("S_TIP_LEARN_MAGIC", {Magic::MAX_LEVEL}).value_or(""), true, -1);
    }
}

void MonsterInfoDialog::doShowExtraAttr() {
    Monster* m = data();
    if (!m) return;
    std::vector<Row> rows;
    for (const auto& [type, value] : m->extraAttrDic) {
        const Attribute a(type, value);
        if (!a.isExtraAttr()) continue;
        rows.push_back({{"level", "1"}, {"fullname", a.name()}, {"value", a.getValueString(1)}});
    }
    buildPopupPanel(extraAttrPanel.get(), rows, 0);
    showPopupPanel(extraAttrPanel.get(), AM::Zoom);
}

void MonsterInfoDialog::showPopupPanel(eng::GameObject* panel, AnimationMode mode) {
    if (!panel) return;
    showMask();
    panel->setActive(true);
    eng::Transform& t = panel->transform();
    switch (mode) {
        case AM::Zoom:
            t.localScale = {0, 0, 1};
            eng::tw::scale(t, eng::Vec3{1, 1, 1}, kZoomDuration);
            SoundManager::play("dialog_show_sound");
            break;
        case AM::Slide:
            t.localScale = {1, 0, 1};
            eng::tw::scaleY(t, 1, kSlideDuration);
            SoundManager::play("dialog_show_sound");
            break;
        default: t.localScale = {1, 1, 1}; break;
    }
    currShowingPopupPanel = panel;
    popupPanelAnimMode = mode;
}

void MonsterInfoDialog::hidePopupPanel(eng::GameObject* panel, AnimationMode mode) {
    if (!panel) return;
    hideMask();
    eng::Transform& t = panel->transform();
    eng::Ref<eng::GameObject> ref(panel);
    auto deactivate = [ref] {
        if (eng::GameObject* g = ref.get()) g->setActive(false);
    };
    if (!panel->activeSelf()) return;
    switch (mode) {
        case AM::Zoom:
            eng::tw::scale(t, eng::Vec3{0, 0, 1}, kZoomDuration).onComplete(deactivate);
            SoundManager::play("dialog_hide_sound");
            break;
        case AM::Slide:
            t.localScale = {1, 1, 1};
            eng::tw::scaleY(t, 0, kSlideDuration).onComplete(deactivate);
            SoundManager::play("dialog_hide_sound");
            break;
        default: panel->setActive(false); break;
    }
}

// ---------------------------------------------------------------- learning

void MonsterInfoDialog::doShowLearningPanel() { showLearningPanel(AM::Zoom, -1); }

void MonsterInfoDialog::flash(eng::GameObject* block) {
    eng::GameObject* halo = MyUtils::getChild(block, "Halo");
    if (!halo) return;
    halo->setActive(true);
    MyUtils::setOpacity(halo, 0);
    eng::Ref<eng::GameObject> ref(halo);
    auto set = [ref](float a) {
        if (eng::GameObject* g = ref.get()) MyUtils::setOpacity(g, a);
    };
    eng::tw::value(0, 1, FLASH_DURATION, set, halo).onComplete([ref, set] {
        eng::GameObject* g = ref.get();
        if (!g) return;
        eng::tw::value(1, 0, FLASH_DURATION, set, g).onComplete([ref] {
            if (eng::GameObject* h = ref.get()) h->setActive(false);
        });
    });
}

void MonsterInfoDialog::showLearningPanel(AnimationMode mode, int highlightedIndex) {
    Monster* m = data();
    eng::GameObject* panel = learningPanel.get();
    if (!m || !panel) return;
    if (eng::GameObject* sp = part(panel, "SP Block")) {
        eng::GameObject* field = part(sp, "Field");
        eng::GameObject* value = part(sp, "Value");
        setText(field, text("S_SKILL_POINTS"));
        setText(value, std::to_string(m->skillPts));
        const eng::Text* t = field ? field->get<eng::Text>() : nullptr;
        if (value) placeLocal(value, {(t ? t->preferredWidth() : 0) + 15, value->transform().localPosition.y});
    }
    eng::GameObject* container = part(panel, "Container");
    eng::GameObject* tmpl = part(panel, "Skill Template");
    if (container && tmpl) {
        tmpl->setActive(false);
        MyUtils::removeAllChildren(container);
        const float C = widthOf(container), s = widthOf(tmpl);
        const float c = (C - 3 * s) / 4;
        const int count = std::min(int(m->skills.size()), kMaxLearningSkills);
        for (int i = 0; i < count; ++i) {
            const SkillPtr& sk = m->skills[size_t(i)];
            if (!sk) {
                logWarning("skill is null!");
                continue;
            }
            eng::GameObject* copy = eng::instantiate(*tmpl, &container->transform());
            copy->setName("Skill " + std::to_string(i + 1));
            placeLocal(copy, {c + (s + c) * float(i), kLearningRowY});
            copy->transform().localScale = {1, 1, 1};
            copy->setActive(true);
            if (eng::GameObject* img = MyUtils::getChild(copy, "Image")) {
                MyUtils::changeSprite(img, iconOf(sk->getIconName()));
                if (sk->level <= 0) MyUtils::grayscale(img);
                setButtonParam(img, i);
            }
            setText(MyUtils::getChild(copy, "Name"), sk->fullname());
            eng::GameObject* costPanel = MyUtils::getChild(copy, "Cost Panel");
            setText(MyUtils::getChild(costPanel, "Value"), std::to_string(sk->getActualCost()));
            if (eng::GameObject* passive = MyUtils::getChild(copy, "Passive")) passive->setActive(sk->isPassive());
            if (costPanel) costPanel->setActive(!sk->isPassive());
            if (eng::GameObject* up = MyUtils::getChild(copy, "Upgrade Button")) {
                setText(MyUtils::getChild(up, "Text"), text(sk->level <= 0 ? "S_LEARN" : "S_UPGRADE"));
                up->setActive(sk->level < Skill::MAX_LEVEL);
                setButtonParam(up, i);
            }
            if (i == highlightedIndex) flash(copy);
        }
    }
    if (eng::GameObject* tb = part(panel, "Talent Block")) {
        const TalentPtr& t = m->talent;
        tb->setActive(bool(t));
        if (t) {
            eng::GameObject* img = MyUtils::getChild(tb, "Image");
            if (img) {
                MyUtils::changeSprite(img, iconOf(t->getIconName()));
                if (t->isLearned()) MyUtils::resetMaterial(img);
                else MyUtils::grayscale(img);
            }
            setText(MyUtils::getChild(tb, "Name"), t->name());
            setText(MyUtils::getChild(tb, "Cost Panel/Value"), std::to_string(t->getActualCost()));
            if (eng::GameObject* up = MyUtils::getChild(tb, "Upgrade Button")) up->setActive(!t->isLearned());
            if (highlightedIndex == kTalentHighlight) flash(tb);
        }
    }
    showPopupPanel(panel, mode);
}

void MonsterInfoDialog::doUpgradeSkill(int index) {
    Monster* m = data();
    if (!m || index < 0 || index >= int(m->skills.size()) || !m->skills[size_t(index)]) {
        logWarning("cannot get the skill data!");
        return;
    }
    BaseScene* s = baseSceneOf(*this);
    SkillPtr skill = m->skills[size_t(index)];
    if (skill->level > Skill::MAX_LEVEL - 1) {
        if (s) s->alert("S_ALERT_SKILL_LEVEL_IS_MAX");
        SoundManager::playError();
        return;
    }
    if (!s) return;
    const int cost = skill->getUpgradeReqPts();
    const std::string question = MyUtils::getString("Popup/S_CONFIRM_UPGRADE_SKILL",
                                                    {" <color=yellow>" + std::to_string(cost) + "</color> ",
                                                     " <color=orange>" + skill->name() + "</color> "})
                                     .value_or("");
    // The answer acts on the monster and skill asked about, whatever the sheet shows by then.
    MonsterPtr owner = monster->dataobj;
    eng::Ref<MonsterInfoDialog> self(this);
    eng::Ref<BaseScene> sceneRef(s);
    s->confirm(question, [owner, skill, cost, index, self, sceneRef] {
        if (owner->consumeSkillPts(cost)) {
            skill->incrLevel();
            owner->feedAttr(true);
            SoundManager::play("learn_magic_sound");
            if (MonsterInfoDialog* d = self.get(); d && d->data() == owner.get()) d->showLearningPanel(AM::Immediately, index);
        } else {
            if (BaseScene* sc = sceneRef.get()) sc->alert("S_ALERT_SKILL_POINTS_NOT_ENOUGH");
            SoundManager::playError();
        }
    });
}

void MonsterInfoDialog::doUpgradeTalent() {
    Monster* m = data();
    if (!m || !m->talent) {
        logWarning("cannot get the talent data!");
        return;
    }
    BaseScene* s = baseSceneOf(*this);
    TalentPtr talent = m->talent;
    if (talent->level > Talent::MAX_LEVEL - 1) {
        if (s) s->alert("S_ALERT_SKILL_LEVEL_IS_MAX");
        SoundManager::playError();
        return;
    }
    if (!s) return;
    const int cost = talent->getUpgradeReqPts();
    const std::string question =
        MyUtils::getString("Popup/S_CONFIRM_UPGRADE_TALENT", {" <color=yellow>" + std::to_string(cost) + "</color> "})
            .value_or("");
    MonsterPtr owner = monster->dataobj;
    eng::Ref<MonsterInfoDialog> self(this);
    eng::Ref<BaseScene> sceneRef(s);
    s->confirm(question, [owner, talent, cost, self, sceneRef] {
        if (owner->consumeSkillPts(cost)) {
            talent->level += 1;
            SoundManager::play("learn_magic_sound");
            if (MonsterInfoDialog* d = self.get(); d && d->data() == owner.get()) {
                d->showLearningPanel(AM::Immediately, kTalentHighlight);
                d->updateTalentButton();
            }
        } else {
            if (BaseScene* sc = sceneRef.get()) sc->alert("S_ALERT_SKILL_POINTS_NOT_ENOUGH");
            SoundManager::playError();
        }
    });
}

// ---------------------------------------------------------------- rename and favourite

void MonsterInfoDialog::doRename() {
    BaseScene* s = baseSceneOf(*this);
    MonsterSprite* ms = monster.get();
    if (!s || !ms || !ms->dataobj) return;
    MonsterPtr m = ms->dataobj;
    eng::Ref<MonsterInfoDialog> self(this);
    eng::Ref<BaseScene> sceneRef(s);
    s->prompt(
        "S_PROMPT_RENAME", ms->getName(), Monster::MAX_NAME_LENGTH, std::nullopt,
        [m, self, sceneRef](MyPromptDialog*, const std::string& typed) {
            m->custName = typed;
            if (MonsterInfoDialog* d = self.get()) d->updateName();
            if (BaseScene* sc = sceneRef.get()) sc->onMonsterRename(m.get());
        },
        {}, std::nullopt, std::nullopt, nullptr, true, false);
}

void MonsterInfoDialog::doSwitchFavorite() {
    Monster* m = data();
    if (!m) return;
    m->bFavorite = !m->bFavorite;
    updateFavoriteButton();
    requestListRefresh(1);
    SoundManager::playBeep(3);
}

// ---------------------------------------------------------------- info and help panels

void MonsterInfoDialog::hideAllTutorialAndInfoPanels() {
    hideTutorialPanel(true);
    if (eng::GameObject* info = infoPanel.get()) {
        for (const auto& c : info->children()) c->setActive(false);
        info->setActive(false);
    }
}

void MonsterInfoDialog::showInfoPanel(eng::GameObject* target, const eng::GameObject* block, float offsetX,
                                      float offsetY) {
    if (!target || !block || !infoPanel) return;
    const eng::Vec3 at = block->transform().position();
    const float x = std::max(kInfoLeastX, widthOf(block) / 2 - widthOf(target) / 2 + offsetX + at.x);
    const float y = at.y + offsetY;
    infoPanel->setActive(true);
    target->setActive(true);
    target->transform().setPosition({x, y, target->transform().position().z});
    if (auto* fit = target->get<AutoResizeTextBlock>()) fit->process();
    SoundManager::playBeep(1);
}

void MonsterInfoDialog::doClickSkillBlock(int index) {
    hideAllTutorialAndInfoPanels();
    Monster* m = data();
    eng::GameObject* anchor = eng::UiEvents::selected();
    if (!anchor || !m) return;
    if (index < 0 || index >= int(m->skills.size()) || !m->skills[size_t(index)]) {
        logWarning("cannot get the skill data!");
        return;
    }
    const Skill& sk = *m->skills[size_t(index)];
    std::string s = sk.desc();
    if (sk.level <= 0) s += " <size=16><color=#555>(" + text("S_NOT_LEARNED") + ")</color></size>";
    setText(part(skillInfoPanel.get(), "Text"), s);
    showInfoPanel(skillInfoPanel.get(), anchor, 30, 10);
}

void MonsterInfoDialog::doClickMagicBlock(int index) {
    hideAllTutorialAndInfoPanels();
    Monster* m = data();
    eng::GameObject* anchor = eng::UiEvents::selected();
    if (!anchor || !m || index < 0 || index >= int(m->magics.size()) || !m->magics[size_t(index)]) return;
    setText(part(magicInfoPanel.get(), "Text"), m->magics[size_t(index)]->desc());
    showInfoPanel(magicInfoPanel.get(), anchor, 30, 10);
}

void MonsterInfoDialog::doClickTalentBlock(int displayMode) {
    hideAllTutorialAndInfoPanels();
    Monster* m = data();
    eng::GameObject* anchor = eng::UiEvents::selected();
    if (!m || !m->talent || !anchor) {
        if (BaseScene* s = baseSceneOf(*this)) s->growl("S_GROWL_TALENT_NOT_LEARNED_YET", false, -1);
        SoundManager::playError();
        return;
    }
    eng::GameObject* target = displayMode == 1 ? skillInfoPanel.get() : talentInfoPanel.get();
    if (eng::GameObject* name = MyUtils::getChild(target, "Name")) setText(name, m->talent->name());
    setText(part(target, "Text"), m->talent->desc());
    if (displayMode == 1) showInfoPanel(target, anchor, 50, 10);
    else showInfoPanel(target, anchor, 50, -80);
}

float MonsterInfoDialog::expFraction(const Monster& m) {
    const int lo = Monster::calculateReqExp(m.level), hi = Monster::calculateReqExp(m.level + 1);
    if (hi <= lo) return 1;
    return std::clamp(float(m.exp - lo) / float(hi - lo), 0.0f, 1.0f);
}

void MonsterInfoDialog::doShowExpInfo() {
    hideAllTutorialAndInfoPanels();
    Monster* m = data();
    eng::GameObject* panel = expInfoPanel.get();
    if (!m || !panel || !infoPanel) return;
    setText(part(panel, "Text"), text("S_EXP") + ": " + std::to_string(m->exp));
    eng::GameObject* bar = part(panel, "Bar");
    if (eng::GameObject* img = part(bar, "Image")) RectTransformExtensions::SetWidth(*img, widthOf(bar) * expFraction(*m));
    infoPanel->setActive(true);
    panel->setActive(true);
    SoundManager::playBeep(1);
}

void MonsterInfoDialog::doHideInfoPanel() {
    if (infoPanel) infoPanel->setActive(false);
}

void MonsterInfoDialog::doShowBasicAttrTutorial() {
    hideAllTutorialAndInfoPanels();
    if (!tutorialBasicAttr || !showTutorialPanel(0)) return;
    tutorialBasicAttr->setActive(true);
    if (auto* fit = tutorialBasicAttr->get<AutoResizeTextBlock>()) fit->process();
    SoundManager::playBeep(1);
}

std::string MonsterInfoDialog::elementalHelpText() const {
    auto hex = [](Const::Element e) { return GameManager::getElementalColorHex(e).value_or("FFFFFF"); };
    const std::string earth = hex(Const::Element::Earth);
    return text("S_TUTORIAL_ELEMENT_VERSUS") + ":\n" + "<b><color=#" + earth + ">" +
           text("S_ELEMENT_EARTH") + " </color> > <color=#" + hex(Const::Element::Water) + ">" + text("S_ELEMENT_WATER") +
           "</color> > <color=#" + hex(Const::Element::Fire) + ">" + text("S_ELEMENT_FIRE") + "</color> > <color=#" +
           "FECD0B" + ">" + text("S_ELEMENT_WIND") + "</color> > <color=#" + earth + ">" + text("S_ELEMENT_EARTH") +
           "</color></b>" + "\n\n" + text("S_TUTORIAL_ELEMENT_TEXT");
}

void MonsterInfoDialog::doShowElementalTutorial() {
    hideAllTutorialAndInfoPanels();
    if (!tutorialElemental) return;
    setText(part(tutorialElemental.get(), "Text"), elementalHelpText());
    if (!showTutorialPanel(0)) return;
    tutorialElemental->setActive(true);
    if (auto* fit = tutorialElemental->get<AutoResizeTextBlock>()) fit->process();
    SoundManager::playBeep(1);
}

// ---------------------------------------------------------------- child dialogs, mask, back key

void MonsterInfoDialog::doShowEquipment() {
    BaseScene* s = baseSceneOf(*this);
    if (!s || !monster) return;
    showMask();
    s->showMonsterEquipmentWithTemplate(monster.get(), monsterEqDlgTemplate.get());
}

void MonsterInfoDialog::doShowAISettingDialog() {
    BaseScene* s = baseSceneOf(*this);
    if (!s || !monster) return;
    showMask();
    s->showMonsterAIDialogWithTemplate(monster.get(), monsterAIDlgTemplate.get());
}

void MonsterInfoDialog::doClickMask() {
    MyDialog::doClickMask();
    if (eng::GameObject* p = currShowingPopupPanel.get(); p && p->activeSelf()) {
        hidePopupPanel(p, popupPanelAnimMode);
        currShowingPopupPanel.reset();
    }
    BaseScene* s = baseSceneOf(*this);
    if (!s) return;
    if (MonsterEqDialog* eq = s->monsterEqDlg.get(); eq && eq->isVisible()) eq->hide(eq->animMode);
    if (MonsterAIDialog* ai = s->monsterAIDlg.get(); ai && ai->isVisible()) ai->hide(ai->animMode);
}

bool MonsterInfoDialog::processEscFunc() {
    if (infoPanel && infoPanel->activeSelf()) {
        infoPanel->setActive(false);
        return true;
    }
    if (eng::GameObject* p = currShowingPopupPanel.get(); p && p->activeSelf()) {
        hidePopupPanel(p, popupPanelAnimMode);
        currShowingPopupPanel.reset();
        return true;
    }
    return false;
}

void MonsterInfoDialog::childDlgWillHide(MyDialog* dlg) {
    (void)dlg;
    hideMask();
    BaseScene* s = baseSceneOf(*this);
    if (MonsterListDialog* list = s ? s->monsterListDlg.get() : nullptr; list && list->gameObject().activeInHierarchy())
        list->restorePanelColor();
}
