import assert from 'node:assert/strict';
import { differingShare } from './support/pictures.mjs';
import { STATION, until } from './support/player.mjs';
import { KIRA, scenario } from './support/world.mjs';

const MENU = { tag: 'pause_menu' };
const MENU_BUTTON = { tag: 'OPTSBT_TAG' };
const FOOTER_HEIGHT = 32;
// The share of the stage that may be left black: the sky of the station has no such place.
const EMPTY_SHARE = 0.01;

scenario('the canvas follows the window and its density, takes two buttons at once, and goes fullscreen', async (world) => {
  const kira = await world.openPage({ ...KIRA, density: 2, viewport: { width: 500, height: 400 } });
  const { page } = kira;
  const surface = () => page.$eval('#game', (canvas) => [canvas.width, canvas.height]);
  const isFullscreen = () => page.evaluate(() => !!document.fullscreenElement);
  await kira.waitForRoom(STATION);
  assert.deepEqual(await surface(), [1000, 2 * (400 - FOOTER_HEIGHT)]);

  await page.setViewportSize({ width: 800, height: 380 });
  await until('the canvas has grown', async () => (await surface())[0] === 1600);

  await kira.move(await kira.placeOf(MENU_BUTTON));
  await until('the cursor is a hand', () => page.$eval('#game', (canvas) => canvas.style.cursor === 'pointer'));
  // The left button goes up while the right one is still down.
  await page.mouse.down();
  await page.mouse.down({ button: 'right' });
  await page.mouse.up();
  await page.mouse.up({ button: 'right' });
  await kira.placeOf(MENU);
  await kira.picture('web_resized');

  await kira.tap({ tag: 'fsc_bt' });
  await until('the game is fullscreen', isFullscreen);
  await until('the canvas has the footer\'s place', async () => (await surface())[1] >= 2 * 380);
  await kira.tap({ tag: 'fsc_bt' });
  await until('the game is back in its page', async () => !(await isFullscreen()));
  await kira.press('Escape');
  await kira.waitUntilGone(MENU);

  // The page's own button can only make the game ask.
  await page.click('#fullscreen');
  await kira.tap({ key: 'OK' });
  await until('the game is fullscreen again', isFullscreen);
});

// A picture of the stage's size in which nothing has been drawn, as a canvas that forgot its pixels shows.
async function emptyPicture(page) {
  const bytes = await page.evaluate(async ({ width, height }) => {
    const canvas = new OffscreenCanvas(width, height);
    canvas.getContext('2d').fillRect(0, 0, width, height);
    return [...new Uint8Array(await (await canvas.convertToBlob()).arrayBuffer())];
  }, page.viewportSize());
  return Buffer.from(bytes);
}

scenario('the canvas keeps its picture from frame to frame, however little of it each one draws', async (world) => {
  const kira = await world.openPage(KIRA);
  const { page } = kira;
  const empty = await emptyPicture(page);
  await kira.waitForRoom(STATION);
  await kira.letPass(1);
  assert.ok(1 - (await differingShare(page, empty, await kira.screenshot())) < EMPTY_SHARE);
});
