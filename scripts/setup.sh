#!/usr/bin/env bash
# Installs, when missing, every Debian package the project builds, runs and tests with.
# Runs `apt-get update` only when something has to be installed; nothing else is downloaded.
set -euo pipefail

packages=(
    build-essential g++ cmake ninja-build pkg-config
    libsdl1.2-dev libsdl-mixer1.2-dev
    libdevil-dev
    libfreetype-dev
    liblua5.2-dev libluabind-dev
    libboost-dev libboost-filesystem-dev libboost-system-dev libboost-program-options-dev
    libboost-thread-dev libboost-date-time-dev
    libtinyxml-dev
    zlib1g-dev libminizip-dev
    libogg-dev libvorbis-dev libtheora-dev
    libgl-dev libgl1-mesa-dri libglx-mesa0 xvfb xauth
    libx11-dev libxtst-dev
    libgtest-dev googletest
    zip unzip
    clang-format
    ccache
    fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if ((${#missing[@]})); then
    echo "setup: installing ${missing[*]}"
    sudo_cmd=()
    if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
