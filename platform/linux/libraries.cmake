# SPDX-License-Identifier: MIT
# Native Linux's OpenGL, GLU and freeglut, and X11, which x11.cpp asks what
# freeglut does not tell. The portable build links in a freeglut built from
# source (cmake/x86_64-linux-portable.cmake), as Windows does.
find_package(X11 REQUIRED)
if(ZARVEL_PORTABLE)
    find_package(OpenGL REQUIRED)
    find_package(FreeGLUT CONFIG REQUIRED)
    add_library(GLUT::GLUT INTERFACE IMPORTED)
    target_link_libraries(GLUT::GLUT INTERFACE FreeGLUT::freeglut_static)
else()
    find_package(OpenGL REQUIRED COMPONENTS OpenGL)
    find_package(GLUT REQUIRED)
endif()
