// The browser build in the system's headless Chromium, through the local server: loading and the first frame,
// the menus tapped through uiDump(), level 1's checker solution drawn with touch events to a three-star win,
// progress and the level picture after a reload, and screenshots at a phone's size and at 1080x1920.
//   node web/test-web.mjs URL SOLUTION.jsonl SHOTS_DIR
// Prints one line per check and "N passed, N failed" at the end; exits 1 when a check failed.
import fs from 'node:fs';
import path from 'node:path';
import { launchBrowser, openGame, uiDump, summary, find, tapElement, toPage, waitFor, drawRecording } from './page-driver.mjs';

const [url, solutionFile, shots] = process.argv.slice(2);
if (!url || !solutionFile || !shots) {
  console.error('usage: node web/test-web.mjs URL SOLUTION.jsonl SHOTS_DIR');
  process.exit(2);
}
fs.mkdirSync(shots, { recursive: true });
const area = (name) => `data=${name}-${process.pid}-${Date.now()}`;

let passed = 0;
let failed = 0;
async function check(name, body) {
  const started = Date.now();
  try {
    await body();
    passed += 1;
    console.log(`ok   ${name} (${Date.now() - started} ms)`);
  } catch (error) {
    failed += 1;
    console.log(`FAIL ${name}: ${error.message}`);
  }
}
function expect(condition, message) {
  if (!condition) throw new Error(message);
}
// The consent prompt opens once the ad network is ready; keeping ads general closes it.
async function answerConsent(page) {
  const present = async () => (await uiDump(page)).some((e) => e.handler === 'UseNonPerso');
  await waitFor(page, present, 'the consent prompt');
  await tapElement(page, find(await uiDump(page), (e) => e.handler === 'UseNonPerso'));
  await waitFor(page, async () => !(await present()), 'the consent prompt to close');
}

