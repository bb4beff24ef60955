#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the project's CHANGELOG.md (Keep a Changelog) as the Debian changelog of a native
# package: one entry per released version, its items as the entry's lines, dated by the release.
#   debian_changelog.sh CHANGELOG.md MAINTAINER > changelog
set -eu
source=$1
maintainer=$2
awk -v maintainer="$maintainer" '
function close_entry() {
    if (version != "") {
        if (item != "") print "  * " item
        item = ""
        cmd = "date -u -R -d " date " 2>/dev/null"
        cmd | getline stamp
        close(cmd)
        print ""
        print " -- " maintainer "  " stamp
        print ""
    }
}
/^## \[[0-9]/ {
    close_entry()
    version = $2; gsub(/[\[\]]/, "", version)
    date = $4
    print "halvory (" version ") unstable; urgency=medium"
    print ""
    next
}
version != "" && /^- / { if (item != "") print "  * " item; item = substr($0, 3); next }
version != "" && /^  [^ ]/ { sub(/^ +/, ""); item = item "\n    " $0; next }
END { close_entry() }
' "$source" | sed '$ d'
