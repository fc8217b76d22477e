#pragma once
// Bandit: a robber who stands by a town boss and threatens it until the player drives it off in a
// battle. It carries the guid of the boss it threatens; its status is kept for the run only.
#include "game/world/Character.hpp"

class Bandit : public eng::ComponentT<Bandit, Character> {
public:
    static constexpr const char* GENERATE_NEW = "GENERATE_NEW";
    void onStart() override;
    // One of its three threats; the seconds it is shown.
    float speakSomething() override;
    // A bandit's battle is marked as one, then fought as a character's.
    void fight() override;
};
