/*
 * Writes a header line and then one line per object, walking each root depth first with a parent
 * before its children, the persistent scene (when asked for) before the active one. It also holds
 * the single renderer that headless runs share.
 */
#include "engine/backend/null/scene_listing.hpp"

#include <cstdio>
#include <functional>

#include "engine/core/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/time.hpp"

namespace eng {

std::string SceneListing::build(const ListingOptions& opt) {
    std::string out;
    char head[160];
    std::snprintf(head, sizeof head, "frame %lld t=%.3f scene=%s timeScale=%.2f\n",
                  static_cast<long long>(Time::frameCount()), Time::time(), SceneManager::activeName().c_str(),
                  Time::timeScale());
    out += head;
    std::function<void(const GameObject&, bool)> walk = [&](const GameObject& g, bool parentActive) {
        bool active = parentActive && g.activeSelf();
        // Returning here drops the whole subtree: a child of an inactive parent is inactive too,
        // whatever its own flag says.
        if (!active && !opt.includeInactive) return;
        out += "obj  " + g.path();
        std::string comps;
        // The first component is not listed, so an object with no other gets no brackets; the rest
        // read like [A,B(text)], with the text from describe().
        for (size_t i = 1; i < g.components().size(); ++i) {
            const auto& c = g.components()[i];
            if (!comps.empty()) comps += ",";
            comps += c->typeName();
            std::string d = c->describe();
            if (!d.empty()) comps += "(" + d + ")";
        }
        if (!comps.empty()) out += " [" + comps + "]";
        if (!active) out += " (inactive)";
        out += "\n";
        for (auto& ch : g.children()) walk(*ch, active);
    };
    if (opt.includePersistent)
        for (auto& r : SceneManager::persistent().roots()) walk(*r, true);
    for (auto& r : SceneManager::active().roots()) walk(*r, true);
    return out;
}

NullRenderer& NullRenderer::instance() {
    static NullRenderer r;
    return r;
}

void NullRenderer::install() {
    RenderSystem::install();
    RenderSystem::setRenderer(&instance());
}

}  // namespace eng
