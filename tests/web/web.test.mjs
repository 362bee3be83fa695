// The web game in Debian's headless Chromium, driven by Playwright, on a phone-sized landscape
// screen with touch: the title draws, the privacy prompt and the day list take taps, two
// fingers steer and turn at once, a reload keeps progress, a hidden tab pauses.
// Usage: node --test tests/web/   (VL_WEB_DIR: the built page, default build/web/app/web;
// VL_WEB_SHOTS: where the screenshots go, default build/web/shots)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const pageDir = process.env.VL_WEB_DIR || join(repo, 'build/web/app/web');
const shots = process.env.VL_WEB_SHOTS || join(repo, 'build/web/shots');
const phone = { viewport: { width: 915, height: 412 }, hasTouch: true, isMobile: true, deviceScaleFactor: 1 };

let server, address, browser;

before(async () => {
  mkdirSync(shots, { recursive: true });
  server = spawn(process.execPath, [join(repo, 'scripts/serve-web.mjs'), pageDir], { stdio: ['ignore', 'pipe', 'inherit'] });
  address = await new Promise((done, fail) => {
    server.stdout.on('data', (d) => { const m = /http:\S+/.exec(String(d)); if (m) done(m[0]); });
    server.on('exit', (code) => fail(new Error('the page server stopped: ' + code)));
  });
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // root cannot use the sandbox
  browser = await chromium.launch({ executablePath: process.env.VL_CHROMIUM || '/usr/bin/chromium', args });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill();
});

// A page of the game with its console collected; waits for the first drawn frame.
async function openGame(context, query = '?lang=en&fullscreen=0') {
  const page = await context.newPage();
  page.logs = [];
  page.on('console', (m) => page.logs.push(m.text()));
  page.on('pageerror', (e) => page.logs.push('page error: ' + e.message));
  await page.goto(address + query);
  await waitFor(page, () => window.vlFirstFrameAt && window.vorlaine.state().started, 'the first frame');
  return page;
}

async function waitFor(page, fn, what, arg) {
  try {
    await page.waitForFunction(fn, arg, { timeout: 60000 });  // generous: a loaded machine draws few frames a second
  } catch (e) {
    throw new Error(`waiting for ${what}: ${e.message}\npage console:\n${page.logs.join('\n')}`);
  }
}

const state = (page) => page.evaluate(() => window.vorlaine.state());
const value = (page, subject) => page.evaluate((s) => window.vorlaine.value(s), subject);
const stored = (page, key) => page.evaluate((k) => window.vorlaine.stored(k), key);
const rect = (page, path) => page.evaluate((p) => window.vorlaine.rect(p), path);
const gameFrames = async (page, n) => {
  const start = (await state(page)).frames;
  await waitFor(page, (end) => window.vorlaine.state().frames >= end, `${n} frames`, start + n);
};

// Taps the middle of an interface object, once it is on the screen.
async function tap(page, path) {
  await waitFor(page, (p) => window.vorlaine.rect(p) !== null, path + ' on the screen', path);
  const r = await rect(page, path);
  await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
  await gameFrames(page, 3);
}

// How much of a screenshot is not one flat colour: the share of pixels away from the first one.
async function varied(page, png) {
  return page.evaluate(async (b64) => {
    const blob = await (await fetch('data:image/png;base64,' + b64)).blob();
    const bitmap = await createImageBitmap(blob);
    const c = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    c.drawImage(bitmap, 0, 0);
    const d = c.getImageData(0, 0, bitmap.width, bitmap.height).data;
    let differ = 0;
    for (let i = 0; i < d.length; i += 4)
      if (Math.abs(d[i] - d[0]) + Math.abs(d[i + 1] - d[1]) + Math.abs(d[i + 2] - d[2]) > 30) ++differ;
    return differ / (d.length / 4);
  }, png.toString('base64'));
}

