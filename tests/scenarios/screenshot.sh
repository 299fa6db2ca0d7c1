# Pictures need no display: --screenshot and the driver's screenshot command both write a PNG of
# the lit scene (SDL's offscreen video driver), and it is not a blank fill.
source "$(dirname "$0")/lib.bash"
# Mesa's software GL keeps allocations the leak checker cannot attribute; GL stays out of it.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export SDL_VIDEODRIVER=offscreen

"$courtline" --data-dir "$work/a" --screenshot "$work/start.png" --frames 30 2>/dev/null
play "$work/b" <<< $'advance 1\nscreenshot '"$work/mid.png"$'\nstate' > "$work/out" 2>/dev/null
expect_eq "$(field "$(tail -1 "$work/out")" 's["frame"]')" 60 "the script goes on after a picture"

for png in "$work/start.png" "$work/mid.png"; do
  [ -s "$png" ] || fail "$png was not written"
  read -r width height colours < <(identify -format '%w %h %k\n' "$png")
  expect_eq "$width x $height" "540 x 960" "picture size"
  [ "$colours" -gt 64 ] || fail "$png looks blank ($colours colours)"
done

# A picture that cannot be written is an error, never a success.
play "$work/c" <<< $'screenshot /dev/full\nstate' > "$work/full.out" 2>/dev/null || true
expect_eq "$(field "$(head -1 "$work/full.out")" '"/dev/full" in s.get("error", "")')" True "a full disk is an error line"
set +e
"$courtline" --data-dir "$work/d" --screenshot /dev/full --frames 1 2>/dev/null
code=$?
set -e
expect_eq "$code" 1 "--screenshot on a full disk"
echo "screenshot: ok"
