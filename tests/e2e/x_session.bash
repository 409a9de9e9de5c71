# Shared by the end-to-end scripts (sourced, not run): a private Xvfb display, the program under
# test in it, and helpers to find its window, photograph parts of it and wait for it to end.
# Everything started here is ended by the EXIT trap; on failure the screenshots and logs stay.

E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/nimbrel-e2e.XXXXXX")
E2E_XVFB_PID=""
E2E_APP_PID=""
E2E_KEEP=0

e2e_cleanup() {
  if [ -n "$E2E_APP_PID" ] && kill -0 "$E2E_APP_PID" 2>/dev/null; then
    kill "$E2E_APP_PID" 2>/dev/null || true
    wait "$E2E_APP_PID" 2>/dev/null || true
  fi
  if [ -n "$E2E_XVFB_PID" ]; then
    kill "$E2E_XVFB_PID" 2>/dev/null || true
    wait "$E2E_XVFB_PID" 2>/dev/null || true
  fi
  if [ "$E2E_KEEP" -eq 1 ]; then
    echo "screenshots and logs kept in $E2E_TMP" >&2
  else
    rm -rf "$E2E_TMP"
  fi
}
trap e2e_cleanup EXIT

# Fails the test. Inside a command substitution it ends only that subshell: the caller then ends
# too, through e2e_or_exit.
e2e_fail() {
  E2E_KEEP=1
  echo "FAIL: $*" >&2
  if [ -s "$E2E_TMP/app.err" ]; then
    echo "--- the program's standard error:" >&2
    cat "$E2E_TMP/app.err" >&2
  fi
  exit 1
}

# Ends the test when the command substitution just made failed: `x=$(...) || e2e_or_exit`.
e2e_or_exit() {
  E2E_KEEP=1
  exit 1
}

# Skips the test (status 77) for the reason $1; under CI (CI=true) fails instead, so that a machine
# without a tool cannot turn a run green.
e2e_skip() {
  case "${CI:-}" in
    true | 1) e2e_fail "$1, and under CI=true a test may not skip" ;;
  esac
  echo "SKIP: $1"
  exit 77
}

# Skips the test when a tool it needs is not installed.
e2e_require() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || e2e_skip "$tool is not installed"
  done
}

# Starts Xvfb on a display number it picks itself, and exports DISPLAY.
e2e_start_xvfb() {
  # With -displayfd the server writes its display number on fd 3 once it accepts clients.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp \
    3>"$E2E_TMP/display" 2>"$E2E_TMP/xvfb.log" &
  E2E_XVFB_PID=$!
  local i
  for i in $(seq 100); do
    [ -s "$E2E_TMP/display" ] && break
    kill -0 "$E2E_XVFB_PID" 2>/dev/null || e2e_fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
    sleep 0.1
  done
  [ -s "$E2E_TMP/display" ] || e2e_fail "Xvfb gave no display number in 10 s"
  export DISPLAY=":$(head -n 1 "$E2E_TMP/display")"
}

# Starts the program $1 in the background, in the folder $2 (default: this one); its output goes
# to app.out and app.err.
e2e_start_program() {
  # In a sanitizer build, leaks of the system libraries under Qt must not fail the run.
  local suppressions
  suppressions="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../tools" && pwd)/lsan.supp"
  (cd "${2:-.}" && LSAN_OPTIONS="suppressions=$suppressions${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
     QT_QPA_PLATFORM=xcb exec "$1") \
    >"$E2E_TMP/app.out" 2>"$E2E_TMP/app.err" </dev/null &
  E2E_APP_PID=$!
}

# Sets WINDOW to the id of the program's main window once it is on screen.
e2e_find_main_window() {
  WINDOW=$(timeout 20 xdotool search --sync --onlyvisible --name '^Nimbrel\(Mac\)$' |
             head -n 1) || true
  [ -n "$WINDOW" ] || e2e_fail "no visible window titled Nimbrel(Mac) within 20 s"
}

# Sets WIN_X, WIN_Y, WIN_W, WIN_H: the window's content on the screen.
e2e_window_geometry() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  WIN_X=$X WIN_Y=$Y WIN_W=$WIDTH WIN_H=$HEIGHT
}

