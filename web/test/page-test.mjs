// The page in Debian's Chromium, played with touches as a phone's player would, checked through
// the page's state hook (the same JSON as the desktop's `dump`).
//
//   node web/test/page-test.mjs PAGE_FOLDER DRIVER_FOLDER
//
// PAGE_FOLDER holds the built page, DRIVER_FOLDER the installed puppeteer-core (web/test.sh makes
// both). Node's test runner reports the results.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {openPage, startBrowser} from './page-driver.mjs';

const [pageFolder, driverFolder] = process.argv.slice(2);

// A long phone held sideways, and a 16:9 one, each at its own pixel ratio.
const phones = [
  {name: '2340 x 1080', width: 780, height: 360, deviceScaleFactor: 3},
  {name: '1280 x 720', width: 640, height: 360, deviceScaleFactor: 2},
];

let browser;
before(async () => {
  browser = await startBrowser(pageFolder, driverFolder);
});
after(() => browser.close());

for (const phone of phones) {
  describe(`a phone at ${phone.name}`, () => {
    let page;
    before(async () => {
      page = await openPage(browser, phone);
    });
    after(() => page.close());

    test('the canvas fills the screen at the pixel ratio and shows the menu', async () => {
      assert.deepEqual(await page.canvasPixels(),
                       [phone.width * phone.deviceScaleFactor, phone.height * phone.deviceScaleFactor]);
      assert.equal((await page.state()).scene, 0);
    });

    test('Play leads to the room, which shows its art', async () => {
      await page.tapObject('PlayButton');
      await page.waitForState((state) => state.scene === 1);
      await page.frames(30);
      const picture = await page.pictureStats();
      assert.ok(picture.placeholder < 0.001, `placeholder pixels: ${picture.placeholder}`);
      assert.ok(picture.colours > 200, `only ${picture.colours} colours: a blank canvas`);
      for (const [art, share] of Object.entries(picture.art))
        assert.ok(share > 0.0003, `the room's ${art} is missing (${share} of the picture)`);
    });

    test('the inventory button closes and opens the inventory', async () => {
      await page.tapObject('inventoryButton');
      await page.waitForState((state) => !page.hub(state).inventoryIsEnabled);
      await page.tapObject('inventoryButton');
      await page.waitForState((state) => page.hub(state).inventoryIsEnabled);
    });

    test('a card spawns its item, which one finger drags', async () => {
      await page.tapObject('card:bure1');
      const spawned = await page.waitForState((state) => page.named(state, 'bure1(Clone)'));
      const barrel = page.named(spawned, 'bure1(Clone)');
      assert.deepEqual(page.hub(spawned).globalList, [barrel.id]);
      const held = await page.dragObject('bure1(Clone)', 120, -60, async () =>
          page.waitForState((state) => page.hub(state).pressedInst === barrel.id));
      assert.equal(page.hub(held).pressedInst, barrel.id);
      const dropped = await page.waitForState((state) => page.hub(state).pressedInst === null);
      const moved = page.named(dropped, 'bure1(Clone)').position[0] - barrel.position[0];
      assert.ok(moved > 1, `the barrel moved ${moved} units to the right`);
      const view = await page.tab.evaluate(() => [scrollX, scrollY, visualViewport.scale]);
      assert.deepEqual(view, [0, 0, 1], 'the page scrolled or zoomed under the finger');
    });

    test('delete-all removes what was spawned', async () => {
      await page.tapObject('deleteAllButton');
      const cleared = await page.waitForState((state) => !page.named(state, 'bure1(Clone)'));
      assert.deepEqual(page.hub(cleared).globalList, []);
    });

    test("Escape and the browser's Back leave the room for the menu, and the menu for good",
         async () => {
           await page.tab.keyboard.press('Escape');
           await page.waitForState((state) => state.scene === 0);
           await page.tapObject('PlayButton');
           await page.waitForState((state) => state.scene === 1);
           await page.back();
           await page.waitForState((state) => state.scene === 0);
           const left = page.tab.waitForNavigation();
           await page.back();
           await left;
           assert.equal(page.tab.url(), 'about:blank');
         });
  });
}

describe('the two settings', () => {
  const phone = phones[0];
  const modeOf = (page, state) => page.named(state, 'ModeButton').sprite;
  const backgroundOf = (page, state) =>
      ['bg1', 'bg2', 'bg3'].find((name) => page.named(state, name).active);

  test('are kept across a reload', async () => {
    const page = await openPage(browser, phone);
    const menu = await page.state();
    const startMode = modeOf(page, menu);
    await page.tapObject('ModeButton');
    const switched = await page.waitForState((state) => modeOf(page, state) !== startMode);
    await page.tapObject('PlayButton');
    const room = await page.waitForState((state) => state.scene === 1);
    assert.equal(backgroundOf(page, room), 'bg1');
    await page.tapObject('bgButton');
    await page.waitForState((state) => backgroundOf(page, state) === 'bg2');

    await page.reload();
    assert.equal(modeOf(page, await page.state()), modeOf(page, switched));
    await page.tapObject('PlayButton');
    const again = await page.waitForState((state) => state.scene === 1);
    assert.equal(backgroundOf(page, again), 'bg2');
    await page.close();
  });

  test('read as defaults when damaged, and keep what is there when one is missing', async () => {
    const page = await openPage(browser, phone);
    const defaults = await page.state();
    await page.writeSettings('mode=1\nbg=3\n');  // no end line: a write cut short
    await page.reload();
    assert.equal(modeOf(page, await page.state()), modeOf(page, defaults));

    await page.writeSettings('bg=3\nend\n');
    await page.reload();
    assert.equal(modeOf(page, await page.state()), modeOf(page, defaults));
    await page.tapObject('PlayButton');
    const room = await page.waitForState((state) => state.scene === 1);
    assert.equal(backgroundOf(page, room), 'bg3');
    await page.close();
  });
});

