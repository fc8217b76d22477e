/*
 * Builds the end-of-battle screen as hidden children of one canvas and stores them in the scene's
 * fields, so the scene can reveal them one by one. The mask is created first and so lies under the
 * panels, whose pictures ignore raycasts to let a tap through to it. It holds the one click
 * handler here, doFinishBattle.
 */
#include "content/scenes/BattleEndParts.hpp"

#include "content/ui_dsl.hpp"
#include "engine/ui/text.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/core/MyColor.hpp"

namespace BattleEndParts {

namespace {
// Both results use the same place, 160 px above the middle, so only one of the two should be
// shown.
eng::GameObject* endPanel(eng::GameObject& canvas, const char* name, const char* title, eng::Color color) {
    eng::GameObject* panel = ui::child(canvas, name, ui::Pin{.pos = {0, 160}, .size = {520, 140}}, false);
    ui::image(*panel, {.color = color, .raycastTarget = false});
    ui::label(*panel, {.fontSize = 64, .color = MyColor::white}).text = title;
    return panel;
}
}  // namespace

void add(BattleScene& scene, eng::Transform& canvasT) {
    eng::GameObject& canvas = canvasT.gameObject();
    // Over the whole screen; once the continue hint shows, a tap anywhere leaves.
    eng::GameObject* mask = ui::child(canvas, "Ending Mask", ui::Fill, false);
    ui::image(*mask, {.color = eng::Color::fromBytes(0, 0, 0, 140)});
    ui::button(*mask, &scene.gameObject(), "doFinishBattle");
    scene.endingMask = mask;
    scene.victoryPanel = endPanel(canvas, "Victory Panel", "Victory", eng::Color::fromBytes(200, 150, 20));
    scene.defeatPanel = endPanel(canvas, "Defeat Panel", "Defeat", eng::Color::fromBytes(90, 20, 20));

    // Reaches from 40 to -160 about the middle, between the result panel (230 to 90) and the hint
    // (-196 to -244), so all three can show together.
    eng::GameObject* rewards = ui::child(canvas, "Reward Panel", ui::Pin{.pos = {0, -60}, .size = {520, 200}}, false);
    ui::image(*rewards, {.color = eng::Color::fromBytes(20, 20, 40), .raycastTarget = false});
    // Placed by its top-left corner, as the blocks are laid out from the display panel's corner.
    eng::GameObject* tmpl =
        ui::child(*rewards, "Template", ui::Pin{.anchor = ui::TopLeft, .pivot = ui::TopLeft, .size = {160, 56}}, false);
    eng::GameObject* icon = ui::child(*tmpl, "Image", ui::Pin{.anchor = ui::Left, .pos = {28, 0}, .size = {48, 48}});
    ui::image(*icon, {.sprite = "icon_coin", .raycastTarget = false});
    ui::label(*tmpl, {.fontSize = 28, .align = eng::TextAnchor::MiddleLeft, .color = MyColor::white},
              ui::Pin{.anchor = ui::Left, .pivot = ui::Left, .pos = {60, 0}, .size = {100, 48}});
    // Blocks hang from its top-left corner, three to a column.
    ui::child(*rewards, "Display Panel",
              ui::Pin{.anchor = ui::TopLeft, .pivot = ui::TopLeft, .pos = {0, 0}, .size = {520, 200}});
    // Three 56 px blocks take 168 of the 200 px height, and three 160 px columns 480 of the 520 px
    // width, before any spacing.
    scene.rewardPanel = rewards;

    eng::GameObject* hint = ui::child(canvas, "Lbl Proceed", ui::Pin{.pos = {0, -220}, .size = {520, 48}}, false);
    ui::text(*hint, {.fontSize = 30, .color = MyColor::white}).text = "Tap to continue";
    scene.lblProceed = hint;
}

}  // namespace BattleEndParts
