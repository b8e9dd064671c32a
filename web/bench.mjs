// The page's benchmark beside the desktop's, in one run (web/bench.sh builds both first):
//
//   node web/bench.mjs PAGE_FOLDER DRIVER_FOLDER WINDOW_BENCH
//
// - the page's download: the .wasm, the .data (art and font) and the .js, plain and compressed;
// - from the page's load (navigation start) to the end of the first menu frame, over five loads;
// - the room with 0, 50 and 100 figures spawned by tapping their card every 3 frames, settled:
//   the median and 95th percentile of a frame's work in the page (the game's frame and the worker
//   jobs after it), and of the time between frames, beside the desktop's frames in a window
//   (WINDOW_BENCH, bench/window_bench.cpp) at the same 1280 x 720 pixels.
import {execFileSync} from 'node:child_process';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';

import {openPage, startBrowser} from './test/page-driver.mjs';

const [pageFolder, driverFolder, windowBench] = process.argv.slice(2);
const figureCounts = [0, 50, 100];
const screen = {width: 1280, height: 720, deviceScaleFactor: 1};
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const kb = (bytes) => `${(bytes / 1024).toFixed(0)} KB`;
const ms = (value) => value.toFixed(2);

function percentile(values, share) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(share * (sorted.length - 1))];
}

function downloadSizes() {
  console.log('Download            plain      gzip -9    brotli');
  let total = [0, 0, 0];
  for (const name of ['winter-sandbox.wasm', 'winter-sandbox.data', 'winter-sandbox.js']) {
    const bytes = readFileSync(join(pageFolder, name));
    const sizes = [bytes.length, gzipSync(bytes, {level: 9}).length,
                   brotliCompressSync(bytes, {params: {[constants.BROTLI_PARAM_QUALITY]: 11}}).length];
    total = total.map((sum, i) => sum + sizes[i]);
    console.log(`${name.padEnd(20)}${sizes.map((size) => kb(size).padEnd(11)).join('')}`);
  }
  console.log(`${'together'.padEnd(20)}${total.map((size) => kb(size).padEnd(11)).join('')}\n`);
}

async function firstMenuFrames(browser) {
  const times = [];
  for (let load = 0; load < 5; ++load) {
    const page = await openPage(browser, screen);
    times.push(await page.firstFrameMs());
    await page.close();
  }
  console.log(`Load to first menu frame: median ${times.map(Math.round).sort((a, b) => a - b)[2]} ms,` +
              ` slowest ${Math.round(Math.max(...times))} ms (${times.map(Math.round).join(', ')})\n`);
}

// The page's frames in the room with `figures` figures spawned from their card.
async function pageFrames(browser, figures) {
  const page = await openPage(browser, screen);
  await page.tapObject('PlayButton');
  await page.waitForState((state) => state.scene === 1);
  await page.frames(60);
  // Taps 50 ms apart, three frames at 60 a second. Only the page's own counters are read while
  // the frames run: the state hook would cost them.
  for (let i = 0; i < figures; ++i) {
    await page.tapObject('card:Stick');
    await sleep(50);
  }
  await sleep(2000);
  await page.tab.evaluate(() => {
    Module.frameMilliseconds.length = 0;
    Module.frameEnds.length = 0;
  });
  await page.tab.waitForFunction(() => Module.frameEnds.length >= 300, {timeout: 60000});
  const [work, ends] = await page.tab.evaluate(() => [Module.frameMilliseconds, Module.frameEnds]);
  const gaps = ends.slice(1).map((end, i) => end - ends[i]);
  await page.close();
  return {work, gaps};
}

// The page's frames while the room zooms out and in, step by step: each new size is rasterised by
// worker jobs in the slices after frames, which must stay short.
async function zoomFrames(browser) {
  const page = await openPage(browser, screen);
  await page.tapObject('PlayButton');
  await page.waitForState((state) => state.scene === 1);
  await sleep(3000);
  await page.tab.evaluate(() => {
    Module.frameMilliseconds.length = 0;
    Module.frameEnds.length = 0;
  });
  for (const button of ['zoomOut', 'zoomOut', 'zoomIn', 'zoomIn', 'zoomIn', 'zoomOut']) {
    await page.tapObject(button);
    await sleep(1000);
  }
  const [work, ends] = await page.tab.evaluate(() => [Module.frameMilliseconds, Module.frameEnds]);
  const gaps = ends.slice(1).map((end, i) => end - ends[i]);
  await page.close();
  return {work, gaps};
}

function desktopFrames() {
  const output = execFileSync(windowBench, ['--benchmark_format=json'],
                              {encoding: 'utf8', env: {...process.env, SDL_AUDIODRIVER: 'dummy'}});
  const results = new Map();
  for (const run of JSON.parse(output).benchmarks) {
    if (run.error_occurred) throw new Error(`${windowBench}: ${run.error_message}`);
    results.set(run.figures, run);
  }
  return results;
}

async function main() {
  downloadSizes();
  const browser = await startBrowser(pageFolder, driverFolder);
  await firstMenuFrames(browser);
  const page = new Map();
  for (const figures of figureCounts) page.set(figures, await pageFrames(browser, figures));
  const zoom = await zoomFrames(browser);
  await browser.close();
  const desktop = desktopFrames();

  console.log('Room frames at 1280 x 720, ms     page work        desktop work     page vs' +
              '    page frame to frame');
  console.log('figures                          median   p95     median   p95     desktop' +
              '    median   p95');
  for (const figures of figureCounts) {
    const {work, gaps} = page.get(figures);
    const here = desktop.get(figures);
    const [median, p95] = [percentile(work, 0.5), percentile(work, 0.95)];
    console.log(`${String(figures).padEnd(33)}${ms(median).padEnd(9)}${ms(p95).padEnd(8)}` +
                `${ms(here.median_ms).padEnd(9)}${ms(here.p95_ms).padEnd(8)}` +
                `${(median / here.median_ms).toFixed(2).padEnd(11)}` +
                `${ms(percentile(gaps, 0.5)).padEnd(9)}${ms(percentile(gaps, 0.95))}`);
  }
  console.log(`\nZooming, ms: page work median ${ms(percentile(zoom.work, 0.5))}, p95 ` +
              `${ms(percentile(zoom.work, 0.95))}, longest ${ms(Math.max(...zoom.work))}; frame to ` +
              `frame median ${ms(percentile(zoom.gaps, 0.5))}, longest ${ms(Math.max(...zoom.gaps))}`);
}

await main();
