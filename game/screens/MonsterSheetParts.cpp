/*
 * Applies computed radar fractions and bar layouts to scene objects; drawing the bars again
 * replaces the earlier ones, so calls can be repeated.
 */
#include "game/screens/MonsterSheetParts.hpp"

#include "engine/ui/ui_mesh.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/scene/MyDialog.hpp"
#include "game/screens/MonsterSheetLayout.hpp"
#include "game/util/MyUtils.hpp"
#include "game/util/MyUtilsGeometry.hpp"

namespace sheet_parts {

void drawRadar(eng::GameObject* diagram, const std::array<float, 5>& fractions, float redrawDelay) {
    auto* poly = diagram ? diagram->get<eng::PolygonGraphic>() : nullptr;
    if (!poly) return;
    for (size_t i = 0; i < fractions.size(); ++i) poly->setRadius(i, fractions[i]);
    // The callback runs after the delay, when the diagram may be gone, so it holds a Ref and tests
    // it.
    eng::Ref<eng::GameObject> ref(diagram);
    MyUtils::delayProcess(redrawDelay, [ref] {
        if (eng::GameObject* g = ref.get()) {
            g->setActive(false);
            g->setActive(true);
        }
    });
}

void drawElementBars(eng::GameObject* container, const std::array<int, 4>& values,
                     const std::array<eng::GameObject*, 4>& templates) {
    if (!container) return;
    MyUtils::removeAllChildren(container);
    const eng::UiRect* rect = eng::uiRectOf(*container);
    // Without a UI rect the height counts as 0, which still gives bars but a negative gap between
    // the rows.
    const sheet_layout::ElementBars bars = sheet_layout::elementBars(values, rect ? rect->size().y : 0);
    for (const sheet_layout::ElementRow& row : bars.rows) {
        // The element's number is the index, so templates must be in the order of Const::Element.
        // A missing one skips its row alone.
        eng::GameObject* tmpl = templates[size_t(row.element)];
        if (!tmpl) {
            MyDialog::logWarning("the element bar template is missing!");
            continue;
        }
        // The template is resized before it is copied, so each bar starts out with the right size.
        RectTransformExtensions::SetSize(*tmpl, {bars.barWidth, bars.barHeight});
        for (eng::Vec2 pos : row.positions) {
            eng::GameObject* bar = eng::instantiate(*tmpl, &container->transform());
            if (eng::uiRectOf(*bar)) RectTransformExtensions::SetPositionOfPivot(*bar, pos);
            else bar->transform().localPosition = {pos.x, pos.y, bar->transform().localPosition.z};
            bar->transform().localScale = {1, 1, 1};
            bar->setActive(true);
        }
    }
}

}  // namespace sheet_parts
