import assert from 'node:assert/strict';
import { STATION } from './support/player.mjs';
import { scenario } from './support/world.mjs';

const TALK = { tag: 'gcomx' };
const NEXT_PAGE = { key: 'LABEL.TUTORIAL.NEXT' };
const EMPTY_SPOT = { x: 683, y: 120 };

async function readOnAndTap(reader, button, turnPage) {
  await reader.until(`the talk offers ${button.text}`, async (sight) => sight.shown || void (await turnPage()), button);
  await reader.tap(button);
}

// The first tap only completes the page's text, and one that follows too soon is ignored.
async function closeTutorialPage(reader) {
  await reader.tap(NEXT_PAGE);
  await reader.until('the page is closed', async ({ shown, place }) => {
    if (place) await reader.click(place);
    await reader.letPass(1);
    return !shown;
  }, NEXT_PAGE);
}

scenario('a newcomer reads the first talk, and a reload keeps the progress and the options', async (world) => {
  const newcomer = await world.openPage();
  let isSaved = false;
  newcomer.page.on('response', (response) => (isSaved ||= /quest_comix2_u.*bold/.test(response.request().postData())));
  await newcomer.waitFor(TALK);
  await newcomer.waitForRoom(STATION);
  await newcomer.picture('web_first_talk');
  await readOnAndTap(newcomer, { text: 'Летим туда!' }, () => newcomer.click(EMPTY_SPOT));
  await readOnAndTap(newcomer, { text: 'К полётам!' }, () => newcomer.page.mouse.wheel(0, 100));
  await closeTutorialPage(newcomer);

  await newcomer.waitForRoom(STATION);
  const { musicLevel: usualLevel } = await newcomer.look(null);
  await newcomer.press('Escape');
  await newcomer.tap({ tag: 'sndm_bt' });
  const chosenLevel = await newcomer.until('the music is turned down', ({ musicLevel }) => musicLevel !== usualLevel && musicLevel);
  await newcomer.press('Escape');
  await newcomer.goToCity();
  await newcomer.until('the choice is saved', () => isSaved);

  await newcomer.reload();
  await newcomer.waitForRoom(STATION);
  const { musicLevel, shown: talkIsShown, story } = await newcomer.look(TALK);
  assert.deepEqual([musicLevel, talkIsShown, story.plan], [chosenLevel, false, 'bold']);
});
