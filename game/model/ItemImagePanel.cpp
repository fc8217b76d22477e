// The item's picture panel, shared by every list that shows items (bags, slots, shops, rewards).
#include <string>

#include "engine/core/object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/model/Item.hpp"
#include "game/util/MyUtils.hpp"

namespace {
constexpr const char* kTemplate = "Item Image Panel";
constexpr int kFrames = 4;  // "Effect 1" .. "Effect 4", for the levels 2 .. 5
}  // namespace

void Item::createImagePanel(eng::GameObject* container, float size,
                            std::function<void(eng::GameObject*)> callback) const {
    // What the picture shows is taken now: the item may change or go before the template arrives.
    const std::string icon = sprite();
    const bool bBag = isBaggage();
    const int lv = level;
    const bool bContained = container != nullptr;
    eng::Ref<eng::GameObject> containerRef(container);
    MyUtils::loadTemplateAsync(kTemplate, [=](const eng::GameObject* proto) {
        if (!proto) return;
        // The list was rebuilt or closed meanwhile (its destruction may still be pending).
        if (bContained && (!containerRef || containerRef->goingAway())) return;
        eng::GameObject* panel = eng::instantiate(*proto);
        panel->setName(kTemplate);
        panel->setActive(true);
        if (eng::UiRect* rt = eng::uiRectOf(*panel)) rt->setSizeDelta({size, size});

        if (eng::GameObject* image = MyUtils::getChild(panel, "Image")) {
            if (auto* img = image->get<eng::Image>()) img->sprite = MyUtils::getSpriteOrPlaceholder(icon, SPRITE_SHEET);
            if (eng::UiRect* rt = eng::uiRectOf(*image)) {
                rt->setAnchors({0, 0}, {1, 1});
                rt->setOffsetMin({0, 0});
                rt->setOffsetMax({0, 0});
            }
        }
        eng::GameObject* effects = MyUtils::getChild(panel, "Special Effect Block");
        for (int k = 1; k <= kFrames; ++k) {
            eng::GameObject* frame = MyUtils::getChild(effects, "Effect " + std::to_string(k));
            if (!frame) continue;
            const bool bShown = !bBag && lv == k + 1;
            frame->setActive(bShown);
            if (bShown)
                if (eng::UiRect* rt = eng::uiRectOf(*frame))
                    rt->setSizeDelta({size * LEVEL_FRAME_SCALE, size * LEVEL_FRAME_SCALE});
        }

        if (bContained) {
            eng::Transform& t = panel->transform();
            t.setParent(&containerRef->transform(), false);
            t.localScale = {1, 1, 0};
            t.localPosition = {0, 0, 0};
            if (eng::UiRect* rt = eng::uiRectOf(*panel)) {
                rt->setAnchors({0, 0}, {1, 1});
                rt->setOffsetMin({0, 0});
                rt->setOffsetMax({0, 0});
            }
        }
        if (callback) callback(panel);
    });
}
