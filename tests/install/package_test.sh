#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package and checks what it holds and depends on, how its program is built,
# and that lintian finds nothing wrong with it. In CI (as root on a machine of its own) it also
# installs the package, runs the installed program and removes it again.
set -u
build=$1
fail() { echo "FAIL: $*"; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(date +%s)}
cpack --config "$build/CPackConfig.cmake" -B "$out" >/dev/null || fail "cpack failed"
deb=$(ls "$out"/halvory_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no .deb was built"
echo "built $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins fonts-liberation; do
    echo "$depends" | grep -q "$needed" || fail "Depends lacks $needed: $depends"
done
contents=$(dpkg-deb -c "$deb")
for path in ./usr/games/halvory ./usr/lib/halvory/modules/halvory_charts.so \
    ./usr/share/applications/org.halvory.Halvory.desktop \
    ./usr/share/metainfo/org.halvory.Halvory.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/halvory.svg ./usr/share/doc/halvory/copyright \
    ./usr/share/doc/halvory/changelog.gz ./usr/share/man/man6/halvory.6.gz; do
    echo "$contents" | grep -q " $path\$" || fail "the package lacks $path"
done
echo "$contents" | grep -q " ./usr/bin/" && fail "the package puts something in /usr/bin"

# The program as the package holds it: stripped, hardened, with no run path of its own.
unpacked=$(mktemp -d)
trap 'rm -rf "$out" "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
file -b "$unpacked/usr/games/halvory" | grep -q ', stripped' || fail "the program is not stripped"
dynamic=$(readelf -d "$unpacked/usr/games/halvory")
echo "$dynamic" | grep -qE 'RPATH|RUNPATH' && fail "the program has a run path: $dynamic"
echo "$dynamic" | grep -q 'BIND_NOW' || fail "the program is not linked with -z now"
readelf -lW "$unpacked/usr/games/halvory" | grep -q GNU_RELRO || fail "the program has no RELRO"
readelf -sW --dyn-syms "$unpacked/usr/games/halvory" | grep -q '__stack_chk_fail' ||
    fail "the program has no stack protector"
zcat "$unpacked/usr/share/doc/halvory/changelog.gz" | head -1 | grep -qx 'halvory (.*) unstable; urgency=medium' ||
    fail "the changelog is not in Debian's form"

# What a distribution's checker says: no error and no warning. Its pedantic notes are shown.
if command -v lintian >/dev/null; then
    findings=$(lintian --pedantic --info --display-experimental "$deb" 2>/dev/null)
    [ -n "$findings" ] && echo "lintian says:" && echo "$findings"
    echo "$findings" | grep -qE '^(E|W): ' && fail "lintian found errors or warnings"
    echo "lintian: no error and no warning"
else
    fail "lintian is not installed"
fi

if [ "${CI:-}" != "true" ] || [ "$(id -u)" -ne 0 ]; then
    echo "not installed: that is done only in CI, as root"
    exit 0
fi
if dpkg -s halvory >/dev/null 2>&1; then
    fail "a halvory package is already installed; not touching it"
fi
DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$deb" >/dev/null ||
    fail "the package did not install"
version=$(/usr/games/halvory --version)
dpkg -r halvory >/dev/null || fail "the package did not remove"
[ "$version" = "halvory $(dpkg-deb -f "$deb" Version)" ] || fail "installed program said: $version"
echo "installed, ran ($version) and removed"
