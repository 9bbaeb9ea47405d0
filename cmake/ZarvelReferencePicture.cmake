# SPDX-License-Identifier: MIT
# zarvel_reference_picture(target ppm): the fixed scene's frame as the Linux
# x86-64 build drew it (tests/picture/fixed-scene.png), unpacked to the
# binary PPM picture `ppm` before `target` is built, for the picture tests
# to compare their own frame with.
function(zarvel_reference_picture target ppm)
    find_program(ZARVEL_CONVERT convert REQUIRED)
    set(png "${PROJECT_SOURCE_DIR}/tests/picture/fixed-scene.png")
    add_custom_command(OUTPUT "${ppm}"
        COMMAND "${ZARVEL_CONVERT}" "${png}" "ppm:${ppm}"
        DEPENDS "${png}"
        COMMENT "Unpacking the fixed scene's reference frame" VERBATIM)
    add_custom_target(${target}_reference DEPENDS "${ppm}")
    add_dependencies(${target} ${target}_reference)
endfunction()
