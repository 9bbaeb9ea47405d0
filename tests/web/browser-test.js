// SPDX-License-Identifier: MIT
// The browser game in headless Chromium (WebGL on SwiftShader), from a local
// static server. Fails on any console error or uncaught exception, and:
// - picture: the native picture tests (tests/picture), scenes and probes
//   with their own per-channel tolerances (3 on flat surfaces, 4 to 8 on the
//   barrel and shots, 16 on the balls), drawn by the layer (program.html),
//   and its fixed scene's whole frame against the Linux x86-64 one;
// - keys: the arrow keys turn the view (the first ball moves across the
//   picture by the heading change) and space fires (shots left, read from
//   the overlay line the game wrote), through real key events; a key let go
//   while Ctrl is down, or held when the canvas or the window loses the
//   keyboard, lets its control go;
// - gamepad: a stand-in for navigator.getGamepads: a held axis turns,
//   button 0 fires, and once it is disconnected both stop;
// - the game runs in a worker drawing to an OffscreenCanvas, with the page
//   passing keys and gamepad samples on to it, and on the page where the
//   worker gets no WebGL (touch-test.js: where the page is asked to);
// - a hidden page takes no step, its clock stands and its keys are let go,
//   and a resized canvas is reshaped;
// - every page is served under the strict content security policy, and
//   none reports a violation of it;
// - the page says in its view what goes wrong: a browser without WebGL
//   (also on a phone), a file missing or the network gone;
// - axe-core finds nothing at 1024 x 768 (touch-test.js: on a phone), and
//   Lighthouse scores accessibility, best practices and SEO 100 on a phone
//   and a desktop;
// - a first visit moves each of the release's files over the network once.
// Every check waits for what the game shows (a count of frames drawn, the
// overlay's line, the picture), never for a set time, so that it holds on a
// loaded machine. touch-test.js shares the helpers exported here.
//   tests/web/run.sh BUILD_DIR    (installs puppeteer-core, then runs this)
'use strict';
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serve, POLICY } = require('../../web/serve.js');

const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const FOCAL = 300 / Math.tan(32 / 180 * Math.PI); // pixels, the unzoomed view
let failures = 0;

// Records one check; a failed one fails the test at the end.
function check(ok, what) {
  console.log((ok ? 'ok      ' : 'FAILED  ') + what);
  if (!ok) failures++;
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polls `condition` (async) every 50 ms until it gives a truthy value,
// which it returns; after `seconds` a failed check names `what`.
async function until(what, condition, seconds = 60) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const value = await condition();
    if (value) return value;
    if (Date.now() > deadline) {
      check(false, 'timed out waiting for ' + what);
      return value;
    }
    await pause(50);
  }
}

// What the game says of itself, from its worker or the page (page.js's
// zarvelAsk, glut.js's ask): frames drawn, a redisplay pending, the clock,
// the context lost, the camera, the drawing area's size, in a worker.
const state = (page) => page.evaluate(() => zarvelAsk('state'));

// Waits until the game has drawn `count` more frames. Each frame follows at
// least one step, so it has also taken at least `count` steps.
async function waitFrames(page, count) {
  const start = (await state(page)).frames;
  await until(`${count} frames`, async () => (await state(page)).frames >= start + count);
}

// Waits until the frame of the last step is drawn (the page paused).
const settled = (page) => until('the last frame', async () => !(await state(page)).redisplayPending);

// The game's clock, ms.
const gameClock = async (page) => (await state(page)).now;

// Opens `page` of the server in `browser` (or a context of it), failing on
// console errors and exceptions;
// with a gamepad stand-in in place of navigator.getGamepads when asked, in
// the device emulation `viewport` (puppeteer's) when given, and after
// `prepare(page)` when given.
async function open(browser, url, gamepad, viewport, prepare) {
  const page = await browser.newPage();
  if (viewport) await page.setViewport(viewport);
  if (prepare) await prepare(page);
  page.on('console', (m) => { if (m.type() === 'error') check(false, 'console error: ' + m.text()); });
  page.on('pageerror', (e) => check(false, 'uncaught exception: ' + e.message));
  await page.evaluateOnNewDocument(() => document.addEventListener('securitypolicyviolation',
    (e) => console.error(`policy violated: ${e.violatedDirective} by ${e.blockedURI}`)));
  if (gamepad) {
    await page.evaluateOnNewDocument(() => {
      window.testPad = null;
      navigator.getGamepads = () => [window.testPad];
    });
  }
  const policy = (await page.goto(url)).headers()['content-security-policy'];
  if (policy !== POLICY) check(false, `${url} served without the policy: ${policy}`);
  return page;
}

