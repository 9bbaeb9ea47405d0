// SPDX-License-Identifier: MIT
// The browser game's figures in headless Chromium (WebGL on SwiftShader):
// - the frame benchmark (bench/web_frame_bench.cpp);
// - the real game at the start scene for ZARVEL_IDLE_SECONDS (default 10),
//   its steps per second read second by second from the game's own rate
//   readout (F), on the desktop page (600 x 600) and in a phone's emulation
//   (390 x 844, touch) at 1 and 3 device pixels a pixel, with the CPU as
//   is and with the page's main thread kept busy as a real page's is (a
//   30 ms task every 250 ms, as layout, garbage collection or a slow frame
//   make), with the page's main thread's busy share (its tasks' time over
//   the time passed) and its busy time per frame drawn; and, a figure
//   without a goal, with DevTools' CPU throttle at 4x, a stand-in that
//   busy-waits on the page's main thread only (timers there fire late, a
//   worker's do not), so it cannot weigh one loop against another;
//   each of these with the game's loop in its worker drawing to an
//   OffscreenCanvas (the page as served) and on the page's main thread
//   (?loop=page, as where a browser has no OffscreenCanvas);
// - from a touch on "Turn left" and from the left arrow key to the first
//   frame drawn with another heading, in the phone's emulation, with both
//   loops: ms from the input event's time stamp, and from the page's first
//   handler of it, to the end of the display callback that drew it
//   (ZARVEL_LATENCY_TRIALS of each, default 20), as the page asks the game
//   (zarvelAsk) about 1,000 times a second. The two differ by the browser's
//   delivery of the event to the page.
// - Lighthouse 12's performance score and layout shift in its phone
//   emulation;
// - a cold first visit over Slow 4G with the CPU slowed 4x in the phone's
//   emulation: the bytes served until the service worker has kept the
//   release, against the release's files, and the time from navigation to
//   the first frame.
// Prints figures and, for the goals, whether they are met; asserts
// nothing. ZARVEL_NO_FRAMES=1 leaves the frame benchmark out.
//   bench/run-web-benchmarks    (builds, then runs this with puppeteer-core)
'use strict';
const path = require('path');
const puppeteer = require('puppeteer-core');
const fs = require('fs');
const { serve } = require('../web/serve.js');

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const PHONE = { width: 390, height: 844, isMobile: true, hasTouch: true };
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Runs the frame benchmark's program and prints its lines.
async function frames(browser, base) {
  const page = await browser.newPage();
  let done = null;
  const finished = new Promise((resolve) => { done = resolve; });
  page.on('console', (m) => {
    if (/ms a frame/.test(m.text())) console.log(m.text());
    if (m.text() === 'frame bench done') done();
  });
  await page.goto(base + 'program.html?zarvel_web_frame_bench');
  await finished;
  await page.close();
}

// Opens the game in `viewport` (none: the desktop page) with the CPU slowed
// down `rate` times, and with the main thread kept busy 30 ms every 250 ms
// when `keepBusy`; the page and its DevTools session.
async function openGame(browser, base, viewport, rate, keepBusy, file) {
  const page = await browser.newPage();
  if (viewport) await page.setViewport(viewport);
  const session = await page.target().createCDPSession();
  await session.send('Performance.enable');
  await session.send('Emulation.setCPUThrottlingRate', { rate });
  if (keepBusy) {
    await page.evaluateOnNewDocument(() => setInterval(() => {
      const end = performance.now() + 30;
      while (performance.now() < end);
    }, 250));
  }
  await page.goto(base + file);
  await page.focus('#canvas');
  await page.waitForFunction(() => document.getElementById('overlay').textContent !== '', { timeout: 120000 });
  return { page, session };
}

