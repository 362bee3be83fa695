// Figures of the web game in Debian's headless Chromium (a benchmark, not a test):
// - a "Game" frame next to a clear-only frame in the same page, both finished by the GPU;
// - the download: the page's .wasm + .data + .js, gzip-compressed (goal: at most 8 MB);
// - navigation to the first drawn title frame (goal: at most 3 s);
// - peak JS heap + wasm memory over a title visit and a level (goal: at most 128 MB).
// Usage: scripts/web-build.sh && (cd tests/web && npm ci) && node bench/web/web_bench.mjs [frames]
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
// playwright-core is installed for the browser tests.
const { chromium } = createRequire(join(repo, 'tests/web/package.json'))('playwright-core');
const pageDir = process.env.VL_WEB_DIR || join(repo, 'build/web/app/web');
const frames = Number(process.argv[2] || 120);
const mb = (bytes) => (bytes / 1048576).toFixed(2) + ' MB';

const server = spawn(process.execPath, [join(repo, 'scripts/serve-web.mjs'), pageDir], { stdio: ['ignore', 'pipe', 'inherit'] });
const address = await new Promise((done) => server.stdout.on('data', (d) => { const m = /http:\S+/.exec(String(d)); if (m) done(m[0]); }));
const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: process.env.VL_CHROMIUM || '/usr/bin/chromium', args });
const phone = { viewport: { width: 915, height: 412 }, hasTouch: true, isMobile: true, deviceScaleFactor: 1 };

// Peak memory, sampled every 100 ms: the JS heap in use plus the wasm memory (which only grows).
async function sampleMemory(page, into) {
  const take = async () => {
    const m = await page.evaluate(() => ({ js: performance.memory ? performance.memory.usedJSHeapSize : 0,
                                           wasm: typeof HEAP8 !== 'undefined' ? HEAP8.length : 0 })).catch(() => null);
    if (m) into.peak = Math.max(into.peak, m.js + m.wasm), into.js = Math.max(into.js, m.js), into.wasm = Math.max(into.wasm, m.wasm);
  };
  const timer = setInterval(take, 100);
  return async () => { clearInterval(timer); await take(); };
}

try {
  let download = 0;
  for (const f of ['vorlaine.wasm', 'vorlaine.data', 'vorlaine.js', 'index.html'])
    download += gzipSync(readFileSync(join(pageDir, f)), { level: 9 }).length;
  console.log(`download (gzip: .wasm + .data + .js + .html)  ${mb(download)}   goal <= 8 MB`);

  // A fresh profile each time, so the privacy prompt and the store start empty.
  const firsts = [];
  const memory = { peak: 0, js: 0, wasm: 0 };
  for (let i = 0; i < 3; ++i) {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    const stop = await sampleMemory(page, memory);
    await page.goto(address + '?lang=en&fullscreen=0');
    await page.waitForFunction(() => window.vlFirstFrameAt, null, { timeout: 60000 });
    firsts.push(await page.evaluate(() => window.vlFirstFrameAt));
    await stop();
    await context.close();
  }
  firsts.sort((a, b) => a - b);
  console.log(`navigation to the first title frame  median ${firsts[1].toFixed(0)} ms (of ${firsts.map((t) => t.toFixed(0)).join(', ')})   goal <= 3000 ms`);

  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const stop = await sampleMemory(page, memory);
  await page.goto(address + '?lang=en&fullscreen=0&scene=Game');
  await page.waitForFunction(() => window.vlFirstFrameAt && window.vorlaine.state().scene === 'Game', null, { timeout: 60000 });
  await page.waitForTimeout(1000);
  const bench = (mode) => page.evaluate(([n, m]) => Module.ccall('vl_web_bench', 'number', ['number', 'number'], [n, m]), [frames, mode]);
  for (const mode of [0, 1, 2]) await bench(mode);  // warm up every path
  const clear = await bench(1), update = await bench(2), game = await bench(0);
  const drawCalls = (await page.evaluate(() => window.vorlaine.state())).drawCalls;
  await stop();
  console.log(`draw calls of a "Game" frame  ${drawCalls}`);
  console.log(`frame 915x412, ${frames} frames, each read back   clear only ${clear.toFixed(2)} ms   ` +
              `"Game" drawn ${game.toFixed(2)} ms   "Game" updated, not drawn ${update.toFixed(2)} ms`);
  console.log(`peak memory  ${mb(memory.peak)} (JS heap ${mb(memory.js)}, wasm ${mb(memory.wasm)})   goal <= 128 MB`);
  await context.close();
} finally {
  await browser.close();
  server.kill();
}