// From a fresh browser profile: the title, the privacy prompt, the menu's road to day level 1.
async function intoLevelOne(page) {
  assert.equal(await page.evaluate(() => window.vorlaine.sound()), 'not started', 'silent until the first touch');
  await tap(page, '/Canvas/Privacy/Panel/Window/Accept');
  assert.equal(await page.evaluate(() => window.vorlaine.sound()), 'running', 'the first touch starts the sound');
  assert.equal(await stored(page, 'PrivacyPolicyOnStart'), '1');
  await page.screenshot({ path: join(shots, 'menu.png') });
  await tap(page, '/Canvas/TitleScreen/PlayButton');
  if (await rect(page, '/Canvas/ModeSelect/Rate')) {  // the rating prompt of the first mode choice
    await tap(page, '/Canvas/ModeSelect/Rate/Stars/Star2');
    await tap(page, '/Canvas/ModeSelect/Rate/Submit');
    // The prompt's dim takes every tap until its closing animation has put it away.
    await waitFor(page, () => window.vorlaine.rect('/Canvas/ModeSelect/Rate') === null, 'the rating prompt put away');
  }
  await tap(page, '/Canvas/ModeSelect/DayButton');
  await tap(page, '/Canvas/DayList/Levels/Level1');
  await waitFor(page, () => window.vorlaine.state().scene === 'Game', 'the level scene');
  await gameFrames(page, 10);
  assert.equal(await value(page, '/GameManager:GameManager.levelNumber'), '1');
}

const vec = (text) => text.replace(/[[\]()]/g, '').split(/[ ,]+/).filter(Boolean).map(Number);

test('title, privacy tap, day level 1; two fingers; back; progress survives a crash and a reload; hidden tab pauses', async (t) => {
  const context = await browser.newContext(phone);
  try {
    let page = await openGame(context);

    await t.test('the title screen draws on a phone-sized screen', async () => {
      await gameFrames(page, 20);
      const s = await state(page);
      assert.equal(s.scene, 'Main');
      assert.deepEqual([s.width, s.height], [915, 412]);
      const png = await page.screenshot({ path: join(shots, 'title.png') });
      assert.ok((await varied(page, png)) > 0.05, 'the title screenshot is nearly one colour');
    });

    await t.test('privacy accepted by a tap, a day entry starts level 1', async () => {
      await intoLevelOne(page);
      assert.equal(await stored(page, 'level'), '1');
      await page.screenshot({ path: join(shots, 'level1.png') });
    });

    await t.test('two fingers at once: the stick walks and the look surface turns in the same frames', async () => {
      const stick = await rect(page, '/Canvas/HUD/Joystick');
      const look = await rect(page, '/Canvas/HUD/LookSurface');
      assert.ok(stick && look, 'the stick and the look surface are on the screen');
      const s0 = { x: stick.x + stick.width / 2, y: stick.y + stick.height / 2 };
      const l0 = { x: look.x + look.width * 0.6, y: look.y + look.height / 2 };
      const cdp = await context.newCDPSession(page);
      const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {
        type, touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: i + 1, radiusX: 4, radiusY: 4, force: 1 })),
      });
      // Position and heading read together, within one frame.
      const sample = () => page.evaluate(() => [window.vorlaine.value('/Player:Transform.position'),
                                                window.vorlaine.value('/Player:Transform.rotation')]).then((v) => v.map(vec));
      const [position0, rotation0] = await sample();
      await touch('touchStart', [s0, l0]);
      await gameFrames(page, 2);
      let both = 0;
      let [p, r] = await sample();
      // Few moves, one frame each: on a slow machine a frame is long, and the walk must not
      // reach a wall.
      for (let i = 1; i <= 4; ++i) {
        // Finger 1 pushes the stick up (forward); finger 2 drags the look surface to the right.
        await touch('touchMove', [{ x: s0.x, y: s0.y - stick.height * 0.45 }, { x: l0.x + i * 8, y: l0.y }]);
        await gameFrames(page, 1);
        const [p1, r1] = await sample();
        if (Math.hypot(p1[0] - p[0], p1[2] - p[2]) > 1e-4 && Math.abs(r1[1] - r[1]) > 1e-3) ++both;
        [p, r] = [p1, r1];
      }
      const stickValue = vec(await value(page, '/Canvas/HUD/Joystick:JoystickPlayerController.inputVector'));
      await touch('touchEnd', []);
      await gameFrames(page, 3);
      assert.ok(stickValue[1] > 0.5, 'the stick reads forward while held: ' + stickValue);
      const position1 = vec(await value(page, '/Player:Transform.position'));
      const rotation1 = vec(await value(page, '/Player:Transform.rotation'));
      assert.ok(Math.hypot(position1[0] - position0[0], position1[2] - position0[2]) > 0.02, 'the player walked');
      assert.ok(Math.abs(rotation1[1] - rotation0[1]) > 5, 'the player turned');
      assert.equal(both, 4, 'moves of both fingers that both walked and turned the player');
      assert.deepEqual(vec(await value(page, '/Canvas/HUD/Joystick:JoystickPlayerController.inputVector')), [0, 0]);
    });

    await t.test("the browser's back button takes the level back to the menu, and the page stays", async () => {
      await page.goBack();
      await waitFor(page, () => window.vorlaine.state().scene === 'Main', 'the menu after back');
      assert.match(page.url(), /127\.0\.0\.1/, 'still on the game page');
    });

    await t.test('a tab that dies right after a write keeps it, and so does a reload', async () => {
      // No page-hide or unload step runs when the renderer crashes: only the copy made after
      // the write itself can have saved the progress.
      await gameFrames(page, 5);
      const crashed = new Promise((done) => page.once('crash', done));
      const cdp = await context.newCDPSession(page);
      cdp.send('Page.crash').catch(() => {});  // answers never: the renderer is gone
      await crashed;
      await page.close();
      page = await openGame(context);
      assert.equal(await stored(page, 'PrivacyPolicyOnStart'), '1');
      assert.equal(await stored(page, 'level'), '1');
      assert.equal(await rect(page, '/Canvas/Privacy/Panel'), null, 'the privacy prompt stays away');
      await page.reload();
      await waitFor(page, () => window.vlFirstFrameAt && window.vorlaine.state().started, 'the first frame after the reload');
      assert.equal(await stored(page, 'level'), '1');
      assert.ok(!page.logs.some((l) => l.includes('[error]')), 'no error lines:\n' + page.logs.join('\n'));
    });

    await t.test('a hidden tab pauses the game; shown again it goes on', async () => {
      // Headless Chromium keeps every tab visible (minimising or covering it changes nothing),
      // so the page is told what the browser tells it when its tab goes to the background.
      const setHidden = (hidden) => page.evaluate((h) => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
      await page.keyboard.press('Shift');  // a key starts the sound as a touch does
      await waitFor(page, () => window.vorlaine.sound() === 'running', 'the sound');
      await setHidden(true);
      const before = await state(page);
      await gameFrames(page, 10);  // the page still gets frames here: only game time stops
      const hidden = await state(page);
      assert.equal(hidden.timeScale, 0);
      assert.equal(hidden.paused, true);
      assert.equal(hidden.time, before.time, 'game time stood still while hidden');
      assert.equal(await page.evaluate(() => window.vorlaine.sound()), 'suspended', 'and the sound with it');
      await setHidden(false);
      await waitFor(page, () => window.vorlaine.sound() === 'running', 'the sound back');
      const shown = await state(page);
      assert.equal(shown.timeScale, 1);
      await gameFrames(page, 10);
      assert.ok((await state(page)).time > shown.time, 'game time runs again');
    });

  } finally {
    await context.close();
  }
});

