/*
 * Measures and wraps mesh texts, puts localised texts into text components and sizes a block to
 * its child text. Wrapping rests on two width tables that fill up as new characters and pieces are
 * measured by writing them into the mesh text itself. The translating components do their work
 * once, at their start, while the block waits a moment before it reads the size of its text.
 */
#include "game/util/TextBehaviours.hpp"

#include "engine/codec/utf.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/LocalizationManager.hpp"
#include "game/util/MyUtilsDisplay.hpp"
#include "game/util/MyUtilsGeometry.hpp"
#include "game/util/MyUtilsLog.hpp"
#include "game/util/MyUtilsResources.hpp"
#include "game/util/MyUtilsText.hpp"

// ---- AutoWrapTextMesh -----------------------------------------------------------------------

void AutoWrapTextMesh::onCreate() {
    textMesh = gameObject().get<eng::MeshText>();
    tRenderer = textMesh;
    // The widths belong to the font and size the mesh has while measuring. After a change of
    // either, the table has to be emptied and getSpace called again.
    dict = {};
    if (textMesh) getSpace();
}

// Replaces the mesh's text and leaves it replaced; getSpace and GetTextWidth save the old text
// before the call and put it back afterwards.
float AutoWrapTextMesh::measure(const std::string& s) {
    textMesh->text = s;
    return textMesh->bounds().size().x;
}

void AutoWrapTextMesh::getSpace() {
    if (!textMesh) return;
    std::string keep = textMesh->text;
    float w1 = measure("a");
    float w2 = measure("a a");
    // The width of a space is taken from between two letters: with "a" at 0.5 and "a a" at 1.25 it
    // is 1.25 - 2 * 0.5 = 0.25. Storing it here keeps GetTextWidth from measuring a space on its
    // own.
    dict.chars[U' '] = w2 - 2 * w1;
    dict.chars[U'a'] = w1;
    textMesh->text = keep;
}

float AutoWrapTextMesh::GetTextWidth(std::string_view s) {
    if (!textMesh) return 0;
    std::string keep = textMesh->text;
    float sum = 0;
    // Text that cannot be decoded counts as empty and has width 0, so FitToWidth hands it back
    // unchanged.
    for (char32_t c : eng::utf::decode(s).value_or(std::u32string())) {
        auto it = dict.chars.find(c);
        // A character is measured at its first appearance only; later calls add up stored widths.
        if (it == dict.chars.end()) it = dict.chars.emplace(c, measure(eng::utf::encode(c))).first;
        sum += it->second;
    }
    textMesh->text = keep;
    return sum;
}

float AutoWrapTextMesh::width() { return textMesh ? GetTextWidth(textMesh->text) : 0; }
float AutoWrapTextMesh::height() const { return tRenderer ? tRenderer->bounds().size().y : 0; }

std::vector<std::string> AutoWrapTextMesh::toStringArray(const std::optional<std::string>& text) const {
    std::vector<std::string> out;
    if (!text) {
        MyUtils::logWarning("text is null!");
        return out;
    }
    if (bSeperatedByChar) {
        // Old line breaks are dropped here, and in the word mode below they separate pieces just
        // as spaces do, so a text that gets wrapped anew loses its former breaks.
        for (char32_t c : eng::utf::decode(*text).value_or(std::u32string()))
            if (c != U'\n') out.push_back(eng::utf::encode(c));
        return out;
    }
    std::string piece;
    for (char ch : *text) {
        if (ch == ' ' || ch == '\n') {
            // Two separators in a row give an empty piece, which keeps double spaces: "a  b"
            // becomes "a", "", "b".
            out.push_back(piece);
            piece.clear();
        } else {
            piece += ch;
        }
    }
    out.push_back(piece);
    return out;
}

