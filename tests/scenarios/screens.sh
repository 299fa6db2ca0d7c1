# The first screens through the driver: a fresh start at the main menu, tap to play, a purchase
# that charges the whole price, the settings switches, and a restart that keeps all of it.
source "$(dirname "$0")/lib.bash"
data="$work/data"
# The tutorial (tutorial.sh's) would hide the buy buttons until its first step is done.
play "$data" <<< 'setpref int isTutorialPlayed 1' > /dev/null

first="$(play "$data" <<'SCRIPT'
state
click TapToPlayButton
state
key L
click SpeedUpgradeButton
click BuyButton
click SettingsButton
click SoundButton
click VibrationButton
click CloseSettingsButton
state
quit
SCRIPT
)"
menu="$(sed -n 1p <<< "$first")"
court="$(sed -n 2p <<< "$first")"
after="$(sed -n 3p <<< "$first")"
expect_eq "$(field "$menu" 's["screens"]')" "{'mainMenu': True, 'inGame': False, 'finish': False}" "fresh start"
expect_eq "$(field "$menu" 's["buttons"]')" "['TapToPlayButton']" "menu buttons"
expect_eq "$(field "$court" 's["screens"]["inGame"] and not s["screens"]["mainMenu"]')" True "tap to play"
expect_eq "$(field "$court" '"BuyButton" in s["buttons"] and "SpeedUpgradeButton" in s["buttons"]')" True "court buttons"
price="$(field "$court" '[u["price"] for u in s["upgrades"] if u["name"] == "SpeedInc"][0]')"
buy="$(field "$court" '[u["price"] for u in s["upgrades"] if u["name"] == "PlayerInc"][0]')"
money="$(field "$after" 's["money"]')"
expect_eq "$money" "$(python3 -c "print(25 + 100 - $price - $buy)")" "whole prices charged"
expect_eq "$(field "$after" '[u["level"] for u in s["upgrades"] if u["name"] == "SpeedInc"][0]')" 1 "speed level"
expect_eq "$(field "$after" 's["haptics"].get("1")')" 2 "a success pulse per purchase"

second="$(play "$data" <<'SCRIPT'
state
prefs
click IncomeUpgradeButton
SCRIPT
)" || true  # strict: the refused click ends the run with code 2
restarted="$(sed -n 1p <<< "$second")"
prefs="$(sed -n 2p <<< "$second")"
expect_eq "$(field "$restarted" 's["money"]')" "$money" "balance after a restart"
expect_eq "$(field "$restarted" '[u["level"] for u in s["upgrades"] if u["name"] == "SpeedInc"][0]')" 1 "level after a restart"
expect_eq "$(field "$restarted" 's["screens"]["mainMenu"]')" True "a restart opens at the menu"
expect_eq "$(field "$prefs" '(s["ints"]["isSoundEnabled"], s["ints"]["isVibrationEnabled"])')" "(0, 0)" "switches after a restart"
# The income button is not shown at the menu, so the driver refuses to click it.
expect_eq "$(sed -n 3p <<< "$second" | grep -c '"error"')" 1 "no click on a hidden button"
echo "screens: ok"
