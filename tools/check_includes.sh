#!/usr/bin/env bash
# Layering: the engine knows nothing of the game; the game and its content never see SDL or a
# backend; the codec library stands alone. Inside the game: the utility library never reaches the
# scenes, the model records never reach a scene or the battle's scene, and the data records never
# reach the managers.
#
# Usage: tools/check_includes.sh [ROOT]   (ROOT: the source tree to check, this one by default)
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
fail=0
check() {
    local what=$1 pattern=$2
    shift 2
    local hits
    hits=$(grep -rnE "$pattern" "$@" --include='*.hpp' --include='*.cpp' 2>/dev/null || true)
    if [ -n "$hits" ]; then
        echo "layering: $what"
        echo "$hits"
        fail=1
    fi
}
check "engine includes game code" '#include "(game|content)/' engine
check "game or content includes SDL or a backend" '#include [<"](SDL|engine/backend/)' game content
check "codec includes the rest of the engine" '#include "engine/(core|time|math|scene|input|resources|render|ui|text|tween|physics|tilemap|audio|platform|backend|testing)/' engine/codec
check "engine outside its backends includes SDL" '#include [<"]SDL' $(ls -d engine/*/ | grep -v backend)

# The game's own layers. Each rule names the files it covers (a path pattern) and the headers they
# must not include. The includes that break a rule today are listed below by file and header: a new
# one fails, and so does a listed one that is gone (take it off the list, so the knot only shrinks).
records='^game/(core/(GameData|TempData|PersistentData|SceneData|MyJsonObject|UserPref)[A-Za-z]*|model/[A-Za-z]+|progression/(Achievement|Quest|GameEvent)[A-Za-z]*|town/City|world/(CharacterData|EnemyData|MapData|MapZone|RandomObjData))\.(c|h)pp$'
rules=(
    "the utility library includes a scene;^game/util/;^game/scene/"
    "a model record includes a scene or the battle's scene;^game/model/;^game/(scene/|battle/BattleScene\.hpp$)"
    "a data record includes a manager;$records;^game/[a-z]+/[A-Za-z]*Manager\.hpp$"
)
# Today's exceptions, as "file header".
exceptions='
game/util/MyButton.cpp game/scene/MyScene.hpp
game/util/MyObject.cpp game/scene/MyScene.hpp
game/core/GameData.cpp game/core/SoundManager.hpp
game/core/UserPref.cpp game/core/LocalizationManager.hpp
game/model/Effect.cpp game/core/SoundManager.hpp
game/model/Item.cpp game/core/SoundManager.hpp
game/model/Magic.cpp game/core/SoundManager.hpp
game/model/Skill.cpp game/core/SoundManager.hpp
game/model/Talent.cpp game/core/SoundManager.hpp
game/progression/GameEventResult.cpp game/core/SoundManager.hpp
game/progression/Quest.cpp game/core/GameManager.hpp
game/progression/QuestStateMachine.cpp game/core/SoundManager.hpp
'
# Every game include as "file header", once per pair.
includes=$(grep -rHoE '^#include "game/[^"]+"' game --include='*.hpp' --include='*.cpp' 2>/dev/null |
    sed -E 's/:#include "([^"]+)"$/ \1/' | sort -u || true)
used=""
for rule in "${rules[@]}"; do
    IFS=';' read -r what files headers <<<"$rule"
    broken=$(awk -v f="$files" -v h="$headers" '$1 ~ f && $2 ~ h' <<<"$includes")
    [ -n "$broken" ] || continue
    allowed=$(grep -xF -f <(grep -v '^$' <<<"$exceptions") <<<"$broken" || true)
    used+="$allowed"$'\n'
    new=$(grep -vxF -f <(grep -v '^$' <<<"$exceptions") <<<"$broken" || true)
    if [ -n "$new" ]; then
        echo "layering: $what"
        sed 's/ / includes /' <<<"$new"
        fail=1
    fi
done
stale=$(grep -v '^$' <<<"$exceptions" | grep -vxF -f <(grep -v '^$' <<<"$used" || echo '#none#') || true)
if [ -n "$stale" ]; then
    echo "layering: listed exceptions that no longer happen (take them off the list in $0)"
    echo "$stale"
    fail=1
fi
exit $fail
