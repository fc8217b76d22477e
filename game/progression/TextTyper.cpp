#include "game/progression/TextTyper.hpp"

#include "engine/render/renderer.hpp"
#include "engine/ui/text.hpp"

namespace {
// UTF-8 code points, or words with the blanks that follow them.
std::vector<std::string> split(const std::string& s, bool byChar) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        size_t j = i + 1;
        while (j < s.size() && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80) ++j;
        if (!byChar) {
            while (j < s.size() && s[j] != ' ') ++j;
            while (j < s.size() && s[j] == ' ') ++j;
        }
        out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}
}  // namespace

void TextTyper::show(const std::string& s) {
    if (auto* m = gameObject().get<eng::MeshText>()) m->text = s;
    else if (auto* t = gameObject().get<eng::Text>()) t->text = s;
}

void TextTyper::begin(const std::string& text, float letterPause) {
    stopRoutine(routine_);
    text_ = text;
    typing_ = true;
    show("");
    routine_ = startRoutine(typeRoutine(split(text, bSeperatedByChar), letterPause));
}

void TextTyper::stop() {
    stopRoutine(routine_);
    typing_ = false;
}

eng::Routine TextTyper::typeRoutine(std::vector<std::string> pieces, float letterPause) {
    std::string shown;
    for (const std::string& p : pieces) {
        co_await eng::Wait{letterPause};
        shown += p;
        show(shown);
    }
    if (pieces.empty()) co_await eng::Wait{0};
    typing_ = false;
    if (onFinishCB) {
        auto cb = onFinishCB;
        cb();
    }
}
