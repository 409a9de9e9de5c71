# Installs the Debian packages given as arguments, skipping those already installed. Sourced by
# tools/play.sh and tools/test.sh; needs root, or sudo when not root.

nimbrel_install_packages() {
  local pkg
  local -a missing=()
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  if [ "${#missing[@]}" -eq 0 ]; then
    return 0
  fi

  local -a as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  # The package lists are fetched only when something has to be installed.
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}" </dev/null
}

# What building and running the game needs.
NIMBREL_BUILD_PACKAGES=(g++ cmake ninja-build qt6-base-dev
                        fonts-ipaexfont-mincho fonts-ipaexfont-gothic)
# What the tests need on top: GoogleTest, and an X server with tools to drive and photograph the
# real program (libx11-dev for the helper that closes a window as a window manager would).
# fonts-dejavu-core: the only faces of the test that runs the game without a Japanese font.
NIMBREL_TEST_PACKAGES=(googletest libgtest-dev xvfb xdotool x11-utils imagemagick libx11-dev
                       fonts-dejavu-core)
# The fuzzer of the property-list decoder (fuzz/run.sh): clang with libFuzzer and the sanitizers.
NIMBREL_FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)
