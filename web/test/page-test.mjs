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
    });

    test('delete-all removes what was spawned', async () => {
      await page.tapObject('deleteAllButton');
      const cleared = await page.waitForState((state) => !page.named(state, 'bure1(Clone)'));
      assert.deepEqual(page.hub(cleared).globalList, []);
    });

    test("the browser's Back leaves the room for the menu", async () => {
      await page.back();
      await page.waitForState((state) => state.scene === 0);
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
