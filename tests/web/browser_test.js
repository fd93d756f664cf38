// The browser build on a phone-sized page of headless Chromium, with touch: it loads and plays
// (a sweep pays, a tap hires the first drill), keeps the game over a reload with the offline
// income panel, turns a second tab away, reloads from its service worker with the server gone,
// is installable, keeps its layout through a rotation, and carries its save to another phone as a
// downloaded file imported there.
//
// Environment: STRATUM_WEB_SITE (build/web/site), STRATUM_WEB_TOOLS (build/web/tools, where npm
// put playwright-core), STRATUM_WEB_SHOTS (optional: a folder to keep a screenshot of each step).
'use strict';

const {test} = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');

const SITE = path.resolve(process.env.STRATUM_WEB_SITE || 'build/web/site');
const TOOLS = path.resolve(process.env.STRATUM_WEB_TOOLS || 'build/web/tools');
const SHOTS = process.env.STRATUM_WEB_SHOTS;
const CHROMIUM = process.env.STRATUM_CHROMIUM || '/usr/bin/chromium';
const {chromium} = require(path.join(TOOLS, 'node_modules', 'playwright-core'));

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json', '.data': 'application/octet-stream',
};
const WORKER_BUTTON = 'Mine/Tunnel 1/Unlocked/Worker button';
const MONEY = 'Top bar/Bar/Money';
const OFFLINE_PANEL = 'Panels/Offline income panel/';
const RESTORED = 'Notices/Backup Notice/Line';

// The site on a port of its own, on this machine only.
function serve() {
  const server = http.createServer((request, response) => {
    let name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(SITE, path.normalize(name));
    if (!file.startsWith(SITE + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream'});
      response.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function shot(page, name) {
  if (SHOTS) await page.screenshot({path: path.join(SHOTS, name + '.png')});
}

// The interface the game shows now: buttons and texts with their rectangles in screen fractions.
function uiDump(page) {
  return page.evaluate(() => {
    const file = '/tmp/ui-dump.json';
    if (!Module.ccall('stratum_write_ui_dump', 'number', ['string'], [file])) return null;
    return JSON.parse(Module.FS.readFile(file, {encoding: 'utf8'}));
  });
}

function find(dump, kind, itemPath) {
  return dump[kind].find((item) => item.path === itemPath);
}

// The game scene is up once its top bar shows the money.
async function waitForGame(page) {
  await page.waitForFunction(() => window.stratumReady === true, null, {timeout: 30000});
  for (let i = 0; i < 100; i++) {
    const dump = await uiDump(page);
    if (dump && find(dump, 'texts', MONEY)) return dump;
    await page.waitForTimeout(100);
  }
  assert.fail('the game scene never showed its top bar');
}

// A point of the screen (fractions of the game's screen) in the page's CSS pixels.
async function pagePoint(page, dump, x, y) {
  const box = await page.locator('#canvas').boundingBox();
  const windowX = dump.window.screenX + x * dump.screen.width;
  const windowY = dump.window.screenY + y * dump.screen.height;
  return {x: box.x + (windowX / dump.window.width) * box.width, y: box.y + (windowY / dump.window.height) * box.height};
}

async function centre(page, dump, rect) {
  return pagePoint(page, dump, rect.x + rect.width / 2, rect.y + rect.height / 2);
}

async function tap(page, dump, rect) {
  const point = await centre(page, dump, rect);
  await page.touchscreen.tap(point.x, point.y);
}

// A finger drawn across the screen at height `y` (a screen fraction), as a player sweeps a row.
async function sweep(cdp, page, dump, y) {
  const from = await pagePoint(page, dump, 0.03, y);
  const to = await pagePoint(page, dump, 0.97, y);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: from.x, y: from.y}]});
  for (let step = 1; step <= 12; step++) {
    const x = from.x + ((to.x - from.x) * step) / 12;
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: [{x, y: from.y}]});
    await page.waitForTimeout(16);
  }
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