describe('the promotion', () => {
  const phone = phones[1];
  // The build's default address of the promotion text; the browser answers it in these tests.
  const textUrl = 'https://promotion.example.invalid/winter-sandbox.txt';
  const pictureUrl = 'https://pictures.example.invalid/first.png';
  const link = 'https://games.example.invalid/first';
  const allowPage = {'Access-Control-Allow-Origin': '*'};
  const promotionText = (firstLink, firstPicture) =>
      `POCETAK!!!${firstLink}KRAJ!!!POCETAK2!!!${firstPicture}KRAJ2!!!` +
      'POCETAK3!!!https://games.example.invalid/secondKRAJ3!!!' +
      'POCETAK4!!!https://pictures.example.invalid/second.pngKRAJ4!!!';
  const textAnswer = (text) => ({status: 200, headers: allowPage, contentType: 'text/plain', body: text});
  let png;

  before(async () => {
    const page = await openPage(browser, phone);
    png = await page.pngPicture(320, 240);
    await page.close();
  });

  // The room's promotion after the page has had time enough: its loadPicture's fields and the
  // picture's sprite.
  async function promotionIn(answers) {
    const page = await openPage(browser, phone, answers);
    await page.tapObject('PlayButton');
    await page.waitForState((state) => state.scene === 1);
    await page.frames(90);
    const state = await page.state();
    const shown = page.fields(page.named(state, 'Promotion'), 'loadPicture').loadedImg;
    return {page, shown, sprite: page.named(state, 'picture').sprite};
  }

  test('comes through fetch and opens its link in a new tab through the guard', async () => {
    const {page, shown, sprite} = await promotionIn({
      [textUrl]: textAnswer(promotionText(link, pictureUrl)),
      [pictureUrl]: {status: 200, headers: allowPage, contentType: 'image/png', body: png},
    });
    assert.equal(shown, true);
    assert.equal(sprite, 'promotion/picture');
    const opened = browser.waitForTarget((target) => target.url() === link, {timeout: 10000});
    await page.tapObject('picture');
    await opened;
    await page.close();
  });

  const refused = [
    {name: 'a text the server refuses', answers: {[textUrl]: {status: 404, headers: allowPage, body: ''}}},
    {name: 'a text over its cap', answers: {[textUrl]: textAnswer(promotionText(link, pictureUrl) +
                                                                  ' '.repeat(64 * 1024))}},
    {name: 'a server that does not allow the page', answers: {
      [textUrl]: {status: 200, contentType: 'text/plain', body: promotionText(link, pictureUrl)}}},
    {name: 'a picture that is none', answers: {
      [textUrl]: textAnswer(promotionText(link, pictureUrl)),
      [pictureUrl]: {status: 200, headers: allowPage, contentType: 'image/png', body: 'not a picture'}}},
    {name: 'a picture over its cap', answers: {
      [textUrl]: textAnswer(promotionText(link, pictureUrl)),
      [pictureUrl]: {status: 200, headers: allowPage, contentType: 'image/png',
                     body: Buffer.alloc(8 * 1024 * 1024 + 1)}}},
    {name: 'a picture redirected to an address the guard refuses', answers: {
      [textUrl]: textAnswer(promotionText(link, pictureUrl)),
      [pictureUrl]: {status: 302, headers: {...allowPage, Location: 'https://bad_host.example.invalid/p.png'}},
      'https://bad_host.example.invalid/p.png': {status: 200, headers: allowPage, contentType: 'image/png'}}},
  ];
  for (const {name, answers} of refused) {
    test(`shows nothing for ${name}`, async () => {
      if (answers['https://bad_host.example.invalid/p.png'])
        answers['https://bad_host.example.invalid/p.png'].body = png;
      const {page, shown} = await promotionIn(answers);
      assert.equal(shown, false);
      await page.close();
    });
  }

  test('opens no tab for a link the guard refuses', async () => {
    const {page, shown} = await promotionIn({
      [textUrl]: textAnswer(promotionText('javascript:alert(1)', pictureUrl)),
      [pictureUrl]: {status: 200, headers: allowPage, contentType: 'image/png', body: png},
    });
    assert.equal(shown, true);
    const tabs = (await browser.pages()).length;
    await page.tapObject('picture');
    await page.frames(30);
    assert.equal((await browser.pages()).length, tabs);
    await page.close();
  });
});
