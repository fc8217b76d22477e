#!/usr/bin/env bash
# Layering: the engine knows nothing of the game; the game and its content never see SDL or a
# backend; the codec library stands alone.
set -euo pipefail
cd "$(dirname "$0")/.."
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
exit $fail
