#pragma once
// MonsterPref: how one of the player's monsters behaves when the computer acts for it in battle:
// whether the player's settings apply at all, whether it uses its talent whenever it can, and
// three lists of percent chances (over the four basic actions, its active skills and its magics),
// each summing to 100. Saved inside its monster and always present.
#include <string>
#include <vector>

#include "game/core/MyJsonObject.hpp"
#include "game/model/ModelTypes.hpp"

class MonsterPref : public MyJsonObject {
public:
    // Indexes of actionChanceList.
    enum class Action : int { Attack = 0, Defend = 1, Skill = 2, Magic = 3 };

    Monster* owner = nullptr;  // set by the monster
    bool bCustomize = false;
    bool bUseTalent = false;
    std::vector<int> actionChanceList;
    std::vector<int> skillChanceList;  // one per active skill, in the monster's order
    std::vector<int> magicChanceList;  // one per magic, in the monster's order

    MonsterPref() = default;
    MonsterPref(const MonsterPref&) = delete;
    MonsterPref& operator=(const MonsterPref&) = delete;

    // A new record, reset, then filled from json (a failed parse is logged and keeps what was read).
    static MonsterPrefPtr getInstance(const eng::Json& json);

    // bUseTalent off, actions [100, 0, 0, 0], no skill or magic chances; bCustomize is kept.
    void reset();
    // Makes the list sum to 100 by adjusting its first entry within 0..100; false when it already
    // summed to 100. An empty list, or one without such an entry, is left as it is.
    static bool checkChanceValue(std::vector<int>& list);
    // The action, skill and magic lists in this order (when the behaviour dialog closes).
    void checkAllChanceValue();

    std::string ToString() const override;
    eng::Json toJSON() const override;
    // All five keys are required; the lists are normalised after reading.
    bool parseJSON(const eng::Json& obj) override;
};