// What `analyse` finds in the canvas as the page shows it, by a screenshot:
// it runs in the page (so it sees only its own arguments and the page) on
// the width, height and RGBA bytes, in device pixels. The screenshot is
// decoded from a blob, which the game's policy allows where a data: URL it
// does not, in one expression that DevTools evaluates.
async function canvasPixels(page, analyse) {
  const png = await (await page.$('#canvas')).screenshot({ encoding: 'base64' });
  const decode = async (png, analyse) => {
    const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const copy = document.createElement('canvas');
    copy.width = image.width;
    copy.height = image.height;
    const context = copy.getContext('2d');
    context.drawImage(image, 0, 0);
    return analyse(copy.width, copy.height, context.getImageData(0, 0, copy.width, copy.height).data);
  };
  return page.evaluate(`(${decode})(${JSON.stringify(png)}, ${analyse})`);
}

// The balls in the picture, left to right: the runs of columns with pixels
// between the text and the horizon that are neither sky nor sand, each its
// heading in degrees (0 at the centre) and its size in pixels. A ball's top
// stands above the eye; the barrel, the shots and their marks stay below.
async function balls(page) {
  const runs = await canvasPixels(page, (width, height, data) => {
    const near = (i, c) => Math.abs(data[i] - c[0]) + Math.abs(data[i + 1] - c[1]) + Math.abs(data[i + 2] - c[2]) < 24;
    const found = [];
    let run = null;
    for (let x = 0; x <= width; x++) {
      let count = 0;
      for (let y = Math.round(height * 0.075); x < width && y < height * 0.49; y++) {
        const i = 4 * (y * width + x);
        if (!near(i, [0, 0, 255]) && !near(i, [213, 173, 102])) count++;
      }
      if (count > 0) {
        if (!run) run = { sum: 0, size: 0 };
        run.sum += x * count;
        run.size += count;
      } else if (run) {
        found.push({ column: (run.sum / run.size + 0.5) * 600 / width - 0.5, size: run.size });
        run = null;
      }
    }
    return found;
  });
  return runs.map((run) => ({ heading: headingOf(run.column), size: run.size }));
}

// The heading of a column of a 600-pixel view, in degrees (0 at the centre).
const headingOf = (column) => Math.atan((column + 0.5 - 300) / FOCAL) * 180 / Math.PI;

// How far the view turned left between the balls `a` and `b` saw, in
// degrees: the shift that best puts a's balls on b's balls of their size
// (each pair within 1.5 degrees counts the smaller of the two sizes), so
// that a ball that came or went meanwhile is outvoted.
function turnOf(a, b) {
  let best = NaN, bestScore = 0;
  for (const from of a) {
    for (const to of b) {
      const shift = to.heading - from.heading;
      let score = 0;
      for (const x of a) {
        const sizes = b.filter((y) => Math.abs(y.heading - x.heading - shift) < 1.5).map((y) => Math.min(x.size, y.size));
        score += Math.max(0, ...sizes);
      }
      if (score > bestScore) { best = shift; bestScore = score; }
    }
  }
  return best;
}

// The shots left that the overlay line shows.
async function shotsLeft(page) {
  const line = await page.$eval('#overlay', (e) => e.textContent);
  return Number(line.split('/')[1].slice(0, 5));
}

// Waits until a ball is in the picture; the balls.
const firstBall = (page) => until('the first ball', async () => { const b = await balls(page); return b.length > 0 && b; });

// Waits until the overlay shows `count` shots fewer than `before`.
const fired = (page, before, count) =>
  until(`${count} shots`, async () => await shotsLeft(page) <= before - count);

// Checks that nothing fires and the view does not turn for 20 frames (so
// 20 steps), once the shots fired before have landed (0.5 s of the game's
// clock): still turning, the view would go on by a degree a step.
async function standsStill(page, what) {
  const start = await gameClock(page);
  await until('the shots to land', async () => await gameClock(page) > start + 700);
  await waitFrames(page, 3);
  const shots = await shotsLeft(page), seen = await camera(page);
  await waitFrames(page, 20);
  const drift = await camera(page) - seen;
  check(await shotsLeft(page) === shots, what + ': no shot is fired');
  check(drift === 0, `${what}: the view stays (${drift.toFixed(2)} degrees)`);
}

