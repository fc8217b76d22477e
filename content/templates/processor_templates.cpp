// The templates of the full-screen processors a game scene opens: the conversation player, the card
// duel, the gained-monster presentation and the egg hatching. Each root covers its parent (the
// scene stretches it over the canvas) with a dim layer that takes the taps, and names itself in a
// label until the screens have their own art.
#include "content/templates/ProcessorTemplates.hpp"
#include "content/ui_dsl.hpp"
#include "engine/core/object.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/ui/image.hpp"
#include "game/core/MyColor.hpp"
#include "game/util/MotionEffects.hpp"
#include "game/util/MyButton.hpp"
#include "game/screens/GainMonsterProcessor.hpp"
#include "game/screens/ProcessorStandIns.hpp"
#include "game/util/MyUtilsResources.hpp"

namespace {

template <class P>
std::unique_ptr<eng::GameObject> buildProcessor(const char* name, const char* caption) {
    auto root = ui::root(name, ui::Fill);
    ui::image(*root, {.color = eng::Color::fromBytes(0, 0, 0, 170)});
    // The caption in a band along the bottom edge.
    const ui::Span band{
        .anchorMin = ui::BottomLeft, .anchorMax = ui::BottomRight, .pivot = ui::Bottom, .pos = {0, 40}, .size = {0, 60}};
    ui::label(*root, {.fontSize = 28}, band).text = caption;
    root->add<P>();
    return root;
}

// The gained-monster presentation: a dim screen with a slowly turning, pulsing glow behind the
// monster's picture, the message band below it and the row of stars under that. The whole screen
// is the click area that moves on.
std::unique_ptr<eng::GameObject> buildGainMonsterProcessor() {
    auto root = ui::root("GainMonsterProcessor", ui::Fill);
    ui::image(*root, {.color = eng::Color::fromBytes(0, 0, 0, 200)});
    auto& gm = root->add<GainMonsterProcessor>();
    eng::GameObject* area = ui::child(*root, "Click Area", ui::Fill);
    ui::image(*area, {.color = eng::Color::fromBytes(0, 0, 0, 0)});
    ui::button(*area, root.get(), "onClick");

    eng::GameObject* bg = ui::child(*root, "BG", ui::Pin{.pos = {0, 60}, .size = {520, 520}});
    ui::image(*bg, {.color = eng::Color::fromBytes(255, 222, 107, 90), .raycastTarget = false});
    auto& pulse = bg->add<MyScaleChanger>();
    pulse.bSmooth = true;
    pulse.scale1 = 1.1f;
    pulse.scale2 = 0.9f;
    pulse.interval = 1;
    bg->add<MyRotater>();
    gm.bg = bg;

    eng::GameObject* img = ui::child(*root, "Monster Image", ui::Pin{.pos = {0, 60}, .size = {256, 256}});
    ui::image(*img, {.raycastTarget = false});
    auto& breathe = img->add<MyScaleChanger>();
    breathe.bSmooth = true;
    breathe.scale1 = 1.05f;
    breathe.scale2 = 0.95f;
    gm.monsterImg = img;

    eng::GameObject* msg = ui::child(*root, "Message Panel", ui::Pin{.pos = {0, -140}, .size = {640, 60}});
    ui::image(*msg, {.color = MyColor::darkblue, .raycastTarget = false});
    ui::label(*msg, {.fontSize = 30, .color = MyColor::white});
    gm.messageObj = msg;

    eng::GameObject* score = ui::child(*root, "Score Panel", ui::Pin{.pos = {0, -220}, .size = {400, 60}});
    gm.scorePanel = score;
    eng::GameObject* star = ui::child(*root, "Icon Star", ui::Pin{.size = {48, 48}});
    ui::image(*star, {.sprite = "icon_star", .color = MyColor::yellow, .raycastTarget = false});
    gm.iconStarTemplate = star;
    return root;
}

}  // namespace

void registerProcessorTemplates() {
    using eng::TemplateRegistry;
    TemplateRegistry::add(MyUtils::templateKey("StoryProcessor"),
                          [] { return buildProcessor<StoryProcessor>("StoryProcessor", "Story"); });
    TemplateRegistry::add(MyUtils::templateKey("CardGameProcessor"),
                          [] { return buildProcessor<CardGameProcessor>("CardGameProcessor", "Card duel"); });
    TemplateRegistry::add(MyUtils::templateKey("GainMonsterProcessor"), buildGainMonsterProcessor);
    TemplateRegistry::add(MyUtils::templateKey("HatchEggProcessor"),
                          [] { return buildProcessor<HatchEggProcessor>("HatchEggProcessor", "Hatching"); });
}

namespace {
[[maybe_unused]] const bool kRegistered = [] {
    registerProcessorTemplates();
    return true;
}();
}  // namespace
