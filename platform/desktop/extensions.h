// SPDX-License-Identifier: MIT
// Reading the extension lists that OpenGL drivers give (GLX, WGL).
#pragma once

// True when the space-separated list `extensions` (may be null) names the
// extension `name` as a whole word.
bool listsExtension(const char* extensions, const char* name);
