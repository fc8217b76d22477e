#pragma once
// Components that look after texts: word wrapping measured with the mesh text itself
// (AutoWrapTextMesh), translation on start (AutoTranslateText, MyText), sizing a block to its
// text (AutoResizeTextBlock), and three holders of designers' settings without behaviour.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/text.hpp"


class AutoWrapTextMesh : public eng::ComponentT<AutoWrapTextMesh> {
public:
    // Measured widths in world units: single characters and whole pieces are kept apart.
    struct WidthTable {
        std::map<char32_t, float> chars;
        std::map<std::string, float> pieces;
    };
    WidthTable dict;
    eng::Ref<eng::MeshText> textMesh;
    eng::Ref<eng::MeshText> tRenderer;  // the mesh text is its own renderer
    bool bSeperatedByChar = false;

    // The text with line breaks put in so that no line is wider than maxWidth world units.
    std::string FitToWidth(const std::string& oldText, float maxWidth);
    float GetTextWidth(std::string_view s);
    float width();
    float height() const;
    // The pieces to wrap; no text gives the warning "text is null!" and no pieces.
    std::vector<std::string> toStringArray(const std::optional<std::string>& text) const;
    void getSpace();

    void onCreate() override;
    void visitRefs(const eng::RefVisitor& v) override {
        v(textMesh);
        v(tRenderer);
    }

private:
    float measure(const std::string& s);
};

class AutoTranslateText : public eng::ComponentT<AutoTranslateText> {
public:
    std::string stringKey;
    std::string prefix;
    std::string suffix;
    std::vector<std::string> paramArray;
    void onStart() override;
};

// A UI text that shows the localised text of its key from its start and gives its original text
// back when it is destroyed.
class MyText : public eng::ComponentT<MyText, eng::Text> {
public:
    std::string stringKey;
    bool bSlienceWarning = false;
    std::string _orgText;
    void onStart() override;
    void onDestroyed() override;
};

class AutoResizeTextBlock : public eng::ComponentT<AutoResizeTextBlock> {
public:
    enum class Mode { Horizonal = 0, Vertical = 1 };
    Mode mode = Mode::Horizonal;

    // Sizes the block to its child "Text", insets kept.
    void process();
    void onStart() override;
    static void log(std::string_view str);
    static void logWarning(std::string_view str);
    static void logError(std::string_view str);
};

class AutoUpdateText : public eng::ComponentT<AutoUpdateText> {
public:
    eng::Ref<eng::GameObject> refObj;
    eng::Ref<eng::GameObject> targetObj;
    int offset = 0;
    bool bFilterWhiteSpace = false;
    static void log(std::string_view str);
    static void logWarning(std::string_view str);
    static void logError(std::string_view str);
    void visitRefs(const eng::RefVisitor& v) override {
        v(refObj);
        v(targetObj);
    }
};

class AutoNameTextMesh : public eng::ComponentT<AutoNameTextMesh> {
public:
    eng::Ref<eng::MeshText> tm;
    bool bShowParentName = false;
    void visitRefs(const eng::RefVisitor& v) override { v(tm); }
};

class AutoAssignMonsterData : public eng::ComponentT<AutoAssignMonsterData> {
public:
    int monsterTypeValue = 0;
    int lastValue = -1;
};
