// The actor's status-effect hooks: what a status changes on the actor as it starts and ends, and
// the marker or look that goes with it.
#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/render/renderer.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/core/SoundManager.hpp"
#include "game/model/Effect.hpp"
#include "game/model/Magic.hpp"
#include "game/model/Monster.hpp"
#include "game/model/Skill.hpp"
#include "game/model/Talent.hpp"

void MonsterSprite::onEffectAffected(const Effect& e) {
    using T = Effect::Type;
    switch (e.type) {
        case T::Paralyzed: playParalyzedStatus(); break;
        case T::Stunned: playStunnedStatus(); break;
        case T::Chaos: playChaosStatus(); break;
        case T::Hate: playHateStatus(); break;
        case T::Invisible: fadeTo(0.4f, 1.0f); break;
        case T::Devoured: disappear(); break;
        case T::Marked: showTargetSign(); break;
        case T::Extra_Steps:
            extraSteps = e.value1;
            playSpeedUpEffect();
            break;
        default: break;
    }
}

void MonsterSprite::onEffectUnaffected(const Effect& e) {
    using T = Effect::Type;
    switch (e.type) {
        case T::Paralyzed: removeParalyzedStatus(); break;
        case T::Stunned: removeStunnedStatus(); break;
        case T::Chaos: removeChaosStatus(); break;
        case T::Hate: removeHateStatus(); break;
        case T::Invisible:
            fadeIn(1.0f);
            if (isDisplayEnabled()) SoundManager::play("become_visible_sound", 0, false, -1);
            break;
        case T::Devoured: appear(); break;
        // A caster that is gone hands over no killer: the owner dies in nobody's name.
        case T::Death_Mark: onDeathMarkGone(e.caster.get()); break;
        case T::Marked: hideTargetSign(); break;
        case T::Extra_Steps: extraSteps = 0; break;
        default: break;
    }
}
