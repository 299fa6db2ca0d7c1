# A malformed line is reported with its number and the run goes on; --strict stops with code 2.
source "$(dirname "$0")/lib.bash"
out="$("$courtline" --headless --data-dir "$work/d" <<< $'# comment\n\nfly away\nframes 3\nstate')"
error="$(sed -n 1p <<< "$out")"
expect_eq "$(field "$error" '"line 3" in s["error"]')" True "error names the line"
expect_eq "$(field "$(sed -n 2p <<< "$out")" 's["frame"]')" 3 "goes on after an error"
set +e
"$courtline" --headless --strict --data-dir "$work/e" <<< $'frames -1\nstate' > "$work/strict.out"
code=$?
set -e
expect_eq "$code" 2 "strict exit code"
expect_eq "$(wc -l < "$work/strict.out" | tr -d ' ')" 1 "strict stops at the error"

# A line that is not UTF-8 is refused like any other, in valid JSON.
printf '\xff\nstate\n' | "$courtline" --headless --data-dir "$work/f" > "$work/utf8.out"
expect_eq "$(field "$(sed -n 1p "$work/utf8.out")" '"line 1" in s["error"]')" True "a bad byte is one error"
expect_eq "$(field "$(sed -n 2p "$work/utf8.out")" 's["frame"]')" 0 "goes on after a bad byte"
echo "driver_errors: ok"
