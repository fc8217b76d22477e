// The monster sheet and the team manager with its cages: every part the two screens find by name
// or hold as a field. Placeholder art is the engine's named placeholders and plain colour blocks:
// a green-blue-red-yellow bar per element point, a pentagon radar over its grey rim, vertical
// gauges in red, blue and yellow, and blocks with the portrait's placeholder named by species.
#include <string>

#include "content/templates/DialogTemplates.hpp"
#include "content/templates/ScreenParts.hpp"
#include "content/ui_dsl.hpp"
#include "engine/core/object.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_mesh.hpp"
#include "game/core/MyColor.hpp"
#include "game/screens/MonsterInfoDialog.hpp"
#include "game/screens/MonsterListDialog.hpp"
#include "game/util/DraggableGUI.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtils.hpp"

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;

// These three are local to this translation unit. The facility templates define colours of the
// same names and values for themselves, so a change here leaves those dialogs as they are.
// kOverlayColor is black at half opacity, used for the full-size layers laid over a dialog.
constexpr Color kPanelColor = Color::fromBytes(36, 52, 76, 255);
constexpr Color kRowColor = Color::fromBytes(48, 66, 96, 255);
constexpr Color kOverlayColor = Color{0, 0, 0, 0.5f};

using namespace screen_parts;

// ---------------------------------------------------------------- the sheet

// A pop-up list: its scroll list and hidden row template (icon, name, value, passive tag, cost).
GameObject* popupList(GameObject& root, const char* name, const char* title, const char* rowOp, bool withKind) {
    // The panel starts hidden, and the row template is hidden separately, so showing the panel
    // does not show the raw template.
    GameObject* panel = block(root, name, ui::Pin{.size = {560, 420}}, kPanelColor, false);
    textAt(*panel, "Title", at(20, 8, 400, 36), 26).text = title;
    scrollList(*panel, at(10, 48, 540, 360), false);
    GameObject* row = block(*panel, "Template Block", at(0, 0, 520, 56), kRowColor, false);
    ui::button(*row, &root, rowOp);
    picture(*row, "Image", at(4, 4, 48, 48), "icon_ability");
    // The kind icon sits at x 56 to 76, in the gap between the picture (4 to 52) and the name
    // (from 80). That gap stays empty in lists made without it, so names line up in either case.
    if (withKind) picture(*row, "Icon Kind", at(56, 30, 20, 20), "icon_ability");
    textAt(*row, "Name", at(80, 4, 260, 48), 22);
    textAt(*row, "Value", at(340, 4, 90, 48), 22, eng::TextAnchor::MiddleRight);
    // The passive tag and the cost share one rectangle (436 to 516 of the row's 520) and both
    // start hidden. A filled row should show at most one of them, or they overlap.
    GameObject* passive = block(*row, "Passive", at(436, 12, 80, 32), MyColor::darkgray, false);
    ui::label(*passive, {.fontSize = 18}).text = "Passive";
    GameObject* cost = block(*row, "Cost Panel", at(436, 12, 80, 32), MyColor::skyblue, false);
    // The label is renamed so that it can be found as "Value". The row then has two objects of
    // that name, its own value text and this one under "Cost Panel", so the cost has to be reached
    // through its panel.
    ui::label(*cost, {.fontSize = 18}, ui::Fill).gameObject().setName("Value");
    textAt(*panel, "Empty Text", ui::Pin{.size = {300, 40}}, 22, eng::TextAnchor::MiddleCenter).text = "-";
    // The text object is created active, so it is fetched back by name and hidden by itself.
    // Otherwise the "-" would stand in the list each time the panel is shown.
    MyUtils::getChild(panel, "Empty Text")->setActive(false);
    return panel;
}

// A pale yellow glow that stands out 4 units on each side of its parent: the size of 8 is added to
// the stretched rectangle, so a block of 170 gets a halo of 178. It starts hidden and ignores the
// pointer, so its rim takes no taps. Index 0 draws it before its siblings, so text and buttons
// stay readable whenever it is added.
GameObject* halo(GameObject& parent) {
    GameObject* h = block(parent, "Halo", ui::Span{.size = {8, 8}}, Color{1, 1, 0.6f, 1}, false);
    h->get<eng::Image>()->raycastTarget = false;
    h->transform().setSiblingIndex(0);
    return h;
}

