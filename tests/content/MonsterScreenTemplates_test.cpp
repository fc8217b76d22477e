// The sheet's and the team manager's templates hold every part the two screens use, and every text
// they look up is there in both shipped languages with the arguments the screens fill.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/resources/addressables.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/text/localization_table.hpp"
#include "engine/ui/ui_mesh.hpp"
#include "game/screens/MonsterInfoDialog.hpp"
#include "game/screens/MonsterListDialog.hpp"
#include "game/util/DraggableGUI.hpp"
#include "game/util/MyUtils.hpp"
#include "game_settings.hpp"

namespace {

// The template's root and its dialog component.
template <class D>
std::pair<const eng::GameObject*, const D*> dialogOf(const char* name) {
    // Both halves are null when the registry gives no template, and only the second when the root
    // lacks a D. Callers must assert both before they use either.
    const eng::GameObject* p = eng::TemplateRegistry::get(MyUtils::templateKey(name));
    return {p, p ? p->get<D>() : nullptr};
}

TEST(MonsterScreenTemplates, TheSheetHoldsEveryPartItFills) {
    eng::TestApp app;
    const auto [p, d] = dialogOf<MonsterInfoDialog>("Dialog/MonsterInfoDialog");
    // An assertion and not an expectation, because everything below reads through d.
    ASSERT_TRUE(p && d);
    // Addresses of the dialog's own reference fields, so one loop can test them all. A field that
    // tests false was never connected to an object by the template.
    const eng::Ref<eng::GameObject>* fields[] = {
        &d->lblName, &d->lblLevel, &d->lblTotalAttrs, &d->picture, &d->basicAttrPanel, &d->conditionPanel,
        &d->lblDamage, &d->lblCriticalHit, &d->lblDodge, &d->lblApRestore, &d->lblPhyResist, &d->lblMagResist,
        &d->effectPanel, &d->effectTemplateBlock, &d->elementalPanel, &d->gridEarth, &d->gridWater, &d->gridFire,
        &d->gridWind, &d->skillsPanel, &d->magicsPanel, &d->extraAttrPanel, &d->learningPanel,
        &d->tutorialElemental, &d->tutorialBasicAttr, &d->infoPanel, &d->skillInfoPanel, &d->magicInfoPanel,
        &d->expInfoPanel, &d->talentInfoPanel, &d->btnTalent, &d->btnAI, &d->btnFavorite, &d->btnRename,
        &d->btnLearning, &d->hatePanel, &d->protectorPanel, &d->monsterEqDlgTemplate, &d->monsterAIDlgTemplate};
    // The failure message can give only the position in the list above, counted from 0: "field 3"
    // is picture. Expectations let one run report every unconnected field.
    for (size_t i = 0; i < std::size(fields); ++i) EXPECT_TRUE(*fields[i]) << "field " << i;
    // Child paths the sheet depends on, each relative to the object in the field beside it, with a
    // slash for every step down. "HP Block/Image/Mask" under conditionPanel is thus three levels
    // deep, and renaming any of the three in the template fails here. The attribute labels and
    // values are a sample: CON and LUK on one side, STR and INT on the other.
    const std::vector<std::pair<const eng::Ref<eng::GameObject>*, std::vector<const char*>>> parts = {
        {&d->basicAttrPanel, {"Diagram", "Labels/CON", "Labels/LUK", "Values/STR", "Values/INT"}},
        {&d->conditionPanel, {"HP Block/Text", "HP Block/Image/Mask", "MP Block/Image/Mask", "AP Block/Image/Mask"}},
        {&d->effectPanel, {"Scrollable Panel/Viewport/Display Panel"}},
        {&d->elementalPanel, {"Container Panel"}},
        {&d->magicsPanel, {"Template Block/Image", "Template Block/Icon Kind", "Template Block/Name",
                           "Template Block/Value", "Template Block/Passive/Text", "Template Block/Cost Panel/Value",
                           "Empty Text", "Scrollable Panel/Viewport/Display Panel"}},
        {&d->learningPanel, {"SP Block/Field", "SP Block/Value", "Container", "Skill Template/Image",
                             "Skill Template/Name", "Skill Template/Cost Panel/Value", "Skill Template/Passive",
                             "Skill Template/Upgrade Button/Text", "Skill Template/Halo", "Talent Block/Image",
                             "Talent Block/Name", "Talent Block/Cost Panel/Value", "Talent Block/Upgrade Button",
                             "Talent Block/Halo"}},
        {&d->expInfoPanel, {"Text", "Bar/Image"}},
        {&d->talentInfoPanel, {"Name", "Text"}},
        {&d->btnTalent, {"Mask/Image"}},
        {&d->btnFavorite, {"Image"}},
        {&d->hatePanel, {"Image"}},
        {&d->tutorialElemental, {"Text"}},
    };
    // The message holds the path without its field. "Image" is asked of both btnFavorite and
    // hatePanel, so a failure on it has to be told apart by checking the two.
    for (const auto& [field, names] : parts)
        for (const char* name : names) EXPECT_NE(MyUtils::getChild(field->get(), name), nullptr) << name;
    // These two are looked up by name from the root, so their names are as binding as the paths
    // above.
    EXPECT_NE(MyUtils::getChild(p, "Mask"), nullptr);
    EXPECT_NE(MyUtils::getChild(p, "Tutorial Panel"), nullptr);
    // A child of the right name is not enough for the diagram: it must also carry the polygon
    // component.
    EXPECT_NE(MyUtils::getChild(d->basicAttrPanel.get(), "Diagram")->get<eng::PolygonGraphic>(), nullptr);
}

TEST(MonsterScreenTemplates, TheTeamManagerHoldsEveryPartItFills) {
    eng::TestApp app;
    const auto [p, d] = dialogOf<MonsterListDialog>("Dialog/MonsterListDialog");
    ASSERT_TRUE(p && d);
    for (const auto* f : {&d->topmostPanel, &d->activePanel, &d->capturedPanel, &d->cageTemplate, &d->lblRemain,
                          &d->infoActivePanel})
        EXPECT_TRUE(*f);
    // The active panel and the scrollable panel must both have a DroppableGUI. The first is
    // reached through its field, the second only by its name under the root.
    EXPECT_NE(d->activePanel->get<DroppableGUI>(), nullptr);
    EXPECT_NE(MyUtils::getChild(d->activePanel.get(), "Container"), nullptr);
    const eng::GameObject* scroll = MyUtils::getChild(p, "Scrollable Panel");
    // Stops the test here, as the next lines read through scroll.
    ASSERT_NE(scroll, nullptr);
    EXPECT_NE(scroll->get<DroppableGUI>(), nullptr);
    EXPECT_NE(MyUtils::getChild(scroll, "Field"), nullptr);
    EXPECT_NE(MyUtils::getChild(d->cageTemplate.get(), "Container"), nullptr);
    // The block is found by name and must itself hold the MonsterBlock component; a MonsterBlock
    // on one of its children would not satisfy the check.
    const eng::GameObject* block = MyUtils::getChild(p, "Template Block");
    ASSERT_NE(block, nullptr);
    EXPECT_NE(block->get<MonsterBlock>(), nullptr);
    for (const char* name : {"Image", "Level/Text", "Name/Text", "Star/Text", "Favorite", "New Symbol", "Dead Icon"})
        EXPECT_NE(MyUtils::getChild(block, name), nullptr) << name;
    // The dragged block is drawn above everything else.
    EXPECT_EQ(p->children().back().get(), d->topmostPanel.get());
}

TEST(MonsterScreenTemplates, EveryTextIsThereInBothLanguagesWithItsArguments) {
    // A text key with the exact set of placeholders its translation must contain. An empty set is
    // a demand too: the text may hold no placeholder at all.
    struct Needed {
        const char* key;
        std::set<std::string> args;
    };
    // A new text looked up by either screen belongs in this list, with its placeholders written
    // out in full, braces and brackets included.
    const Needed needed[] = {
        {"S_ATTR_CON", {}}, {"S_ATTR_STR", {}}, {"S_ATTR_DEX", {}}, {"S_ATTR_INT", {}}, {"S_ATTR_LUK", {}},
        {"S_ATTR_PHYSICAL_DAMAGE", {}}, {"S_ATTR_CRITICAL_HIT", {}}, {"S_ATTR_DODGE_CHANCE", {}},
        {"S_ATTR_PHYSICAL_RESIST", {}}, {"S_ATTR_MAGICAL_RESIST", {}}, {"S_ATTR_REGEN_AP", {}},
        {"S_EFFECT_REMAIN_INFINITE", {}}, {"S_ROUND", {}}, {"S_LEARN", {}}, {"S_UPGRADE", {}},
        {"Skill/S_SKILL_POINTS", {}}, {"S_NOT_LEARNED", {}}, {"S_EXP", {}}, {"S_ELEMENT_EARTH", {}},
        {"S_ELEMENT_WATER", {}}, {"S_ELEMENT_FIRE", {}}, {"S_ELEMENT_WIND", {}},
        {"Tutorial/S_TUTORIAL_ELEMENT_VERSUS", {}}, {"Tutorial/S_TUTORIAL_ELEMENT_TEXT", {}},
        {"Tutorial/S_TIP_LEARN_MAGIC", {"{[0]}"}}, {"Popup/S_CONFIRM_UPGRADE_SKILL", {"{[0]}", "{[1]}"}},
        {"Popup/S_CONFIRM_UPGRADE_TALENT", {"{[0]}"}}, {"Popup/S_ALERT_SKILL_LEVEL_IS_MAX", {}},
        {"Popup/S_ALERT_SKILL_POINTS_NOT_ENOUGH", {}}, {"Popup/S_GROWL_TALENT_NOT_LEARNED_YET", {}},
        {"Popup/S_PROMPT_RENAME", {}}, {"S_REMAIN_SPACE", {}}, {"S_STANDBY_MONSTERS", {}},
        {"Popup/S_GROWL_COMPANIONS_ARE_FULL", {}}, {"Tutorial/S_INFO_MAX_COMPANIONS", {}},
    };
    // Matches "{[", then any run of characters other than "]", then "]}". It accepts names as well
    // as numbers between the brackets, so a placeholder with an unexpected name is found and
    // reported instead of being passed over.
    static const std::regex kTag(R"(\{\[[^\]]*\]\})");
    for (const char* code : {"en", "zh-TW"}) {
        // Loaded by language code, so each language is checked on its own entries.
        auto terms = eng::loadLocalizationFile(game_settings::kAssetsDir, code);
        ASSERT_TRUE(terms) << code;
        for (const Needed& n : needed) {
            SCOPED_TRACE(std::string(code) + " " + n.key);
            auto it = terms->find(n.key);
            // A missing key ends the whole test, because it is read next; keys and languages after
            // it go unchecked in that run.
            ASSERT_NE(it, terms->end());
            EXPECT_FALSE(it->second.empty());
            // A set, so a translation may reorder or repeat its placeholders. "{[1]}: {[0]},
            // {[0]}" yields the same two entries as "{[0]} {[1]}".
            std::set<std::string> found;
            for (auto m = std::sregex_iterator(it->second.begin(), it->second.end(), kTag); m != std::sregex_iterator(); ++m)
                found.insert(m->str());
            // Equality catches both directions: a placeholder the translation dropped, and an
            // extra one the list does not name.
            EXPECT_EQ(found, n.args);
        }
    }
}

}  // namespace
