#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package and checks what it holds and depends on. In CI (as root on a machine
# of its own) it also installs the package, runs the installed program and removes it again.
set -u
build=$1
fail() { echo "FAIL: $*"; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$out" >/dev/null || fail "cpack failed"
deb=$(ls "$out"/halvory_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no .deb was built"
echo "built $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins fonts-liberation; do
    echo "$depends" | grep -q "$needed" || fail "Depends lacks $needed: $depends"
done
contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/halvory ./usr/share/applications/org.halvory.Halvory.desktop \
    ./usr/share/metainfo/org.halvory.Halvory.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/halvory.svg; do
    echo "$contents" | grep -q " $path\$" || fail "the package lacks $path"
done

if [ "${CI:-}" != "true" ] || [ "$(id -u)" -ne 0 ]; then
    echo "not installed: that is done only in CI, as root"
    exit 0
fi
if dpkg -s halvory >/dev/null 2>&1; then
    fail "a halvory package is already installed; not touching it"
fi
DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$deb" >/dev/null ||
    fail "the package did not install"
version=$(/usr/bin/halvory --version)
dpkg -r halvory >/dev/null || fail "the package did not remove"
[ "$version" = "halvory $(dpkg-deb -f "$deb" Version)" ] || fail "installed program said: $version"
echo "installed, ran ($version) and removed"
