// The browser scenario: the page in headless Chromium, as a phone with a notch and a home bar,
// held upright with a finger on it, on a profile of its own that outlives the browser.
//   install   the manifest and its icons, the service worker and its cache, the server's types
//             and encodings
//   screens   the canvas at the capped render scale, the HUD inside the insets at 390 x 844 and
//             360 x 780, sideways (the court letterboxed) and back without a reload, a drop on
//             slot 0, a page that never scrolls, zooms or selects
//   play      the tutorial marked played through the developer panel (finger and keyboard),
//             tap to play, buy, drag, the motor's calls with the vibration switch on and off
//   awake     the wake lock asked for, given back when the page is hidden and asked for again
//   kept      a hidden page and a reload, an offline start, a new build's cache replacing the
//             old one, and the browser killed (SIGKILL) mid-play
//   no WebGL2 a clear message in place of the game
// It prints the load figures (first frame, cold and cached) and the full court's frame time.
//   node scenario.mjs URL CHROMIUM PICTURES_DIR SITE_DIR PROFILE_DIR
import { chromium } from 'playwright-core';
import { readFileSync, writeFileSync, rmSync } from 'node:fs';

const [url, executablePath, pictures, site, profile] = process.argv.slice(2);
const phone = { width: 390, height: 844 };  // CSS pixels, at a device pixel ratio of 3
const small = { width: 360, height: 780 };
const notch = { top: 47, bottom: 34 };      // a phone's notch and home bar, in CSS pixels
const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist'];

function check(condition, what) {
  if (!condition) throw new Error(what);
  console.log(`ok - ${what}`);
}
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The motor and the wake lock, recorded: a headless browser has neither a motor nor a screen.
function stubs() {
  window.courtlineCalls = { vibrate: [], wakeLocks: 0, released: 0 };
  Object.defineProperty(navigator, 'vibrate', {
    configurable: true, value: (pattern) => { window.courtlineCalls.vibrate.push(Array.from(pattern)); return true; },
  });
  Object.defineProperty(navigator, 'wakeLock', {
    configurable: true,
    value: {
      request: async (type) => {
        window.courtlineCalls.wakeLocks++;
        const lock = new EventTarget();
        lock.type = type;
        lock.released = false;
        lock.release = async () => {
          if (lock.released) return;
          lock.released = true;
          window.courtlineCalls.released++;
          lock.dispatchEvent(new Event('release'));
        };
        return lock;
      },
    },
  });
}

let context, page, cdp, problems;
async function launch() {
  context = await chromium.launchPersistentContext(profile, {
    executablePath, args, viewport: phone, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  });
  await context.addInitScript(stubs);
  page = context.pages()[0] || await context.newPage();
  problems = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (process.env.COURTLINE_WEB_VERBOSE) console.log(`[page] ${message.text()}`);
    if (message.type() === 'error') problems.push(`console: ${message.text()}`);
  });
  cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: notch });
}

