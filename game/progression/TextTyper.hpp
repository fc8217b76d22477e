#pragma once
// The typewriter on a text object: the text appears piece by piece, a word at a time (a character
// at a time when told to, for languages written without spaces), one piece per letter pause of game
// time, then the finish callback runs once. A stand-in with the typewriter's contract until the
// conversations bring their own; it types into the world or UI text on its own object.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/time/routine.hpp"

class TextTyper : public eng::ComponentT<TextTyper> {
public:
    bool bSeperatedByChar = false;
    std::function<void()> onFinishCB;

    // Starts typing text (a running one is dropped); an empty text finishes in the next frame.
    void begin(const std::string& text, float letterPause);
    // Stops typing where it is, without the callback.
    void stop();
    bool isTyping() const { return typing_; }
    const std::string& fullText() const { return text_; }

private:
    std::string text_;
    bool typing_ = false;
    eng::RoutineHandle routine_;
    void show(const std::string& s);
    eng::Routine typeRoutine(std::vector<std::string> pieces, float letterPause);
};
