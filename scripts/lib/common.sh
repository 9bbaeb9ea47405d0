# SPDX-License-Identifier: MIT
# Sourced by every script in scripts/: what they share.

# How many jobs a build or a test run takes at once: ZARVEL_JOBS, by default
# every processor. Set it lower on a machine others share.
ZARVEL_JOBS=${ZARVEL_JOBS:-$(nproc)}
export ZARVEL_JOBS

# The helpers the scripts call.
zarvel_lib=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Configures the portable Linux game in the Debian 11 root of
# scripts/lib/portable-root, whose CMake reads no presets: the tree SOURCE
# into SOURCE/build/portable with the portable toolchain, OPTIONS after. The
# root sees DIR, a folder holding SOURCE, at its own path.
#   portable_configure DIR SOURCE [OPTION...]
portable_configure() {
    local dir=$1 source=$2
    shift 2
    "$zarvel_lib/portable-root" run "$dir" cmake -S "$source" -B "$source/build/portable" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$source/cmake/x86_64-linux-portable.cmake" "$@"
}
