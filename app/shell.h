// SPDX-License-Identifier: MIT
// The application shell: start-up, the new-game reset and the reshape callback.
#pragma once

// Everything the game does before its main loop, in order: the heap setting,
// the toolkit (which takes its own options from the command line), the
// 600 x 600 RGBA double-buffered window "Zarvel" with a depth buffer, the
// swap interval, the callbacks, newGame and, when one was found, the joystick.
void startUp(int* argc, char** argv);

// Gives the world its starting values, builds the meshes, sets light 0, the
// clear colour, the depth test and lighting, and asks for a joystick. Needs
// the window's OpenGL context to be current.
void newGame();

// The reshape callback: the viewport follows the window, whose size in
// pixels is stored for the projection. A zero height (a minimised window)
// keeps the last good size; the next frame builds its projection from it.
void reshape(int width, int height);
