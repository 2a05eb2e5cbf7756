// Drives the game's page in the system's Chromium over the DevTools protocol (puppeteer-core): what the web
// checks and benchmarks share.
import fs from 'node:fs';
import puppeteer from 'puppeteer-core';

export function chromiumPath() {
  if (process.env.INKFALL_CHROMIUM) return process.env.INKFALL_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const file = `${dir}/${name}`;
      if (fs.existsSync(file)) return file;
    }
  }
  throw new Error('no chromium on PATH (scripts/install-deps installs it; INKFALL_CHROMIUM names another)');
}

export function launchBrowser() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic', '--mute-audio',
    '--autoplay-policy=user-gesture-required'];
  // Chromium refuses to start as root with its sandbox; nobody else needs it off.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: chromiumPath(), headless: true, args });
}

// A new page at `url` with `viewport`, once the game has drawn its first frame.
export async function openGame(browser, url, viewport) {
  const page = await browser.newPage();
  page.on('pageerror', (error) => console.log(`  page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') console.log(`  page: ${message.text()}`);
  });
  await page.setViewport(viewport);
  await page.goto(url);
  await page.waitForFunction(() => window.inkfall && window.inkfall.firstFrameMs !== undefined, { timeout: 30000 });
  return page;
}

export const uiDump = (page) => page.evaluate(() => window.inkfall.uiDump());
export const summary = (page) => page.evaluate(() => window.inkfall.summary());

export function find(dump, predicate) {
  const found = dump.find((e) => e.interactable !== false && predicate(e));
  if (!found) throw new Error(`no such element in uiDump(): ${predicate}`);
  return found;
}

// A point in the canvas's pixels (origin bottom left, as uiDump and recordings use) on the page.
export function toPage(page, x, y) {
  return page.evaluate((x, y) => {
    const canvas = Module.canvas;
    const box = canvas.getBoundingClientRect();
    return [box.left + (x / canvas.width) * box.width, box.top + (1 - y / canvas.height) * box.height];
  }, x, y);
}

export async function tapElement(page, element) {
  const [x, y, w, h] = element.rect;
  const [px, py] = await toPage(page, x + w / 2, y + h / 2);
  await page.touchscreen.tap(px, py);
}

export async function waitFor(page, condition, what, timeout = 10000) {
  const until = Date.now() + timeout;
  for (;;) {
    if (await condition()) return;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// Plays a recording's pointer events as one finger, at the recording's pace (frame N is N/60 s after
// `startedAt`, when the scene it was recorded in started), scaled from its screen to the canvas.
export async function drawRecording(page, lines, startedAt) {
  const [W, H] = lines[0].screen;
  const events = lines.slice(1);
  const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  for (const e of events) {
    const due = startedAt + (e.frame * 1000) / 60;
    const wait = due - Date.now();
    if (wait > 0) await new Promise((r) => setTimeout(r, wait));
    const [px, py] = await toPage(page, (e.x * size[0]) / W, (e.y * size[1]) / H);
    if (e.type === 'down') await page.touchscreen.touchStart(px, py);
    if (e.type === 'move') await page.touchscreen.touchMove(px, py);
    if (e.type === 'up') await page.touchscreen.touchEnd();
  }
}
