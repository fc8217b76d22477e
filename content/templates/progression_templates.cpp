// The guild board, the journal, the achievements and the player's profile: every part the four
// dialogs find by name or hold as a field. Placeholder art: the engine's named placeholders and
// plain colour blocks: wooden-brown job rows with a green accept, grey decline, gold report and
// red abandon button; a book of two cream pages with blue and green bookmark tags; gem tiles with
// a green progress bar, three star slots and a yellow glow; a slate profile with grey rows.
#include <string>

#include "content/templates/DialogTemplates.hpp"
#include "content/templates/ScreenParts.hpp"
#include "content/ui_dsl.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/MyColor.hpp"
#include "game/screens/AchievementDialog.hpp"
#include "game/screens/AdventurerGuildDialog.hpp"
#include "game/screens/JournalDialog.hpp"
#include "game/screens/PlayerInfoDialog.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtils.hpp"
#include "game/util/TextBehaviours.hpp"

namespace {

using eng::Color;
using eng::GameObject;

// Builds the four dialogs as object trees in code and registers one builder for each under a
// "Dialog/..." key. A builder makes a framed root, adds the dialog's component to it, then hangs
// the parts below and stores pointers to some of them in the component's fields. Other parts are
// reachable only by their names and nesting, so renaming or moving one breaks whoever looks it up.
// Buttons carry the name of an operation and send it to the root. Repeated rows and tiles exist
// once, as an inactive "Template Block".
constexpr Color kWood = Color::fromBytes(92, 64, 40, 255);
constexpr Color kPaper = Color::fromBytes(236, 224, 196, 255);
constexpr Color kInk = Color::fromBytes(52, 40, 30, 255);
constexpr Color kSlate = Color::fromBytes(40, 54, 74, 255);
constexpr Color kTile = Color::fromBytes(54, 70, 100, 255);
constexpr Color kTip = Color::fromBytes(16, 24, 36, 235);

using screen_parts::at;
using screen_parts::block;
using screen_parts::picture;

// Colour comes before alignment here, the reverse of textAt, because most callers set a colour and
// keep the left alignment. The returned reference lets a caller go on to set text or richText, or
// take the object for a dialog field.
eng::Text& words(GameObject& parent, const char* name, const ui::Place& where, int size, Color color = MyColor::white,
                 eng::TextAnchor align = eng::TextAnchor::MiddleLeft) {
    return screen_parts::textAt(parent, name, where, size, align, color);
}

// A coloured button whose click sends op to the dialog root.
GameObject* opButton(GameObject& root, GameObject& parent, const char* name, const ui::Place& where, Color color,
                     const char* op, const char* caption, bool active = true) {
    GameObject* b = block(parent, name, where, color, active);
    // The click target is root, not parent: a button nested in a row or page still reaches the
    // component on the dialog's root.
    ui::button(*b, &root, op);
    ui::label(*b, {.fontSize = 20}).text = caption;
    return b;
}

// A dark tip box with its child "Text", sized to the text when shown.
GameObject* tipBox(GameObject& parent, float width) {
    GameObject* tip = block(parent, "Pop Info", at(0, 0, width, 60), kTip, false);
    // The tip must not take the pointer from the block it lies over.
    tip->get<eng::Image>()->raycastTarget = false;
    // The negative size insets the text by 10 at each side and 8 at top and bottom: a box 360 wide
    // leaves lines of 340.
    eng::Text& t = ui::label(*tip, {.fontSize = 18, .align = eng::TextAnchor::UpperLeft}, ui::Span{.size = {-20, -16}});
    // The width is fixed, so long text has to wrap for the vertical resizing below to have a
    // height to follow.
    t.wrap = true;
    tip->add<AutoResizeTextBlock>().mode = AutoResizeTextBlock::Mode::Vertical;
    return tip;
}

// The caller owns the whole tree. Pointers and references taken into it while building stay good
// when the unique_ptr is returned, since only the pointer moves, not the object.
std::unique_ptr<GameObject> dialogRoot(const char* name, eng::Vec2 size, const char* title) {
    auto root = ui::root(name, ui::Pin{.size = size});
    dialog_parts::frame(*root, title);
    return root;
}

// ---------------------------------------------------------------- the guild board

std::unique_ptr<GameObject> buildAdventurerGuildDialog() {
    auto root = dialogRoot("AdventurerGuildDialog", {960, 600}, "Adventurers' Guild");
    auto& dlg = root->add<AdventurerGuildDialog>();
    dlg.animMode = MyDialog::AnimationMode::Slide;
    GameObject& r = *root;

    GameObject* rep = block(r, "Reputation Panel", at(20, 66, 240, 44), kSlate);
    picture(*rep, "Icon", at(6, 4, 36, 36), "icon_reputation");
    // The label fields hold the object, not its Text, hence the gameObject() at the end.
    dlg.lblReputation = &words(*rep, "Reputation Text", at(50, 0, 180, 44), 24, MyColor::yellow).gameObject();
    GameObject* clock = block(r, "Remain Time Panel", at(280, 66, 300, 44), kSlate);
    words(*clock, "Field", at(10, 0, 150, 44), 20).text = "Next job in";
    dlg.lblRemainTime = &words(*clock, "Remain Time Text", at(160, 0, 130, 44), 24, MyColor::yellow).gameObject();
    dlg.btnIncrMaxCompanions = opButton(r, r, "Incr Companions Button", at(720, 66, 220, 44), MyColor::darkblue,
                                        "doIncrMaxCompanions", "+1 Companion");

    screen_parts::scrollList(r, at(20, 120, 920, 460), true);

    // One job: its icon, name, rewards, state and the four buttons by state.
    GameObject* row = block(r, "Template Block", at(0, 0, 760, 100), kWood, false);
    // The row's backdrop ignores the pointer; only its buttons need clicks.
    row->get<eng::Image>()->raycastTarget = false;
    // The picture sits at "Icon Panel"/"BG"/"Image"; its inset of 5 a side leaves 70 by 70 of the
    // 80 by 80 panel.
    GameObject* iconPanel = ui::child(*row, "Icon Panel", at(10, 10, 80, 80));
    GameObject* iconBg = block(*iconPanel, "BG", ui::Fill, kPaper);
    picture(*iconBg, "Image", ui::Span{.size = {-10, -10}}, "journal_icon_6");
    GameObject* desc = ui::child(*row, "Desc Panel", at(100, 6, 340, 56));
    ui::label(*desc, {.fontSize = 22, .align = eng::TextAnchor::MiddleLeft});
    GameObject* reward = ui::child(*row, "Reward Panel", at(100, 62, 340, 32));
    picture(*reward, "Money Icon", at(0, 2, 28, 28), "icon_coin");
    words(*reward, "Money Text", at(32, 0, 120, 32), 20, MyColor::gold);
    picture(*reward, "Reputation Icon", at(170, 2, 28, 28), "icon_reputation");
    words(*reward, "Reputation Text", at(202, 0, 120, 32), 20, MyColor::yellow);
    // This text spans x 450 to 600 and so shares its place with the Accept button at 460 to 590. A
    // row should show text here or the button, not both.
    eng::Text& state = words(*row, "State Text", at(450, 10, 150, 80), 18);
    state.richText = true;
    opButton(r, *row, "Accept Button", at(460, 26, 130, 48), MyColor::appleGreen, "doAccept", "Accept", false);
    // Decline, Report and Abandon occupy the same rectangle, so whoever fills a row must leave no
    // more than one of the three active.
    opButton(r, *row, "Decline Button", at(610, 26, 130, 48), MyColor::darkgray, "doDecline", "Decline", false);
    opButton(r, *row, "Report Button", at(610, 26, 130, 48), MyColor::gold, "doReport", "Report");
    opButton(r, *row, "Abandon Button", at(610, 26, 130, 48), MyColor::lightred, "doAbandon", "Abandon");
    return root;
}

// ---------------------------------------------------------------- the journal

std::unique_ptr<GameObject> buildJournalDialog() {
    auto root = dialogRoot("JournalDialog", {1000, 600}, "Journal");
    auto& dlg = root->add<JournalDialog>();
    dlg.animMode = MyDialog::AnimationMode::Slide;
    GameObject& r = *root;

    // The bookmarks stick out of the book's right edge; the selected one hangs lower. Their
    // places are measured from the dialog's centre, as the journal moves them.
    auto tag = [&](const char* name, float x, Color color, const char* caption, int mode) {
        // x is the tag's centre, counted from the dialog's centre. The dialog is 1000 wide, so its
        // edge is at 500, and a tag 56 wide at 528 begins exactly there; the second, at 588,
        // follows after a gap of 4. Both start at the unselected height, so neither looks chosen
        // until the journal moves one.
        GameObject* t = opButton(r, r, name, ui::Pin{.pos = {x, JournalDialog::TAG_Y_OTHER}, .size = {56, 120}}, color,
                                 "doSwitchMode", caption);
        // Both tags send the same operation; this parameter is what tells them apart.
        t->get<MyButton>()->targetMethodParam = mode;
        return t;
    };
    dlg.btnTag1 = tag("Tag Active", 528, MyColor::skyblue, "Now", 0);
    dlg.btnTag2 = tag("Tag Completed", 588, MyColor::appleGreen, "Done", 1);

    GameObject* left = block(r, "Left Page", at(20, 66, 470, 514), kPaper);
    GameObject* right = block(r, "Right Page", at(510, 66, 470, 514), kPaper);
    left->get<eng::Image>()->raycastTarget = false;
    right->get<eng::Image>()->raycastTarget = false;
    // Centred on the page: 205 plus half of 60 is 235, half of 470. Both pages name this child
    // "Page Number", so a search by name has to start from the right page.
    dlg.lblPageNum1 = &words(*left, "Page Number", at(205, 480, 60, 30), 18, kInk,
                             eng::TextAnchor::MiddleCenter).gameObject();
    dlg.lblPageNum2 = &words(*right, "Page Number", at(205, 480, 60, 30), 18, kInk,
                             eng::TextAnchor::MiddleCenter).gameObject();
    dlg.btnPrevPage = opButton(r, *left, "Prev Button", at(10, 474, 90, 36), kInk, "doPrevPage", "<");
    dlg.btnNextPage = opButton(r, *right, "Next Button", at(370, 474, 90, 36), kInk, "doNextPage", ">");
    // These calls set the final captions, replacing the bare arrows given above.
    MyUtils::changeChildText(dlg.btnPrevPage.get(), "< Back");
    MyUtils::changeChildText(dlg.btnNextPage.get(), "Next >");

    // Entries go three down the left page, then three down the right.
    screen_parts::scrollList(r, at(40, 80, 920, 470), false);
    // The low alpha lets the cream page show through. Unlike the guild's row, the whole entry is a
    // button, so its image keeps receiving the pointer.
    GameObject* entry = block(r, "Template Block", at(0, 0, 430, 90), Color{1, 1, 1, 0.35f}, false);
    ui::button(*entry, &r, "doClickBlock").bPlaySound = false;
    picture(*entry, "Icon", at(6, 9, 72, 72), "journal_icon_10");
    words(*entry, "Name", at(88, 6, 336, 40), 22, kInk);
    words(*entry, "State", at(88, 48, 336, 36), 18, kInk).richText = true;

    // Created last, so that it is drawn over the pages and the list.
    dlg.popInfo = tipBox(r, 360);
    return root;
}

// ---------------------------------------------------------------- the achievements

std::unique_ptr<GameObject> buildAchievementDialog() {
    auto root = dialogRoot("AchievementDialog", {900, 600}, "Achievements");
    auto& dlg = root->add<AchievementDialog>();
    dlg.animMode = MyDialog::AnimationMode::Slide;
    GameObject& r = *root;
    screen_parts::scrollList(r, at(20, 66, 860, 514), true);

    GameObject* tile = block(r, "Template Block", at(0, 0, 150, 170), kTile, false);
    ui::button(*tile, &r, "doClickBlock");
    // A positive size reaches beyond the parent: 4 on each side, making 158 by 178 around the 150
    // by 170 tile.
    GameObject* glow = block(*tile, "Glowing", ui::Span{.size = {8, 8}}, Color{1, 0.92f, 0.3f, 0.85f}, false);
    glow->get<eng::Image>()->raycastTarget = false;
    // First among the children, so the icon, stars, bar and name are drawn over the glow.
    glow->transform().setSiblingIndex(0);
    // Offsets run down from the tile's top edge: icon 8 to 80, stars 84 to 110, bar 114 to 126.
    // The name takes the 36 above a bottom margin of 4, so it starts at 130 and nothing overlaps.
    picture(*tile, "Icon", ui::Pin{.anchor = ui::Top, .pivot = ui::Top, .pos = {0, -8}, .size = {72, 72}}, "icon_gem");
    GameObject* stars = ui::child(*tile, "Stars Panel", ui::Pin{.anchor = ui::Top, .pivot = ui::Top, .pos = {0, -84},
                                                                .size = {90, 26}});
    // Names count from 1 but places from 0: the stars start at 0, 32 and 64, and the third ends at
    // 90, the panel's full width. A fourth level would need a wider panel.
    for (int k = 1; k <= Achievement::MAX_LEVEL; ++k) {
        const std::string name = "Star " + std::to_string(k);
        picture(*stars, name.c_str(), at(float(k - 1) * 32, 0, 26, 26), "icon_star_empty");
    }
    GameObject* bar = block(*tile, "Bar", ui::Pin{.anchor = ui::Top, .pivot = ui::Top, .pos = {0, -114}, .size = {130, 12}},
                            MyColor::darkgray);
    bar->get<eng::Image>()->raycastTarget = false;
    // Starts at zero width, meaning no progress, and grows rightwards from its left anchor. With
    // the offset of 1, a width of 128 fills the 130 bar and leaves an edge of 1 all round; half
    // full is 64.
    GameObject* fill = block(*bar, "Image", ui::Span{.anchorMin = ui::Left, .anchorMax = ui::Left, .pivot = ui::Left,
                                                     .pos = {1, 0}, .size = {0, 10}},
                             MyColor::appleGreen);
    fill->get<eng::Image>()->raycastTarget = false;
    GameObject* name = ui::child(*tile, "Name Panel", ui::Span{.anchorMin = ui::BottomLeft, .anchorMax = ui::BottomRight,
                                                               .pivot = ui::Bottom, .pos = {0, 4}, .size = {-8, 36}});
    ui::label(*name, {.fontSize = 16});

    dlg.popInfo = tipBox(r, 300);
    return root;
}

// ---------------------------------------------------------------- the profile

std::unique_ptr<GameObject> buildPlayerInfoDialog() {
    auto root = dialogRoot("PlayerInfoDialog", {960, 600}, "Player");
    auto& dlg = root->add<PlayerInfoDialog>();
    dlg.animMode = MyDialog::AnimationMode::Slide;
    GameObject& r = *root;

    GameObject* face = block(r, "Avatar Frame", at(20, 70, 140, 140), kSlate);
    dlg.avatarImg = &ui::image(*ui::child(*face, "Avatar", ui::Span{.size = {-10, -10}}), {.raycastTarget = false});
    dlg.lblPlayerName = &words(r, "Player Name", at(176, 70, 280, 40), 30, MyColor::yellow).gameObject();
    dlg.lblReputation = &words(r, "Reputation", at(176, 114, 280, 30), 20).gameObject();
    dlg.lblNotoriety = &words(r, "Notoriety", at(176, 146, 280, 30), 20).gameObject();
    dlg.lblMonsterNumber = &words(r, "Monster Number", at(176, 178, 280, 30), 20).gameObject();

    GameObject* zodiac = block(r, "Zodiac Panel", at(20, 224, 440, 120), kSlate);
    picture(*zodiac, "Icon", at(10, 10, 64, 64), "icon_zodiac_unknown");
    words(*zodiac, "Name", at(84, 10, 340, 34), 24, MyColor::gold);
    words(*zodiac, "Desc", at(84, 46, 346, 70), 17).richText = true;
    dlg.zodiacPanel = zodiac;

    GameObject* stats = block(r, "Statistics Panel", at(480, 70, 460, 300), kSlate);
    // The field points at this inner object, not the slate panel, so rows put into it keep clear
    // of the panel's border. Two template lines of 220 fit across its 440.
    dlg.statisticsPanel = ui::child(*stats, "Rows", at(10, 8, 440, 288));

    GameObject* elemental = block(r, "Elemental Panel", at(20, 356, 440, 90), kSlate);
    const char* elements[4] = {"Earth", "Water", "Fire", "Wind"};
    // Matched to the elements by index; reorder both arrays together.
    const Color hues[4] = {MyColor::appleGreen, MyColor::skyblue, MyColor::lightred, MyColor::gold};
    for (int i = 0; i < 4; ++i) {
        // The caption object is named "Earth", its number "Value Earth". Only the caption gets its
        // text here; the value is left for the dialog to fill. Columns start at 10, 118, 226 and
        // 334, the last ending at 434 of 440.
        const std::string value = std::string("Value ") + elements[i];
        words(*elemental, elements[i], at(10 + float(i) * 108, 8, 100, 30), 18, hues[i],
              eng::TextAnchor::MiddleCenter).text = elements[i];
        words(*elemental, value.c_str(), at(10 + float(i) * 108, 42, 100, 36), 24, MyColor::white,
              eng::TextAnchor::MiddleCenter);
    }
    dlg.elementalPanel = elemental;

    GameObject* basic = block(r, "Basic Attr Panel", at(480, 380, 460, 140), kSlate);
    words(*basic, "Field", at(10, 4, 440, 32), 20).richText = true;
    // Holds the lines below the heading, and its 460 also takes two template lines side by side.
    ui::child(*basic, "Container", at(0, 38, 460, 100));
    dlg.basicAttrPanel = basic;

    // One line of a field and its value: the statistics and the potentials share it.
    eng::Text& line = words(r, "Template Block", at(0, 0, 220, 34), 18);
    line.richText = true;
    line.wrap = false;
    // words has no active flag as block does, so the template is switched off afterwards.
    line.gameObject().setActive(false);

    // The operation is a plain string that the compiler does not check, so its spelling must stay
    // the same as the name the receiver knows.
    opButton(r, r, "Achievements Button", at(20, 536, 200, 48), MyColor::gold, "showAchievemntDlg",
             "Achievements");
    opButton(r, r, "Back Button", at(740, 536, 200, 48), MyColor::lightred, "doBackMainMenu", "Title");
    return root;
}

}  // namespace

// Stores only the builder functions; no dialog is built here. It has to run before any of these
// keys is requested, as the builders are local to this file and nothing else registers them.
void registerProgressionDialogTemplates() {
    eng::TemplateRegistry::add(MyUtils::templateKey("Dialog/AdventurerGuildDialog"), buildAdventurerGuildDialog);
    eng::TemplateRegistry::add(MyUtils::templateKey("Dialog/JournalDialog"), buildJournalDialog);
    eng::TemplateRegistry::add(MyUtils::templateKey("Dialog/AchievementDialog"), buildAchievementDialog);
    eng::TemplateRegistry::add(MyUtils::templateKey("Dialog/PlayerInfoDialog"), buildPlayerInfoDialog);
}
