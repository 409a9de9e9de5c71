#!/usr/bin/env bash
# `cmake --install` lays out a program that runs from its prefix alone: started from elsewhere,
# the installed program shows the green mats and, after Start, card faces, all read from the
# prefix's own pictures.
# Usage: installed_program.sh PATH-TO-NIMBREL (in its build folder)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/x_session.bash"

program=${1:?usage: installed_program.sh PATH-TO-NIMBREL}
build=$(cd "$(dirname "$program")" && pwd)
e2e_require Xvfb xdotool import convert compare timeout cmake
[ -f "$build/cmake_install.cmake" ] || e2e_skip "$build is not a build folder"

prefix="$E2E_TMP/prefix"
cmake --install "$build" --prefix "$prefix" >"$E2E_TMP/install.log" ||
  e2e_fail "cmake --install failed: $(cat "$E2E_TMP/install.log")"
[ -x "$prefix/bin/nimbrel" ] || e2e_fail "no executable at $prefix/bin/nimbrel"
pictures="$prefix/share/nimbrel/resources"
for name in Green $(seq -f 'karuta%g' 0 99); do
  [ -s "$pictures/$name.png" ] || e2e_fail "the install has no $name.png in $pictures"
done

card0_area="31 75 70 160"
start_button="491 21"

e2e_start_xvfb
# Started from another folder, so that nothing is found relative to the working folder.
e2e_start_program "$prefix/bin/nimbrel" /
e2e_find_main_window
window=$WINDOW
e2e_window_geometry "$window"

# The mat comes from the installed Green picture: without it the slot shows the window's colour.
e2e_wait_for_mat "$card0_area" card0.opened

xdotool mousemove --window "$window" $start_button click 1
e2e_wait_for_change "$card0_area" card0.opened card0.dealt 10 \
  "no card face appeared in slot 0 after pressing Start"
e2e_wait_until_still "$card0_area" card0.dealt
if e2e_is_green card0.dealt; then
  e2e_fail "slot 0 still shows a bare mat after Start (mean colour $(e2e_mean_colour card0.dealt))"
fi
e2e_expect_no_report

# The window is gone before xdotool sends the key releases, which it then reports as an error.
xdotool key --window "$window" ctrl+q 2>"$E2E_TMP/xdotool.err" || true
e2e_wait_for_exit 20
[ "$APP_STATUS" -eq 0 ] || e2e_fail "the installed program exited with status $APP_STATUS"
echo "PASS: the installed program found its pictures and quit with status 0"
