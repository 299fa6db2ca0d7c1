// The browser scenario: the page in headless Chromium, as a phone held upright with a finger on
// it. It turns the phone sideways and back, marks the tutorial played through the developer
// panel (finger and keyboard), as a returning player's court is the one that is kept; taps to
// play, buys a figure, drags it to another slot, looks at the pictures and the game's state
// through the page hook, buys another and hides the page, then reloads and finds the balance and
// the court kept.
//   node scenario.mjs URL CHROMIUM PICTURES_DIR
import { chromium } from 'playwright-core';

const [url, executablePath, pictures] = process.argv.slice(2);
const phone = { width: 390, height: 844 };  // CSS pixels, at a device pixel ratio of 3

function check(condition, what) {
  if (!condition) throw new Error(what);
  console.log(`ok - ${what}`);
}

const browser = await chromium.launch({
  executablePath,
  args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist'],
});
const context = await browser.newContext({
  viewport: phone, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
});
const page = await context.newPage();
const problems = [];
page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
page.on('console', (message) => {
  if (process.env.COURTLINE_WEB_VERBOSE) console.log(`[page] ${message.text()}`);
  if (message.type() === 'error') problems.push(`console: ${message.text()}`);
});
const cdp = await context.newCDPSession(page);

const state = () => page.evaluate(() => Module.courtlineState());
const where = (button) => page.evaluate((name) => Module.courtlineWhere(name), button);
// A slot's place on the page: the state gives it in the portrait reference (1080 x 1920, from
// the bottom-left).
const slotOnPage = (slot) => ({
  x: (slot.screen[0] / 1080) * phone.width, y: (1 - slot.screen[1] / 1920) * phone.height,
});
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

async function load() {
  await page.goto(url);
  await waitFor(() => window.Module && Module.courtlineFirstFrame, null, 'the first frame');
  return page.evaluate(() => Module.courtlineFirstFrame);
}

// Stored values reach the browser's storage within about a second of a change: wait for a copy
// that started after this point, then reload.
async function reloadWhenStored() {
  const copies = await page.evaluate(() => Module.courtlineStorage.persisted);
  await frames(2);
  await page.waitForTimeout(1200);
  await waitFor((count) => Module.courtlineStorage.persisted > count + 1 && !Module.courtlineStorage.busy, copies, 'the copy to the browser storage');
  await page.reload();
  await waitFor(() => window.Module && Module.courtlineFirstFrame, null, 'the first frame after the reload');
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

async function typeInto(field, text) {
  await tapControl(field);
  await page.keyboard.type(text);
  await frames(2);
}

try {
  const firstFrame = await load();
  console.log(`first frame ${Math.round(firstFrame)} ms after the page was asked for`);
  const pixels = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(pixels[0] === phone.width * 3 && pixels[1] === phone.height * 3,
    `the canvas fills the phone at its pixel ratio (${pixels.join(' x ')})`);

  let s = await state();
  check(s.screens.mainMenu && !s.screens.inGame, 'the page opens on the menu');
  await frames(20);
  check(await colours(`${pictures}/web-menu.png`) > 40, 'the menu picture is not blank');

  // Turned sideways and back: the canvas follows at the same pixel ratio.
  const fills = (size) => waitFor(([w, h]) => Module.canvas.width === w && Module.canvas.height === h,
    [size.width * 3, size.height * 3], `a ${size.width} x ${size.height} canvas`);
  await page.setViewportSize({ width: phone.height, height: phone.width });
  await fills({ width: phone.height, height: phone.width });
  await page.setViewportSize(phone);
  await fills(phone);
  check(true, 'the canvas follows the phone turned sideways and back');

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
  await reloadWhenStored();
  s = await state();
  check(s.slots.every((slot) => slot.level === null), 'after the tutorial the reloaded court holds only what was stored: nothing yet');
  await frames(20);
  // Back after a few seconds: the welcome-back panel pays the time away first.
  if ((await state()).offline.panel) {
    await tapControl('ClaimButton');
    await waitFor(() => !Module.courtlineState().offline.panel, null, 'the welcome-back panel closed');
  }
  await tapControl('TapToPlayButton');
  await waitFor(() => Module.courtlineState().screens.inGame, null, 'play after the reload');
  s = await state();
  const money = s.money;
  const figures = (line) => line.slots.filter((slot) => slot.level !== null).length;
  const before = figures(s);

  const buy = await where('BuyButton');
  check(buy !== null, 'the buy button is there in play');
  await tap(buy);
  await waitFor((count) => Module.courtlineState().slots.filter((slot) => slot.level !== null).length > count, before, 'the bought figure');
  s = await state();
  const bought = s.slots.find((slot) => slot.level !== null);
  check(figures(s) === before + 1 && s.money < money, `the buy button buys a figure (${money} to ${s.money})`);

  // Carry it from its slot to the next free one.
  const target = s.slots.find((slot) => slot.level === null && slot.index !== bought.index);
  const from = slotOnPage(bought);
  await drag({ x: from.x, y: from.y - 25 }, slotOnPage(target), bought.index);
  await waitFor((index) => {
    const line = Module.courtlineState();
    return line.slots[index].level === null && line.slots.every((slot) => slot.state !== 'HoldByPlayer');
  }, bought.index, 'the dropped figure');
  s = await state();
  const moved = s.slots.filter((slot) => slot.level !== null).map((slot) => slot.index);
  check(figures(s) === before + 1, `the drag moved the figure off slot ${bought.index} (figures on ${moved.join(', ')})`);
  await frames(30);
  check(await colours(`${pictures}/web-play.png`) > 40, 'the picture in play is not blank');

  // Another figure, then the page is hidden (the player switches apps): drawing stops and the
  // stored values go out to the browser's storage at once; the reload comes right after.
  const count = figures(await state());
  await tapControl('BuyButton');
  await waitFor((n) => Module.courtlineState().slots.filter((slot) => slot.level !== null).length > n, count, 'the second figure');
  const copies = await page.evaluate(() => Module.courtlineStorage.persisted);
  await setHidden(true);
  const frozen = (await state()).frame;
  await waitFor((n) => Module.courtlineStorage.persisted > n && !Module.courtlineStorage.busy, copies, 'the copy on hiding');
  await page.waitForTimeout(500);
  s = await state();
  check(s.frame === frozen, 'a hidden page runs no frames');
  const kept = { money: s.money, levels: s.slots.map((slot) => slot.level).join() };
  await page.reload();
  await waitFor(() => window.Module && Module.courtlineFirstFrame, null, 'the first frame after the reload');
  s = await state();
  const levels = s.slots.map((slot) => slot.level).join();
  check(levels === kept.levels, `the reloaded court is the one left (${kept.levels} then, ${levels} now)`);
  check(s.money >= kept.money, `the reloaded balance is the one left (${kept.money} then, ${s.money} now)`);
  check(problems.length === 0, `the page reported no errors${problems.length ? `: ${problems.join('; ')}` : ''}`);
} finally {
  await browser.close();
}
