#!/usr/bin/env bash
# The layering check passes on this tree and fails on a copy of it with one forbidden include
# planted (or one listed exception gone), naming the rule and the file.
set -uo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
check="$src/tools/check_includes.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$src/engine" "$src/game" "$src/content" "$work/"

failures=0
expect() {  # expect RC MESSAGE: runs the check on the copy
    local rc=$1 message=$2 out got
    out=$("$check" "$work" 2>&1)
    got=$?
    if [ "$got" != "$rc" ] || ! grep -qF -- "$message" <<<"$out"; then
        echo "FAIL ($case): expected exit $rc with \"$message\", got exit $got:"
        echo "$out"
        failures=$((failures + 1))
    fi
}

case="the tree as it is"
out=$("$check" "$work" 2>&1) || { echo "FAIL ($case): $out"; failures=$((failures + 1)); }

# file;planted line;expected message
cases=(
    'game/util/StringUtils.cpp;#include "game/scene/MyScene.hpp";game/util/StringUtils.cpp includes game/scene/MyScene.hpp'
    'game/model/Monster.cpp;#include "game/battle/BattleScene.hpp";game/model/Monster.cpp includes game/battle/BattleScene.hpp'
    'game/model/Baggage.hpp;#include "game/scene/BaseScene.hpp";a model record includes a scene'
    'game/core/TempData.cpp;#include "game/core/GameManager.hpp";game/core/TempData.cpp includes game/core/GameManager.hpp'
    'game/town/City.cpp;#include "game/core/SoundManager.hpp";a data record includes a manager'
    'game/model/Skill.cpp;#include "game/scene/MyScene.hpp";game/model/Skill.cpp includes game/scene/MyScene.hpp'
    'engine/core/object.cpp;#include "game/core/Const.hpp";engine includes game code'
)
for c in "${cases[@]}"; do
    IFS=';' read -r file line message <<<"$c"
    case="$line in $file"
    cp "$work/$file" "$work/$file.orig"
    echo "$line" >>"$work/$file"
    expect 1 "$message"
    mv "$work/$file.orig" "$work/$file"
done

case="a listed exception that is gone"
cp "$work/game/util/MyButton.cpp" "$work/MyButton.orig"
sed -i '/#include "game\/scene\/MyScene.hpp"/d' "$work/game/util/MyButton.cpp"
expect 1 "game/util/MyButton.cpp game/scene/MyScene.hpp"
mv "$work/MyButton.orig" "$work/game/util/MyButton.cpp"

[ "$failures" = 0 ] && echo "layering check: all cases pass"
exit $((failures > 0))