test('a browser whose storage cannot open plays on with progress in memory and says so once', async () => {
  const context = await browser.newContext(phone);
  try {
    await context.addInitScript(() => { Object.defineProperty(window, 'indexedDB', { value: undefined }); });
    const page = await openGame(context);
    const lines = page.logs.filter((l) => l.includes('progress store'));
    assert.equal(lines.length, 1, page.logs.join('\n'));
    assert.match(lines[0], /in memory only/);
    await tap(page, '/Canvas/Privacy/Panel/Window/Accept');
    assert.equal(await stored(page, 'PrivacyPolicyOnStart'), '1');
  } finally {
    await context.close();
  }
});

test('the browser language picks the texts', async () => {
  const context = await browser.newContext({ ...phone, locale: 'ru-RU' });
  try {
    const page = await openGame(context, '?fullscreen=0');
    await gameFrames(page, 3);
    assert.equal(await value(page, '/Canvas/Privacy/Panel/Window/Accept/Label:Text.text'), '"Принять"');
  } finally {
    await context.close();
  }
});

test("a tap on the name field takes a phone keyboard's text and its delete key", async () => {
  const context = await browser.newContext(phone);
  try {
    const page = await openGame(context);
    await tap(page, '/Canvas/Privacy/Panel/Window/Accept');
    const field = '/Canvas/TitleScreen/PlayerName/Field';
    await tap(page, field);
    await waitFor(page, () => document.activeElement && document.activeElement.id === 'keys', 'the keyboard box focused');
    // A phone's keyboard sends text as input events without key presses; delete likewise.
    await page.keyboard.insertText('Алекс');
    await gameFrames(page, 2);
    assert.equal(await value(page, field + ':InputField.text'), '"Алекс"');
    await page.evaluate(() => {
      const keys = document.getElementById('keys');
      keys.value = '';
      keys.dispatchEvent(new Event('input'));
    });
    await gameFrames(page, 2);
    assert.equal(await value(page, field + ':InputField.text'), '"Алек"');
  } finally {
    await context.close();
  }
});