# Saves the part x,y,w,h of the window (content coordinates) as $5.png in the work folder.
e2e_shot() {
  import -window root "$E2E_TMP/screen.png"
  convert "$E2E_TMP/screen.png" -crop "$3x$4+$((WIN_X + $1))+$((WIN_Y + $2))" +repage \
    "$E2E_TMP/$5.png"
}

# The number of pixels in which two saved shots differ.
e2e_difference() {
  local out
  # compare exits 1 when the pictures differ; the count is what matters.
  out=$(compare -metric AE "$E2E_TMP/$1.png" "$E2E_TMP/$2.png" null: 2>&1) || true
  case "$out" in
    '' | *[!0-9.e+]*) e2e_fail "compare could not compare $1 with $2: $out" ;;
  esac
  printf '%.0f\n' "$out"
}

# The mean colour of a saved shot, as "red green blue" from 0 to 255; fails the test when
# ImageMagick gives anything else.
e2e_mean_colour() {
  local out
  out=$(convert "$E2E_TMP/$1.png" -scale '1x1!' \
          -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info: 2>&1) || true
  [[ $out =~ ^[0-9]+\ [0-9]+\ [0-9]+$ ]] || e2e_fail "no mean colour for $1.png: $out"
  echo "$out"
}

# Whether the saved shot $1 is mostly green, as a bare mat is.
e2e_is_green() {
  local colour red green blue
  colour=$(e2e_mean_colour "$1") || e2e_or_exit
  read -r red green blue <<<"$colour"
  [ "$green" -gt "$red" ] && [ "$green" -gt "$blue" ]
}

# Waits up to 10 s until the part x,y,w,h (in $1) shows a bare green mat; saves it as $2.
e2e_wait_for_mat() {
  local area=($1) name=$2 i
  for i in $(seq 50); do
    e2e_shot "${area[@]}" "$name"
    e2e_is_green "$name" && return 0
    sleep 0.2
  done
  e2e_fail "no green mat at ${area[*]} within 10 s (mean colour $(e2e_mean_colour "$name"))"
}

# Waits up to $4 seconds until the part named $3 of the window (x,y,w,h in $1) differs from the
# earlier shot $2; fails with $5 otherwise.
e2e_wait_for_change() {
  local area=($1) before=$2 name=$3 seconds=$4 message=$5 i
  local difference
  for i in $(seq $((seconds * 5))); do
    e2e_shot "${area[@]}" "$name"
    difference=$(e2e_difference "$before" "$name") || e2e_or_exit
    [ "$difference" -gt 0 ] && return 0
    sleep 0.2
  done
  e2e_fail "$message"
}

# Waits until the part x,y,w,h (in $1) looks the same in two shots 0.3 s apart, at most 10 s; the
# last shot is saved as $2.
e2e_wait_until_still() {
  local area=($1) name=$2 i difference
  e2e_shot "${area[@]}" "$name"
  for i in $(seq 30); do
    sleep 0.3
    e2e_shot "${area[@]}" "$name.next"
    difference=$(e2e_difference "$name" "$name.next") || e2e_or_exit
    if [ "$difference" -eq 0 ]; then
      return 0
    fi
    mv "$E2E_TMP/$name.next.png" "$E2E_TMP/$name.png"
  done
  e2e_fail "the window did not settle within 10 s"
}

# Waits up to $1 seconds for the program to end and sets APP_STATUS to its exit status.
e2e_wait_for_exit() {
  local i
  for i in $(seq $(($1 * 10))); do
    kill -0 "$E2E_APP_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$E2E_APP_PID" 2>/dev/null && e2e_fail "the program was still running after $1 s"
  APP_STATUS=0
  wait "$E2E_APP_PID" || APP_STATUS=$?
  E2E_APP_PID=""
}

# Fails when the program reported an error that nothing handled.
e2e_expect_no_report() {
  if grep -q '^Unhandled ' "$E2E_TMP/app.err"; then
    e2e_fail "the program reported an unhandled error"
  fi
}
