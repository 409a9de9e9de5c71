#!/usr/bin/env bash
# The real program in Xvfb: closing its main window, as its close button does, ends the run with
# status 0. With no window manager in Xvfb, the helper wm_delete_window (built with the tests)
# sends the close request itself.
# Usage: close_main_window.sh PATH-TO-NIMBREL PATH-TO-WM-DELETE-WINDOW
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/x_session.bash"

program=${1:?usage: close_main_window.sh PATH-TO-NIMBREL PATH-TO-WM-DELETE-WINDOW}
close_request=${2:?usage: close_main_window.sh PATH-TO-NIMBREL PATH-TO-WM-DELETE-WINDOW}
e2e_require Xvfb xdotool timeout
[ -x "$close_request" ] || e2e_fail "no close helper at $close_request"

e2e_start_xvfb
e2e_start_program "$program"
e2e_find_main_window
window=$WINDOW

"$close_request" "$window" || e2e_fail "could not send the close request"
e2e_wait_for_exit 20
[ "$APP_STATUS" -eq 0 ] ||
  e2e_fail "the program exited with status $APP_STATUS after its main window was closed"
e2e_expect_no_report
echo "PASS: closing the main window ended the run with status 0"