// The heading the camera of the last frame drawn looked along, in degrees
// (from the layer's look-at: balls in the picture drift, and may be shot).
const camera = async (page) => {
  const c = (await state(page)).camera;
  return Math.atan2(c[3] - c[0], c[5] - c[2]) * 180 / Math.PI;
};

// Checks that the firing has stopped: the shots left stand for 30 frames.
async function stopped(page, what) {
  await waitFrames(page, 3);
  const shots = await shotsLeft(page);
  await waitFrames(page, 30);
  check(await shotsLeft(page) === shots, what);
}

// Stands in for the page hidden (true) or shown (false).
const setHidden = (page, value) => page.evaluate((value) => {
  Object.defineProperty(document, 'hidden', { value, configurable: true });
  document.dispatchEvent(new Event('visibilitychange'));
}, value);

// Holds `key` through the page's keyboard for `count` frames (so at least
// as many steps), then lets it go and waits for the frames of its release.
async function hold(page, key, count) {
  await page.keyboard.down(key);
  await waitFrames(page, count);
  await page.keyboard.up(key);
  await waitFrames(page, 3);
}

// The native picture tests, run by the layer: every one must pass but the
// fixed scene's, whose frame is compared here with a stated exception.
async function pictureTests(browser, base) {
  const page = await open(browser, base + 'program.html?zarvel_web_picture_tests', false);
  let report = '';
  page.on('console', (m) => { report += m.text() + '\n'; });
  await until('the picture tests', () => /\[ {2}PASSED {2}\] \d+ tests?\./.test(report) &&
    (!/listed below/.test(report) || /\d+ FAILED TESTS?/.test(report)), 180);
  const passed = /\[ {2}PASSED {2}\] (\d+) tests?\./.exec(report);
  const failed = [...report.matchAll(/\[ {2}FAILED {2}\] (\w+\.\w+)/g)].map((m) => m[1]);
  const others = failed.filter((name) => name !== 'Picture.FixedSceneAsTheLinuxX86_64BuildDrawsIt');
  check(passed && Number(passed[1]) >= 10 && others.length === 0,
        'picture tests: ' + (passed ? passed[0] : 'no report') + (others.length ? '\n' + report : ''));
  await fixedScene(page);
  await page.close();
}

// The fixed scene's frame against the one the Linux x86-64 build drew, both
// in the picture program's files: every channel of every pixel within 16,
// as natively, but for the horizon's row 300, where the far plane's edge
// passes 0.02 pixels from the pixel centres and SwiftShader's rasteriser
// puts it on the other side, and at most 8 pixels on the edges of the ball
// and the barrel, whose coverage the two rasterisers decide otherwise.
async function fixedScene(page) {
  const seen = await page.evaluate(() => {
    const pixels = (name) => {
      const file = FS.readFile(name);
      let at = 0;
      for (let fields = 0; fields < 4; at++) if (file[at] === 10 || file[at] === 32) fields++;
      return file.subarray(at);
    };
    const a = pixels('/fixed-scene-observed.ppm'), b = pixels('/fixed-scene.ppm');
    let horizon = 0, elsewhere = 0, within = 0;
    for (let i = 0; i < 600 * 600; i++) {
      const most = Math.max(...[0, 1, 2].map((c) => Math.abs(a[3 * i + c] - b[3 * i + c])));
      if (most <= 16) within++;
      else if (Math.floor(i / 600) === 300) horizon++;
      else elsewhere++;
    }
    return { horizon, elsewhere, within };
  });
  check(seen.elsewhere <= 8, `fixed scene as drawn natively: ${seen.within} pixels within 16, ` +
        `${seen.horizon} of row 300 and ${seen.elsewhere} elsewhere beyond`);
}

// The keyboard: turning right moves the ball left, left moves it back,
// space fires on every second step and stops when let go.
async function keys(page) {
  await page.click('#canvas');
  const start = await firstBall(page);
  check(start !== null, 'the first ball appears');
  if (start === null) return;
  check(await shotsLeft(page) === 10000, 'the overlay starts at 10000 shots');
  // At most a degree a step, a step at most every 10 ms of the game's clock
  // (a loaded machine draws fewer frames than steps), and the ball's drift.
  let clock = await gameClock(page);
  const bound = async () => { const was = clock; clock = await gameClock(page); return (clock - was) / 10 + 3; };
  await hold(page, 'ArrowRight', 8);
  const right = await balls(page);
  const turned = -turnOf(start, right);
  check(turned > 3 && turned < await bound(), `right arrow turns right: ${turned.toFixed(1)} degrees`);
  await hold(page, 'ArrowLeft', 8);
  const back = turnOf(right, await balls(page));
  check(back > 3 && back < await bound(), `left arrow turns left: ${back.toFixed(1)} degrees`);
  const before = await shotsLeft(page), started = await gameClock(page);
  await page.keyboard.down(' ');
  await fired(page, before, 10);
  await page.keyboard.up(' ');
  await waitFrames(page, 3);
  const shots = before - await shotsLeft(page), elapsed = await gameClock(page) - started;
  const most = Math.ceil(elapsed / 20) + 1; // every second step at most
  check(shots >= 10 && shots <= most, `space fires: ${shots} shots in ${elapsed.toFixed(0)} ms`);
  await stopped(page, 'no shot after space is let go');
  await hidden(page);
}

