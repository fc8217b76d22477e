// The templates of the full-screen processors a game scene opens: the conversation player, the card
// duel, the gained-monster presentation and the egg hatching. Each root covers its parent (the
// scene stretches it over the canvas) with a dim layer that takes the taps, and names itself in a
// label until the screens have their own art.
#include "content/templates/ProcessorTemplates.hpp"
#include "engine/core/object.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/MyColor.hpp"
#include "game/screens/ProcessorStandIns.hpp"
#include "game/util/MyUtilsResources.hpp"

namespace {

template <class P>
std::unique_ptr<eng::GameObject> buildProcessor(const char* name, const char* caption) {
    auto root = eng::GameObject::makeDetached(name, true);
    if (eng::UiRect* rt = eng::uiRectOf(*root)) rt->setLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    root->add<eng::Image>().color = eng::Color::fromBytes(0, 0, 0, 170);
    eng::GameObject* label = eng::create("Text", &root->transform(), true);
    if (eng::UiRect* rt = eng::uiRectOf(*label)) rt->setLayout({0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 60});
    auto& t = label->add<eng::Text>();
    t.text = caption;
    t.fontSize = 28;
    t.color = MyColor::textColor;
    t.alignment = eng::TextAnchor::MiddleCenter;
    t.raycastTarget = false;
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
    TemplateRegistry::add(MyUtils::templateKey("GainMonsterProcessor"),
                          [] { return buildProcessor<GainMonsterProcessor>("GainMonsterProcessor", "New monsters"); });
    TemplateRegistry::add(MyUtils::templateKey("HatchEggProcessor"),
                          [] { return buildProcessor<HatchEggProcessor>("HatchEggProcessor", "Hatching"); });
}

namespace {
[[maybe_unused]] const bool kRegistered = [] {
    registerProcessorTemplates();
    return true;
}();
}  // namespace