const state = () => page.evaluate(() => Module.courtlineState());
const where = (button) => page.evaluate((name) => Module.courtlineWhere(name), button);
const rectOf = (element) => page.evaluate((name) => Module.courtlineRect(name), element);
const calls = () => page.evaluate(() => window.courtlineCalls);
// A slot's place on the page: the state gives it in the portrait reference (1080 x 1920, from
// the bottom-left) of the canvas.
async function slotOnPage(slot) {
  const box = await page.evaluate(() => { const r = Module.canvas.getBoundingClientRect(); return { left: r.left, top: r.top, width: r.width, height: r.height }; });
  return { x: box.left + (slot.screen[0] / 1080) * box.width, y: box.top + (1 - slot.screen[1] / 1920) * box.height };
}
// Where the finger lets go to drop a figure on a slot: the game holds a figure ahead of the
// finger, 3 units towards the hoop on a court of 3.5-unit rows, so the finger stops short of the
// slot. One column's row spots project onto the page projectively: three of them give that
// floor point exactly, also in front of the start row.
const heldAhead = 3 / 3.5;  // in rows
function dropPoint(line, slot) {
  const column = (spot) => line.slots.filter((other) => other.area === spot.area)
    .sort((a, b) => a.screen[0] - b.screen[0]).indexOf(spot);
  const inColumn = line.slots.filter((other) => column(other) === column(slot)).sort((a, b) => a.area - b.area);
  const at = inColumn.indexOf(slot);
  const step = at + 2 < inColumn.length ? 1 : -1;  // rows towards the hoop, or near it back
  const [p0, p1, p2] = [0, 1, 2].map((i) => inColumn[at + i * step].screen);
  // P(t) = (p0 + t b) / (1 + t k), t in rows along `step`, through P(0), P(1) and P(2).
  const d = [2 * p1[0] - p0[0] - p2[0], 2 * p1[1] - p0[1] - p2[1]];
  const e = [p2[0] - p1[0], p2[1] - p1[1]];
  const k = (d[0] * e[0] + d[1] * e[1]) / (2 * (e[0] * e[0] + e[1] * e[1]));
  const t = -heldAhead * step;
  const point = [0, 1].map((i) => (p0[i] + t * (p1[i] * (1 + k) - p0[i])) / (1 + t * k));
  return slotOnPage({ screen: point });
}
// Software WebGL on a busy machine may draw only a frame or two a second: every step waits for
// the game's own frames, never for a fixed time.
const waitFor = (predicate, arg, what) =>
  page.waitForFunction(predicate, arg, { timeout: 90000, polling: 100 }).catch(() => {
    throw new Error(`timed out waiting for ${what}`);
  });
async function frames(count) {
  const now = (await state()).frame;
  await waitFor((until) => Module.courtlineState().frame >= until, now + count, `${count} frames`);
}

async function touch(type, point) {
  await cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x: point.x, y: point.y, id: 1 }],
  });
}
async function tap(point) {
  await touch('touchStart', point);
  await frames(2);
  await touch('touchEnd', point);
  await frames(2);
}
async function drag(from, to, slot) {
  await touch('touchStart', from);
  await waitFor((index) => Module.courtlineState().slots[index].state === 'HoldByPlayer', slot, 'the figure in the hand');
  const steps = 6;
  for (let i = 1; i <= steps; ++i) {
    await touch('touchMove', { x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps });
    await frames(1);
  }
  await frames(8);
  await touch('touchEnd', to);
}

// A picture is not blank when it has a fair number of distinct colours in it.
async function colours(file) {
  const png = await page.screenshot({ path: file });
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context2d = canvas.getContext('2d');
    context2d.drawImage(image, 0, 0);
    const pixels = context2d.getImageData(0, 0, image.width, image.height).data;
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 4 * 97) seen.add((pixels[i] >> 3) << 10 | (pixels[i + 1] >> 3) << 5 | pixels[i + 2] >> 3);
    return seen.size;
  }, png.toString('base64'));
}

async function firstFrame(what = 'the first frame') {
  await waitFor(() => window.Module && Module.courtlineFirstFrame, null, what);
  return page.evaluate(() => Module.courtlineFirstFrame);
}
async function load() {
  await page.goto(url);
  return firstFrame();
}

// Stored values reach the browser's storage within about a second of a change: wait for a copy
// that started after this point.
async function stored() {
  const copies = await page.evaluate(() => Module.courtlineStorage.persisted);
  await frames(2);
  await page.waitForTimeout(1200);
  await waitFor((count) => Module.courtlineStorage.persisted > count + 1 && !Module.courtlineStorage.busy, copies, 'the copy to the browser storage');
}
async function reloadWhenStored() {
  await stored();
  await page.reload();
  await firstFrame('the first frame after the reload');
}

