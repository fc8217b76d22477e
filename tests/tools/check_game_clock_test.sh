#!/usr/bin/env bash
# The game-clock check passes on this tree and fails on a copy of the battle code with one real or
# wall time read planted, naming the file; comments and code outside the battle stay free.
set -uo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
check="$src/tools/check_game_clock.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/game"
cp -r "$src/game/battle" "$src/game/combat" "$src/game/scene" "$work/game/"

failures=0
case="the tree as it is"
out=$("$check" "$src" 2>&1) || { echo "FAIL ($case): $out"; failures=$((failures + 1)); }

# expected exit;file;planted line
cases=(
    '1;game/battle/BattleScene.cpp;static eng::Routine pauseFor() { co_await eng::WaitRealtime{0.5}; }'
    '1;game/combat/MagicPerformer.cpp;static double seen() { return eng::Time::realtime(); }'
    '1;game/combat/MagicPerformer.cpp;static int64_t seenUs() { return eng::Time::realtimeUs(); }'
    '1;game/battle/BattleScene.cpp;static double step() { return eng::Time::unscaledDeltaTime(); }'
    '1;game/battle/BattleScene.cpp;static auto today() { return MyUtils::getNowDate(); }'
    '1;game/combat/MagicPerformer.cpp;static auto wall() { return eng::WallClock::current().nowUtc(); }'
    '1;game/combat/MagicPerformer.cpp;static auto tick() { return std::chrono::steady_clock::now(); }'
    '1;game/battle/BattleScene.cpp;static long secs() { return std::time(nullptr); }'
    '0;game/battle/BattleScene.cpp;// a fight never waits in real time (no WaitRealtime, no Time::realtime())'
    '0;game/battle/BattleScene.cpp;/* std::chrono::system_clock stays out */'
    '0;game/battle/BattleScene.cpp;static double lifetime(double t) { return t; }'
    '0;game/scene/BaseScene.cpp;static eng::Routine freeze() { co_await eng::WaitRealtime{0.5}; }'
)
for c in "${cases[@]}"; do
    IFS=';' read -r rc file line <<<"$c"
    case="$line in $file"
    cp "$work/$file" "$work/$file.orig"
    echo "$line" >>"$work/$file"
    out=$("$check" "$work" 2>&1)
    got=$?
    if [ "$got" != "$rc" ] || { [ "$rc" = 1 ] && ! grep -qF "$file:" <<<"$out"; }; then
        echo "FAIL ($case): expected exit $rc naming $file, got exit $got:"
        echo "$out"
        failures=$((failures + 1))
    fi
    mv "$work/$file.orig" "$work/$file"
done

[ "$failures" = 0 ] && echo "game clock check: all cases pass"
exit $((failures > 0))
