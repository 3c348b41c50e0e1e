#!/usr/bin/env bash
# Runs vektalink-headless as a user would and checks its output, exit codes and files.
set -u
headless=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

printf 'Hello\r\nWorld\t!\x05' > "$work/in.bin"
out=$("$headless" --input "$work/in.bin" --cols 40 --rows 16 --replies "$work/replies.bin" \
      --png "$work/c.png" --png-text "$work/t.png" --png-graphics "$work/g.png" 2>"$work/err")
[ $? -eq 0 ] || fail "a good run exits 0: $(cat "$work/err")"
expected=$(printf 'Hello\nWorld   !\n%.0s' ; for i in $(seq 14); do echo; done; echo "cursor 2 10")
[ "$out" = "$expected" ] || fail "screen dump: got [$out]"
[ "$(od -An -tx1 "$work/replies.bin" | tr -d ' ')" = "06" ] || fail "the ENQ is answered with ACK"
for f in c t g; do
  [ "$(head -c 8 "$work/$f.png" | od -An -tx1 | tr -d ' ')" = "89504e470d0a1a0a" ] || fail "$f.png is a PNG"
done

printf '\x10I 0 255 0 3\r\n\x10L 1 1 30 20\r\n\x10?\r\nok\x10clear\r\n' > "$work/draw.bin"
out=$("$headless" --input "$work/draw.bin" --cols 40 --rows 16 --replies "$work/size.bin" \
      --png-graphics "$work/draw.png" 2>"$work/err")
[ "$(echo "$out" | head -1)" = "okclear" ] || fail "commands are drawn, a failed one shown: got [$out]"
tr '\r' '#' < "$work/size.bin" | grep -qxE '[1-9][0-9]*, [1-9][0-9]*#' || fail "\"?\" answers the layer size"
[ "$(head -c 8 "$work/draw.png" | od -An -tx1 | tr -d ' ')" = "89504e470d0a1a0a" ] || fail "draw.png is a PNG"

"$headless" --input "$work/in.bin" --stats | grep -qE '^stats 15 bytes [0-9.]+ s [0-9.]+ MB/s$' \
  || fail "--stats prints bytes, seconds and MB/s"

check_error() {  # expected exit code, argument list...
  local code=$1
  shift
  "$headless" "$@" >/dev/null 2>"$work/err"
  local got=$?
  [ $got -eq "$code" ] || fail "'$*' exits $got, not $code"
  local lines
  lines=$(grep -c 'vektalink-headless:' "$work/err")
  [ "$lines" -eq 1 ] || fail "'$*' gives one error line: $(cat "$work/err")"
}
check_error 2 --cols 80
check_error 2 --input "$work/in.bin" --rows 0
check_error 2 --input "$work/in.bin" --bogus
check_error 1 --input "$work/missing.bin"
check_error 1 --input "$work/in.bin" --png "$work/no/such/dir/x.png"
check_error 1 --input "$work/in.bin" --replies "$work/no/such/dir/r.bin"
check_error 2 --input "$work/in.bin" --trace "$work/trace.txt"

# Every output that cannot be written fails the run: a full device, a path that cannot be made.
for option in --png --png-text --png-graphics --replies; do
  check_error 1 --input "$work/in.bin" "$option" /dev/full
  check_error 1 --input "$work/in.bin" "$option" /proc/vekta-headless-output
done
check_error 1 --input "$work/in.bin" --diagnostics 1 --trace /dev/full
"$headless" --input "$work/in.bin" >/dev/full 2>"$work/err"
[ $? -eq 1 ] || fail "a screen text that cannot be written fails the run"
grep -qx 'vektalink-headless: cannot write standard output: No space left on device' "$work/err" \
  || fail "standard output full: $(cat "$work/err")"

# A directory is no input.
check_directory() {  # argument list naming "$work" as a file to read
  "$headless" "$@" >/dev/null 2>"$work/err"
  [ $? -eq 1 ] || fail "'$*' exits 1"
  [ "$(cat "$work/err")" = "vektalink-headless: cannot read $work: Is a directory" ] \
    || fail "'$*': $(cat "$work/err")"
}
check_directory --input "$work"
check_directory --port /dev/null --baud 9600 --send "$work"

# Standard input is received as it is read, in pieces that cut no sequence differently from the
# file's: the same screen and the same replies.
head -c 300000 /dev/urandom | tr '\000-\037' 'A-Z[\\]^_ \n\r\033\033\033\033;;;;0123' > "$work/big.bin"
printf '\033[6n\005' >> "$work/big.bin"
from_file=$("$headless" --input "$work/big.bin" --replies "$work/file-replies.bin" 2>/dev/null)
from_pipe=$(cat "$work/big.bin" | "$headless" --input - --replies "$work/pipe-replies.bin" 2>/dev/null)
[ "$from_file" = "$from_pipe" ] || fail "standard input and the file give the same screen"
cmp -s "$work/file-replies.bin" "$work/pipe-replies.bin" || fail "and the same replies"

# The trace of the escape sequences follows the screen text, or goes to a file of its own.
printf 'hi\x1b[2;3Hyo\x1b[?5A' > "$work/esc.bin"
screen=$(printf 'hi\n  yo[?5A\n'; for i in $(seq 14); do echo; done; echo "cursor 2 9")
trace=$(printf 'PASS: <ESC>[2;3H\n\x1b[41mFAIL: <ESC>[?5A\x1b[0m')
out=$("$headless" --input "$work/esc.bin" --cols 40 --rows 16 --diagnostics 2 2>/dev/null)
[ "$out" = "$screen"$'\n'"$trace" ] || fail "the trace follows the screen text: got [$out]"
out=$("$headless" --input "$work/esc.bin" --cols 40 --rows 16 --diagnostics 2 \
      --trace "$work/trace.txt" 2>/dev/null)
[ "$out" = "$screen" ] || fail "with --trace the screen text stands alone: got [$out]"
[ "$(cat "$work/trace.txt")" = "$trace" ] || fail "--trace F holds the trace"

exit $((failures > 0))
