#!/usr/bin/env bash
# Runs the game against a loopback game server of its own, as a player who plays online on one
# machine: menagerie-server is started on a free port, the game gets "--server" with the address
# the server printed, and the server is stopped by its pid when the game has ended. The game's
# exit code is the script's.
#
#   with_game_server.sh SERVER [--fresh-data-dir DIR] [--language CODE] [--expect-request TEXT]... -- GAME [ARGS...]
#
#   --fresh-data-dir DIR   DIR is emptied first, so that every run is a first start; the game is
#                          given "--data-dir DIR"
#   --language CODE        the language is already chosen (as by an earlier run), so the game goes
#                          on past the language question
#   --expect-request TEXT  fails unless the server answered a request whose log line ("METHOD
#                          PATH RESULT-CODE", 0 for success) starts with TEXT
set -uo pipefail

fail() {
  echo "with_game_server: $*" >&2
  exit 1
}

[ $# -ge 1 ] || fail "no server program given"
server=$1
shift
data_dir=""
language=""
expected=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  case $1 in
    --fresh-data-dir) data_dir=${2:?--fresh-data-dir needs a folder}; shift 2 ;;
    --language) language=${2:?--language needs a code}; shift 2 ;;
    --expect-request) expected+=("${2:?--expect-request needs a text}"); shift 2 ;;
    *) fail "unknown option: $1" ;;
  esac
done
[ $# -ge 2 ] || fail "no game command after --"
shift

work=$(mktemp -d) || fail "cannot make a temporary folder"
server_pid=""
reader_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null
    wait "$server_pid" 2>/dev/null
  fi
  [ -n "$reader_pid" ] && wait "$reader_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The server's first line names the address it listens on; the rest (a line per request) is kept.
mkfifo "$work/out" || fail "cannot make a pipe"
"$server" --port 0 >"$work/out" &
server_pid=$!
exec 3<"$work/out"
IFS= read -r -t 20 first <&3 || fail "the game server printed no address"
case $first in
  "listening on "*) url=${first#listening on } ;;
  *) fail "the game server did not start: $first" ;;
esac
cat <&3 >"$work/requests" &
reader_pid=$!
exec 3<&-

game_args=()
if [ -n "$data_dir" ]; then
  rm -rf "$data_dir" && mkdir -p "$data_dir" || fail "cannot empty $data_dir"
  # The preferences file as the game writes it.
  if [ -n "$language" ]; then
    printf '{"LANGUAGE_CODE":"%s"}\n' "$language" >"$data_dir/preferences.json" || fail "cannot write the preferences"
  fi
  game_args=(--data-dir "$data_dir")
elif [ -n "$language" ]; then
  fail "--language needs --fresh-data-dir"
fi

"$@" "${game_args[@]}" --server "$url"
rc=$?

kill "$server_pid" 2>/dev/null
wait "$server_pid" 2>/dev/null
server_pid=""
wait "$reader_pid" 2>/dev/null
reader_pid=""
for text in "${expected[@]}"; do
  if ! awk -v t="$text" 'index($0, t) == 1 { found = 1 } END { exit !found }' "$work/requests"; then
    echo "with_game_server: the game sent no request \"$text\"; the server answered:" >&2
    sed 's/^/  /' "$work/requests" >&2
    [ "$rc" -ne 0 ] || rc=1
  fi
done
exit "$rc"
