# SPDX-License-Identifier: MIT
# The libraries the game draws and opens its window with, as targets under
# the names the rest of the build uses on every platform: OpenGL::GL,
# OpenGL::GLU and GLUT::GLUT, and X11::X11 on Linux (platform/linux/).
if(ZARVEL_PLATFORM STREQUAL "web")
    # The browser: the game's own OpenGL 1.1 over WebGL and freeglut stand-in
    # (web/gl.js, web/glut.js), declared in web/include; web/ links the
    # JavaScript libraries into every program of the platform's library.
    foreach(name OpenGL::GL OpenGL::GLU GLUT::GLUT)
        add_library(${name} INTERFACE IMPORTED)
        set_target_properties(${name} PROPERTIES
            INTERFACE_INCLUDE_DIRECTORIES "${PROJECT_SOURCE_DIR}/web/include")
    endforeach()
elseif(WIN32 OR ZARVEL_PORTABLE)
    # Windows: opengl32 and glu32 come with the system; freeglut is
    # cross-built from source by scripts/cross-deps and linked in
    # statically, under the name the rest of the build uses. So it is in
    # the portable Linux build (cmake/x86_64-linux-portable.cmake).
    find_package(OpenGL REQUIRED)
    find_package(FreeGLUT CONFIG REQUIRED)
    add_library(GLUT::GLUT INTERFACE IMPORTED)
    target_link_libraries(GLUT::GLUT INTERFACE FreeGLUT::freeglut_static)
else()
    find_package(OpenGL REQUIRED COMPONENTS OpenGL)
    find_package(GLUT REQUIRED)
endif()
# The game asks X itself what freeglut does not tell (platform/linux/x11.cpp).
if(ZARVEL_PLATFORM STREQUAL "linux")
    find_package(X11 REQUIRED)
endif()
