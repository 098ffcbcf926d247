# Shared by tools/run and tools/test: the repository root, the Debian packages Vantelle needs,
# and installing whatever of them is missing.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD_DIR="$ROOT/build"

# To build the engine, the companion and the window.
BUILD_PACKAGES=(g++ make cmake pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev)
# To run the window and show Chinese captions.
RUN_PACKAGES=(fonts-wqy-microhei fonts-urw-base35 xvfb xauth imagemagick)
# To run every test headless.
TEST_PACKAGES=(libgtest-dev libgmock-dev xdotool x11-utils dbus desktop-file-utils appstream dpkg-dev file libxml2-utils groff-base man-db chromium firefox-esr)
# For tools/lint (static checks) and tools/fuzz (libFuzzer runs).
CHECK_PACKAGES=(clang clang-tidy clang-format cppcheck libclang-rt-14-dev)

missing_packages() {
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${db:Status-Status}\n' "$pkg" 2>/dev/null | grep -qx installed; then
            printf '%s\n' "$pkg"
        fi
    done
}

ensure_packages() {
    local missing
    mapfile -t missing < <(missing_packages "$@")
    [ "${#missing[@]}" -eq 0 ] && return 0
    echo "Installing missing Debian packages: ${missing[*]}" >&2
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
            sudo=(sudo)
        elif command -v sudo >/dev/null 2>&1 && [ -t 0 ]; then
            sudo=(sudo)
        else
            echo "error: these Debian packages are missing and I cannot install them (not root, no sudo):" >&2
            echo "  ${missing[*]}" >&2
            echo "Install them with: apt-get install ${missing[*]}" >&2
            exit 1
        fi
    fi
    export DEBIAN_FRONTEND=noninteractive
    if ! { "${sudo[@]}" apt-get update -qq && "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >&2; then
        echo "error: could not install these Debian packages: ${missing[*]}" >&2
        exit 1
    fi
}

configure_and_build() {
    local dir="$1"; shift
    cmake -S "$ROOT" -B "$dir" "$@" >/dev/null
    cmake --build "$dir" -j "$(nproc)"
}