// Builds the hidden panel where points are spent: the points left on top, an empty "Container" for
// copies of the skill template, and one fixed block for the talent below. Three skill blocks fit
// side by side, 3 x 170 = 510 of the container's 600.
GameObject* learningPanel(GameObject& root) {
    GameObject* panel = block(root, "Learning Panel", ui::Pin{.size = {620, 380}}, kPanelColor, false);
    GameObject* sp = ui::child(*panel, "SP Block", at(20, 10, 400, 36));
    textAt(*sp, "Field", at(0, 0, 200, 36), 24);
    textAt(*sp, "Value", at(160, 0, 100, 36), 24, eng::TextAnchor::MiddleLeft, MyColor::yellow);
    ui::child(*panel, "Container", at(10, 50, 600, 220));
    GameObject* skill = block(*panel, "Skill Template", at(0, 0, 170, 170), kRowColor, false);
    GameObject* img = picture(*skill, "Image", at(53, 6, 64, 64), "icon_ability");
    // The picture itself is the button here, so it has to take the pointer; the block around it
    // has no click of its own.
    img->get<eng::Image>()->raycastTarget = true;
    ui::button(*img, &root, "doClickSkillBlock");
    textAt(*skill, "Name", at(5, 72, 160, 28), 18, eng::TextAnchor::MiddleCenter);
    // Cost and passive tag share a rectangle again, but here the cost starts visible. Showing the
    // passive tag therefore also means hiding the cost.
    GameObject* cost = block(*skill, "Cost Panel", at(45, 100, 80, 26), MyColor::skyblue);
    ui::label(*cost, {.fontSize = 16}).gameObject().setName("Value");
    GameObject* passive = block(*skill, "Passive", at(45, 100, 80, 26), MyColor::darkgray, false);
    ui::label(*passive, {.fontSize = 16}).text = "Passive";
    button(root, *skill, "Upgrade Button", at(25, 132, 120, 32), "doUpgradeSkill", "Upgrade");
    halo(*skill);
    GameObject* talent = block(*panel, "Talent Block", at(10, 280, 600, 90), kRowColor);
    GameObject* timg = picture(*talent, "Image", at(10, 13, 64, 64), "icon_ability");
    timg->get<eng::Image>()->raycastTarget = true;
    // The same operation is sent by the sheet's own talent button, which leaves the parameter at
    // its default. The 1 lets the handler tell which of the two was tapped.
    ui::button(*timg, &root, "doClickTalentBlock").targetMethodParam = 1;
    textAt(*talent, "Name", at(84, 10, 300, 36), 22);
    GameObject* tcost = block(*talent, "Cost Panel", at(84, 50, 80, 28), MyColor::skyblue);
    ui::label(*tcost, {.fontSize = 16}).gameObject().setName("Value");
    button(root, *talent, "Upgrade Button", at(440, 25, 140, 40), "doUpgradeTalent", "Learn");
    halo(*talent);
    return panel;
}

// A hidden box of 320 x 120 for one kind of explanation. With a name line the text starts at 36
// and ends at 114; without one it takes over that room, from 8 to 112. The box's parent is hidden
// too, so both must be activated before anything is seen.
GameObject* infoBox(GameObject& parent, const char* name, bool withName) {
    GameObject* box = block(parent, name, at(0, 0, 320, 120), Color::fromBytes(16, 24, 36, 240), false);
    if (withName) textAt(*box, "Name", at(10, 6, 300, 28), 22, eng::TextAnchor::MiddleLeft, MyColor::yellow);
    textAt(*box, "Text", at(10, withName ? 36 : 8, 300, withName ? 78 : 104), 18, eng::TextAnchor::UpperLeft);
    return box;
}