// A hidden page (document.hidden stood in for) takes no step and its clock
// stands until it is shown; the keys held when it was hidden count as let go.
async function hidden(page) {
  await page.keyboard.down(' ');
  await fired(page, await shotsLeft(page), 2);
  await setHidden(page, true);
  await settled(page);
  const shots = await shotsLeft(page), clock = await gameClock(page);
  await pause(400);
  check(await shotsLeft(page) === shots, 'no step while the page is hidden');
  check(await gameClock(page) === clock, 'the game clock stands still while hidden');
  await setHidden(page, false);
  await waitFrames(page, 30);
  check(await gameClock(page) > clock && await shotsLeft(page) === shots,
        'shown again, the game goes on with space let go');
  await page.keyboard.up(' ');
  await page.keyboard.down(' ');
  await fired(page, shots, 2);
  await page.keyboard.up(' ');
}

// A key let go while Ctrl is down lets its control go, though the key
// down with Ctrl is the browser's.
async function modifiers(page) {
  await page.keyboard.down(' ');
  await fired(page, await shotsLeft(page), 2);
  await page.keyboard.down('Control');
  await page.keyboard.up(' ');
  await page.keyboard.up('Control');
  await stopped(page, 'space let go with Ctrl down: the firing stops');
}

// Space and the left arrow held when the canvas loses the keyboard, and
// space when the window does, count as let go; the keys work again once
// the canvas has the keyboard back.
async function blur(page) {
  await page.click('#canvas');
  await page.keyboard.down(' ');
  await page.keyboard.down('ArrowLeft');
  await fired(page, await shotsLeft(page), 2);
  await page.$eval('#canvas', (canvas) => canvas.blur());
  await standsStill(page, 'the canvas blurred with space and the left arrow held');
  await page.click('#canvas');
  await page.keyboard.up('ArrowLeft');
  await page.keyboard.up(' ');
  await page.keyboard.down(' ');
  check(await fired(page, await shotsLeft(page), 2), 'focused again, space fires again');
  await page.evaluate(() => window.dispatchEvent(new Event('blur')));
  await stopped(page, 'the window blurred: the firing stops');
  await page.keyboard.up(' ');
}

// A canvas made 800 x 400 on the page is reshaped: the drawing area follows
// it and the view widens instead of stretching (the horizon stays mid-height).
async function reshape(page) {
  await page.$eval('#canvas', (c) => { c.style.width = '800px'; c.style.height = '400px'; });
  const size = await until('the reshape', async () => { const s = await state(page); return s.width === 800 && [s.width, s.height]; });
  await waitFrames(page, 3);
  check(size && size[1] === 400, `reshaped to ${size && size.join(' x ')}`);
  const rows = await canvasPixels(page, (width, height, data) => {
    const blue = (y) => data[4 * (y * width + 700) + 2] > 200;
    return [blue(190), blue(210)];
  });
  check(rows[0] && !rows[1], 'the horizon stays at mid-height');
}

// What the view says, the share of its sentence's box on the screen
// (1: all of it, at least 8 px from every edge) and whether the canvas
// or a button shows.
const said = (page) => page.evaluate(() => {
  const status = document.getElementById('status'), box = status.getBoundingClientRect();
  const range = document.createRange();
  range.selectNodeContents(status);
  const text = range.getBoundingClientRect(), within = text.left >= 8 && text.top >= 8 &&
    text.right <= innerWidth - 8 && text.bottom <= innerHeight - 8;
  const shown = [...document.querySelectorAll('canvas, button')].some((e) =>
    e.checkVisibility({ visibilityProperty: true }));
  return { text: document.body.classList.contains('failed') && status.textContent, within: within && box.width > 0, shown };
});

