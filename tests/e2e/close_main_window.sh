#!/usr/bin/env bash
# The real program in Xvfb: closing its main window, as its close button does, ends the run with
# status 0. With no window manager in Xvfb, a small helper sends the close request itself.
# Usage: close_main_window.sh PATH-TO-NIMBREL
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/x_session.bash"

program=${1:?usage: close_main_window.sh PATH-TO-NIMBREL}
e2e_require Xvfb xdotool timeout g++
if ! g++ -std=c++17 -O1 -o "$E2E_TMP/wm_delete_window" "$here/wm_delete_window.cpp" -lX11 \
     2>"$E2E_TMP/helper.log"; then
  cat "$E2E_TMP/helper.log"
  echo "SKIP: cannot build the close helper (libx11-dev missing?)"
  exit 77
fi

e2e_start_xvfb
e2e_start_program "$program"
e2e_find_main_window
window=$WINDOW

"$E2E_TMP/wm_delete_window" "$window" || e2e_fail "could not send the close request"
e2e_wait_for_exit 20
[ "$APP_STATUS" -eq 0 ] ||
  e2e_fail "the program exited with status $APP_STATUS after its main window was closed"
e2e_expect_no_report
echo "PASS: closing the main window ended the run with status 0"
