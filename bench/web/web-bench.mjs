// The browser build's figures, in one run: the same level's frames in the browser and in the native build,
// load to the first frame from the local server, the download's size compressed, and memory.
//   node bench/web/web-bench.mjs URL NATIVE_INKFALL SOLUTION.jsonl [ROUNDS]
// URL serves build/web; NATIVE_INKFALL is a release build of the desktop program; SOLUTION replays level 1.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { execFileSync } from 'node:child_process';
import { launchBrowser, openGame, summary, drawRecording } from '../../web/page-driver.mjs';

const [url, native, solutionFile, roundsText] = process.argv.slice(2);
if (!url || !native || !solutionFile) {
  console.error('usage: node bench/web/web-bench.mjs URL NATIVE_INKFALL SOLUTION.jsonl [ROUNDS]');
  process.exit(2);
}
const rounds = Number(roundsText || 3);
const frames = 600;
const solution = fs.readFileSync(solutionFile, 'utf8').trim().split('\n').map((l) => JSON.parse(l));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const mean = (xs) => xs.reduce((a, b) => a + b, 0) / xs.length;
const fmt = (x, digits = 3) => x.toFixed(digits);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Native: the same level and recording headless, each frame drawn when the program can time its frames
// (--frame-times), else the whole run's time per frame without drawing (a headless run draws only its last).
function nativeFrames() {
  const help = execFileSync(native, ['--help'], { encoding: 'utf8' });
  const env = { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy', SDL_RENDER_DRIVER: 'software' };
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'inkfall-bench-'));
  const args = ['--headless', '--level', '1', '--size', '1080x1920', '--input', solutionFile, '--data-dir', dir];
  try {
    if (help.includes('--frame-times')) {
      const file = path.join(dir, 'times.jsonl');
      execFileSync(native, [...args, '--frames', String(frames), '--frame-times', file], { env });
      return { drawn: true, times: fs.readFileSync(file, 'utf8').trim().split('\n').map((l) => JSON.parse(l).ms) };
    }
    const run = (n) => {
      const started = process.hrtime.bigint();
      execFileSync(native, [...args, '--frames', String(n)], { env });
      return Number(process.hrtime.bigint() - started) / 1e6;
    };
    const perFrame = (run(frames) - run(1)) / (frames - 1);
    return { drawn: false, times: [perFrame] };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

async function browserFrames(browser) {
  const page = await openGame(browser, `${url}?level=1&data=bench-${Date.now()}`,
    { width: 1080, height: 1920, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  await page.evaluate(() => window.inkfall.frameTimes());
  const started = Date.now();
  await drawRecording(page, solution, started);
  const times = [];
  while (times.length < frames) {
    await sleep(200);
    times.push(...(await page.evaluate(() => window.inkfall.frameTimes())));
  }
  const s = await summary(page);
  const memory = await page.evaluate(() => ({
    wasm: Module.HEAP8.length,
    jsHeap: performance.memory ? performance.memory.usedJSHeapSize : 0,
  }));
  const metrics = await page.metrics();
  await page.close();
  return { times: times.slice(0, frames), won: s.dialog === 'win' && s.stars === 3, memory, metrics };
}

async function loadTimes(browser, count) {
  const times = [];
  for (let i = 0; i < count; i++) {
    const page = await openGame(browser, `${url}?data=load-${Date.now()}-${i}`,
      { width: 412, height: 915, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true });
    times.push(await page.evaluate(() => window.inkfall.firstFrameMs));
    await page.close();
  }
  return times;
}

function downloadSize(root) {
  let raw = 0;
  let gzip = 0;
  for (const name of fs.readdirSync(root)) {
    const bytes = fs.readFileSync(path.join(root, name));
    raw += bytes.length;
    gzip += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  return { raw, gzip };
}

const browser = await launchBrowser();
try {
  const nativeRuns = [];
  const webRuns = [];
  for (let r = 0; r < rounds; r++) {
    nativeRuns.push(nativeFrames());
    webRuns.push(await browserFrames(browser));
  }
  const nativeMs = median(nativeRuns.map((run) => mean(run.times)));
  const webMs = median(webRuns.map((run) => mean(run.times)));
  const webMedian = median(webRuns.map((run) => median(run.times)));
  const all = webRuns.flatMap((run) => run.times).sort((a, b) => a - b);
  const quantile = (q) => all[Math.min(all.length - 1, Math.floor(q * all.length))];
  const drawn = nativeRuns[0].drawn ? 'each frame drawn (software)' : 'drawing only the last frame';
  console.log(`frames, level 1 with its solution, ${frames} frames, median of ${rounds} rounds:`);
  console.log(`  native ${fmt(nativeMs)} ms a frame (${drawn})`);
  console.log(`  browser ${fmt(webMs)} ms a frame (median frame ${fmt(webMedian)} ms, drawn with WebGL), ` +
    `won with 3 stars in ${webRuns.filter((run) => run.won).length} of ${rounds}`);
  console.log(`  browser frames: 90% within ${fmt(quantile(0.9))} ms, 99% within ${fmt(quantile(0.99))} ms, ` +
    `longest ${fmt(all[all.length - 1], 1)} ms`);
  console.log(`  browser / native = ${fmt(webMs / nativeMs, 2)} by the mean, ${fmt(webMedian / nativeMs, 2)} by the ` +
    'median browser frame (goal at most 1.5)');

  const loads = await loadTimes(browser, 5);
  console.log(`load to the first frame: median ${fmt(median(loads), 0)} ms of ${loads.map((t) => fmt(t, 0)).join(', ')}` +
    ' (goal at most 1000 ms)');

  const size = downloadSize(new URL('../../build/web', import.meta.url).pathname);
  console.log(`download: ${fmt(size.raw / 1048576, 2)} MB, ${fmt(size.gzip / 1048576, 2)} MB gzip -9 (goal under 4 MB)`);

  const last = webRuns[webRuns.length - 1];
  console.log(`memory after level 1: wasm heap ${fmt(last.memory.wasm / 1048576, 1)} MB, ` +
    `JS heap ${fmt(last.metrics.JSHeapUsedSize / 1048576, 1)} MB used of ${fmt(last.metrics.JSHeapTotalSize / 1048576, 1)} MB`);
} finally {
  await browser.close();
}
