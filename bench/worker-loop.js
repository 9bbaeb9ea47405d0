// SPDX-License-Identifier: MIT
// The page of the benchmark's prototype of the game's loop in a dedicated
// worker drawing to an OffscreenCanvas (worker-game.js): the page sizes the
// canvas, passes on the canvas's key presses and releases, and shows the
// overlay's line the worker sends (#overlay). Keys only: no touch buttons,
// gamepad, hidden page or lost context.
'use strict';
(function() {
  var canvas = document.getElementById('canvas');
  var side = Math.min(innerWidth, 600), ratio = window.devicePixelRatio || 1;
  canvas.style.width = canvas.style.height = side + 'px';
  var offscreen = canvas.transferControlToOffscreen();
  var worker = new Worker('worker-game.js');
  worker.postMessage({ canvas: offscreen, size: Math.round(side * ratio) }, [offscreen]);
  worker.onmessage = function(event) { document.getElementById('overlay').textContent = event.data.line; };
  ['keydown', 'keyup'].forEach(function(type) {
    canvas.addEventListener(type, function(event) {
      if (event.repeat) return;
      event.preventDefault();
      worker.postMessage({ key: event.key, code: event.code, down: type === 'keydown' });
    });
  });
  canvas.focus();
})();
