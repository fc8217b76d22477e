// The templates of the full-screen processors a game scene opens: the conversation player, the card
// duel, the gained-monster presentation and the egg hatching. Each root covers its parent (the
// scene stretches it over the canvas) with a dim layer that takes the taps, and names itself in a
// label until the screens have their own art.
#include "content/templates/ProcessorTemplates.hpp"
#include "content/ui_dsl.hpp"
#include "engine/core/object.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/ui/image.hpp"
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

}  // namespace

void registerProcessorTemplates() {
    using eng::TemplateRegistry;
    TemplateRegistry::add(MyUtils::templateKey("StoryProcessor"),
                          [] { return buildProcessor<StoryProcessor>("StoryProcessor", "Story"); });
    TemplateRegistry::add(MyUtils::templateKey("CardGameProcessor"),
                          [] { return buildProcessor<CardGameProcessor>("CardGameProcessor", "Card duel"); });
    TemplateRegistry::add(MyUtils::templateKey("GainMonsterProcessor"), [] {
        return buildProcessor<GainMonsterProcessor>("GainMonsterProcessor", "New monsters");
    });
    TemplateRegistry::add(MyUtils::templateKey("HatchEggProcessor"),
                          [] { return buildProcessor<HatchEggProcessor>("HatchEggProcessor", "Hatching"); });
}

namespace {
[[maybe_unused]] const bool kRegistered = [] {
    registerProcessorTemplates();
    return true;
}();
}  // namespace
