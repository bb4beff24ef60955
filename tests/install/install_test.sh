#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch DESTDIR and checks the tree a desktop needs: the program, its
# menu entry and AppStream file (both validated), the file type of a saved battle, and the icons
# at every size of the theme.
set -u
build=$1
fail() { echo "FAIL: $*"; exit 1; }
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null || fail "cmake --install failed"

expected="usr/bin/halvory
usr/lib/halvory/modules/halvory_charts.so
usr/share/applications/org.halvory.Halvory.desktop
usr/share/doc/halvory/changelog.gz
usr/share/doc/halvory/copyright
usr/share/icons/hicolor/128x128/apps/halvory.png
usr/share/icons/hicolor/128x128/mimetypes/application-x-halvory-battle.png
usr/share/icons/hicolor/16x16/apps/halvory.png
usr/share/icons/hicolor/16x16/mimetypes/application-x-halvory-battle.png
usr/share/icons/hicolor/22x22/apps/halvory.png
usr/share/icons/hicolor/22x22/mimetypes/application-x-halvory-battle.png
usr/share/icons/hicolor/24x24/apps/halvory.png
usr/share/icons/hicolor/24x24/mimetypes/application-x-halvory-battle.png
usr/share/icons/hicolor/256x256/apps/halvory.png
usr/share/icons/hicolor/256x256/mimetypes/application-x-halvory-battle.png
usr/share/icons/hicolor/32x32/apps/halvory.png
usr/share/icons/hicolor/32x32/mimetypes/application-x-halvory-battle.png
usr/share/icons/hicolor/48x48/apps/halvory.png
usr/share/icons/hicolor/48x48/mimetypes/application-x-halvory-battle.png
usr/share/icons/hicolor/64x64/apps/halvory.png
usr/share/icons/hicolor/64x64/mimetypes/application-x-halvory-battle.png
usr/share/icons/hicolor/scalable/apps/halvory.svg
usr/share/icons/hicolor/scalable/mimetypes/application-x-halvory-battle.svg
usr/share/man/man6/halvory.6.gz
usr/share/metainfo/org.halvory.Halvory.metainfo.xml
usr/share/mime/packages/halvory.xml"
found=$(cd "$root" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$found" = "$expected" ] || fail "installed tree differs:
$found"
[ -x "$root/usr/bin/halvory" ] || fail "the program is not executable"

for size in 16 22 24 32 48 64 128 256; do
    for icon in apps/halvory mimetypes/application-x-halvory-battle; do
        info=$(file -b "$root/usr/share/icons/hicolor/${size}x${size}/$icon.png")
        case "$info" in
            "PNG image data, $size x $size,"*) ;;
            *) fail "the ${size}px icon $icon is: $info" ;;
        esac
    done
done

desktop="$root/usr/share/applications/org.halvory.Halvory.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate refused the menu entry"
for line in "Name=Halvory" "Icon=halvory" "Exec=halvory %f" "Categories=Game;StrategyGame;" \
    "MimeType=application/x-halvory-battle;"; do
    grep -qxF "$line" "$desktop" || fail "the menu entry lacks $line"
done
grep -q '^Comment=.' "$desktop" || fail "the menu entry has no Comment"

grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    "$root/usr/share/doc/halvory/copyright" || fail "the copyright file is not machine-readable"
zcat "$root/usr/share/man/man6/halvory.6.gz" | grep -q '^\.TH HALVORY 6 ' ||
    fail "the manual page is not in section 6"

# The file type: the MIME database built from the package file alone knows it by its name, by
# its first line, as a kind of plain text, with its icon.
mime="$root/usr/share/mime"
update-mime-database "$mime" 2>/dev/null || fail "update-mime-database refused the file type"
type="$mime/application/x-halvory-battle.xml"
[ -f "$type" ] || fail "the MIME database does not know application/x-halvory-battle"
grep -qxF 'application/x-halvory-battle:*.halvory' <(cut -d: -f2- "$mime/globs2") ||
    fail "the file type has no *.halvory glob"
grep -q 'halvory-battle;' "$mime/magic" || fail "the file type has no magic match on its header"
grep -q 'application/x-halvory-battle text/plain' "$mime/subclasses" ||
    fail "the file type is not a kind of text/plain"
grep -q 'application/x-halvory-battle:application-x-halvory-battle' "$mime/icons" ||
    fail "the file type names no icon"

metainfo="$root/usr/share/metainfo/org.halvory.Halvory.metainfo.xml"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refused the metainfo file"
# Software centres find the program for a battle file through the type it declares it opens.
grep -qF '<mediatype>application/x-halvory-battle</mediatype>' "$metainfo" ||
    fail "the metainfo file does not declare the battle file's type"

"$root/usr/bin/halvory" --version | grep -qx 'halvory [0-9]*\.[0-9]*\.[0-9]*' ||
    fail "the installed program does not tell its version"
echo "the installed tree is complete and valid"
