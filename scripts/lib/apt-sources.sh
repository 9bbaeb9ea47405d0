# SPDX-License-Identifier: MIT
# Sourced by the helpers that fetch from Debian's archive (cross-deps,
# arm-sysroot, portable-root): where the machine's own apt sources find
# Debian's archive, read as apt reads them, so that a machine behind a
# mirror or a proxy of its own fetches through it. No address of an archive
# is written in the tree.

# The machine's apt set-up; the tests point it at a folder of their own.
apt_root=${ZARVEL_APT_ROOT:-}

# The release the machine runs (bookworm on Debian 12).
machine_codename() {
    (. "$apt_root/etc/os-release" && echo "$VERSION_CODENAME")
}

# Prints "URI SUITE SIGNED-BY" (SIGNED-BY may be empty) for every binary
# source in the machine's apt set-up: the deb822 .sources files and the
# one-line sources.list and .list files, disabled entries left out.
binary_sources() {
    local file
    for file in "$apt_root"/etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        awk '
            function flush(  i, j, u, s) {
                if (deb && enabled) {
                    split(uris, u, " "); split(suites, s, " ")
                    for (i in u) for (j in s) print u[i], s[j], key
                }
                deb = 0; enabled = 1; uris = ""; suites = ""; key = ""
            }
            BEGIN { enabled = 1 }
            /^[ \t]*#/ { next }
            /^[ \t]*$/ { flush(); next }
            /^Types:/ { deb = ($0 ~ /[ \t]deb([ \t]|$)/) }
            /^Enabled:/ { enabled = ($2 != "no") }
            /^URIs:/ { sub(/^URIs:[ \t]*/, ""); uris = $0 }
            /^Suites:/ { sub(/^Suites:[ \t]*/, ""); suites = $0 }
            /^Signed-By:/ { key = $2 }
            END { flush() }' "$file"
    done
    for file in "$apt_root"/etc/apt/sources.list "$apt_root"/etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        awk '$1 == "deb" {
            key = ""; i = 2
            if ($2 ~ /^\[/) {
                for (; i <= NF; i++) {
                    if ($i ~ /^\[?signed-by=/) { key = $i; sub(/.*signed-by=/, "", key); sub(/\]$/, "", key) }
                    if ($i ~ /\]$/) break
                }
                i++
            }
            print $i, $(i + 1), key
        }' "$file"
    done
}

# True when apt's lists say the archive at URI, release SUITE, is Debian's
# own (its Release file says "Origin: Debian").
origin_is_debian() {
    local name
    name=$(printf '%s' "${1%/}" | sed 's|^[a-z+]*://||; s|/|_|g')
    grep -qsx 'Origin: Debian' "$apt_root/var/lib/apt/lists/${name}_dists_${2}_"{InRelease,Release}
}

# Prints "URI SIGNED-BY" (SIGNED-BY may be empty) of Debian's own archive in
# the machine's apt sources, or with -security of its security archive: of
# the binary sources whose suite is the machine's release (or its -security
# suite), the first whose Release file says Origin: Debian, or, when apt has
# not fetched its lists, the first signed with Debian's archive key or at a
# path ending in /debian (/debian-security). Third-party repositories, in
# whatever file, are never taken; nothing is printed when there is none.
#   debian_archive [-security]
debian_archive() {
    local part=${1:-} codename uri suite key chosen=""
    codename=$(machine_codename)
    while read -r uri suite key; do
        [ "$suite" = "$codename$part" ] || continue
        if origin_is_debian "$uri" "$suite"; then chosen="$uri $key"; break; fi
        if [ -z "$chosen" ] && { [[ $key == *debian-archive-keyring* ]] || [[ ${uri%/} == */debian$part ]]; }; then
            chosen="$uri $key"
        fi
    done < <(binary_sources)
    [ -z "$chosen" ] || echo "$chosen"
}
