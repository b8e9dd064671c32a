// Drives the page in Debian's Chromium for the page test and the benchmark: a loopback server,
// the browser, and a page per phone with touches on named objects and the state hook.
import {execFileSync} from 'node:child_process';
import {createRequire} from 'node:module';
import {resolve} from 'node:path';

import {serve} from '../server.mjs';

const waitLimitMs = 20000;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// CHROMIUM names the browser; else the one on the PATH.
function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
}

export async function startBrowser(pageFolder, driverFolder) {
  const puppeteer = createRequire(resolve(driverFolder, 'package.json'))('puppeteer-core');
  const server = await serve(pageFolder, {host: '127.0.0.1', port: 0});
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--disable-quic', '--no-first-run', '--enable-unsafe-swiftshader'];
  // Chromium will not start as root without this, which also turns its protection off.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: chromiumPath(), headless: true, args});
  browser.pageUrl = `http://127.0.0.1:${server.address().port}/`;
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    server.close();
  };
  return browser;
}

// A fresh page in a browser context of its own (so storage starts empty), shaped like the phone,
// once the game has drawn its first frame. The browser answers requests for the addresses in
// `answers` itself (puppeteer's respond(): status, headers, contentType, body) and lets the rest
// through.
export async function openPage(browser, phone, answers = {}) {
  const context = await browser.createBrowserContext();
  const tab = await context.newPage();
  const errors = [];
  tab.on('pageerror', (error) => errors.push(error.message));
  await tab.setRequestInterception(true);
  tab.on('request', (request) => {
    const answer = answers[request.url()];
    if (answer) request.respond(answer);
    else request.continue();
  });
  await tab.emulate({
    viewport: {width: phone.width, height: phone.height, deviceScaleFactor: phone.deviceScaleFactor,
               isMobile: true, hasTouch: true, isLandscape: true},
    userAgent: '',
  });
  const page = new GamePage(tab, context, errors);
  await tab.goto(browser.pageUrl);
  await page.started();
  return page;
}

class GamePage {
  constructor(tab, context, errors) {
    this.tab = tab;
    this.context = context;
    this.errors = errors;
  }

  async started() {
    await this.tab.waitForFunction('Module.firstFrameAt !== undefined', {timeout: waitLimitMs});
  }

  // Milliseconds from the start of the page's navigation to the end of the first frame.
  firstFrameMs() {
    return this.tab.evaluate(() => Module.firstFrameAt);
  }

  frameMilliseconds() {
    return this.tab.evaluate(() => Module.frameMilliseconds.slice());
  }

  async state() {
    const text = await this.tab.evaluate(() => Module.ccall('dumpState', 'string', [], []));
    return JSON.parse(text);
  }

  async waitForState(holds) {
    const start = Date.now();
    for (;;) {
      const state = await this.state();
      if (holds(state)) return state;
      if (Date.now() - start > waitLimitMs) {
        throw new Error(`the page never reached ${holds} (page errors: ${this.errors.join('; ')})`);
      }
      await sleep(30);
    }
  }

  async frames(count) {
    const {frame} = await this.state();
    await this.waitForState((state) => state.frame >= frame + count);
  }

  hub(state) {
    return this.fields(state.objects[0], 'display');
  }

  fields(object, type) {
    return object.components.find((component) => component.type === type).fields;
  }

  named(state, name) {
    return state.objects.find((object) => object.name === name);
  }

  async canvasPixels() {
    return this.tab.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  }

  // Where the named object is on the page, in CSS pixels.
  async locate(name) {
    const spot = await this.tab.evaluate((wanted) => {
      const point = Module.ccall('locate', 'string', ['string'], [wanted]);
      if (!point) return null;
      const [x, y] = point.split(' ').map(Number);
      const box = Module.canvas.getBoundingClientRect();
      return {x: box.left + x * box.width / Module.canvas.width,
              y: box.top + y * box.height / Module.canvas.height};
    }, name);
    if (!spot) throw new Error(`nothing named ${name} is on screen`);
    return spot;
  }

  async tapObject(name) {
    const {x, y} = await this.locate(name);
    await this.tab.touchscreen.tap(x, y);
  }

  // One finger on the object, moved by (dx, dy) CSS pixels over a few frames; `whileHeld` runs
  // before it lifts, and its result is returned.
  async dragObject(name, dx, dy, whileHeld) {
    const {x, y} = await this.locate(name);
    const steps = 12;
    await this.tab.touchscreen.touchStart(x, y);
    for (let i = 1; i <= steps; ++i) {
      await sleep(20);
      await this.tab.touchscreen.touchMove(x + dx * i / steps, y + dy * i / steps);
    }
    const result = await whileHeld();
    await this.tab.touchscreen.touchEnd();
    return result;
  }

  // The PNG of a plain picture of that size, drawn by the browser.
  async pngPicture(width, height) {
    const bytes = await this.tab.evaluate(async (w, h) => {
      const canvas = new OffscreenCanvas(w, h);
      const context = canvas.getContext('2d');
      context.fillStyle = '#C62828';
      context.fillRect(0, 0, w, h);
      const png = await canvas.convertToBlob({type: 'image/png'});
      return Array.from(new Uint8Array(await png.arrayBuffer()));
    }, width, height);
    return Buffer.from(bytes);
  }

  async back() {
    await this.tab.evaluate(() => history.back());
  }

  // Once what the game has written is in the browser's storage, as it is a moment after a change.
  async reload() {
    await this.tab.evaluate(() => Module.settingsSaved());
    await this.tab.reload();
    await this.started();
  }

  // Puts the text in the settings file, as a damaged or older page might have left it, and waits
  // until it is in the browser's storage.
  async writeSettings(text) {
    await this.tab.evaluate(async (written) => {
      Module.FS.writeFile(Module.settingsFile, written);
      await Module.settingsSaved();
    }, text);
  }

  // What the page shows: the share of placeholder pixels (magenta), the number of colours, and
  // the share of a few colours of the room's art.
  async pictureStats() {
    const png = await this.tab.screenshot({encoding: 'base64'});
    return this.tab.evaluate(async (data) => {
      const picture = new Image();
      picture.src = `data:image/png;base64,${data}`;
      await picture.decode();
      const canvas = new OffscreenCanvas(picture.width, picture.height);
      const context = canvas.getContext('2d');
      context.drawImage(picture, 0, 0);
      const pixels = context.getImageData(0, 0, picture.width, picture.height).data;
      const art = {'snow on the floor': [0xf4, 0xf8, 0xfb], 'red sweater': [0xc6, 0x28, 0x28],
                   'skin': [0xf1, 0xc9, 0xa5], 'cards': [0xff, 0xff, 0xff]};
      const near = (at, [r, g, b], within) => Math.abs(pixels[at] - r) +
          Math.abs(pixels[at + 1] - g) + Math.abs(pixels[at + 2] - b) <= within;
      const counts = Object.fromEntries(Object.keys(art).map((name) => [name, 0]));
      const colours = new Set();
      let placeholder = 0;
      for (let at = 0; at < pixels.length; at += 4) {
        colours.add((pixels[at] >> 3) << 10 | (pixels[at + 1] >> 3) << 5 | pixels[at + 2] >> 3);
        if (near(at, [255, 0, 255], 24)) ++placeholder;
        for (const [name, colour] of Object.entries(art)) if (near(at, colour, 24)) ++counts[name];
      }
      const all = pixels.length / 4;
      return {placeholder: placeholder / all, colours: colours.size,
              art: Object.fromEntries(Object.entries(counts).map(([name, n]) => [name, n / all]))};
    }, png);
  }

  async close() {
    await this.context.close();
  }
}
