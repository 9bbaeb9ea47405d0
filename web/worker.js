// SPDX-License-Identifier: MIT
// The start of zarvel.js (linked in front of it) for when the page runs it
// as its worker: the game then draws to the page's canvas handed over as an
// OffscreenCanvas, with glut.js's loop and animation frames here, off the
// page's main thread. The page starts the worker on zarvel.js itself, so a
// first visit waits for no other file, and compiles zarvel.wasm while this
// loads: the start message brings the canvas, the compiled module follows.
// page.js passes on the keys and the touch buttons' holds, gamepad samples,
// whether the page is hidden and the canvas's size in device pixels; this
// tells it the first frame, the overlay's line (glut.js), a failure, and the
// answers to the browser tests' questions (glut.js's ask). On the page
// itself this does nothing.
if (typeof WorkerGlobalScope !== 'undefined' && self instanceof WorkerGlobalScope) {
  (function() {
    var canvas = null; // the page's canvas, once the start message has come
    var wasm = null; // zarvel.wasm compiled by the page, once it has come
    var imports = null, receive = null; // the runtime's wait for its instance

    // Instantiates the game once the runtime, the canvas and the module are
    // all here; what goes wrong goes to the page, which says it.
    function instantiate() {
      if (!imports || !canvas || !wasm) return;
      WebAssembly.instantiate(wasm, imports).then(function(instance) {
        receive(instance, wasm);
      }, function(error) {
        postMessage({ failed: { refused: String(error) } });
      });
      imports = null;
    }

    // The start: the game's WebGL context is made first (glut.js then gets
    // this one, as it asks for the same); without one the page runs the
    // game itself.
    function start(data) {
      if (!data.canvas.getContext('webgl', { alpha: false, depth: true, stencil: false, antialias: false })) {
        postMessage({ noContext: true });
        return;
      }
      canvas = Module.canvas = data.canvas;
      Module.size = data.size;
      Module.gamepads = data.gamepads;
      instantiate();
    }

    Module.instantiateWasm = function(runtimeImports, runtimeReceive) {
      imports = runtimeImports;
      receive = runtimeReceive;
      instantiate();
      return {};
    };
    Module.onRunning = function() { postMessage({ running: true }); };
    Module.onAbort = function() { postMessage({ error: true }); };
    Module.noContext = function() { postMessage({ noContext: true }); };

    // One message of the page: the start, the compiled program, a key or a
    // button's hold, the page hidden or shown, its size, a gamepad sample,
    // or a question.
    self.onmessage = function(event) {
      var data = event.data, ready = typeof ZGLUT !== 'undefined' && ZGLUT.holders !== null;
      if (data.canvas) start(data);
      else if (data.module) {
        wasm = data.module;
        instantiate();
      } else if (typeof ZGLUT === 'undefined') return;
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
    postMessage({ loaded: true });
  })();
}
