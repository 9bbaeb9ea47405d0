// SPDX-License-Identifier: MIT
// The game step and its sections. idleStep runs at most once every 10 ms
// of real time and then advances the whole world by the time that passed.
#pragma once

// Step timing (step.cpp) ------------------------------------------------------

constexpr int STEP_INTERVAL_MS = 10;  // shortest time between two steps

// The idle callback: runs one whole step when 10 ms or more have passed
// since the last one, and otherwise returns at once.
void idleStep();

// Controls and aiming (aiming.cpp) --------------------------------------------

// Sections 3 and 5 to 7: decode the held controls, then elevate, turn and zoom.
void decodeControls();
void updateElevation();
void updateHeading();
void updateZoom();

// Targets (targets.cpp) -------------------------------------------------------

// Section 4: count the spawn countdown down and spawn when it drops below 0.
void countDownSpawn();

// Puts a new target in the first free slot and reloads spawnCountdown;
// does nothing when all slots are busy. Draws five random numbers.
void spawnTarget();

// The heading of a spawn, whole degrees 0..359, in radians.
double spawnRadians(int headingDeg);

// Moves, colours, reddens and fades every target slot; stepSeconds in s.
void updateTargets(double stepSeconds);

// Shots and hits (shots.cpp) --------------------------------------------------

// Lowers the ttl of every live impact mark by one step.
void updateImpactMarks();

// Lets every flying shot fall and fly for stepSeconds, ends flights at the
// floor or the field limit, leaves marks and strikes the targets it enters.
void updateShots(double stepSeconds);

// Firing (firing.cpp) ---------------------------------------------------------

// Fires one shot from the muzzle when fire is held and the gun is ready,
// then runs the fire cooldown down by one step.
void updateFiring();

// The barrel's angles in radians: psi, the heading turned by 90 degrees,
// and theta, the elevation. The shot's direction is (-cos psi cos theta,
// sin theta, sin psi cos theta).
double barrelPsi(float yawDeg);
double barrelTheta(float pitchDeg);

// Rate counter (rate.cpp) -----------------------------------------------------

// Counts this step and recomputes fpsValue about once a second; stepNow in ms.
void updateFrameRate(int stepNow);

// Random numbers (random.cpp) -------------------------------------------------

// The next number 0..32767 of the game's fixed sequence (the C standard's
// portable example generator, starting from 1 on every run).
int gameRandom();
