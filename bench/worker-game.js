// SPDX-License-Identifier: MIT
// The benchmark's prototype of the game's loop in a dedicated worker: the
// game (zarvel.js and zarvel.wasm, unchanged) with its timer loop and its
// animation frames in the worker, drawing to the OffscreenCanvas the page
// (worker-loop.js) hands over; keys arrive as messages.
'use strict';
var side = 600; // the drawing area's side in device pixels, from the page

// Gives the game the page's size once it has drawn its first frame.
function fit() {
  if (typeof ZGLUT === 'undefined' || ZGLUT.frames === 0) { setTimeout(fit, 20); return; }
  Module.canvas.width = Module.canvas.height = ZGLUT.width = ZGLUT.height = side;
  ZGLUT.reshapePending = true;
  ZGLUT.requestFrame();
}

self.onmessage = function(event) {
  var data = event.data;
  if (data.canvas) {
    side = data.size;
    self.Module = { canvas: data.canvas, instantiateWasm: function(imports, receive) {
      WebAssembly.instantiateStreaming(fetch('zarvel.wasm'), imports).then(function(result) {
        receive(result.instance, result.module);
      });
      return {};
    } };
    importScripts('zarvel.js');
    fit();
  } else if (typeof ZGLUT !== 'undefined' && ZGLUT.holders) {
    var key = ZGLUT.keyOf(data.key);
    if (key && data.down) ZGLUT.press('key:' + data.code, key);
    else ZGLUT.release('key:' + data.code);
  }
};
