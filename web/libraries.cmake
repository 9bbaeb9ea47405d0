# SPDX-License-Identifier: MIT
# The browser's OpenGL, GLU and freeglut: the game's own OpenGL 1.1 over
# WebGL and freeglut stand-in (gl.js, glut.js), declared in include/; the
# platform's library (CMakeLists.txt) links the JavaScript into every program.
foreach(name OpenGL::GL OpenGL::GLU GLUT::GLUT)
    add_library(${name} INTERFACE IMPORTED)
    set_target_properties(${name} PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_CURRENT_LIST_DIR}/include")
endforeach()