// The page hidden, as when the player switches to another app: the game pauses and commits, and
// the data folder goes to IndexedDB.
async function hide(page) {
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', {value: true, configurable: true});
    Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.waitForTimeout(1500);
}

function money(dump) {
  return Number(find(dump, 'texts', MONEY).text.replace(/[^0-9]/g, ''));
}

function analytics(page) {
  return page.evaluate(() => Module.FS.readFile('/save/analytics.jsonl', {encoding: 'utf8'}));
}

// Sweeps tunnel 1 until the first drill is affordable, then hires it with a tap.
async function playToTheFirstDrill(page, cdp, name) {
  let dump = await waitForGame(page);
  await shot(page, name + '-loaded');
  const row = find(dump, 'buttons', WORKER_BUTTON).rect;
  const rowY = row.y + row.height / 2;
  for (let i = 0; i < 30 && money(dump) < 25; i++) {
    await sweep(cdp, page, dump, rowY);
    await page.waitForTimeout(900);
    dump = await uiDump(page);
  }
  assert.ok(money(dump) >= 25, 'sweeps paid ' + money(dump));
  await shot(page, name + '-swept');
  await tap(page, dump, find(dump, 'buttons', WORKER_BUTTON).rect);
  await page.waitForTimeout(800);
  assert.match(await analytics(page), /Worker was hired:1/);
  dump = await uiDump(page);
  assert.ok(money(dump) < 25, 'the drill was paid for');
  await shot(page, name + '-hired');
  return dump;
}

const GEAR = 'Top bar/Bar/Settings';
const SETTINGS = 'Panels/Settings panel/Settings/';

// The settings panel opened from the gear, and one of its buttons tapped. A tap in the game
// scene's first moments may come before it takes touches: the gear is tapped until it opens.
async function tapInSettings(page, name) {
  let dump = await uiDump(page);
  for (let i = 0; i < 5 && !find(dump, 'buttons', SETTINGS + name); i++) {
    await tap(page, dump, find(dump, 'buttons', GEAR).rect);
    await page.waitForTimeout(800);
    dump = await uiDump(page);
  }
  await tap(page, dump, find(dump, 'buttons', SETTINGS + name).rect);
}

