# SPDX-License-Identifier: MIT
# The end-to-end harness: starting Xvfb and the game, finding its window,
# sending keys, reading the overlay and the scene back. Compiled into each
# driver that plays a real game: the Linux end-to-end tests (tests/) and the
# Windows smoke test (tests/windows/smoke/), each with its own
# ZARVEL_E2E_GAME, ZARVEL_E2E_XVFB and ZARVEL_E2E_LOG_DIR.

# Adds the harness's sources and what they link with to the driver `target`.
function(zarvel_e2e_harness target)
    set(here "${CMAKE_CURRENT_FUNCTION_LIST_DIR}")
    target_sources(${target} PRIVATE
        "${here}/processes.cpp" "${here}/processes.h" "${here}/xwindow.cpp" "${here}/xwindow.h"
        "${here}/overlay.cpp" "${here}/overlay.h" "${here}/scene.cpp" "${here}/scene.h"
        "${here}/sanitizer.cpp" "${here}/sanitizer.h" "${here}/session.cpp" "${here}/session.h"
        "${here}/checks.cpp" "${here}/checks.h")
    target_include_directories(${target} PRIVATE "${here}")
    target_compile_features(${target} PRIVATE cxx_std_20)
    target_link_libraries(${target} PRIVATE
        X11::X11 X11::Xtst GLUT::GLUT OpenGL::GL ${CMAKE_DL_LIBS} GTest::gtest_main)
endfunction()