// Siblings are drawn in the order they are created, so the sequence below is also the layering:
// the sheet's parts, then the overlay, the pop-up panels, the help and at last the info layer. A
// new part of the sheet belongs before the overlay, or it will lie on top of it. The caller owns
// the returned tree; the dialog's fields only refer to objects inside it.
std::unique_ptr<GameObject> buildMonsterInfoDialog() {
    auto root = ui::root("MonsterInfoDialog", ui::Pin{.size = {900, 620}});
    auto& dlg = root->add<MonsterInfoDialog>();
    dlg.animMode = MyDialog::AnimationMode::Slide;
    dialog_parts::frame(*root, "Monster");
    GameObject& r = *root;

    dlg.picture = picture(r, "Picture", at(20, 70, 120, 120), "monster_portrait");
    dlg.lblName = &textAt(r, "Name", at(150, 66, 170, 36), 28).gameObject();
    dlg.lblLevel = &textAt(r, "Level", at(150, 106, 80, 30), 22, eng::TextAnchor::MiddleLeft, MyColor::yellow).gameObject();
    textAt(r, "Total Field", at(150, 140, 70, 30), 18).text = "Total";
    dlg.lblTotalAttrs = &textAt(r, "Total", at(220, 140, 60, 30), 22, eng::TextAnchor::MiddleLeft, MyColor::gold).gameObject();
    GameObject* fav = block(r, "Favorite Button", at(240, 102, 40, 36), MyColor::darkblue);
    ui::button(*fav, &r, "doSwitchFavorite");
    // The inner icon lets the pointer through, so the tap reaches the button on the block around
    // it. It starts in the "off" colour.
    ui::image(*ui::child(*fav, "Image", ui::Span{.size = {-10, -10}}), {.color = MonsterInfoDialog::FAVORITE_OFF_COLOR,
                                                                        .raycastTarget = false});
    dlg.btnFavorite = fav;
    dlg.btnRename = button(r, r, "Rename Button", at(150, 176, 130, 30), "doRename", "Rename");

    // The radar over its rim, the five attribute names and values beside it.
    GameObject* basic = block(r, "Basic Attr Panel", at(20, 215, 300, 190), kPanelColor);
    screen_parts::radar(*basic, at(10, 15, 160, 160));
    GameObject* labels = ui::child(*basic, "Labels", at(180, 10, 60, 170));
    GameObject* values = ui::child(*basic, "Values", at(240, 10, 50, 170));
    // Each entry serves as the object name in both columns and as the caption in the first.
    // "Labels" and "Values" therefore hold children of equal names, and a value is found under
    // "Values" by its attribute, for example "STR". Five lines of 34 fill the column height of 170
    // exactly.
    const char* names[5] = {"CON", "STR", "DEX", "INT", "LUK"};
    for (int i = 0; i < 5; ++i) {
        textAt(*labels, names[i], at(0, float(i) * 34, 60, 32), 18).text = names[i];
        textAt(*values, names[i], at(0, float(i) * 34, 50, 32), 20, eng::TextAnchor::MiddleRight, MyColor::yellow);
    }
    button(r, *basic, "Help Button", at(270, 4, 26, 26), "doShowBasicAttrTutorial", "?");
    dlg.basicAttrPanel = basic;

    // Three upright gauges whose coloured mask grows from the bottom.
    GameObject* cond = block(r, "Condition Panel", at(20, 415, 300, 190), kPanelColor);
    const char* gauges[3] = {"HP Block", "MP Block", "AP Block"};
    const char* captions[3] = {"HP", "MP", "AP"};
    const Color fills[3] = {MyColor::lightred, MyColor::skyblue, MyColor::gold};
    for (int i = 0; i < 3; ++i) {
        // The gauges start at x 20, 115 and 210, so the last ends at 280 of the panel's 300.
        GameObject* g = ui::child(*cond, gauges[i], at(20 + float(i) * 95, 8, 70, 176));
        textAt(*g, "Caption", at(0, 0, 70, 24), 18, eng::TextAnchor::MiddleCenter).text = captions[i];
        GameObject* bar = block(*g, "Image", at(20, 26, 30, 120), MyColor::darkgray);
        // Both anchors lie on the bar's bottom edge, so the height is an absolute number and not
        // an addition to the bar's. It starts full at 120; setting it to 60 gives a half-filled
        // gauge whose lower edge stays in place.
        GameObject* fill = ui::child(*bar, "Mask", ui::Span{.anchorMin = ui::BottomLeft, .anchorMax = ui::BottomRight,
                                                            .pivot = ui::Bottom, .size = {0, 120}});
        ui::image(*fill, {.color = fills[i], .raycastTarget = false});
        textAt(*g, "Text", at(0, 148, 70, 26), 18, eng::TextAnchor::MiddleCenter);
    }
    dlg.conditionPanel = cond;

    // The derived values.
    const char* derived[6] = {"Damage", "Critical Hit", "Dodge", "AP Restore", "Physical Resist", "Magical Resist"};
    eng::Ref<GameObject>* fields[6] = {&dlg.lblDamage, &dlg.lblCriticalHit, &dlg.lblDodge,
                                       &dlg.lblApRestore, &dlg.lblPhyResist, &dlg.lblMagResist};
    for (int i = 0; i < 6; ++i) {
        eng::Text& t = textAt(r, derived[i], at(340, 66 + float(i) * 32, 300, 30), 17);
        // Each line has only 30 units of height with the next one 32 further down, so a long text
        // must run on to the right instead of breaking into a second line.
        t.wrap = false;
        *fields[i] = &t.gameObject();
    }

    // Element bars: one template per element, a point per bar.
    GameObject* elemental = block(r, "Elemental Panel", at(340, 265, 290, 110), kPanelColor);
    // Stretched over the panel's 290 less 30, the container ends at x 260 and leaves the help
    // button, which starts at 262, uncovered.
    ui::child(*elemental, "Container Panel", ui::Span{.anchorMin = ui::TopLeft, .anchorMax = ui::TopRight,
                                                      .pivot = ui::TopLeft, .size = {-30, 110}});
    button(r, *elemental, "Help Button", at(262, 4, 26, 26), "doShowElementalTutorial", "?");
    dlg.elementalPanel = elemental;
    // The four fields are passed by address, in the order earth, water, fire, wind, which matches
    // the cell colours green, blue, red, yellow.
    eng::Ref<GameObject>* grids[4] = {&dlg.gridEarth, &dlg.gridWater, &dlg.gridFire, &dlg.gridWind};
    screen_parts::elementCells(r, grids);

    // Effects, three a row.
    GameObject* effects = block(r, "Effect Panel", at(340, 385, 290, 220), kPanelColor);
    scrollList(*effects, ui::Fill, false);
    dlg.effectPanel = effects;
    // The hidden template is a child of the root, apart from the list its copies are meant for, so
    // emptying the list does not remove it. Three entries of 96 take 288 of the panel's 290.
    GameObject* entry = ui::child(r, "Effect Template Block", at(0, 0, 96, 44), false);
    textAt(*entry, "Text", ui::Fill, 14, eng::TextAnchor::MiddleCenter);
    dlg.effectTemplateBlock = entry;

    // The actions on the right.
    const float bx = 650, bw = 230, bh = 40;
    button(r, r, "Skills Button", at(bx, 70, bw, bh), "doShowSkills", "Skills");
    button(r, r, "Magics Button", at(bx, 116, bw, bh), "doShowMagics", "Magics");
    button(r, r, "Extra Attr Button", at(bx, 162, bw, bh), "doShowExtraAttr", "Extra");
    dlg.btnLearning = button(r, r, "Learning Button", at(bx, 208, bw, bh), "doShowLearningPanel", "Learning");
    button(r, r, "Equipment Button", at(bx, 254, bw, bh), "doShowEquipment", "Equipment");
    dlg.btnAI = button(r, r, "AI Button", at(bx, 300, bw, bh), "doShowAISettingDialog", "Behaviour");
    button(r, r, "Exp Button", at(bx, 346, bw, bh), "doShowExpInfo", "Experience");
    GameObject* talent = block(r, "Talent Button", at(bx, 396, 72, 72), MyColor::darkblue);
    ui::button(*talent, &r, "doClickTalentBlock");
    // The clipping child is 4 units smaller on each side, so the block's dark blue shows as a
    // frame and the picture cannot spill over it.
    GameObject* tmask = ui::child(*talent, "Mask", ui::Span{.size = {-8, -8}});
    tmask->add<eng::RectClip>();
    picture(*tmask, "Image", ui::Fill, "icon_ability");
    dlg.btnTalent = talent;
    GameObject* hate = block(r, "Hate Panel", at(bx, 500, 64, 64), MyColor::lightred, false);
    picture(*hate, "Image", ui::Span{.size = {-8, -8}}, "monster_portrait");
    dlg.hatePanel = hate;
    GameObject* prot = block(r, "Protector Panel", at(bx + 80, 500, 64, 64), MyColor::skyblue, false);
    picture(*prot, "Image", ui::Span{.size = {-8, -8}}, "monster_portrait");
    dlg.protectorPanel = prot;

    // The sheet's own overlay under the pop-up panels; a tap closes what is open over it.
    GameObject* mask = block(r, "Mask", ui::Fill, kOverlayColor, false);
    ui::button(*mask, &r, "doClickMask").bPlaySound = false;

    // Skill rows send the same operation as the skill pictures of the learning panel, so its
    // handler has to cope with clicks from either place.
    dlg.skillsPanel = popupList(r, "Skills Panel", "Skills", "doClickSkillBlock", false);
    dlg.magicsPanel = popupList(r, "Magics Panel", "Magics", "doClickMagicBlock", true);
    dlg.extraAttrPanel = popupList(r, "Extra Attr Panel", "Extra", "doClickBlock", false);
    dlg.learningPanel = learningPanel(r);

    // Help texts in the dialog's tutorial panel; info boxes in the info layer.
    // The overlay lets the pointer through: the sheet's next opener takes the help away.
    GameObject* tutorial = block(r, "Tutorial Panel", ui::Fill, kOverlayColor, false);
    tutorial->get<eng::Image>()->raycastTarget = false;
    GameObject* elemHelp = block(*tutorial, "Tutorial Elemental", ui::Pin{.size = {520, 260}}, kPanelColor, false);
    // No words are set here, unlike the attribute help below, so this text is blank until it is
    // filled.
    textAt(*elemHelp, "Text", ui::Span{.size = {-30, -30}}, 20, eng::TextAnchor::UpperLeft);
    dlg.tutorialElemental = elemHelp;
    GameObject* basicHelp = block(*tutorial, "Tutorial Basic Attr", ui::Pin{.size = {520, 260}}, kPanelColor, false);
    textAt(*basicHelp, "Text", ui::Span{.size = {-30, -30}}, 20, eng::TextAnchor::UpperLeft).text =
        "CON raises HP, STR damage, DEX dodging, INT magic and MP, LUK critical hits.";
    dlg.tutorialBasicAttr = basicHelp;
    GameObject* info = ui::child(r, "Info Panel", ui::Fill, false);
    // The closer is the first child and covers the whole layer, so the boxes created after it lie
    // above it and a tap beside them closes the layer.
    ui::button(*ui::child(*info, "Closer", ui::Fill), &r, "doHideInfoPanel").bPlaySound = false;
    // An invisible image gives the closer a surface that the pointer can hit.
    ui::image(*MyUtils::getChild(info, "Closer"), {.color = MyColor::transparent});
    dlg.infoPanel = info;
    dlg.skillInfoPanel = infoBox(*info, "Skill Info Panel", true);
    dlg.magicInfoPanel = infoBox(*info, "Magic Info Panel", false);
    dlg.talentInfoPanel = infoBox(*info, "Talent Info Panel", true);
    GameObject* exp = infoBox(*info, "Exp Info Panel", false);
    // The box's text area starts at 8 and runs on beneath this bar, so the text has 72 units of
    // height before it meets the bar at 80.
    GameObject* expBar = block(*exp, "Bar", at(10, 80, 300, 24), MyColor::darkgray);
    // Anchored to the left edge with a width of 0, the fill starts empty and grows to the right.
    // Its width is absolute: 150 stands for half of the bar's 300.
    ui::image(*ui::child(*expBar, "Image", ui::Span{.anchorMin = ui::BottomLeft, .anchorMax = ui::TopLeft,
                                                    .pivot = ui::Left, .size = {0, 0}}),
              {.color = MyColor::appleGreen, .raycastTarget = false});
    dlg.expInfoPanel = exp;

    // The child dialogs' own templates, handed to the scene when they are opened.
    dlg.monsterEqDlgTemplate =
        const_cast<GameObject*>(eng::TemplateRegistry::get(MyUtils::templateKey("Dialog/MonsterEqDialog")));
    dlg.monsterAIDlgTemplate =
        const_cast<GameObject*>(eng::TemplateRegistry::get(MyUtils::templateKey("Dialog/MonsterAIDialog")));
    return root;
}