test('the phone game, its save, its second tab, its offline copy and its rotation', async () => {
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/`;
  // A profile of its own, kept on disk as a phone's is: Chromium installs no page of a private one.
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'stratum-browser-'));
  const context = await chromium.launchPersistentContext(profile, {executablePath: CHROMIUM, args: ['--no-sandbox'],
    viewport: {width: 390, height: 844}, deviceScaleFactor: 3, hasTouch: true, isMobile: true});
  try {
    const page = context.pages()[0] || (await context.newPage());
    const cdp = await context.newCDPSession(page);
    const started = Date.now();
    await page.goto(url);
    const hired = await playToTheFirstDrill(page, cdp, 'phone-390x844');
    // Drawn in the phone's own pixels: three to each CSS pixel.
    assert.deepStrictEqual(await page.evaluate(() => [canvas.width, canvas.height]), [1170, 2532]);
    assert.deepStrictEqual(await cdp.send('Page.getInstallabilityErrors'), {installabilityErrors: []});
    await page.evaluate(() => navigator.serviceWorker.ready);

    // The player switches to another app (the page is hidden, the game pauses and keeps its
    // save) and is away for more than ten seconds, during which the browser drops the page.
    await hide(page);
    await page.goto('about:blank');
    await page.waitForTimeout(11000);
    await page.goto(url);
    let dump = await waitForGame(page);
    for (let i = 0; i < 50 && !dump.buttons.some((b) => b.path.startsWith(OFFLINE_PANEL)); i++) {
      await page.waitForTimeout(100);
      dump = await uiDump(page);
    }
    assert.ok(dump.buttons.some((b) => b.path.startsWith(OFFLINE_PANEL)), 'the offline income panel is shown');
    // The drill hired before is still there: its button shows what it showed then.
    const button = (d) => (find(d, 'buttons', WORKER_BUTTON) || {}).text;
    assert.strictEqual(button(dump), button(hired));
    await shot(page, 'phone-reloaded-offline-panel');

    const second = await context.newPage();
    await second.goto(url);
    await second.waitForSelector('#screen:not([hidden])');
    assert.match(await second.textContent('#screen'), /already open in another tab/);
    await shot(second, 'phone-second-tab');
    await second.close();

    // The server gone, the service worker serves the whole game.
    const closed = new Promise((resolve) => server.close(resolve));
    server.closeAllConnections();
    await closed;
    await page.reload();
    await waitForGame(page);
    await shot(page, 'phone-offline-reload');

    // Turned on its side: the game plays in a 3:4 column across the full height.
    await page.setViewportSize({width: 844, height: 390});
    await page.waitForTimeout(600);
    dump = await uiDump(page);
    assert.deepStrictEqual([dump.window.width, dump.window.height], [2532, 1170]);
    assert.strictEqual(dump.screen.height, 1170);
    assert.strictEqual(dump.screen.width, Math.floor((1170 * 3) / 4));
    assert.ok(find(dump, 'texts', MONEY), 'the top bar is still shown');
    await shot(page, 'phone-rotated');

    // The store in IndexedDB damaged while the page was away: the game comes back from the
    // backup its last start made, and says so, as on the desktop.
    await hide(page);
    await page.evaluate(() => new Promise((resolve, reject) => {
      Module.FS.writeFile('/save/preferences.sqlite3', new Uint8Array(4096).fill(0x5a));
      for (const journal of ['-wal', '-shm']) {
        try {
          Module.FS.unlink('/save/preferences.sqlite3' + journal);
        } catch (e) {}
      }
      Module.FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
    }));
    await page.reload();
    dump = await waitForGame(page);
    for (let i = 0; i < 30 && !find(dump, 'texts', RESTORED); i++) {
      await page.waitForTimeout(100);
      dump = await uiDump(page);
    }
    assert.match((find(dump, 'texts', RESTORED) || {}).text || '', /^Save damaged: backup of .* restored$/);
    assert.strictEqual(button(dump), button(hired));
    await shot(page, 'phone-damaged-store-restored');
    console.log(`# the whole visit took ${Date.now() - started} ms`);
  } finally {
    await context.close();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
});

test('a small phone plays the first minute', async () => {
  const server = await serve();
  const browser = await chromium.launch({executablePath: CHROMIUM, args: ['--no-sandbox']});
  try {
    const context = await browser.newContext({viewport: {width: 360, height: 640}, deviceScaleFactor: 2, hasTouch: true,
      isMobile: true});
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await playToTheFirstDrill(page, cdp, 'phone-360x640');
    // Back to the page after more than ten seconds in another app: the drill's offline income.
    await hide(page);
    await page.waitForTimeout(10000);
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', {value: false, configurable: true});
      Object.defineProperty(document, 'visibilityState', {value: 'visible', configurable: true});
      document.dispatchEvent(new Event('visibilitychange'));
    });
    let dump = await uiDump(page);
    for (let i = 0; i < 30 && !dump.buttons.some((b) => b.path.startsWith(OFFLINE_PANEL)); i++) {
      await page.waitForTimeout(100);
      dump = await uiDump(page);
    }
    assert.ok(dump.buttons.some((b) => b.path.startsWith(OFFLINE_PANEL)), 'the offline income panel is shown');
    await shot(page, 'phone-360x640-back-from-another-app');
  } finally {
    await browser.close();
    server.close();
  }
});

