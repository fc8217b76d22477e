/*
 * Types a message piece by piece into whichever text component the object carries, a UI text or a
 * text mesh. begin stores the message, empties the old text and starts a routine that cuts the
 * message into pieces and hands display the text so far plus the next piece. What display returns
 * is the base of the next step, so on a mesh the line breaks already made are carried along. stop,
 * displayFull and clear end that routine through currRoutine. The size limits stay at -1 without a
 * display panel, which turns wrapping and line dropping off.
 */
#include "game/progression/TextTyper.hpp"

#include <cmath>

#include "engine/render/renderer.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/util/MyUtilsGeometry.hpp"
#include "game/util/MyUtilsResources.hpp"
#include "game/util/TextBehaviours.hpp"

namespace {

// The byte length of the UTF-8 sequence starting at s[i] and the UTF-16 units it stands for: a
// four-byte sequence is a surrogate pair; a stray byte counts as one unit on its own.
std::pair<size_t, int> codeUnitAt(const std::string& s, size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    // Continuation bytes are counted up to the end of the string, so a sequence cut off at the end
    // yields a shorter length instead of reading past it.
    size_t len = 1;
    while (i + len < s.size() && (static_cast<unsigned char>(s[i + len]) & 0xC0) == 0x80 && len < 4) ++len;
    if ((lead & 0xC0) == 0x80 || lead < 0x80) return {1, 1};
    // The bytes F0 9F 98 80 give {4, 2}, while C3 A9 gives {2, 1}.
    return {len, lead >= 0xF0 && len == 4 ? 2 : 1};
}

// Holds at least one entry: an empty text gives one empty line, and "a\n" gives "a" and an empty
// line. display multiplies this count by the line height.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t nl = text.find('\n', start);
        out.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) return out;
        start = nl + 1;
    }
}

}  // namespace

void TextTyper::onCreate() {
    if (displayPanel) {
        eng::Vec2 size = MyUtils::getBoundarySize(displayPanel.get());
        maxWidth = size.x;
        maxHeight = size.y;
    }
    // The UI text wins when the object has both components; the mesh is looked up only without
    // one, so at most one of the two references gets set here.
    textComp = gameObject().get<eng::Text>();
    if (!textComp) {
        textMeshComp = gameObject().get<eng::MeshText>();
        tRenderer = textMeshComp;
    }
}

void TextTyper::visitRefs(const eng::RefVisitor& v) {
    v(displayPanel);
    v(textComp);
    v(textMeshComp);
    v(tRenderer);
    v(awt);
}

std::vector<std::string> TextTyper::splitPieces(const std::string& msg, int n) {
    std::vector<std::string> pieces;
    // With a count below 1 the inner loop would take nothing, i would stand still and the outer
    // loop would push empty pieces without end. With n = 3, "abcdefg" becomes "abc", "def", "g".
    if (n < 1) n = 1;
    size_t i = 0;
    while (i < msg.size()) {
        const size_t start = i;
        int units = 0;
        // A pair that would pass the count still comes whole: the piece then holds n + 1 units.
        while (i < msg.size() && units < n) {
            auto [len, u] = codeUnitAt(msg, i);
            i += len;
            units += u;
        }
        pieces.push_back(msg.substr(start, i - start));
    }
    return pieces;
}

