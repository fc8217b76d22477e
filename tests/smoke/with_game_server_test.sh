#!/usr/bin/env bash
# The game-server wrapper of the boot and window runs: the address it passes reaches the server it
# started, a request the game never sent fails the run, the game's exit code comes through, and a
# fresh data directory is emptied and given the chosen language. Small shell clients stand in for
# the game, so no display is needed.
#   with_game_server_test.sh SERVER
set -uo pipefail
wrapper="$(cd "$(dirname "$0")" && pwd)/with_game_server.sh"
server=${1:?the server program}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A client that asks the server for its service information at the address after "--server".
ask='for ((i = 1; i < $#; i++)); do [ "${!i}" = --server ] && j=$((i + 1)) && url=${!j}; done
     hostport=${url#http://}
     exec 3<>"/dev/tcp/${hostport%:*}/${hostport#*:}" || exit 9
     printf "GET /service_info/android HTTP/1.0\r\nHost: %s\r\n\r\n" "$hostport" >&3
     cat <&3 >/dev/null'
# A client that checks its data directory (the argument after "--data-dir").
look='for ((i = 1; i < $#; i++)); do [ "${!i}" = --data-dir ] && j=$((i + 1)) && dir=${!j}; done
      [ ! -e "$dir/old" ] && grep -qF "\"LANGUAGE_CODE\":\"en\"" "$dir/preferences.json"'

failures=0
run() {  # run NAME RC MESSAGE WRAPPER-ARGS... : the wrapper's exit code and a text in its output
  local name=$1 rc=$2 message=$3 out got
  shift 3
  out=$(bash "$wrapper" "$server" "$@" 2>&1)
  got=$?
  if [ "$got" != "$rc" ] || ! grep -qF -- "$message" <<<"$out"; then
    echo "FAIL ($name): expected exit $rc with \"$message\", got exit $got:"
    echo "$out"
    failures=$((failures + 1))
  fi
}

mkdir -p "$work/data" && touch "$work/data/old"
run "the request reaches the server it started" 0 "" \
  --expect-request "GET /service_info/android 0" -- bash -c "$ask" client
run "a request never sent fails" 1 'the game sent no request "GET /player/login"' \
  --expect-request "GET /service_info/android" --expect-request "GET /player/login" -- bash -c "$ask" client
run "the game's exit code comes through" 3 "" -- bash -c 'exit 3'
run "a fresh data directory with the language chosen" 0 "" \
  --fresh-data-dir "$work/data" --language en -- bash -c "$look" client
run "the language needs a data directory" 1 "--language needs --fresh-data-dir" --language en -- true

[ "$failures" = 0 ] || exit 1
echo "ok"