// A browser without WebGL gets a sentence saying so in the view, laid out
// within the screen of a desktop and a phone, and nothing that looks usable.
// Chromium's --disable-3d-apis takes WebGL from the page but leaves it to
// workers, so the page is asked to run the game itself.
async function noWebGL(base) {
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true,
    args: ['--no-sandbox', '--disable-3d-apis'] });
  for (const [what, viewport] of [['desktop', null], ['phone', PHONE]]) {
    const page = await open(browser, base + '?loop=page', false, viewport);
    const view = await until('the sentence', async () => { const v = await said(page); return v.text && v; });
    check(/needs WebGL/.test(view.text) && view.within && !view.shown, `without WebGL on a ${what}: ${view.text}`);
  }
  await browser.close();
}

// A first visit to a page missing zarvel.wasm on the server, or losing the
// network before zarvel.js, says which file and why in the view, and
// shows no button. zarvel.js is asked for by the page running the game
// itself: puppeteer's interception now and then leaves a worker's request
// unanswered.
async function missingFile(browser, base) {
  const cases = [['zarvel.wasm', 404, /404/, ''], ['zarvel.js', 'failed', /network/, '?loop=page']];
  for (const [name, answer, why, loop] of cases) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(PHONE);
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      if (!request.url().endsWith('/' + name)) request.continue();
      else if (answer === 404) request.respond({ status: 404, body: '' });
      else request.abort(answer);
    });
    await page.goto(base + loop);
    const view = await until('the sentence', async () => { const v = await said(page); return v.text && v; });
    check(view.text.includes(name) && why.test(view.text) && view.within && !view.shown,
          `${name} ${answer}: ${view.text}`);
    await context.close();
  }
}

// Checks that axe-core finds no violation of its rules in `page` as it is.
async function accessible(page, what) {
  await page.evaluate(fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8'));
  const found = await page.evaluate(async () => (await axe.run()).violations.map((v) =>
    `${v.id} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`));
  check(found.length === 0, `${what}: axe-core finds ${found.length ? found.join('; ') : 'nothing'}`);
}

// Lighthouse's accessibility, best practices and SEO on the page, in its
// phone's and its desktop's emulation: each 100.
async function lighthouseScores(browser, base) {
  const file = require.resolve('lighthouse');
  const lighthouse = (await import(file)).default;
  const desktop = (await import(path.join(path.dirname(file), 'config/desktop-config.js'))).default;
  const port = Number(new URL(browser.wsEndpoint()).port);
  for (const [what, config] of [['phone', undefined], ['desktop', desktop]]) {
    const { lhr } = await lighthouse(base, { port, logLevel: 'error',
      onlyCategories: ['accessibility', 'best-practices', 'seo'] }, config);
    const scores = Object.values(lhr.categories).map((c) => `${c.id} ${Math.round(c.score * 100)}`);
    const short = Object.values(lhr.categories).flatMap((c) => c.auditRefs).map((r) => lhr.audits[r.id])
      .filter((a) => a.score !== null && a.score < 1).map((a) => a.id);
    check(scores.length === 3 && scores.every((s) => / 100$/.test(s)),
          `Lighthouse on a ${what}: ${scores.join(', ')}${short.length ? '; short: ' + short.join(', ') : ''}`);
  }
}

// A first visit, with nothing cached, fetches each file of the release
// once at most (the service worker takes what the page has loaded): the
// bytes served until the worker has kept them, against the release's.
async function coldVisit(browser, base, server) {
  const build = path.resolve(process.argv[2] || 'build/web');
  const release = fs.readFileSync(path.join(build, 'sw.js'), 'utf8').match(/'[^']+': '[0-9a-f]{64}'/g)
    .map((entry) => entry.split("'")[1]).concat('sw.js')
    .reduce((sum, name) => sum + fs.statSync(path.join(build, name)).size, 0);
  const context = await browser.createBrowserContext();
  let moved = 0;
  const count = (name, bytes) => { moved += bytes; };
  server.on('served', count);
  const page = await context.newPage();
  await page.goto(base);
  await until('the service worker', () => page.evaluate(async () =>
    (await navigator.serviceWorker.getRegistration()) && (await navigator.serviceWorker.ready).active !== null));
  server.off('served', count);
  check(moved <= 1.1 * release, `a first visit moves ${moved} bytes for a release of ${release}`);
  await context.close();
}

// The gamepad stand-in: axis 0 held left turns left, button 0 fires, and a
// disconnect lets both go.
async function gamepad(page) {
  await page.click('#canvas');
  const start = await firstBall(page);
  if (start === null) return check(false, 'the first ball appears');
  const before = await shotsLeft(page), heading = await camera(page), started = await gameClock(page);
  // Held for 8 frames, so at least 8 steps.
  await page.evaluate(async () => {
    const button = (pressed) => ({ pressed, value: pressed ? 1 : 0 });
    window.testPad = { id: 'test pad', connected: true, axes: [-1, 0, 0, 0],
      buttons: [button(true), button(false), button(false), button(false)] };
    const end = (await zarvelAsk('state')).frames + 8;
    while ((await zarvelAsk('state')).frames < end) await new Promise(requestAnimationFrame);
    window.testPad = null;
  });
  // By the camera: the fire of button 0 may strike the ball.
  await waitFrames(page, 3);
  const turned = (await camera(page) - heading + 540) % 360 - 180;
  const most = (await gameClock(page) - started) / 10; // a degree a step at most
  check(turned > 3 && turned <= most, `held axis turns left: ${turned.toFixed(1)} degrees`);
  check(before - await shotsLeft(page) >= 3, `button 0 fires: ${before - await shotsLeft(page)} shots`);
  await standsStill(page, 'after the disconnect');
}

// Where the worker gets no WebGL (its OffscreenCanvas gives no context),
// the game runs on the page, and plays: space fires, a hidden page stands
// still and lets it go.
async function pageLoop(browser, base) {
  const context = await browser.createBrowserContext(); // no service worker between
  const page = await open(context, base, false, { width: 1024, height: 768 }, async (page) => {
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      if (!request.url().endsWith('/zarvel.js')) return request.continue();
      const script = fs.readFileSync(path.resolve(process.argv[2] || 'build/web', 'zarvel.js'), 'utf8');
      request.respond({ status: 200, contentType: 'text/javascript', headers: { 'Content-Security-Policy': POLICY },
        body: 'OffscreenCanvas.prototype.getContext = function() { return null; };\n' + script });
    });
  });
  await until('the game', () => page.evaluate(() => document.body.classList.contains('running')));
  await page.click('#canvas');
  await firstBall(page);
  check(!(await state(page)).inWorker, 'the worker without WebGL, the game runs on the page');
  await hidden(page);
  await context.close();
}