// ---------------------------------------------------------------- the team manager

std::unique_ptr<GameObject> buildMonsterListDialog() {
    auto root = ui::root("MonsterListDialog", ui::Pin{.size = {1060, 620}});
    auto& dlg = root->add<MonsterListDialog>();
    dlg.animMode = MyDialog::AnimationMode::Slide;
    dialog_parts::frame(*root, "Companions");
    GameObject& r = *root;
    button(r, r, "Switch Button", at(12, 8, 160, 40), "doSwitchMonsterList", "Team / Cages");

    // The active team: a drop target whose "Container" holds the blocks, two a row.
    GameObject* active = block(r, "Active Panel", at(20, 70, 390, 470), kPanelColor);
    // originalColor repeats the panel's own fill, so the two have to be changed together.
    auto& activeDrop = active->add<DroppableGUI>();
    activeDrop.originalColor = kPanelColor;
    activeDrop.draggingOverColor = Color::fromBytes(60, 96, 140, 255);
    textAt(*active, "Field", at(10, 4, 300, 32), 22).text = "Team";
    button(r, *active, "Info Button", at(354, 6, 28, 28), "doShowActiveMonstersInfo", "?");
    ui::child(*active, "Container", at(0, 40, 390, 430));
    dlg.activePanel = active;
    dlg.lblRemain = &textAt(r, "Remain", at(20, 550, 390, 50), 22).gameObject();

    // The standby list: the dialog's scroll list, also a drop target, three a row.
    GameObject* scroll = scrollList(r, at(430, 70, 610, 530), true);
    ui::image(*scroll, {.color = kPanelColor});
    // Only the component is switched off; the object stays active, so the list is still drawn and
    // still accepts drops.
    scroll->get<eng::ScrollView>()->setEnabled(false);  // scrolled by the wheel only
    auto& listDrop = scroll->add<DroppableGUI>();
    listDrop.originalColor = kPanelColor;
    listDrop.draggingOverColor = Color::fromBytes(60, 96, 140, 255);
    textAt(*scroll, "Field", at(10, 0, 500, 24), 20);
    // The header was added after the viewport. Index 1 leaves exactly one sibling drawn before the
    // viewport, and the rest of the scroll panel's children after it.
    MyUtils::getChild(scroll, "Viewport")->transform().setSiblingIndex(1);

    // The cages, built on creation from the hidden template, three columns of four.
    GameObject* captured = ui::child(r, "Captured Panel", at(430, 70, 610, 530), false);
    dlg.capturedPanel = captured;
    // Three cages across take 570 of the panel's 610, and four down take 480 of its 530.
    GameObject* cage = block(r, "Cage Template", at(0, 0, 190, 120), Color::fromBytes(70, 58, 40, 255), false);
    ui::button(*cage, &r, "doClickCage");
    // The container is exactly one monster block in size, 180 x 110, with 5 units of cage around
    // it. If the block template below changes size, change the container and the cage with it.
    ui::child(*cage, "Container", at(5, 5, 180, 110));
    dlg.cageTemplate = cage;

    // One monster's block: portrait, level, name, stars, and the favourite, new and dead marks.
    GameObject* tmpl = block(r, "Template Block", at(0, 0, 180, 110), kRowColor, false);
    tmpl->add<MonsterBlock>();
    picture(*tmpl, "Image", at(6, 6, 80, 80), "monster_portrait");
    ui::label(*ui::child(*tmpl, "Level", at(92, 6, 80, 26)), {.fontSize = 18, .color = MyColor::yellow});
    ui::label(*ui::child(*tmpl, "Name", at(92, 34, 84, 26)), {.fontSize = 16});
    ui::label(*ui::child(*tmpl, "Star", at(92, 62, 80, 26)), {.fontSize = 16, .color = MyColor::gold});
    picture(*tmpl, "Favorite", at(150, 84, 24, 22), "icon_favorite", false);
    GameObject* fresh = block(*tmpl, "New Symbol", at(0, 0, 44, 20), MyColor::orange, false);
    // The tag lies over the portrait's corner, so it lets the pointer through to the block.
    fresh->get<eng::Image>()->raycastTarget = false;
    ui::label(*fresh, {.fontSize = 14}).text = "NEW";
    // The dead mark is called "Dead Icon" here but "Dead Symbol" in the training room and the
    // shop, so code that finds it by name has to know which block it was given.
    picture(*tmpl, "Dead Icon", at(6, 6, 80, 80), "icon_dead", false);

    // Help on the team's size limit, in the dialog's tutorial panel.
    GameObject* tutorial = block(r, "Tutorial Panel", ui::Fill, kOverlayColor, false);
    tutorial->get<eng::Image>()->raycastTarget = false;
    GameObject* info = block(*tutorial, "Info Active Panel", ui::Pin{.size = {520, 140}}, kPanelColor, false);
    textAt(*info, "Text", ui::Span{.size = {-30, -30}}, 22, eng::TextAnchor::MiddleCenter);
    dlg.infoActivePanel = info;

    // Above everything else: a block being dragged.
    dlg.topmostPanel = ui::child(r, "Topmost Panel", ui::Fill);
    return root;
}

}  // namespace

// Stores the two builder functions under their keys, so it has to run before either dialog is
// asked for. The keys go through templateKey, as the sheet's lookups of its child dialogs do, so
// both sides agree on their form.
void registerMonsterScreenTemplates() {
    eng::TemplateRegistry::add(MyUtils::templateKey("Dialog/MonsterInfoDialog"), buildMonsterInfoDialog);
    eng::TemplateRegistry::add(MyUtils::templateKey("Dialog/MonsterListDialog"), buildMonsterListDialog);
}
