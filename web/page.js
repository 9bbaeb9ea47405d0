// SPDX-License-Identifier: MIT
// The page's start (index.html): checks what the game needs, loads
// zarvel.js and zarvel.wasm, and says in the view what is happening: that
// the game is loading until its first frame, and, when it cannot start or
// stops, what happened and what the player can do. The canvas and the
// touch buttons show only while the game runs (glut.js calls
// Module.onRunning after the first frame).
'use strict';
var Module = { canvas: document.getElementById('canvas'), failed: false };
(function() {
  var canvas = Module.canvas;
  var status = document.getElementById('status');
  var state = 'loading'; // then 'running' or 'failed'

  // Shows `sentence` in the view in place of the game, for good: what
  // looked usable goes, and the game's loop stops (glut.js reads `failed`).
  function fail(sentence) {
    if (state === 'failed') return;
    state = 'failed';
    Module.failed = true;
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

  // Fetches zarvel.wasm and hands the game's instance to `receive`;
  // compiled while it downloads where the server names it application/wasm.
  function instantiateWasm(imports, receive) {
    fetch('zarvel.wasm').then(function(response) {
      if (!response.ok) throw { sentence: notLoaded('zarvel.wasm', response) };
      var copy = response.clone();
      return WebAssembly.instantiateStreaming(response, imports).catch(function() {
        return copy.arrayBuffer().then(function(bytes) { return WebAssembly.instantiate(bytes, imports); });
      });
    }, function() {
      throw { sentence: notLoaded('zarvel.wasm', null) };
    }).then(function(result) {
      receive(result.instance, result.module);
    }, function(error) {
      fail(error && error.sentence ? error.sentence : 'Zarvel could not start: this browser refused ' +
        'its program (' + error + '). Try an up-to-date browser.');
    });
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

  // Loads zarvel.js; when it cannot be had, asks again to say why.
  function load() {
    var script = document.createElement('script');
    script.src = 'zarvel.js';
    script.onerror = function() {
      fetch('zarvel.js', { cache: 'no-store' }).then(function(response) {
        fail(response.ok ? 'Zarvel could not run its file zarvel.js. Reload the page, or tell whoever hosts ' +
                           'the game if it happens again.' : notLoaded('zarvel.js', response));
      }, function() { fail(notLoaded('zarvel.js', null)); });
    };
    document.body.appendChild(script);
  }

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
    // Once the loading sentence is shown, while the game's files (preloaded
    // by index.html) are on their way.
    requestAnimationFrame(function() { setTimeout(function() { if (prepareContext()) load(); }, 0); });
  }
  Module.instantiateWasm = instantiateWasm;
  Module.onRunning = onRunning;
  Module.onAbort = onError;
  Module.noContext = prepareContext;
})();
