#pragma once
// TextTyper: the typewriter on a UI text or a 3D text mesh of its own object. A message appears a
// few characters at a time (three in English, one in languages written without spaces), each step
// with the typing sound, one frame plus the letter pause apart; the newest text is kept inside the
// box it must fit in (a growing UI text moves up, a text mesh drops its first lines); when the
// whole message shows the owner's callback runs. Characters are counted in UTF-16 units, but a
// step never ends between the two halves of a character outside the basic plane.
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/time/routine.hpp"
#include "game/util/MyUtilsCore.hpp"

namespace eng {
class Text;
class MeshText;
}  // namespace eng
class AutoWrapTextMesh;

class TextTyper : public eng::ComponentT<TextTyper> {
public:
    static constexpr float DEFAULT_LETTER_INTERVAL = 0.03f;
    static constexpr int NON_ASIA_CHAR_NUMBER = 3;

    // The box the text must fit in (set in the template).
    eng::Ref<eng::GameObject> displayPanel;
    // Played at every step; none when empty.
    std::string soundEffectName = "text_typing_sound";
    // Called when the whole message shows.
    eng::Callback<void()> onFinishCB;
    // A text mesh wraps at any character instead of between words.
    bool bSeperatedByChar = false;
    // A UI text grows its own height with the text.
    bool bResizeObject = false;
    float letterPause = DEFAULT_LETTER_INTERVAL;
    float maxWidth = -1;
    float maxHeight = -1;
    int charNumber = 1;
    std::string message;
    eng::Ref<eng::Text> textComp;
    eng::Ref<eng::MeshText> textMeshComp;
    eng::Ref<eng::MeshText> tRenderer;  // the mesh text is its own renderer
    eng::Ref<AutoWrapTextMesh> awt;
    float lineH = 1;
    eng::RoutineHandle currRoutine;

    void onCreate() override;
    void visitRefs(const eng::RefVisitor& v) override;

    // Starts typing msg (a running message is dropped); a pause of 0 or less keeps the current one.
    void begin(const std::string& msg, float aLetterPause);
    // Stops where it is; the text shown so far stays; no callback.
    void stop();
    // Stops and shows the whole message at once, then calls back (also when nothing was typing).
    void displayFull();
    // Stops and empties the text; no callback.
    void clear();

    bool isTyping() const { return currRoutine.running(); }
    const std::string& fullText() const { return message; }

    // The pieces msg is typed in: n UTF-16 units each (the last may be shorter), a piece that would
    // end inside a surrogate pair taking the whole pair.
    static std::vector<std::string> splitPieces(const std::string& msg, int n);

private:
    eng::Routine processTyping();
    // Shows text as a step does: the UI text resized and kept in view, the text mesh wrapped with
    // its first lines dropped. Answers the text kept as shown.
    std::string display(const std::string& text);
};
