// SPDX-License-Identifier: MIT
// The reshape callback: viewport, stored window size and the unzoomed projection.
#include <GL/freeglut.h>

#include "render.h"
#include "shell.h"
#include "world.h"

void reshape(int width, int height) {
    glViewport(0, 0, width, height);
    // The identity goes into the matrix selected before the projection is,
    // and the perspective is multiplied onto the projection as it stands.
    // That is right as it is: before the first frame both matrices are the
    // identity, and every frame ends with the projection selected and set to
    // the identity (drawHud). Each frame sets its projection again anyway;
    // what it takes from here is the viewport and the stored size.
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    // A minimised window reports height 0: keep the last good size, and with
    // it the aspect of the next frames, instead of dividing by zero.
    if (height <= 0) return;
    world.windowWidth = width;
    world.windowHeight = height;
    gluPerspective(fieldOfView(0), static_cast<double>(width) / static_cast<double>(height),
                   NEAR_PLANE, FAR_PLANE);
}
