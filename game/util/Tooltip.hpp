#pragma once
// Tooltip: a text box standing centred on the top edge of the UI element it belongs to (its
// master), made from the template "Tooltip" (a UI rectangle with a child "Text" using best fit).
// The tooltips opened so far are kept as weak handles until clearAll, so a tooltip that went with
// its scene is simply skipped.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/math/math.hpp"

class Tooltip : public eng::ComponentT<Tooltip> {
public:
    static constexpr int DEFAULT_MAX_FONT_SIZE = 24;

    std::string text;
    eng::Ref<eng::GameObject> master;
    int maxFontSize = DEFAULT_MAX_FONT_SIZE;

    // Loads "Tooltip" and builds the tooltip on arrival; the offset is not applied.
    static void getInstance(std::string_view aText, eng::Transform* parent, eng::GameObject* aMaster,
                            eng::Vec2 offset = {}, int aMaxFontSize = DEFAULT_MAX_FONT_SIZE);
    // Destroys this tooltip when refObj is its master.
    void hide(const eng::GameObject* refObj);
    // Destroys every tooltip still there and empties the list.
    static void clearAll();
    static const std::vector<eng::Ref<Tooltip>>& container();

    std::string ToString() const { return "[Tooltip] text: " + text; }
    static void log(std::string_view str);
    static void logWarning(std::string_view str);
    static void logError(std::string_view str);

    void visitRefs(const eng::RefVisitor& v) override { v(master); }
};
