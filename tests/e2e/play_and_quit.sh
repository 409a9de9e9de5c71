#!/usr/bin/env bash
# The real program in Xvfb: it opens its 570x510 main window, a press of Start deals cards onto
# the mats, a click on a card is judged, and Ctrl+Q ends the run with status 0.
# Usage: play_and_quit.sh PATH-TO-NIMBREL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/x_session.bash"

program=${1:?usage: play_and_quit.sh PATH-TO-NIMBREL}
e2e_require Xvfb xdotool import convert compare timeout

# Window content coordinates, from the window's design.
start_button="491 21"        # centre of the Start button (457,10 69x22)
card0_centre="66 155"        # centre of card 0 (31,75 70x160)
card0_area="31 75 70 160"
verdict_area="408 472 66 20" # the verdict label (404,472 100x20) clear of its neighbours

e2e_start_xvfb
e2e_start_program "$program"
e2e_find_main_window
window=$WINDOW
e2e_window_geometry "$window"
[ "$WIN_W" -eq 570 ] && [ "$WIN_H" -eq 510 ] ||
  e2e_fail "the main window is ${WIN_W}x${WIN_H}, not 570x510"

e2e_wait_for_mat "$card0_area" card0.before
cp "$E2E_TMP/screen.png" "$E2E_TMP/opened.png"

# Start: ten cards are dealt, so card 0 shows a face instead of the bare mat.
xdotool mousemove --window "$window" $start_button click 1
e2e_wait_for_change "$card0_area" card0.before card0.dealt 10 \
  "card 0 still looks as before after pressing Start"
e2e_wait_until_still "$card0_area" card0.dealt
cp "$E2E_TMP/screen.png" "$E2E_TMP/dealt.png"

# A click on card 0 is judged: the verdict shows, right or wrong.
e2e_shot $verdict_area verdict.before
xdotool mousemove --window "$window" $card0_centre click 1
e2e_wait_for_change "$verdict_area" verdict.before verdict.after 10 \
  "no verdict appeared after clicking a card"
cp "$E2E_TMP/screen.png" "$E2E_TMP/judged.png"
e2e_expect_no_report

# Quit from the keyboard ends the run cleanly.
# The window is gone before xdotool sends the key releases, which it then reports as an error.
xdotool key --window "$window" ctrl+q 2>"$E2E_TMP/xdotool.err" || true
e2e_wait_for_exit 20
[ "$APP_STATUS" -eq 0 ] || e2e_fail "the program exited with status $APP_STATUS after Ctrl+Q"
e2e_expect_no_report
echo "PASS: played a round and quit with status 0"
