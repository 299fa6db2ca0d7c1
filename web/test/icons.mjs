// Draws the app's icons from the game itself: the ball of the menu's logo, rendered large by the
// page in headless Chromium and cut out square. Run by hand when the logo changes, from a copy in
// build/web-test/ (where scripts/test-web installs playwright-core) with `scripts/web --serve`
// running; the icons are kept in web/icons/.
//   node icons.mjs http://localhost:8080/ "$(command -v chromium)" OUT_DIR
// then, for each size S (192, 512; 180 for apple-touch-icon; maskable-512 is the 512 one, as the
// ball lies inside the maskable safe circle):
//   convert OUT_DIR/ball.png -crop 520x520+40+20 +repage -resize SxS -strip web/icons/icon-S.png
import { chromium } from 'playwright-core';

const [url, executablePath, out] = process.argv.slice(2);
const browser = await chromium.launch({
  executablePath, args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist'],
});
try {
  // Twice the game's reference size: the logo's ball is 400 pixels across.
  const page = await browser.newPage({ viewport: { width: 2160, height: 3840 }, deviceScaleFactor: 1 });
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.courtlineState && Module.courtlineState() &&
    Module.courtlineState().frame > 30, null, { timeout: 120000, polling: 200 });
  // The ball stands at 70 % of the height plus 150 units, in the middle.
  const centre = { x: 1080, y: 3840 - (0.7 * 1920 + 150) * 2 };
  await page.screenshot({ path: `${out}/ball.png`, clip: { x: centre.x - 300, y: centre.y - 300, width: 600, height: 600 } });
} finally {
  await browser.close();
}
