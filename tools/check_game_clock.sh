#!/usr/bin/env bash
# The battle runs on the game clock alone, so that a headless fast-forward can jump from one due
# event to the next: under game/battle and game/combat no code waits in real time or reads the
# real or the wall clock. Comments do not count.
#
# Usage: tools/check_game_clock.sh [ROOT]   (ROOT: the source tree to check, this one by default)
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
# Real-time waits, the unscaled frame clock, the wall clock (engine and game helpers) and the
# system's own clocks.
pattern='\bWaitRealtime\b|\bTime::realtime(Us)?\b|\bunscaledDeltaTime\b|\bWallClock\b|\bnowUtc\b|\bDateTime::now|\bgetNow(Date|Weekday|WithFloat)?\b|\b(system|steady|high_resolution)_clock\b|\b(gettimeofday|clock_gettime|timespec_get|SDL_GetTicks(64)?|SDL_GetPerformanceCounter)\b|(TAB|[^A-Za-z0-9_.>:])(::|std::)?(time|clock)[[:space:]]*\([[:space:]]*(nullptr|NULL|0)?[[:space:]]*\)'
tab=$'\t'
pattern=${pattern//TAB/$tab}
dirs=()
for d in game/battle game/combat; do [ -d "$d" ] && dirs+=("$d"); done
[ ${#dirs[@]} = 0 ] && exit 0
hits=$(find "${dirs[@]}" \( -name '*.hpp' -o -name '*.cpp' \) -print0 | sort -z |
    xargs -0 awk '
        FNR == 1 { block = 0 }
        {
            line = $0
            # Drop block comments, then a trailing line comment.
            out = ""
            while (line != "") {
                if (block) {
                    e = index(line, "*/")
                    if (!e) { line = ""; break }
                    line = substr(line, e + 2); block = 0
                } else {
                    s = index(line, "/*")
                    if (!s) { out = out line; break }
                    out = out substr(line, 1, s - 1); line = substr(line, s + 2); block = 1
                }
            }
            sub(/\/\/.*/, "", out)
            print FILENAME ":" FNR "\t" out
        }' | grep -E "$tab.*($pattern)" | sed "s/$tab/: /" || true)
if [ -n "$hits" ]; then
    echo "game clock: real or wall time used by the battle"
    echo "$hits"
    exit 1
fi
