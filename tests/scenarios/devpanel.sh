# The developer panel through the driver: F1 opens it on the camera tab with only its own buttons
# live, the game-speed slider sets the time scale and the physics step, the level tab jumps to a
# typed level, the values tab writes an int, and its X closes it and gives the court back.
source "$(dirname "$0")/lib.bash"
data="$work/data"
# The tutorial (tutorial.sh's) would hide the buy buttons until its first step is done.
play "$data" <<< 'setpref int isTutorialPlayed 1' > /dev/null

out="$(play "$data" <<'SCRIPT'
click TapToPlayButton
key F1
frames 3
state
click CameraTab
set GameSpeedSlider 2
state
click LevelTab
type LevelInput 3
click GoButton
state
click ValuesTab
frames 3
click IntTypeButton
type PrefsKeyInput DevScore
type PrefsValueInput 42
click SetButton
prefs
click CloseDevPanelButton
state
SCRIPT
)"
opened="$(sed -n 1p <<< "$out")"
speed="$(sed -n 2p <<< "$out")"
level="$(sed -n 3p <<< "$out")"
prefs="$(sed -n 4p <<< "$out")"
closed="$(sed -n 5p <<< "$out")"
expect_eq "$(field "$opened" 's["devPanel"]')" "{'open': True, 'tab': 'CameraTab'}" "F1 opens on the camera tab"
expect_eq "$(field "$opened" 's["buttons"]')" "['CloseDevPanelButton', 'CameraTab', 'LevelTab', 'ValuesTab', 'TimerTab']" "only the panel's buttons"
expect_eq "$(field "$speed" '(s["timeScale"], round(s["physicsStep"], 6))')" "(2.0, 0.01)" "game speed 2"
expect_eq "$(field "$level" 's["level"]')" "{'index': 2, 'label': 'Level 3'}" "level jump"
expect_eq "$(field "$level" 's["devPanel"]["tab"]')" "LevelTab" "level tab"
expect_eq "$(field "$prefs" '(s["ints"]["Level"], s["ints"]["DevScore"])')" "(2, 42)" "stored values"
expect_eq "$(field "$closed" 's["devPanel"]["open"]')" False "closed"
expect_eq "$(field "$closed" '"BuyButton" in s["buttons"] and "CameraTab" not in s["buttons"]')" True "the court is live again"

# Refused: a value outside the slider's range, a slider or field that is not shown, a bad number.
errors="$(play "$data" <<'SCRIPT' || true
set GameSpeedSlider 2
key F1
frames 3
set GameSpeedSlider 9
set GameSpeedSlider fast
type LevelInput 3
state
SCRIPT
)"
expect_eq "$(grep -c '"error"' <<< "$errors")" 1 "strict: the first refusal ends the run"
expect_eq "$(sed -n 1p <<< "$errors" | grep -c 'no active, interactable slider')" 1 "a closed panel has no sliders"
loose="$("$courtline" --headless --data-dir "$data" <<'SCRIPT'
key F1
frames 3
set GameSpeedSlider 9
set GameSpeedSlider fast
type LevelInput 3
state
SCRIPT
)"
expect_eq "$(grep -c '"error"' <<< "$loose")" 3 "out of range, not a number, field on a hidden page"
expect_eq "$(tail -n 1 <<< "$loose" | python3 -c 'import json,sys; print(json.loads(sys.stdin.read())["timeScale"])')" 1.0 "nothing changed"
echo "devpanel: ok"
