// The credits: a framed window over a dark sky in which the credits text rolls upwards, a close
// button in the frame's corner and, under the frame, the hint that the scene may be left.
#include "content/scenes/MapSceneBuild.hpp"
#include "content/scenes/SceneParts.hpp"
#include "content/ui_dsl.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/MyColor.hpp"
#include "game/frontend/CreditScene.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtils.hpp"

namespace {

using eng::Color;
using eng::GameObject;

constexpr eng::Vec2 kFrameSize{760, 500};
constexpr float kHeaderHeight = 56;

const bool registered = [] {
    eng::SceneRegistry::add(61, "CreditScene", [](eng::SceneBuilder&) {
        SceneParts::addCamera(Color::fromBytes(10, 10, 16));
        GameObject& canvas = SceneParts::addCanvas();
        GameObject* ctrlObj = nullptr;
        auto& scene = map_scene_build::addSceneController<CreditScene>(canvas, ctrlObj);

        // The frame: its background, a header bar with the close button, and the clipped area the
        // text rolls through.
        GameObject* frame = ui::child(canvas, "CreditDialog", ui::Pin{.pos = {0, 20}, .size = kFrameSize});
        ui::image(*ui::child(*frame, "BG", ui::Fill), {.color = Color::fromBytes(28, 40, 58, 240)});
        GameObject* header = ui::child(
            *frame, "Header",
            ui::Span{.anchorMin = ui::TopLeft, .anchorMax = ui::TopRight, .pivot = ui::Top, .size = {0, kHeaderHeight}});
        ui::image(*header, {.color = MyColor::darkblue, .raycastTarget = false});
        GameObject* close = ui::child(
            *frame, "Close Button",
            ui::Pin{.anchor = ui::TopRight, .pivot = ui::TopRight, .pos = {-8, -8}, .size = {40, 40}});
        ui::image(*close, {.color = MyColor::darkblue});
        ui::button(*close, ctrlObj, "doClose");
        ui::label(*close, {.fontSize = 24}).text = "X";

        GameObject* viewport = ui::child(
            *frame, "Viewport",
            ui::Span{.anchorMin = ui::BottomLeft, .anchorMax = ui::TopRight, .pivot = ui::Bottom, .pos = {0, 20},
                     .size = {-40, -(kHeaderHeight + 40)}});
        viewport->add<eng::RectClip>();
        // The content hangs from the area's top; it waits below the area until the roll starts.
        const float areaHeight = eng::uiRectOf(*viewport)->size().y;
        GameObject* content = ui::child(*viewport, "Display Panel",
                                        ui::Span{.anchorMin = ui::TopLeft, .anchorMax = ui::TopRight, .pivot = ui::Top,
                                                 .pos = {0, -areaHeight}, .size = {0, 0}});
        GameObject* textObj = ui::child(
            *content, "Text", ui::Span{.anchorMin = ui::TopLeft, .anchorMax = ui::TopRight, .pivot = ui::Top});
        eng::Text& text =
            ui::text(*textObj, {.fontSize = 26, .align = eng::TextAnchor::UpperCenter, .color = MyColor::white});
        text.font = eng::Resources::font("Fonts/NotoSerif-Regular");
        text.lineSpacing = 1.2f;

        GameObject* proceed = ui::child(canvas, "Proceed",
                                        ui::Pin{.anchor = ui::Bottom, .pivot = ui::Bottom, .pos = {0, 24}, .size = {900, 40}});
        Color hint = MyColor::lightYellow;
        hint.a = CreditScene::PROCEED_OPACITY;
        ui::text(*proceed, {.fontSize = 22, .color = hint}).text =
            MyUtils::getString("S_CREDIT_PROCEED_HINT").value_or(std::string());

        scene.creditDlg = frame;
        scene.displayPanel = content;
        scene.lblCredit = &text;
        scene.lblProceed = proceed;
        scene.beginDelay = CreditScene::BEGIN_DELAY_ANDROID;
        SceneParts::withoutMapParts(scene);
        // The scene starts its music itself, from the beginning, at every start.
        scene.bPlayingBGM = false;
        scene.bgmName = "credit_bgm";
        ctrlObj->setActive(true);
    });
    return true;
}();

}  // namespace
