import assert from 'node:assert/strict';
import { STATION, until } from './support/player.mjs';
import { KIRA, scenario } from './support/world.mjs';

const MENU = { tag: 'pause_menu' };
const MENU_BUTTON = { tag: 'OPTSBT_TAG' };
const FOOTER_HEIGHT = 32;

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
