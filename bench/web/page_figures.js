// Figures of the browser build in headless Chromium, on a phone page of 390x844 CSS pixels at 3x
// (STRATUM_BENCH_SCALE sets another density):
// the download (gzipped), the time from navigation to the game's first frame on a local server,
// the frame rate and our own work in a frame while a finger sweeps, and the tab's memory.
//
// Usage: node bench/web/page_figures.js [SITE_DIR [TOOLS_DIR]] (default build/web/site, build/web/tools)
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const zlib = require('node:zlib');

const SITE = path.resolve(process.argv[2] || 'build/web/site');
const TOOLS = path.resolve(process.argv[3] || 'build/web/tools');
const {chromium} = require(path.join(TOOLS, 'node_modules', 'playwright-core'));
const TYPES = {'.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm'};
const RUNS = 5;
const SCALE = Number(process.env.STRATUM_BENCH_SCALE || 3);

function serve() {
  const server = http.createServer((request, response) => {
    let name = new URL(request.url, 'http://localhost').pathname;
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(SITE, path.normalize(name));
    if (!file.startsWith(SITE + path.sep) || !fs.existsSync(file)) return response.writeHead(404).end();
    response.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream'});
    response.end(fs.readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

(async () => {
  let raw = 0, gzipped = 0;
  for (const name of fs.readdirSync(SITE)) {
    const data = fs.readFileSync(path.join(SITE, name));
    raw += data.length;
    gzipped += zlib.gzipSync(data, {level: 9}).length;
  }
  console.log(`download: ${(raw / 1e6).toFixed(2)} MB, ${(gzipped / 1e6).toFixed(2)} MB gzipped`);

  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({executablePath: '/usr/bin/chromium', args: ['--no-sandbox']});
  const firstFrames = [];
  let page;
  for (let run = 0; run < RUNS; run++) {
    // A fresh context each time: nothing cached, no service worker yet, an empty save.
    const context = await browser.newContext({viewport: {width: 390, height: 844}, deviceScaleFactor: SCALE,
      hasTouch: true, isMobile: true});
    page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => performance.getEntriesByName('stratum-first-frame').length > 0, null,
      {timeout: 30000});
    firstFrames.push(await page.evaluate(() => performance.getEntriesByName('stratum-first-frame')[0].startTime));
    if (run < RUNS - 1) await context.close();
  }
  console.log(`navigation to first frame: median ${median(firstFrames).toFixed(0)} ms of ${RUNS} ` +
    `(${firstFrames.map((t) => t.toFixed(0)).join(', ')})`);

  // Into the game scene, then ten seconds of frames with a finger sweeping tunnel 1's row.
  await page.waitForTimeout(5000);
  await page.evaluate(() => {
    window.frameWork = [];
    window.frameStarts = [];
    let start = 0;
    Module.preMainLoop = () => {
      start = performance.now();
      frameStarts.push(start);
    };
    Module.postMainLoop = () => frameWork.push(performance.now() - start);
  });
  const cdp = await page.context().newCDPSession(page);
  const box = await page.locator('#canvas').boundingBox();
  const y = box.y + box.height * 0.14;
  const end = Date.now() + 10000;
  while (Date.now() < end) {
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: box.x + 10, y}]});
    for (let step = 1; step <= 20; step++) {
      await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove',
        touchPoints: [{x: box.x + 10 + ((box.width - 20) * step) / 20, y}]});
      await page.waitForTimeout(16);
    }
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  }
  const {work, starts} = await page.evaluate(() => ({work: frameWork, starts: frameStarts}));
  const seconds = (starts[starts.length - 1] - starts[0]) / 1000;
  const sortedWork = [...work].sort((a, b) => a - b);
  console.log(`frames: ${((starts.length - 1) / seconds).toFixed(1)} a second over ${seconds.toFixed(1)} s; ` +
    `our work in a frame: median ${median(work).toFixed(2)} ms, 95th percentile ` +
    `${sortedWork[Math.floor(sortedWork.length * 0.95)].toFixed(2)} ms`);

  const metrics = await cdp.send('Performance.enable').then(() => cdp.send('Performance.getMetrics'));
  const metric = (name) => metrics.metrics.find((m) => m.name === name).value;
  const wasm = await page.evaluate(() => Module.HEAP8.length);
  console.log(`memory: wasm ${(wasm / 1e6).toFixed(1)} MB, JavaScript heap ${(metric('JSHeapUsedSize') / 1e6).toFixed(1)} MB`);
  await browser.close();
  server.close();
})();