test('a browser that keeps no files, or has no WebAssembly, says so', async () => {
  const server = await serve();
  const browser = await chromium.launch({executablePath: CHROMIUM, args: ['--no-sandbox']});
  const cases = [
    {name: 'no-indexeddb', hide: 'indexedDB', box: '#notice', says: /progress will not be kept/, plays: true},
    {name: 'no-webassembly', hide: 'WebAssembly', box: '#screen', says: /no WebAssembly/, plays: false},
  ];
  try {
    for (const c of cases) {
      const context = await browser.newContext({viewport: {width: 390, height: 844}, hasTouch: true, isMobile: true});
      await context.addInitScript((name) => Object.defineProperty(window, name, {value: undefined}), c.hide);
      const page = await context.newPage();
      await page.goto(`http://127.0.0.1:${server.address().port}/`);
      await page.waitForSelector(c.box + ':not([hidden])');
      assert.match(await page.textContent(c.box), c.says, c.name);
      if (c.plays) {
        await waitForGame(page);
        // A game imported here would be gone with the page's restart on it: none is taken.
        await tapInSettings(page, 'Import save');
        await page.waitForFunction(() => /cannot be imported here/.test(document.getElementById('notice').textContent));
      }
      await shot(page, 'phone-' + c.name);
      await context.close();
    }
  } finally {
    await browser.close();
    server.close();
  }
});

test('the save exported to a file and imported from one in the settings panel', async () => {
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({executablePath: CHROMIUM, args: ['--no-sandbox']});
  const phone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 2, hasTouch: true, isMobile: true};
  try {
    // One phone plays to its first drill and exports its game.
    const first = await (await browser.newContext(phone)).newPage();
    await first.goto(url);
    const hired = await playToTheFirstDrill(first, await first.context().newCDPSession(first), 'phone-export');
    const [download] = await Promise.all([first.waitForEvent('download'), tapInSettings(first, 'Export save')]);
    assert.match(download.suggestedFilename(), /^stratum-save-\d{8}T\d{6}Z\.json$/);
    const exported = fs.readFileSync(await download.path(), 'utf8');
    const save = JSON.parse(exported);
    // Its checksum is checked by the import below, with the game's own rules for its text.
    assert.deepStrictEqual([save.format, save.version, /^[0-9a-f]{64}$/.test(save.sha256)], ['stratum-save', 1, true]);
    await shot(first, 'phone-exported');

    // Another phone, with a game of its own, is offered a file that does not check out: it says
    // why and plays on as it was, on the same page.
    const second = await (await browser.newContext(phone)).newPage();
    await second.goto(url);
    const own = await waitForGame(second);
    await second.evaluate(() => (window.sameVisit = true));
    const forged = JSON.stringify({...save, game: {...save.game, money: '999999999'}});
    const files = {bad: {name: 'forged.json', mimeType: 'application/json', buffer: Buffer.from(forged)},
      good: {name: download.suggestedFilename(), mimeType: 'application/json', buffer: Buffer.from(exported)}};
    let [chooser] = await Promise.all([second.waitForEvent('filechooser'), tapInSettings(second, 'Import save')]);
    await chooser.setFiles(files.bad);
    let dump = await uiDump(second);
    for (let i = 0; i < 30 && !/not imported/.test((find(dump, 'texts', SETTINGS + 'About') || {}).text); i++) {
      await second.waitForTimeout(100);
      dump = await uiDump(second);
    }
    assert.match(find(dump, 'texts', SETTINGS + 'About').text,
      /^The saved game was not imported: .*checksum.*; your game is unchanged\.$/);
    await shot(second, 'phone-import-refused');
    assert.ok(await second.evaluate(() => window.sameVisit), 'the page was not reloaded');
    assert.strictEqual(find(dump, 'buttons', WORKER_BUTTON).text, find(own, 'buttons', WORKER_BUTTON).text);

    // The exported file brings the first phone's game, its drill with it, after the reload.
    [chooser] = await Promise.all([second.waitForEvent('filechooser'), tapInSettings(second, 'Import save')]);
    await Promise.all([second.waitForNavigation({timeout: 30000}), chooser.setFiles(files.good)]);
    dump = await waitForGame(second);
    assert.strictEqual(find(dump, 'buttons', WORKER_BUTTON).text, find(hired, 'buttons', WORKER_BUTTON).text);
    assert.notStrictEqual(find(own, 'buttons', WORKER_BUTTON).text, find(hired, 'buttons', WORKER_BUTTON).text);
    await shot(second, 'phone-imported');
  } finally {
    await browser.close();
    server.close();
  }
});
