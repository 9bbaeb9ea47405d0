// SPDX-License-Identifier: MIT
// Runs the web build's program named in the query of program.html
// (program.html?NAME, e.g. the picture tests on the browser game's layer);
// its output goes to the console.
'use strict';
var Module = { canvas: document.getElementById('canvas') };
(function() {
  var script = document.createElement('script');
  script.src = location.search.slice(1) + '.js';
  document.body.appendChild(script);
})();