// Serves the build folder named on the command line and this folder; the
// server and its address.
async function serveBuild() {
  const build = path.resolve(process.argv[2] || 'build/web');
  const server = await new Promise((ready) => serve(0, [build, __dirname], ready));
  return { server, base: `http://127.0.0.1:${server.address().port}/` };
}

// Starts headless Chromium with WebGL on SwiftShader.
const launch = () => puppeteer.launch({
  executablePath: CHROMIUM,
  headless: true,
  args: ['--no-sandbox', '--disable-dev-shm-usage', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
});

// Ends the run with its verdict.
function finish() {
  console.log(failures === 0 ? 'browser test passed' : `browser test: ${failures} failed`);
  process.exit(failures === 0 ? 0 : 1);
}

async function main() {
  const { server, base } = await serveBuild();
  const browser = await launch();
  try {
    await pictureTests(browser, base);
    await coldVisit(browser, base, server);
    const page = await open(browser, base, false, { width: 1024, height: 768 });
    check(await page.title() === 'Zarvel', 'the page is titled Zarvel');
    const layout = await page.evaluate(async () => {
      const r = Module.canvas.getBoundingClientRect(), s = await zarvelAsk('state');
      return [r.x + scrollX, r.y + scrollY, r.width, r.height, s.width, s.height,
        getComputedStyle(document.getElementById('controls')).display].join();
    });
    check(layout === '16,16,600,600,600,600,none', 'with a mouse the page is as before, no buttons: ' + layout);
    check((await state(page)).inWorker, 'the game runs in a worker on an OffscreenCanvas');
    await keys(page);
    await accessible(page, 'desktop 1024 x 768');
    await modifiers(page);
    await blur(page);
    await reshape(page);
    await page.close();
    await gamepad(await open(browser, base, true));
    await pageLoop(browser, base);
    await missingFile(browser, base);
    await noWebGL(base);
    await lighthouseScores(browser, base);
  } finally {
    await browser.close();
    server.close();
  }
  finish();
}

module.exports = { check, pause, until, state, waitFrames, settled, gameClock, open, canvasPixels, balls,
  turnOf, shotsLeft, firstBall, fired, standsStill, camera, stopped, setHidden, accessible, serveBuild, launch, finish };
if (require.main === module) main().catch((error) => { console.error(error); process.exit(1); });