// Plays the start scene with the rate readout on; prints the rate each
// second and the main thread's busy share over the same seconds.
// With a `goal`, whether the mean rate meets it; with `busiest`, whether
// the busy share stays within it. `file` is the page's query: none (the
// loop in a worker) or ?loop=page.
async function startScene(browser, base, what, viewport, rate, seconds, keepBusy, goal, busiest, file) {
  const { page, session } = await openGame(browser, base, viewport, rate, keepBusy, file);
  const frames = () => page.evaluate(async () => (await zarvelAsk('state')).frames);
  await pause(2000);
  await page.keyboard.press('f');
  await pause(1500);
  const taskTime = async () => (await session.send('Performance.getMetrics')).metrics
    .find((m) => m.name === 'TaskDuration').value;
  const busyBefore = await taskTime(), framesBefore = await frames();
  const started = Date.now();
  const rates = [];
  for (let i = 0; i < seconds; i++) {
    await pause(1000);
    const line = await page.$eval('#overlay', (e) => e.textContent);
    rates.push(Number(line.split('FPS:')[1]));
  }
  const busy = await taskTime() - busyBefore, drawn = await frames() - framesBefore;
  const wall = (Date.now() - started) / 1000;
  const mean = rates.reduce((a, b) => a + b, 0) / rates.length;
  console.log(`${what}: steps per second by the game's readout, second by second: ${rates.join(' ')}`);
  console.log(`${what}: mean ${mean.toFixed(1)}, lowest ${Math.min(...rates)}; main thread busy ` +
              `${(100 * busy / wall).toFixed(1)} %, ${(1000 * busy / drawn).toFixed(2)} ms a frame ` +
              `(${(drawn / wall).toFixed(1)} frames a second)`);
  const share = 100 * busy / wall;
  if (goal) console.log(`${what}: goal at least ${goal} steps per second: ${mean >= goal ? 'met' : 'NOT met'}`);
  if (busiest) console.log(`${what}: goal main thread busy at most ${busiest} %: ${share <= busiest ? 'met' : 'NOT met'}`);
  await page.close();
}

// Records in the page when each input event came (its time stamp, and the
// time the page's first handler saw it), on the clock the page and the
// game's worker share (performance.timeOrigin on).
function watchInputs() {
  window.benchInputs = [];
  const record = (event) => {
    window.benchInputs.push([performance.timeOrigin + event.timeStamp, performance.timeOrigin + performance.now()]);
  };
  document.addEventListener('pointerdown', record, true);
  document.addEventListener('keydown', record, true);
}

// In the page: asks the game every ms until it has drawn a frame with
// another heading than now; when that frame ended, on the shared clock.
async function watchTurn() {
  const headingOf = (c) => Math.atan2(c[3] - c[0], c[5] - c[2]);
  const start = headingOf((await zarvelAsk('state')).camera);
  window.benchTurned = (async () => {
    for (;;) {
      const state = await zarvelAsk('state');
      if (headingOf(state.camera) !== start) return state.drawnAt;
      await new Promise((resolve) => setTimeout(resolve, 1));
    }
  })();
}

// Milliseconds from the input of each of `trials` presses (a touch on Turn
// left when `touch`, else the left arrow) to the first frame with a new
// heading, from the event's time stamp and from the page's handler, as
// two lists; each press is held until the heading changed.
async function latencies(page, session, touch, trials) {
  const box = await page.$eval('button[aria-label="Turn left"]',
    (b) => { const r = b.getBoundingClientRect(); return { x: r.x + r.width / 2, y: r.y + r.height / 2, id: 1 }; });
  const found = [[], []];
  for (let i = 0; i < trials; i++) {
    await page.evaluate(() => { window.benchInputs = []; });
    await page.evaluate(watchTurn);
    if (touch) await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [box] });
    else await page.keyboard.down('ArrowLeft');
    const turned = await page.evaluate(() => window.benchTurned);
    if (touch) await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [box] });
    else await page.keyboard.up('ArrowLeft');
    const [stamped, handled] = await page.evaluate((turned) => window.benchInputs[0].map((t) => turned - t), turned);
    found[0].push(stamped);
    found[1].push(handled);
    await pause(200 + 37 * (i % 7)); // the next press lands elsewhere in the step and the frame
  }
  return found;
}

// Touch against key, in turns, in the phone's emulation at 3 device
// pixels, with the loop `loop` names (`file` the page's query).
async function touchAgainstKey(browser, base, trials, loop, file) {
  const { page, session } = await openGame(browser, base, { ...PHONE, deviceScaleFactor: 3 }, 1, false, file);
  await pause(1000);
  await page.evaluate(watchInputs);
  const touch = [[], []], key = [[], []];
  for (let round = 0; round < trials / 5; round++) {
    for (const [into, isTouch] of [[touch, true], [key, false]]) {
      const found = await latencies(page, session, isTouch, 5);
      into[0].push(...found[0]);
      into[1].push(...found[1]);
    }
  }
  const show = (values) => `median ${median(values).toFixed(1)} ms, ${Math.min(...values).toFixed(1)} to ` +
    `${Math.max(...values).toFixed(1)} (${values.length} presses)`;
  console.log(`from input to the first frame turned, phone at 3x${loop}: touch ${show(touch[0])}; key ${show(key[0])}`);
  console.log(`from the page's handler to the first frame turned${loop}: touch ${show(touch[1])}; key ${show(key[1])}`);
  await page.close();
}

