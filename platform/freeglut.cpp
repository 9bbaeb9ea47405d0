// SPDX-License-Identifier: MIT
// The services of the seam that are freeglut's on every platform (the
// browser's stand-in in web/ included): the joystick poll and the redisplay.
#include <GL/freeglut.h>

#include "controls.h"
#include "platform.h"

static_assert(GLUT_KEY_LEFT == KEY_LEFT && GLUT_KEY_UP == KEY_UP && GLUT_KEY_RIGHT == KEY_RIGHT &&
                  GLUT_KEY_DOWN == KEY_DOWN,
              "the controls use the toolkit's arrow-key codes");

void platformPollJoystick() { glutForceJoystickFunc(); }

void platformPostRedisplay() { glutPostRedisplay(); }
