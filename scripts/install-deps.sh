#!/bin/sh
# Installs every Debian package that building, running and testing Selvarin needs.
# Idempotent: installs only what is missing.
set -eu

PACKAGES="build-essential cmake ninja-build ccache pkg-config git
qt6-base-dev libgl-dev
libswe-dev swe-basic-data swetest
libsqlite3-dev sqlite3 zlib1g-dev libjpeg-dev
libgtest-dev libgmock-dev libbenchmark-dev
fonts-dejavu-core fonts-symbola
poppler-utils
libcups2-dev cups-daemon cups-client cups-core-drivers
libgeonames-dev python3 tzdata"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
echo "Installing:$missing"
if ! $SUDO apt-get install -y --no-install-recommends $missing; then
    $SUDO apt-get update
    $SUDO apt-get install -y --no-install-recommends $missing
fi