const browser = await launchBrowser();
try {
  const phone = { width: 412, height: 915, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true };
  const phoneArea = area('phone');
  const page = await openGame(browser, `${url}?${phoneArea}`, phone);

  await check('phone: the first frame shows the start page on a canvas at the device pixel ratio', async () => {
    const s = await summary(page);
    expect(s.scene === 'Start' && s.page === 'start', `scene ${s.scene}, page ${s.page}`);
    const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    expect(size[0] === Math.round(412 * 2.6) && size[1] === Math.round(915 * 2.6), `canvas ${size}`);
    await page.screenshot({ path: path.join(shots, 'phone-start.png') });
  });

  await check('phone: the consent choice and the menus, by taps found in uiDump()', async () => {
    await answerConsent(page);
    await tapElement(page, find(await uiDump(page), (e) => e.handler === 'ShowSelectedPage'));
    await waitFor(page, async () => (await summary(page)).page === 'chapters', 'the chapter list');
    await tapElement(page, find(await uiDump(page), (e) => e.handler === 'ChapterImgHandler'));
    await waitFor(page, async () => (await summary(page)).page === 'levels', 'the level list');
    await page.screenshot({ path: path.join(shots, 'phone-levels.png') });
    const level1 = find(await uiDump(page), (e) => e.handler === 'LevelClickHandler' && e.path.includes('Level1/'));
    await tapElement(page, level1);
    await waitFor(page, async () => (await summary(page)).scene === 'game', 'the play scene');
    const s = await summary(page);
    expect(s.level === 1, `level ${s.level}`);
  });

  await check('phone: one tap or click is one press (a touch is not doubled by a mouse copy)', async () => {
    // A switch flips on each press: a doubled tap would flip it back.
    await tapElement(page, find(await uiDump(page), (e) => e.handler === 'openSettings'));
    await waitFor(page, async () => (await uiDump(page)).some((e) => e.handler === 'OnBGSettingClick'), 'the settings');
    await page.screenshot({ path: path.join(shots, 'phone-settings.png') });
    await tapElement(page, find(await uiDump(page), (e) => e.handler === 'OnBGSettingClick'));
    await waitFor(page, async () => (await summary(page)).music === 'off', 'the music to go off');
    const sound = find(await uiDump(page), (e) => e.handler === 'OnEffectSettingClick');
    const [x, y, w, h] = sound.rect;
    const [px, py] = await toPage(page, x + w / 2, y + h / 2);
    await page.mouse.click(px, py);
    await waitFor(page, async () => (await summary(page)).sound === 'off', 'the sound to go off');
    await new Promise((r) => setTimeout(r, 300));
    const s = await summary(page);
    expect(s.music === 'off' && s.sound === 'off', `music ${s.music}, sound ${s.sound} after one press each`);
  });
  await check('phone: the canvas follows a rotation', async () => {
    await page.setViewport({ ...phone, width: 915, height: 412 });
    const wanted = [Math.round(915 * 2.6), Math.round(412 * 2.6)];
    await waitFor(page, async () => (await page.evaluate(() => [Module.canvas.width, Module.canvas.height])).join() ===
      wanted.join(), `a ${wanted} canvas`);
    const dump = await uiDump(page);
    expect(dump.some((e) => e.handler === 'openSettings' && e.rect[1] > 412 * 2.6 * 0.5),
      'the interface did not follow the new shape');
    await page.screenshot({ path: path.join(shots, 'phone-landscape.png') });
    await page.setViewport(phone);
  });

  await check('phone: a reload straight after store writes finds a readable store and the analytics lines', async () => {
    const folder = `/data/${phoneArea.slice(5)}`;
    const errors = [];
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    await tapElement(page, find(await uiDump(page), (e) => e.handler === 'OnBGSettingClick'));
    await page.reload();
    await waitFor(page, () => page.evaluate(() => window.inkfall && window.inkfall.firstFrameMs !== undefined),
      'the first frame after the reload');
    const s = await summary(page);
    expect(s.music === 'on' || s.music === 'off', `music ${s.music}`);
    expect(s.sound === 'off', `the sound switch, written well before the reload, reads ${s.sound}`);
    const lines = await page.evaluate((folder) => FS.readFile(`${folder}/analytics.jsonl`, { encoding: 'utf8' }), folder);
    expect(lines.trim().split('\n').every((l) => JSON.parse(l).time), 'an analytics line without its time');
    expect(!errors.some((e) => /STORE|PREFS|cannot/i.test(e)), errors.join('; '));
  });
  await check('phone: a second tab on the same data waits until the first closes', async () => {
    const second = await browser.newPage();
    await second.setViewport(phone);
    await second.goto(`${url}?${phoneArea}`);
    await new Promise((r) => setTimeout(r, 2500));
    const waiting = await second.evaluate(() => [window.inkfall?.firstFrameMs, document.getElementById('status')?.textContent]);
    expect(waiting[0] == null && /another tab/.test(waiting[1]), `the second tab: ${waiting}`);
    await page.close();
    await second.waitForFunction(() => window.inkfall && window.inkfall.firstFrameMs !== undefined, { timeout: 10000 });
    const s = await second.evaluate(() => window.inkfall.summary());
    expect(s.sound === 'off', `the second tab reads sound ${s.sound}`);
    await second.close();
  });

  await check('the query string: size and level', async () => {
    const sized = await openGame(browser, `${url}?size=540x960&level=3&${area('sized')}`, phone);
    const size = await sized.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    const s = await summary(sized);
    await sized.close();
    expect(size.join() === '540,960', `canvas ${size}`);
    expect(s.scene === 'game' && s.level === 3, `scene ${s.scene}, level ${s.level}`);
  });

  const tall = { width: 1080, height: 1920, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
  const gameArea = area('play');
  const play = await openGame(browser, `${url}?${gameArea}`, tall);
  const solution = fs.readFileSync(solutionFile, 'utf8').trim().split('\n').map((line) => JSON.parse(line));

  await check("1080x1920: level 1's checker solution, drawn by touch, wins with three stars", async () => {
    const size = await play.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    expect(size[0] === 1080 && size[1] === 1920, `canvas ${size}`);
    await answerConsent(play);
    await tapElement(play, find(await uiDump(play), (e) => e.handler === 'EnterGameScene'));
    await waitFor(play, async () => (await summary(play)).scene === 'game', 'the play scene');
    await drawRecording(play, solution, Date.now());
    await waitFor(play, async () => (await summary(play)).dialog === 'win', 'the win dialog', 20000);
    await new Promise((r) => setTimeout(r, 1500));
    const s = await summary(play);
    expect(s.stars === 3 && s.starsShown === 3, `stars ${s.stars}, shown ${s.starsShown}`);
    await play.screenshot({ path: path.join(shots, 'tall-win.png') });
  });

  await check('1080x1920: after a reload the progress and the level picture are still there', async () => {
    await play.reload();
    await waitFor(play, () => play.evaluate(() => window.inkfall && window.inkfall.firstFrameMs !== undefined),
      'the first frame after the reload');
    const start = await summary(play);
    expect(start.page === 'start', `page ${start.page}`);
    expect(!(await uiDump(play)).some((e) => e.handler === 'UseNonPerso'), 'the consent choice was forgotten');
    await tapElement(play, find(await uiDump(play), (e) => e.handler === 'ShowSelectedPage'));
    await waitFor(play, async () => (await summary(play)).page === 'chapters', 'the chapter list');
    await tapElement(play, find(await uiDump(play), (e) => e.handler === 'ChapterImgHandler'));
    await waitFor(play, async () => (await summary(play)).page === 'levels', 'the level list');
    const dump = await uiDump(play);
    const face = find(dump, (e) => e.handler === 'LevelClickHandler' && e.path.includes('Level1/'));
    // The tile shows the picture the win saved in the data folder, not the packaged one.
    expect(String(face.picture).startsWith(`/data/${gameArea.slice(5)}/`), `level 1 shows ${face.picture}`);
    // The chapter's counters: three stars of thirty, one level of ten solved.
    expect(dump.some((e) => e.text === '3/30') && dump.some((e) => e.text === '1/10'), 'the chapter forgot the win');
    await play.screenshot({ path: path.join(shots, 'tall-levels.png') });
  });
  await play.close();
} finally {
  await browser.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
