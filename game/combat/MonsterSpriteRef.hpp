#pragma once
// The weak handle to a battle actor that records keep (an effect's owner and caster, an ability's
// owner actor): it reads as none once the actor is gone.
#include "engine/core/object.hpp"

class MonsterSprite;
using MonsterSpriteRef = eng::Ref<MonsterSprite>;
