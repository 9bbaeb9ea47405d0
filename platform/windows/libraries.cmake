# SPDX-License-Identifier: MIT
# Windows's OpenGL and GLU, which come with the system (opengl32, glu32), and
# freeglut, cross-built from source by scripts/lib/cross-deps and linked in
# statically, under the name the rest of the build uses.
find_package(OpenGL REQUIRED)
find_package(FreeGLUT CONFIG REQUIRED)
add_library(GLUT::GLUT INTERFACE IMPORTED)
target_link_libraries(GLUT::GLUT INTERFACE FreeGLUT::freeglut_static)