// What the browser tells a page when another app comes in front of it (true) or leaves (false).
const setHidden = (hidden) => page.evaluate((h) => {
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

async function tapControl(name) {
  const at = await where(name);
  if (at === null) throw new Error(`no active control named ${name} on the page`);
  await tap(at);
}

// A tap on a field focuses the page's hidden input (what opens a phone's keyboard); the keys
// edit that input and the field follows it.
async function typeInto(field, text) {
  await tapControl(field);
  check(await page.evaluate(() => document.activeElement.id === 'keys'), `a tap on ${field} brings up the keyboard`);
  await page.keyboard.type(`${text}x`);
  await page.keyboard.press('Backspace');
  await frames(2);
}

// From the menu into play; back after a while, the welcome-back panel pays the time away first.
async function toPlay() {
  await frames(5);
  if ((await state()).offline.panel) {
    await waitFor(() => Module.courtlineWhere('ClaimButton') !== null, null, 'the welcome-back panel\'s button');
    await tapControl('ClaimButton');
    await waitFor(() => !Module.courtlineState().offline.panel, null, 'the welcome-back panel closed');
  }
  await tapControl('TapToPlayButton');
  await waitFor(() => Module.courtlineState().screens.inGame, null, 'play');
}

// A dunk show takes the upgrade buttons away while it runs, and holds the figures.
const showOver = () => waitFor(() => Module.courtlineRect('BuyButton') !== null && !Module.courtlineState().dunk.active, null, 'the dunk show to end');
const figures = (line) => line.slots.filter((slot) => slot.level !== null).length;
async function buy() {
  await showOver();
  const count = figures(await state());
  await tapControl('BuyButton');
  await waitFor((n) => Module.courtlineState().slots.filter((slot) => slot.level !== null).length > n, count, 'the bought figure');
}
const levelsOf = (line) => line.slots.map((slot) => slot.level).join();

// The HUD's corners and its buttons lie inside what the notch and the home bar leave.
async function hudClear(size) {
  await showOver();
  const outside = [];
  for (const name of ['SettingsButton', 'LevelPill', 'Money', 'SpeedUpgradeButton', 'BuyButton', 'IncomeUpgradeButton']) {
    const r = await rectOf(name);
    if (!r || r.top < notch.top - 0.5 || r.bottom > size.height - notch.bottom + 0.5 || r.left < -0.5 || r.right > size.width + 0.5)
      outside.push(`${name} ${r && [r.left, r.top, r.right, r.bottom].map(Math.round).join(',')}`);
  }
  check(outside.length === 0, `at ${size.width} x ${size.height} the gear, level, money and upgrade buttons lie inside the notch and home-bar insets${outside.length ? `: ${outside.join('; ')}` : ''}`);
}

// The outer start spots' distance from the page's edges, and a figure carried onto slot 0.
async function startRow(size) {
  const s = await state();
  const start = s.slots.filter((slot) => slot.area === s.slots[0].area);
  const xs = await Promise.all(start.map(async (slot) => (await slotOnPage(slot)).x));
  console.log(`at ${size.width} x ${size.height} the outer start spots are ${Math.round(Math.min(...xs))} and ${Math.round(size.width - Math.max(...xs))} CSS px from the edges`);
}

try {
  rmSync(profile, { recursive: true, force: true });
  await launch();

  // Install: the server's answers, the manifest and its icons.
  for (const [file, type] of [['courtline.wasm', 'application/wasm'], ['courtline.js', 'text/javascript'], ['courtline.data', 'application/octet-stream'], ['manifest.webmanifest', 'application/manifest+json'], ['sw.js', 'text/javascript']]) {
    const response = await fetch(new URL(file, url), { headers: { 'Accept-Encoding': 'br, gzip' } });
    const body = await response.arrayBuffer();
    check(response.ok && response.headers.get('content-type').startsWith(type) && response.headers.get('content-encoding') === 'br' && response.headers.get('vary') === 'Accept-Encoding' && body.byteLength > 0,
      `the server sends ${file} as ${type}, brotli-compressed`);
  }
  const plain = await fetch(new URL('courtline.wasm', url), { headers: { 'Accept-Encoding': 'identity' } });
  check(plain.headers.get('content-encoding') === null && (await plain.arrayBuffer()).byteLength > 1e6, 'a browser that takes no encoding gets the file as it is');
  check((await fetch(new URL('icons/', url))).status === 404 && (await fetch(new URL('glyphs', url))).status === 404, 'no folder listing and no file of an unknown kind is served');

  const firstLoad = await load();
  console.log(`first frame ${Math.round(firstLoad)} ms after the page was asked for (nothing cached)`);
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    const data = await (await fetch(link.href)).json();
    const icons = await Promise.all(data.icons.map(async (icon) => {
      const image = new Image();
      image.src = new URL(icon.src, link.href).href;
      await image.decode();
      return { sizes: icon.sizes, purpose: icon.purpose, real: `${image.naturalWidth}x${image.naturalHeight}` };
    }));
    return { ...data, icons };
  });
  check(manifest.name === 'Courtline' && manifest.short_name && manifest.display === 'standalone' && manifest.orientation === 'portrait' && manifest.theme_color && manifest.background_color,
    'the manifest names the app, standalone and upright, with its colours');
  check(['192x192', '512x512'].every((size) => manifest.icons.some((icon) => icon.sizes === size && icon.real === size)) && manifest.icons.some((icon) => icon.purpose === 'maskable'),
    `its icons load at their sizes (${manifest.icons.map((icon) => `${icon.real} ${icon.purpose}`).join(', ')})`);
  const worker = await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    const names = await caches.keys();
    const cache = await caches.open(names[0]);
    return { script: registration.active.scriptURL, names, files: (await cache.keys()).map((r) => new URL(r.url).pathname) };
  });
  check(worker.script.endsWith('/sw.js') && worker.names.length === 1 && ['/', '/index.html', '/courtline.js', '/courtline.wasm', '/courtline.data', '/manifest.webmanifest'].every((f) => worker.files.includes(f)),
    `the service worker is active and its cache ${worker.names[0]} holds the page, script, wasm and data`);

  const pixels = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(pixels[0] === phone.width * 2 && pixels[1] === phone.height * 2,
    `at a pixel ratio of 3 the canvas renders at 2 (${pixels.join(' x ')})`);
  let s = await state();
  check(s.screens.mainMenu && !s.screens.inGame, 'the page opens on the menu');
  let c = await calls();
  check(c.wakeLocks === 1 && c.released === 0, 'the game asked for a screen wake lock');
  await frames(20);
  check(await colours(`${pictures}/web-menu.png`) > 40, 'the menu picture is not blank');

  // Sideways: the court stands in the middle as a 9:16 column with a word beside it; back
  // upright it fills the phone again, the same game all along.
  const game = await page.evaluate(() => Module.courtlineGame);
  const box = () => page.evaluate(() => { const r = Module.canvas.getBoundingClientRect(); return { left: r.left, width: r.width, height: r.height, turn: getComputedStyle(document.getElementById('turn')).display }; });
  await page.setViewportSize({ width: phone.height, height: phone.width });
  await waitFor((w) => Module.canvas.width === w, Math.round(phone.width * 9 / 16 * 2), 'a sideways canvas');
  await frames(10);
  let b = await box();
  check(Math.abs(b.width - phone.width * 9 / 16) < 1 && Math.abs(b.left - (phone.height - b.width) / 2) < 1 && b.height === phone.width && b.turn === 'block',
    `sideways the court is letterboxed in the middle (${Math.round(b.width)} x ${b.height} at ${Math.round(b.left)}) beside a "turn your phone" word`);
  check(await colours(`${pictures}/web-sideways.png`) > 40, 'the sideways picture is not blank');
  await page.setViewportSize(phone);
  await waitFor((size) => Module.canvas.width === size[0] && Module.canvas.height === size[1], [phone.width * 2, phone.height * 2], 'an upright canvas');
  b = await box();
  check(b.width === phone.width && b.turn === 'none' && await page.evaluate(() => Module.courtlineGame) === game,
    'upright again it fills the phone, without a reload');

  const play = await where('TapToPlayButton');
  check(play !== null, 'the menu shows the tap-to-play button');
  await tap(play);
  await waitFor(() => Module.courtlineState().screens.inGame, null, 'play');

  // The developer panel's values page stores "isTutorialPlayed" = 1.
  await page.keyboard.press('F1');
  await waitFor(() => Module.courtlineState().devPanel.open, null, 'the developer panel');
  await tapControl('ValuesTab');
  await tapControl('IntTypeButton');
  await typeInto('PrefsKeyInput', 'isTutorialPlayed');
  await typeInto('PrefsValueInput', '1');
  await tapControl('SetButton');
  await tapControl('CloseDevPanelButton');
  await waitFor(() => !Module.courtlineState().devPanel.open, null, 'the panel closed');
  check(await page.evaluate(() => document.activeElement.id !== 'keys'), 'the keyboard went away with the panel');
  await reloadWhenStored();
  check(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'the reloaded page comes from the service worker');
  s = await state();
  check(s.slots.every((slot) => slot.level === null), 'after the tutorial the reloaded court holds only what was stored: nothing yet');
  await frames(20);
  await toPlay();
  await frames(10);
  await hudClear(phone);
  await startRow(phone);
  s = await state();
  const money = s.money;
  const before = figures(s);

  // Buying plays the success pattern: on a phone that is the motor's, not a glow.
  const vibrations = (await calls()).vibrate.length;
  await buy();
  s = await state();
  const bought = s.slots.find((slot) => slot.level !== null);
  check(figures(s) === before + 1 && s.money < money, `the buy button buys a figure (${money} to ${s.money})`);
  c = await calls();
  check(c.vibrate.length > vibrations && c.vibrate.some((pattern) => pattern.join() === '20,60,40'),
    `the purchase buzzed the motor (${c.vibrate.slice(vibrations).map((p) => `[${p}]`).join(' ')})`);

  // Carry it from its slot to the next free one.
  const target = s.slots.find((slot) => slot.level === null && slot.index !== bought.index);
  const from = await slotOnPage(bought);
  await drag({ x: from.x, y: from.y - 25 }, await dropPoint(s, target), bought.index);
  await waitFor((index) => {
    const line = Module.courtlineState();
    return line.slots[index].level === null && line.slots.every((slot) => slot.state !== 'HoldByPlayer');
  }, bought.index, 'the dropped figure');
  s = await state();
  const moved = s.slots.filter((slot) => slot.level !== null).map((slot) => slot.index);
  check(figures(s) === before + 1 && s.slots[target.index].level !== null,
    `the drag carried the figure from slot ${bought.index} to slot ${target.index} (figures on ${moved.join(', ')})`);
  const still = await page.evaluate(() => ({ x: window.scrollX, y: window.scrollY, zoom: window.visualViewport.scale, selected: String(document.getSelection()) }));
  check(still.x === 0 && still.y === 0 && still.zoom === 1 && still.selected === '', 'the drags neither scrolled, zoomed nor selected the page');
  await frames(30);
  check(await colours(`${pictures}/web-play-390x844.png`) > 40, 'the picture in play is not blank');

  // The vibration switch off: a purchase buzzes nothing; on again, it does.
  const toggleVibration = async () => {
    await tapControl('SettingsButton');
    await tapControl('VibrationButton');
    await tapControl('CloseSettingsButton');
  };
  await toggleVibration();
  check((await state()).vibration === false, 'the settings switch vibration off');
  let count = (await calls()).vibrate.length;
  await buy();
  await frames(5);
  check((await calls()).vibrate.length === count, 'with vibration off a purchase calls no vibration');
  await toggleVibration();
  count = (await calls()).vibrate.length;
  await buy();
  check((await state()).vibration === true && (await calls()).vibrate.length > count, 'switched on again, it buzzes');

  // The page hidden (the player switches apps): drawing stops, the stored values go out to the
  // browser's storage at once and the wake lock is given back; shown again, the game asks for
  // it again. Then a reload right after the hide keeps the game.
  let copies = await page.evaluate(() => Module.courtlineStorage.persisted);
  c = await calls();
  await setHidden(true);
  const frozen = (await state()).frame;
  await waitFor((n) => Module.courtlineStorage.persisted > n && !Module.courtlineStorage.busy, copies, 'the copy on hiding');
  await page.waitForTimeout(500);
  s = await state();
  check(s.frame === frozen, 'a hidden page runs no frames');
  check((await calls()).released === c.released + 1, 'hidden, it gave the wake lock back');
  await setHidden(false);
  await frames(2);
  check((await calls()).wakeLocks === c.wakeLocks + 1, 'shown again, it asked for the wake lock again');
  await setHidden(true);
  let kept = { money: s.money, levels: levelsOf(s) };
  await page.reload();
  await firstFrame('the first frame after the reload');
  s = await state();
  check(levelsOf(s) === kept.levels, `the reloaded court is the one left (${kept.levels} then, ${levelsOf(s)} now)`);
  check(s.money >= kept.money, `the reloaded balance is the one left (${kept.money} then, ${s.money} now)`);

  // Offline: the second start comes from the service worker's cache alone.
  await context.setOffline(true);
  await page.reload();
  const offline = await firstFrame('the first frame offline');
  s = await state();
  check(levelsOf(s) === kept.levels, `with the network off the page starts from its cache (first frame ${Math.round(offline)} ms) and finds the court`);
  await context.setOffline(false);

  // A new build published: its worker fills a cache of its own and the old one is removed.
  const workerFile = `${site}/sw.js`;
  const old = worker.names[0];
  writeFileSync(workerFile, readFileSync(workerFile, 'utf8').replace(/const build = '([0-9a-f]+)'/, "const build = '$1next'"));
  await page.reload();
  await firstFrame('the first frame after the new build');
  let names = [];
  for (let tries = 0; tries < 240 && !(names.length === 1 && names[0] !== old); ++tries) {
    await page.waitForTimeout(250);
    names = await page.evaluate(() => caches.keys());
  }
  check(names.length === 1 && names[0] === `${old}next`, `a new build replaces the cache ${old} with ${names.join(', ')}`);

  // The browser closed as a player closes it, then killed mid-play: a figure bought a second and
  // a half before each is there at the next start, on the same profile.
  await toPlay();
  await buy();
  s = await state();
  kept = { levels: levelsOf(s), money: s.money };
  await page.waitForTimeout(1500);
  await context.close();
  await launch();
  await load();
  s = await state();
  check(levelsOf(s) === kept.levels, `after the browser was closed the court is the one left (${kept.levels} then, ${levelsOf(s)} now)`);
  await toPlay();
  await buy();
  s = await state();
  kept = { levels: levelsOf(s), money: s.money };
  await page.waitForTimeout(1500);
  const info = await (await context.browser().newBrowserCDPSession()).send('SystemInfo.getProcessInfo');
  const pid = info.processInfo.find((p) => p.type === 'browser').id;
  process.kill(pid, 'SIGKILL');
  await context.close().catch(() => {});
  await launch();
  await load();
  s = await state();
  check(levelsOf(s) === kept.levels, `after the browser was killed the court is the one left (${kept.levels} then, ${levelsOf(s)} now)`);

  // A smaller phone: the HUD inside its insets, and a figure carried onto slot 0.
  await page.setViewportSize(small);
  await waitFor((w) => Module.canvas.width === w, small.width * 2, 'a 360 x 780 canvas');
  await toPlay();
  await frames(10);
  await hudClear(small);
  await startRow(small);
  // Slot 0, the start row's outer spot beside the edge: its figure carried off to the free spot
  // in front of it and back, the finger where the game holds the figure over each.
  const carry = async (fromSlot, toSlot) => {
    await showOver();
    const line = await state();
    const at = await slotOnPage(line.slots[fromSlot]);
    const to = await dropPoint(line, line.slots[toSlot]);
    await drag({ x: at.x, y: at.y - 25 }, to, fromSlot);
    await waitFor(() => Module.courtlineState().slots.every((slot) => slot.state !== 'HoldByPlayer'), null, 'the dropped figure');
    await frames(5);
    const after = await state();
    const on = after.slots.filter((slot) => slot.level !== null).map((slot) => slot.index);
    check(after.slots[toSlot].level !== null && after.slots[fromSlot].level === null,
      `at 360 x 780 a figure carried from slot ${fromSlot} to slot ${toSlot}, the finger let go at (${Math.round(to.x)}, ${Math.round(to.y)}), lands there (figures on ${on.join(', ')})`);
  };
  s = await state();
  if (s.slots[0].level === null) await buy();
  s = await state();
  const free = s.slots.find((slot) => slot.level === null && slot.area !== s.slots[0].area);
  await carry(0, free.index);
  await carry(free.index, 0);
  await frames(30);
  await showOver();  // the picture shows the court, not a dunk show the start row may have filled
  check(await colours(`${pictures}/web-play-360x780.png`) > 40, 'the picture at 360 x 780 is not blank');
  check(problems.length === 0, `the page reported no errors${problems.length ? `: ${problems.join('; ')}` : ''}`);

  // The frame-time figure: a full court of figures playing on the phone, software WebGL.
  await page.setViewportSize(phone);
  s = await state();
  await page.evaluate((keys) => {
    keys.forEach((key, i) => Module.courtlineSetInt(key, 1 + (i % 4)));
    Module.courtlineRestart();
  }, s.slots.map((slot) => slot.key));
  await waitFor(() => Module.courtlineState().slots.every((slot) => slot.level !== null), null, 'the full court');
  await toPlay();
  await frames(60);
  check(figures(await state()) === 30, 'the page hook prepared a full court of 30 figures');
  const timing = await page.evaluate(() => new Promise((done) => {
    const gaps = [];
    const first = Module.courtlineState().frame;
    let last = performance.now();
    const start = last;
    const step = (now) => {
      gaps.push(now - last);
      last = now;
      if (now - start < 5000) requestAnimationFrame(step);
      else done({ gaps, frames: Module.courtlineState().frame - first, seconds: (now - start) / 1000 });
    };
    requestAnimationFrame(step);
  }));
  s = await state();
  console.log(`figure: a full court (${figures(s)} figures) at ${phone.width} x ${phone.height}, ratio 3 rendered at 2, software WebGL (SwiftShader): ${median(timing.gaps).toFixed(1)} ms median frame, ${(timing.frames / timing.seconds).toFixed(1)} frames a second`);
  await context.close();

  // A browser without WebGL2: a message, and none of the game's downloads. One that has it but
  // gives the page no context (a blocked graphics driver): the same message, from the game.
  const browser = await chromium.launch({ executablePath, args });
  try {
    const noWebGL2 = async (setup, file) => {
      const plainPage = await (await browser.newContext({ viewport: phone })).newPage();
      await plainPage.addInitScript(setup);
      const requested = [];
      plainPage.on('request', (request) => requested.push(new URL(request.url()).pathname));
      await plainPage.goto(url);
      await plainPage.waitForFunction(() => document.getElementById('loading').className === 'failed', null, { timeout: 60000, polling: 100 });
      const message = await plainPage.locator('#status').textContent();
      await plainPage.screenshot({ path: `${pictures}/${file}` });
      await plainPage.context().close();
      return { message, downloaded: requested.some((path) => path.startsWith('/courtline.')) };
    };
    let refused = await noWebGL2(() => { delete window.WebGL2RenderingContext; }, 'web-no-webgl2.png');
    check(/WebGL 2/.test(refused.message) && !refused.downloaded, `without WebGL2 the page says so and downloads nothing ("${refused.message}")`);
    refused = await noWebGL2(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function(kind, ...rest) {
        return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
      };
    }, 'web-webgl2-refused.png');
    check(/WebGL 2/.test(refused.message), 'a browser that refuses the WebGL2 context gets the same message');

    // The loading bar on a slow line (2 Mbit/s): it fills with the bytes of all three downloads.
    const slow = await (await browser.newContext({ viewport: phone, deviceScaleFactor: 3, isMobile: true, hasTouch: true })).newPage();
    const line = await slow.context().newCDPSession(slow);
    await line.send('Network.enable');
    await line.send('Network.emulateNetworkConditions', { offline: false, latency: 40, downloadThroughput: 250000, uploadThroughput: 250000 });
    await slow.goto(url, { waitUntil: 'commit' });
    await slow.waitForFunction(() => { const fill = parseFloat(document.getElementById('fill').style.width); return fill > 25 && fill < 85; }, null, { timeout: 60000, polling: 50 });
    const bar = await slow.evaluate(() => ({ fill: document.getElementById('fill').style.width, text: document.getElementById('status').textContent }));
    await slow.screenshot({ path: `${pictures}/web-loading.png` });
    await slow.waitForFunction(() => window.Module && Module.courtlineFirstFrame, null, { timeout: 90000, polling: 100 });
    check(/^Loading… \d+ %$/.test(bar.text), `on a slow line the loading bar fills over the three downloads ("${bar.text}", ${bar.fill})`);
    await slow.context().close();

    // The load figures: cold starts (a new profile each) and cached ones (the worker's).
    const cold = [], cached = [];
    for (let i = 0; i < 3; ++i) {
      const fresh = await (await browser.newContext({ viewport: phone, deviceScaleFactor: 3, isMobile: true, hasTouch: true })).newPage();
      await fresh.goto(url);
      await fresh.waitForFunction(() => window.Module && Module.courtlineFirstFrame, null, { timeout: 90000, polling: 50 });
      cold.push(await fresh.evaluate(() => Module.courtlineFirstFrame));
      if (i === 0) console.log(`the first cold start: ${JSON.stringify(await fresh.evaluate(() => ({ ...Module.courtlineStart, firstFrame: Module.courtlineFirstFrame, downloaded: Math.max(...performance.getEntriesByType('resource').filter((r) => /courtline\./.test(r.name)).map((r) => r.responseEnd)) })), (key, value) => (typeof value === 'number' ? Math.round(value) : value))}`);
      // A second start is a new tab of the same browser once the first is closed, as a player
      // opens the app again (two games at once would share the software GPU).
      if (i === 0) {
        await fresh.evaluate(() => navigator.serviceWorker.ready);
        await fresh.waitForTimeout(1000);
        await fresh.close();
        for (let j = 0; j < 3; ++j) {
          const again = await fresh.context().newPage();
          await again.goto(url);
          await again.waitForFunction(() => window.Module && Module.courtlineFirstFrame, null, { timeout: 90000, polling: 50 });
          cached.push(await again.evaluate(() => Module.courtlineFirstFrame));
          if (j === 0) console.log(`the first cached start: ${JSON.stringify(await again.evaluate(() => ({ ...Module.courtlineStart, firstFrame: Module.courtlineFirstFrame, downloaded: Math.max(...performance.getEntriesByType('resource').filter((r) => /courtline\./.test(r.name)).map((r) => r.responseEnd)) })), (key, value) => (typeof value === 'number' ? Math.round(value) : value))}`);
          await again.close();
        }
      }
      await fresh.context().close();
    }
    console.log(`figure: first frame ${Math.round(median(cold))} ms median cold (${cold.map(Math.round).join(', ')}), ${Math.round(median(cached))} ms median cached (${cached.map(Math.round).join(', ')})`);
  } finally {
    await browser.close();
  }
} finally {
  await context?.close().catch(() => {});
}
