// SPDX-License-Identifier: MIT
// The page's start (index.html): checks what the game needs, loads
// zarvel.js and zarvel.wasm, and says in the view what is happening: that
// the game is loading until its first frame, and, when it cannot start or
// stops, what happened and what the player can do. The canvas and the
// touch buttons show only while the game runs (glut.js calls
// Module.onRunning after the first frame).
//
// Where the browser lets a worker draw to the canvas (an OffscreenCanvas),
// the game runs in one (zarvel.js as a worker, worker.js at its start), so
// that its steps keep their time whatever the page's main thread does; the
// page compiles zarvel.wasm for it while the worker loads, and passes on to
// it the keys (by glut.js's rules), the touch buttons' holds (controls.js),
// gamepad samples, whether it is hidden and the canvas's size. Where it
// does not, or the worker gets no WebGL, the game runs on the page
// (?loop=page asks for that). zarvelAsk(what) answers the browser tests
// either way.
'use strict';
var Module = { canvas: document.getElementById('canvas'), failed: false };
(function() {
  var canvas = Module.canvas;
  var status = document.getElementById('status');
  var state = 'loading'; // then 'running' or 'failed'
  var worker = null; // the game's worker, while it runs there
  var held = new Set(); // the holders the worker has been told hold a key
  var questions = new Map(); // the tests' questions to the worker: id to resolve
  var asked = 0; // questions asked, the next one's id
  var padSample = 'null'; // the last gamepad sample sent, as JSON
  var workerLoaded = false; // the worker has said zarvel.js runs
  var compiling = null; // zarvel.wasm being compiled, a promise of the module

  // Shows `sentence` in the view in place of the game, for good: what
  // looked usable goes, and the game's loop stops (glut.js reads `failed`).
  function fail(sentence) {
    if (state === 'failed') return;
    state = 'failed';
    Module.failed = true;
    if (worker) worker.terminate();
    status.textContent = sentence;
    status.hidden = false;
    document.body.classList.remove('running');
    document.body.classList.add('failed');
  }

  // The sentence for the file `name` that could not be had: `response` the
  // server's answer, or none when the request itself failed.
  function notLoaded(name, response) {
    if (response) {
      return 'Zarvel could not load its file ' + name + ': the server answered ' + response.status +
        (response.statusText ? ' ' + response.statusText : '') + '. Reload the page later, or tell whoever ' +
        'hosts the game.';
    }
    return 'Zarvel could not load its file ' + name + ': the network seems to be down. ' +
      'Check the connection and reload the page.';
  }

  // The sentence for zarvel.wasm refused by the browser: `why` it said.
  function refused(why) {
    return 'Zarvel could not start: this browser refused its program (' + why + '). Try an up-to-date browser.';
  }

  // zarvel.wasm (index.html preloads it) compiled: a promise of the
  // module, fetched once; compiled while it downloads where the server
  // names it application/wasm.
  function compileWasm() {
    compiling = compiling || fetch('zarvel.wasm').then(function(response) {
      if (!response.ok) throw { sentence: notLoaded('zarvel.wasm', response) };
      var copy = response.clone();
      return WebAssembly.compileStreaming(response).catch(function() {
        return copy.arrayBuffer().then(function(bytes) { return WebAssembly.compile(bytes); });
      });
    }, function() {
      throw { sentence: notLoaded('zarvel.wasm', null) };
    });
    return compiling;
  }

  // Says in the view what kept zarvel.wasm from the game.
  function wasmFailed(error) {
    fail(error && error.sentence ? error.sentence : refused(error));
  }

  // The game on the page: its instance of zarvel.wasm for `receive`.
  function instantiateWasm(imports, receive) {
    compileWasm().then(function(module) {
      return WebAssembly.instantiate(module, imports).then(function(instance) { receive(instance, module); });
    }).catch(wasmFailed);
    return {};
  }

  // The game drew its first frame: the view and the buttons are its, and
  // the canvas takes the keyboard (on a click too).
  function onRunning() {
    if (state !== 'loading') return;
    state = 'running';
    status.hidden = true;
    document.body.classList.add('running');
    canvas.addEventListener('click', function() { canvas.focus(); });
    canvas.focus();
    // Kept by a service worker, the game plays again with no network; it
    // installs now, from what the page has just loaded.
    if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(function() {});
  }

  // Anything thrown and not caught, before or during play, stops the game.
  function onError() {
    fail(state === 'running' ? 'Zarvel stopped after an error. Reload the page to play again.'
                             : 'Zarvel could not start after an error. Reload the page to try again.');
  }

  // zarvel.js could not be had or run: asks again to say why.
  function scriptFailed() {
    fetch('zarvel.js', { cache: 'no-store' }).then(function(response) {
      fail(response.ok ? 'Zarvel could not run its file zarvel.js. Reload the page, or tell whoever hosts ' +
                         'the game if it happens again.' : notLoaded('zarvel.js', response));
    }, function() { fail(notLoaded('zarvel.js', null)); });
  }

  // Loads zarvel.js on the page.
  function load() {
    var script = document.createElement('script');
    script.src = 'zarvel.js';
    script.onerror = scriptFailed;
    document.body.appendChild(script);
  }

  // True when a game key (glut.js's keyOf) is named as a key event names it.
  function gameKey(name) {
    return /^Arrow(Left|Up|Right|Down)$/.test(name) || (name.length === 1 && name.charCodeAt(0) < 256);
  }

  // The holds passed on to the worker: `holder` takes the key `name`
  // (pressed, or repeated when `down` and held already), lets it go (false
  // when it held nothing), and the holders whose names start with `kind`
  // let go.
  function hold(holder, name, down) {
    held.add(holder);
    worker.postMessage(down ? { down: holder, key: name } : { press: holder, key: name });
  }
  function letGo(holder) {
    if (!held.delete(holder)) return false;
    worker.postMessage({ up: holder });
    return true;
  }
  function letAllGo(kind) {
    held.forEach(function(holder) { if (holder.indexOf(kind) === 0) held.delete(holder); });
    if (worker) worker.postMessage({ releaseAll: kind });
  }

  // The canvas's size on the page in device pixels, for the worker.
  function sendSize() {
    var box = canvas.getBoundingClientRect(), ratio = window.devicePixelRatio || 1;
    if (worker) worker.postMessage({ size: [Math.round(box.width * ratio), Math.round(box.height * ratio)] });
  }

  // Each animation frame: the first connected gamepad's axes and buttons
  // for the worker, when they changed (the worker has no Gamepad API).
  function sampleGamepad() {
    if (!worker) return;
    var pads = navigator.getGamepads(), pad = null;
    for (var i = 0; i < pads.length && !pad; i++) if (pads[i] && pads[i].connected !== false) pad = pads[i];
    var sample = JSON.stringify(pad && { axes: Array.from(pad.axes),
      buttons: Array.from(pad.buttons, function(b) { return { pressed: b.pressed }; }) });
    if (sample !== padSample) worker.postMessage({ pad: JSON.parse(sample) });
    padSample = sample;
    requestAnimationFrame(sampleGamepad);
  }

  // The keys, by glut.js's rules: a key down with Ctrl, Alt or Meta is the
  // browser's; every key up of a held key is the game's; keys are let go
  // when the canvas or the window loses the keyboard, and all holds when
  // the page is hidden.
  function listen() {
    canvas.addEventListener('keydown', function(event) {
      if (!gameKey(event.key) || event.ctrlKey || event.metaKey || event.altKey) return;
      event.preventDefault();
      hold('key:' + (event.code || event.key), event.key, true);
    });
    canvas.addEventListener('keyup', function(event) {
      if (letGo('key:' + (event.code || event.key))) event.preventDefault();
    });
    canvas.addEventListener('blur', function() { letAllGo('key:'); });
    window.addEventListener('blur', function() { letAllGo('key:'); });
    document.addEventListener('visibilitychange', function() {
      if (document.hidden) letAllGo('');
      if (worker) worker.postMessage({ hidden: document.hidden });
    });
    new ResizeObserver(sendSize).observe(canvas);
    window.addEventListener('resize', sendSize);
    if (typeof navigator.getGamepads === 'function') requestAnimationFrame(sampleGamepad);
  }

  // A message of the worker: that zarvel.js runs, the first frame, the
  // overlay's line, an answer, or what went wrong.
  function heard(event) {
    var data = event.data;
    if (data.loaded) workerLoaded = true;
    else if (data.running) onRunning();
    else if ('line' in data) document.getElementById('overlay').textContent = data.line;
    else if ('answer' in data) {
      questions.get(data.answer)(data.value);
      questions.delete(data.answer);
    }
    else if (data.noContext) fallBack();
    else if (data.failed) fail(refused(data.failed.refused));
    else if (data.error) onError();
  }

  // The worker stopped on an error: zarvel.js could not be had or run when
  // it had not said it runs, else an error stopped the game.
  function workerError() {
    if (workerLoaded) onError();
    else scriptFailed();
  }

  // Starts the game in a worker drawing to the canvas, with the buttons'
  // holds passed on to it, and zarvel.wasm compiled for it.
  function startWorker() {
    canvas.style.width = canvas.width + 'px';
    canvas.style.height = canvas.height + 'px';
    var offscreen = canvas.transferControlToOffscreen(), ratio = window.devicePixelRatio || 1;
    worker = new Worker('zarvel.js');
    worker.onmessage = heard;
    worker.onerror = workerError;
    window.ZPAGE = LibraryZarvelPage.$ZPAGE;
    ZPAGE.start(canvas, function(holder, name) { hold(holder, name, false); }, letGo);
    var box = canvas.getBoundingClientRect();
    worker.postMessage({ canvas: offscreen, gamepads: typeof navigator.getGamepads === 'function',
      size: [Math.round(box.width * ratio), Math.round(box.height * ratio)] }, [offscreen]);
    if (document.hidden) worker.postMessage({ hidden: true });
    compileWasm().then(function(module) { if (worker) worker.postMessage({ module: module }); }).catch(wasmFailed);
    listen();
  }

  // The worker got no WebGL: the game runs on the page, on a canvas of its
  // own (the first is the worker's for good), and the buttons forget the
  // worker's holds.
  function fallBack() {
    worker.onmessage = worker.onerror = null;
    worker.terminate();
    worker = null;
    var fresh = canvas.cloneNode(false), controls = document.getElementById('controls');
    canvas.replaceWith(fresh);
    canvas = Module.canvas = fresh;
    controls.replaceWith(controls.cloneNode(true));
    if (prepareContext()) load();
  }

  // The tests' questions (glut.js's ask): a promise of the answer, once
  // the game has started.
  window.zarvelAsk = function(what) {
    if (!worker && typeof ZGLUT === 'undefined') {
      return new Promise(function(resolve) { setTimeout(resolve, 50); }).then(function() { return zarvelAsk(what); });
    }
    if (!worker) return Promise.resolve(ZGLUT.ask(what));
    return new Promise(function(resolve) {
      questions.set(++asked, resolve);
      worker.postMessage({ ask: what, id: asked });
    });
  };

  // Makes the game's WebGL context (glut.js then gets this one from the
  // canvas, as it asks for the same); true when there is one. The
  // browser's slowest step of the start, in a task of its own.
  function prepareContext() {
    var reason = '';
    canvas.addEventListener('webglcontextcreationerror', function(event) { reason = event.statusMessage; });
    if (canvas.getContext('webgl', { alpha: false, depth: true, stencil: false, antialias: false })) return true;
    fail('Zarvel needs WebGL, and this browser could not give it' + (reason ? ' (' + reason + ')' : '') +
         '. Turn on WebGL or hardware acceleration in its settings, or close other tabs or restart it, ' +
         'then reload the page.');
    return false;
  }

  window.addEventListener('error', onError);
  window.addEventListener('unhandledrejection', onError);
  if (typeof WebAssembly !== 'object') {
    fail('Zarvel needs WebAssembly, and this browser does not offer it (or has it switched off). ' +
         'Try an up-to-date browser.');
  } else if (typeof WebGLRenderingContext !== 'function') {
    fail('Zarvel needs WebGL, and this browser does not offer it. Try an up-to-date browser.');
  } else {
    // Once the loading sentence is shown, while zarvel.js and zarvel.wasm
    // (preloaded by index.html) are on their way.
    var inWorker = typeof canvas.transferControlToOffscreen === 'function' && typeof Worker === 'function' &&
      !/[?&]loop=page\b/.test(location.search);
    requestAnimationFrame(function() {
      setTimeout(function() {
        if (inWorker) startWorker();
        else if (prepareContext()) load();
      }, 0);
    });
  }
  Module.instantiateWasm = instantiateWasm;
  Module.onRunning = onRunning;
  Module.onAbort = onError;
  Module.noContext = prepareContext;
})();
