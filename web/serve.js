// SPDX-License-Identifier: MIT
// A static file server on 127.0.0.1 for the browser game: the first of the
// folders that has a requested file serves it, under the strict content
// security policy the game runs with, as a host would serve it: cached by
// the browser and checked again on each use (the ETag). Used by
// scripts/play-web and the browser tests (tests/web/browser-test.js).
//   node web/serve.js PORT FOLDER...
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.css': 'text/css', '.png': 'image/png', '.webmanifest': 'application/manifest+json' };
const POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; " +
  "img-src 'self'; manifest-src 'self'; worker-src 'self'";

// Starts serving `folders` on `port` (0: any free one); calls ready(server).
function serve(port, folders, ready) {
  const server = http.createServer((request, response) => {
    const name = path.normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    for (const folder of folders) {
      const file = path.join(folder, name === '/' ? 'index.html' : name);
      if (file.startsWith(path.resolve(folder)) && fs.existsSync(file) && fs.statSync(file).isFile()) {
        const stat = fs.statSync(file), tag = `"${stat.size}-${stat.mtimeMs}"`;
        const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
          'Cache-Control': 'no-cache', 'ETag': tag, 'Content-Security-Policy': POLICY };
        const same = request.headers['if-none-match'] === tag;
        response.writeHead(same ? 304 : 200, headers);
        const body = same ? Buffer.alloc(0) : fs.readFileSync(file);
        response.end(body);
        server.emit('served', name, body.length);
        return;
      }
    }
    response.writeHead(404);
    response.end();
  });
  server.listen(port, '127.0.0.1', () => ready(server));
}

if (require.main === module) {
  const [port, ...folders] = process.argv.slice(2);
  serve(Number(port), folders.map((folder) => path.resolve(folder)), (server) => {
    console.log(`Zarvel: open http://127.0.0.1:${server.address().port}/ (Ctrl+C stops it)`);
  });
}
module.exports = { serve, POLICY };
