#pragma once
// PlayerInfoDialog: the player's profile: the face, name and zodiac sign chosen for the new game
// with the sign's effect, the reputation and notoriety, eight statistics counters, and averages
// over the owned monsters (elemental points and potentials). It leads to the achievements and
// back to the title. Everything is rebuilt from the saved state at each show.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "game/model/ModelTypes.hpp"
#include "game/scene/MyDialog.hpp"

namespace eng {
class Image;
}

class PlayerInfoDialog : public eng::ComponentT<PlayerInfoDialog, MyDialog> {
public:
    static constexpr int STATISTICS_ROWS = 8;
    static constexpr int POTENTIAL_ROWS = 5;

    eng::Ref<eng::Image> avatarImg;
    eng::Ref<eng::GameObject> lblPlayerName, lblMonsterNumber, lblReputation, lblNotoriety;
    eng::Ref<eng::GameObject> zodiacPanel;      // "Icon", "Name", "Desc"
    eng::Ref<eng::GameObject> statisticsPanel;  // the statistics rows
    eng::Ref<eng::GameObject> elementalPanel;   // "Value Earth", "Value Water", "Value Fire", "Value Wind"
    eng::Ref<eng::GameObject> basicAttrPanel;   // "Field" (average potential), "Container" (its rows)
    eng::Vec2 blockSize;
    std::vector<MonsterPtr> monsters;

    void onCreate() override;
    void visitRefs(const eng::RefVisitor& v) override;

    bool show() override;
    using MyDialog::show;
    void updateDisplay(bool bImmediately);

    // field + ": <color=#dddddd>" + value + "</color>"
    static std::string buildBlockText(std::string_view field, std::string_view value);
    // Fixed point with one decimal.
    static std::string oneDecimal(double value);

    // ---- Buttons.
    void showAchievemntDlg();
    void doBackMainMenu();

    ENG_MESSAGES(PlayerInfoDialog, MyDialog, ENG_MSG(showAchievemntDlg), ENG_MSG(doBackMainMenu))

private:
    eng::GameObject* addRow(eng::GameObject* parent, const std::string& name, eng::Vec2 pos, const std::string& text);
};