void TextTyper::begin(const std::string& msg, float aLetterPause) {
    message = msg;
    // The pause stays for later messages too, so a caller that passes -1 gets the pause of the
    // call before it.
    if (aLetterPause > 0) letterPause = aLetterPause;
    charNumber = GameManager::isEnglish() ? NON_ASIA_CHAR_NUMBER : 1;
    if (eng::Text* t = textComp.get()) {
        lineH = static_cast<float>(t->fontSize);
        t->text.clear();
        if (bResizeObject)
            if (eng::UiRect* rt = eng::uiRectOf(gameObject()))
                RectTransformExtensions::SetLeftTopPosition(*rt, {rt->localPosition.x, 0});
        t->font = MyUtils::getFont();
        t->lineSpacing = GameManager::isAsiaLanguage() ? 0.88f : 1.0f;
    } else if (eng::MeshText* m = textMeshComp.get()) {
        if (maxWidth > 0) {
            awt = gameObject().get<AutoWrapTextMesh>();
            if (!awt) {
                // One line's height, measured on a sample when the mesh shows nothing yet.
                const std::string keep = m->text;
                if (m->text.empty()) m->text = "A";
                lineH = m->bounds().size().y;
                m->text = keep;
                // A height of zero would fail the lineH test in display and leave overlong text
                // uncut.
                if (lineH <= 0) lineH = 1;
                awt = &gameObject().add<AutoWrapTextMesh>();
                awt->bSeperatedByChar = bSeperatedByChar;
            }
        }
        // Emptied whatever the box: a new message never follows the old one's text.
        m->text.clear();
    }
    // The message is stored by now, so displayFull can still show it after a begin on a hidden
    // object.
    if (!gameObject().activeInHierarchy() || (!textComp && !textMeshComp)) return;
    stopRoutine(currRoutine);
    currRoutine = startRoutine(processTyping());
}

std::string TextTyper::display(const std::string& text) {
    if (eng::Text* t = textComp.get()) {
        t->text = text;
        if (bResizeObject)
            if (eng::UiRect* rt = eng::uiRectOf(gameObject())) {
                // Measured after the new text is set, since the height follows from it. With
                // maxHeight 100, a height of 120 puts y at 20.
                const float h = MyUtils::getActualHeight(&gameObject());
                RectTransformExtensions::SetHeight(*rt, h);
                if (maxHeight > 0 && h > maxHeight) rt->localPosition.y = h - maxHeight;
            }
        return text;
    }
    eng::MeshText* m = textMeshComp.get();
    if (!m) return text;
    std::string wrapped = text;
    if (maxWidth > 0 && awt) wrapped = awt->FitToWidth(text, maxWidth);
    const std::vector<std::string> all = lines(wrapped);
    const double total = double(lineH) * double(all.size());
    if (maxHeight > 0 && lineH > 0 && total > maxHeight) {
        // A hair of tolerance: a box exactly n lines high keeps n lines despite float rounding.
        const size_t drop = size_t(std::ceil((total - maxHeight) / lineH - 1e-4));
        std::string shown;
        for (size_t i = drop; i < all.size(); ++i) {
            // Blank lines vanish from the view once the text overflows, though they still count in
            // the total above.
            if (all[i].empty()) continue;
            if (!shown.empty()) shown += "\n";
            shown += all[i];
        }
        m->text = shown;
    } else {
        m->text = wrapped;
    }
    // The whole wrapped text goes back, dropped lines included, because the next step must measure
    // everything typed so far.
    return wrapped;
}

eng::Routine TextTyper::processTyping() {
    const std::vector<std::string> pieces = splitPieces(message, charNumber);
    // An empty message still finishes one frame later, never inside begin.
    if (pieces.empty()) co_await eng::NextFrame{};
    std::string shown;
    for (const std::string& piece : pieces) {
        shown = display(shown + piece);
        if (!soundEffectName.empty()) SoundManager::play(soundEffectName);
        co_await eng::NextFrame{};
        co_await eng::Wait{letterPause};
    }
    if (onFinishCB) {
        // Called through a copy, so a callback that assigns onFinishCB anew does not destroy the
        // function it is running in.
        const std::function<void()> cb = static_cast<const std::function<void()>&>(onFinishCB);
        cb();
    }
}

void TextTyper::stop() { stopRoutine(currRoutine); }

void TextTyper::displayFull() {
    // Stopped first, otherwise the routine would put a shorter text back at its next step and call
    // back a second time.
    stopRoutine(currRoutine);
    display(message);
    if (onFinishCB) {
        const std::function<void()> cb = static_cast<const std::function<void()>&>(onFinishCB);
        cb();
    }
}

// message is kept, so fullText still answers it and displayFull would bring it back.
void TextTyper::clear() {
    stopRoutine(currRoutine);
    if (eng::Text* t = textComp.get()) t->text.clear();
    else if (eng::MeshText* m = textMeshComp.get()) m->text.clear();
}
