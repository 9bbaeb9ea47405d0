// SPDX-License-Identifier: MIT
// The game in a dedicated worker, drawing to the page's canvas handed over
// as an OffscreenCanvas: zarvel.js and zarvel.wasm as on the page, with
// glut.js's loop and animation frames here, off the page's main thread.
// page.js passes on the keys and the touch buttons' holds, gamepad samples,
// whether the page is hidden and the canvas's size in device pixels; this
// tells it the first frame, the overlay's line (glut.js), a failure, and
// the answers to the browser tests' questions (glut.js's ask).
'use strict';
var Module = null;

// Fetches zarvel.wasm and hands the game's instance to `receive`; what
// went wrong goes to the page, which says it.
function instantiateWasm(imports, receive) {
  fetch('zarvel.wasm').then(function(response) {
    if (!response.ok) throw { file: 'zarvel.wasm', status: response.status, statusText: response.statusText };
    var copy = response.clone();
    return WebAssembly.instantiateStreaming(response, imports).catch(function() {
      return copy.arrayBuffer().then(function(bytes) { return WebAssembly.instantiate(bytes, imports); });
    });
  }, function() {
    throw { file: 'zarvel.wasm', status: 0 };
  }).then(function(result) {
    receive(result.instance, result.module);
  }, function(error) {
    postMessage({ failed: error && error.file ? error : { refused: String(error) } });
  });
  return {};
}

// Starts the game on `data.canvas` at `data.size` (device pixels). Its
// WebGL context is made first (glut.js then gets this one, as it asks for
// the same); without one the page runs the game itself.
function start(data) {
  if (!data.canvas.getContext('webgl', { alpha: false, depth: true, stencil: false, antialias: false })) {
    postMessage({ noContext: true });
    return;
  }
  Module = { canvas: data.canvas, size: data.size, gamepads: data.gamepads, instantiateWasm: instantiateWasm,
    onRunning: function() { postMessage({ running: true }); },
    onAbort: function() { postMessage({ error: true }); },
    noContext: function() { postMessage({ noContext: true }); } };
  try {
    importScripts('zarvel.js');
  } catch (error) {
    postMessage({ scriptFailed: true });
  }
}

// One message of the page: the start, a key or a button's hold, the page
// hidden or shown, its size, a gamepad sample, or a question.
self.onmessage = function(event) {
  var data = event.data, ready = typeof ZGLUT !== 'undefined' && ZGLUT.holders !== null;
  if (data.canvas) start(data);
  else if (typeof ZGLUT === 'undefined') return;
  else if (data.ask) postMessage({ answer: data.id, value: ZGLUT.ask(data.ask) });
  else if ('pad' in data) ZGLUT.pad = data.pad;
  else if (data.size && !ready) Module.size = data.size;
  else if (data.size) ZGLUT.sized(data.size[0], data.size[1]);
  else if ('hidden' in data) {
    ZGLUT.hidden = data.hidden;
    if (ready) ZGLUT.visibility();
  } else if (!ready) {
    return;
  } else if (data.down) ZGLUT.keyDown(data.down, data.key);
  else if (data.press) ZGLUT.press(data.press, ZGLUT.keyOf(data.key));
  else if (data.up) ZGLUT.release(data.up);
  else if ('releaseAll' in data) ZGLUT.releaseAll(data.releaseAll);
};

// Anything thrown and not caught stops the game; the page says so.
self.addEventListener('error', function() { postMessage({ error: true }); });
self.addEventListener('unhandledrejection', function() { postMessage({ error: true }); });