std::string AutoWrapTextMesh::FitToWidth(const std::string& oldText, float maxWidth) {
    if (!textMesh || maxWidth <= 0 || GetTextWidth(oldText) <= maxWidth) return oldText;
    std::string result;
    float lineWidth = 0;
    for (const std::string& piece : toStringArray(oldText)) {
        // In word mode the stored width includes the space before the piece, in character mode it
        // does not. Both use the same key, so bSeperatedByChar has to stay as it is once pieces
        // have been stored.
        auto it = dict.pieces.find(piece);
        if (it == dict.pieces.end())
            it = dict.pieces.emplace(piece, measure(bSeperatedByChar ? piece : " " + piece)).first;
        float w = it->second;
        // With maxWidth 10 and three pieces of width 4, the sum runs 4, 8, 12; the third piece
        // goes onto a new line and the sum restarts at its own 4, not at 0.
        lineWidth += w;
        if (lineWidth > maxWidth) {
            result += "\n";
            lineWidth = w;
        } else if (!bSeperatedByChar) {
            result += " ";
        }
        result += piece;
    }
    // In word mode the first piece also got a space in front, which is taken off again.
    if (!result.empty() && result[0] == ' ') result.erase(0, 1);
    return result;
}

// ---- Translation ----------------------------------------------------------------------------

void AutoTranslateText::onStart() {
    TextArgs args(paramArray.begin(), paramArray.end());
    std::optional<std::string> str;
    // With a key, a failed lookup still shows prefix and suffix around an empty text. Without a
    // key, str stays unset and the component's own text serves as the key below, with no prefix or
    // suffix.
    if (!stringKey.empty()) str = prefix + MyUtils::getString(stringKey, args).value_or(std::string()) + suffix;
    if (auto* t = gameObject().get<eng::Text>()) {
        if (!str) str = MyUtils::getString(t->text, args);
        t->text = str.value_or(std::string());
        t->font = MyUtils::getFont();
    } else if (auto* m = gameObject().get<eng::MeshText>()) {
        if (!str) str = MyUtils::getString(m->text);
        m->text = str.value_or(std::string());
        m->font = MyUtils::getFont();
    } else {
        MyUtils::logWarning("cannot get Text or TextMesh component! obj: " + gameObject().name() + " (" +
                            typeName() + ")");
    }
}

void MyText::onStart() {
    eng::Text::onStart();
    if (!stringKey.empty()) {
        // Saved before the translation overwrites it, because onDestroyed puts it back.
        _orgText = text;
        text = LocalizationManager::getString(stringKey);
    } else if (!bSlienceWarning) {
        eng::GameObject* p = gameObject().parent();
        MyUtils::logWarning("[MyText] >>> stringKey is null! related game object: " + gameObject().name() +
                            ", parent: " + (p ? p->name() : std::string()));
    }
}

void MyText::onDestroyed() {
    eng::Text::onDestroyed();
    text = _orgText;
}

// ---- AutoResizeTextBlock --------------------------------------------------------------------

void AutoResizeTextBlock::log(std::string_view str) { MyUtils::log(str); }
void AutoResizeTextBlock::logWarning(std::string_view str) { MyUtils::logWarning(str); }
void AutoResizeTextBlock::logError(std::string_view str) { MyUtils::logError(str); }
void AutoUpdateText::log(std::string_view str) { MyUtils::log(str); }
void AutoUpdateText::logWarning(std::string_view str) { MyUtils::logWarning(str); }
void AutoUpdateText::logError(std::string_view str) { MyUtils::logError(str); }

void AutoResizeTextBlock::onStart() {
    eng::Ref<AutoResizeTextBlock> self(this);
    // The block may be destroyed within the 0.03 seconds, so the callback holds a handle and tests
    // it instead of using this directly.
    MyUtils::delayProcess(0.03f, [self] {
        if (self) self->process();
    });
}

void AutoResizeTextBlock::process() {
    eng::GameObject* child = MyUtils::getChild(&gameObject(), "Text");
    if (!child) {
        logWarning("there is no Text child!");
        return;
    }
    eng::UiRect* crt = eng::uiRectOf(*child);
    if (!child->get<eng::Text>() || !crt) {
        logWarning("the child doesn't have Text Component!");
        return;
    }
    eng::UiRect* rt = eng::uiRectOf(gameObject());
    if (!rt) return;
    // The child's offsets are read before the block is resized and act as margins. With a left
    // offset of 10, a right offset of -10 and a text 100 wide, the block becomes 10 + 100 + 10 =
    // 120 wide.
    eng::Vec2 lo = crt->offsetMin(), hi = crt->offsetMax();
    if (mode == Mode::Horizonal)
        RectTransformExtensions::SetWidth(*rt, lo.x + MyUtils::getActualWidth(child) - hi.x);
    else
        RectTransformExtensions::SetHeight(*rt, lo.y + MyUtils::getActualHeight(child) - hi.y);
}
