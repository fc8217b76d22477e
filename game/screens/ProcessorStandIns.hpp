#pragma once
// Stand-in for the full-screen card duel a game scene opens until it is built. It keeps the name,
// call form and finish callback its callers use, and ends when a test (or a player) says so:
// finish() ends it as the real duel does at its end; a release of the primary button or of Return,
// from 0.1 s after the show, does the same, so a running game never waits on it for ever.
// The duel's own work replaces the class here under the same name.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/input/input.hpp"
#include "engine/math/math.hpp"
#include "engine/time/routine.hpp"
#include "engine/time/time.hpp"
#include "game/core/Const.hpp"

class Character;

namespace processors_detail {
// What every stand-in shares: activation on show, the count of shows and the tap that ends it.
template <class Self>
class OverlayStandIn : public eng::ComponentT<Self> {
public:
    int showCount = 0;
    bool isShowing() const { return this->gameObject().activeSelf(); }
    void onFrame() override {
        if (isShowing() && endRequested()) static_cast<Self*>(this)->finish();
    }

protected:
    void open();
    // A release of the primary button or of Return at least 0.1 s (real time) after the show.
    bool endRequested() const;
    double openedAt = 0;
};

template <class Self>
void OverlayStandIn<Self>::open() {
    ++showCount;
    this->gameObject().setActive(true);
    openedAt = eng::Time::realtime();
}

template <class Self>
bool OverlayStandIn<Self>::endRequested() const {
    if (eng::Time::realtime() - openedAt < 0.1) return false;
    return eng::Input::buttonUp("Fire1") || eng::Input::keyUp(eng::Key::Return);
}
}  // namespace processors_detail

class CardGameProcessor : public processors_detail::OverlayStandIn<CardGameProcessor> {
public:
    eng::Ref<Character> targetChar;
    void visitRefs(const eng::RefVisitor& v) override;
    // Activates the duel against aTargetChar and resets it.
    void show(Character* aTargetChar);
    // The duel is over with the player's result: it hides and tells the opponent.
    void finish(Const::CardGameResult result = Const::CardGameResult::Draw);
};
