/*
 * Builds tooltips from a template that loads asynchronously and keeps a shared list of those
 * opened. The arrival callback does all the building: it fills in the text, fits the width to it,
 * sets the parent and places the box by its master. Only then does the tooltip enter the list, so
 * clearAll reaches finished tooltips and not those still loading. The list is also emptied when
 * the engine resets its statics.
 */
#include "game/util/Tooltip.hpp"

#include "engine/core/statics.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/util/MyUtilsDisplay.hpp"
#include "game/util/MyUtilsGeometry.hpp"
#include "game/util/MyUtilsLog.hpp"
#include "game/util/MyUtilsResources.hpp"

namespace {
std::vector<eng::Ref<Tooltip>>& opened() {
    static std::vector<eng::Ref<Tooltip>> list;
    return list;
}
// The constant exists for its initialiser, which registers the reset.
[[maybe_unused]] const bool kReset = eng::Statics::onReset([] { opened().clear(); });
}  // namespace

void Tooltip::log(std::string_view str) { MyUtils::log(str); }
void Tooltip::logWarning(std::string_view str) { MyUtils::logWarning(str); }
void Tooltip::logError(std::string_view str) { MyUtils::logError(str); }

const std::vector<eng::Ref<Tooltip>>& Tooltip::container() { return opened(); }

void Tooltip::getInstance(std::string_view aText, eng::Transform* parent, eng::GameObject* aMaster, eng::Vec2,
                          int aMaxFontSize) {
    // The callback can run after the caller's text is gone, so it needs a copy of its own.
    std::string content(aText);
    // Handles show whether the objects still exist on arrival. The raw parent pointer is captured
    // too, but only compared with null, to tell "no parent given" from "parent destroyed".
    eng::Ref<eng::Transform> parentRef(parent);
    eng::Ref<eng::GameObject> masterRef(aMaster);
    MyUtils::loadTemplateAsync("Tooltip", [=](const eng::GameObject* proto) {
        if (!proto) {
            logWarning("cannot get template!");
            return;
        }
        // The master or the parent may have gone with their scene while the template loaded.
        if (!masterRef || (parent && !parentRef)) return;
        eng::GameObject* obj = eng::instantiate(*proto);
        obj->setName("Tooltip");
        obj->setActive(true);
        Tooltip* tip = obj->get<Tooltip>();
        if (!tip) tip = &obj->add<Tooltip>();
        tip->text = content;
        tip->master = masterRef;
        tip->maxFontSize = aMaxFontSize;

        eng::GameObject* label = MyUtils::getChild(obj, "Text");
        if (label)
            if (auto* t = label->get<eng::Text>()) {
                // The text and font limits have to be set before getActualWidth measures the label
                // below.
                t->text = content;
                t->bestFit = true;
                t->maxSize = aMaxFontSize;
            }
        eng::UiRect* rt = eng::uiRectOf(*obj);
        if (rt && label) RectTransformExtensions::SetWidth(*rt, MyUtils::getActualWidth(label));
        obj->transform().setParent(parentRef.get());

        eng::GameObject* m = masterRef.get();
        eng::Vec2 masterSize{0, 0};
        float masterPivotX = 0;
        if (eng::UiRect* mrt = eng::uiRectOf(*m)) {
            // The master's size is brought to world scale, since it is added to a world position.
            // A master without a UI rectangle keeps size 0 and the tooltip is centred on its
            // position.
            eng::Vec3 ls = m->transform().lossyScale();
            masterSize = mrt->size() * eng::Vec2{ls.x, ls.y};
            masterPivotX = mrt->pivot().x;
        }
        float w = rt ? rt->size().x : 0;
        eng::Vec3 mp = m->transform().position();
        float W = masterSize.x, H = masterSize.y;
        // The x value is the tooltip's left edge, which suits a pivot at its left side. With the
        // master at 200, W 100, pivot 0.5 and w 60, it is 200 + 20 - 50 = 170: the tooltip spans
        // 170 to 230 over a master spanning 150 to 250.
        obj->transform().setPosition({mp.x + (W - w) / 2 - W * masterPivotX, mp.y + H, mp.z});
        opened().push_back(eng::Ref<Tooltip>(tip));
    });
}

void Tooltip::hide(const eng::GameObject* refObj) {
    // The null test comes first because the handle of a destroyed master also yields null and
    // would otherwise match a null refObj. The list entry stays behind and is skipped by clearAll.
    if (refObj && master.get() == refObj) eng::destroy(&gameObject());
}

void Tooltip::clearAll() {
    for (auto& t : opened())
        if (t) eng::destroy(&t->gameObject());
    opened().clear();
}