// Lighthouse's performance score and layout shift in its phone emulation
// (its own simulated Slow 4G and 4x CPU), with the metrics behind them.
async function lighthousePerformance(browser, base) {
  const lighthouse = (await import(require.resolve('lighthouse'))).default;
  const port = Number(new URL(browser.wsEndpoint()).port);
  const { lhr } = await lighthouse(base, { port, logLevel: 'error', onlyCategories: ['performance'] });
  const score = Math.round(lhr.categories.performance.score * 100);
  const shift = lhr.audits['cumulative-layout-shift'].numericValue;
  const shown = ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time', 'speed-index']
    .map((id) => `${lhr.audits[id].title.toLowerCase()} ${lhr.audits[id].displayValue}`).join(', ');
  console.log(`Lighthouse ${lhr.lighthouseVersion} on a phone: performance ${score}, layout shift ${shift}; ${shown}`);
  console.log(`Lighthouse on a phone: goal performance at least 95 and layout shift 0: ` +
              `${score >= 95 && shift === 0 ? 'met' : 'NOT met'}`);
}

// A first visit with nothing cached over DevTools' Slow 4G (562.5 ms a
// round trip, 1.44 Mbit/s down), CPU slowed 4x, in the phone's emulation at
// 3x: ms from navigation to the first frame, and the bytes served until
// the service worker has kept the release, against the release's files.
async function coldVisit(browser, base, server, build) {
  const kept = fs.readFileSync(path.join(build, 'sw.js'), 'utf8').match(/var FILES = [^;]*;/)[0];
  const names = [...kept.matchAll(/'([^' ]+\.[a-z]+)'/g)].map((m) => m[1]).concat('sw.js');
  const release = names.reduce((sum, name) => sum + fs.statSync(path.join(build, name)).size, 0);
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ ...PHONE, deviceScaleFactor: 3 });
  const session = await page.target().createCDPSession();
  await session.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await session.send('Network.enable');
  await session.send('Network.emulateNetworkConditions', { offline: false, latency: 562.5,
    downloadThroughput: 1474.56 * 1024 / 8, uploadThroughput: 675 * 1024 / 8 });
  let moved = 0;
  const count = (name, bytes) => { moved += bytes; };
  server.on('served', count);
  await page.goto(base);
  // Looked for at each animation frame, so up to one frame late.
  const first = await (await page.waitForFunction(() => document.body.classList.contains('running') &&
    performance.now(), { timeout: 120000, polling: 'raf' })).jsonValue();
  await page.waitForFunction(async () => (await navigator.serviceWorker.ready).active !== null, { timeout: 120000 });
  server.off('served', count);
  console.log(`cold first visit, Slow 4G, CPU 4x, phone at 3x: first frame ${first.toFixed(0)} ms after ` +
              `navigation; ${moved} bytes served for a release of ${release} (${(moved / release).toFixed(2)}x)`);
  console.log(`cold first visit: goal at most 1.1x the release's bytes: ${moved <= 1.1 * release ? 'met' : 'NOT met'}`);
  await context.close();
}

async function main() {
  const build = path.resolve(process.argv[2] || 'build/web');
  const server = await new Promise((ready) =>
    serve(0, [build, path.join(__dirname, '../tests/web'), __dirname], ready));
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-dev-shm-usage', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
  const seconds = Number(process.env.ZARVEL_IDLE_SECONDS || 10);
  try {
    console.log('browser: ' + await browser.version());
    if (!process.env.ZARVEL_NO_FRAMES) await frames(browser, base);
    const loops = [[' (loop in a worker)', ''], [' (loop on the page)', '?loop=page']];
    for (const [loop, file] of loops) {
      await startScene(browser, base, 'desktop 600 x 600' + loop, null, 1, seconds, false, 97, 17, file);
      for (const ratio of [1, 3]) {
        const phone = { ...PHONE, deviceScaleFactor: ratio }, what = `phone at ${ratio}x${loop}`;
        await startScene(browser, base, what, phone, 1, seconds, false, 97, 0, file);
        await startScene(browser, base, `${what}, main thread busy 30 ms every 250 ms`, phone, 1, seconds, true,
          95, 0, file);
        await startScene(browser, base, `${what}, DevTools' CPU throttle at 4x (a stand-in, no goal)`, phone, 4,
          seconds, false, 0, 0, file);
      }
    }
    for (const [loop, file] of loops) {
      await touchAgainstKey(browser, base, Number(process.env.ZARVEL_LATENCY_TRIALS || 20), loop, file);
    }
    await lighthousePerformance(browser, base);
    await coldVisit(browser, base, server, build);
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => { console.error(error); process.exit(1); });
