import assert from 'node:assert/strict';
import { differingShare } from './support/pictures.mjs';
import { BATTLE } from './support/player.mjs';
import { KIRA, scenario } from './support/world.mjs';

const CHAT = { tag: 'chat_menu' };
const SKY = { x: 683, y: 200 };
// The players' portraits differ, and so does whatever moves.
const MOST_DIFFERING_SHARE = 0.2;

const each = (players, step) => Promise.all(players.map(step));

async function chat(kira, boris) {
  await each([kira, boris], async (player) => {
    await player.until('the chat is joined', (sight) => sight.inChat);
    await player.tap({ tag: 'chat_bt' });
    await player.waitFor(CHAT);
    await player.letPass(0.5);
  });
  await kira.type('Ёж, привет!!');
  for (const key of ['Backspace', 'Control+a', 'Control+c', 'End', 'Space']) await kira.press(key);
  await kira.until('the line is in the clipboard', () => kira.page.evaluate(async () => (await navigator.clipboard.readText()) === 'Ёж, привет!'));
  await kira.page.evaluate(() => navigator.clipboard.writeText('Сразимся?'));
  await kira.press('Control+v');
  await kira.press('Enter');
  await boris.waitFor({ text: 'Ёж, привет! Сразимся?' });

  await boris.type('Ещё бы');
  await boris.press('Enter');
  await kira.waitFor({ text: 'Ещё бы' });
  await kira.picture('web_chat');
  await each([kira, boris], async (player) => {
    await player.press('Escape');
    await player.waitUntilGone(CHAT);
  });
}

async function enterBattle(player) {
  await player.tap({ tag: 'bt_openmap' });
  await player.tap({ picture: 'location0' });
  await player.waitForRoom(BATTLE);
  await player.tap({ tag: 'weapspr_pistol' });
}

async function shoot(player) {
  await player.move(SKY);
  await player.letPass(0.5);
  await player.click(SKY);
}

scenario('a browser and a desktop look alike, chat in Cyrillic and play a turn', async (world) => {
  const boris = world.startDesktop();
  const kira = await world.openPage(KIRA);
  await kira.page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
  const both = [kira, boris];

  await each(both, (player) => player.goToCity());
  await each(both, (player) => player.letPass(2));
  const city = await kira.picture('web_city');
  const share = await differingShare(kira.page, city, await boris.picture('web_city_on_desktop'));
  assert.ok(share < MOST_DIFFERING_SHARE, `${share} of the city differs`);
  await chat(kira, boris);

  await each(both, enterBattle);
  await kira.waitFor({ tag: 'viewicon_rt1_HEXLUMEboris' });
  const battle = await kira.picture('web_battle');
  assert.ok((await differingShare(kira.page, city, battle)) > MOST_DIFFERING_SHARE, 'the comparison tells screens apart');

  const isMove = (response) => response.request().postData()?.includes('user_event_zarvo');
  await Promise.all([kira.page.waitForResponse(isMove), shoot(kira)]);
  await kira.letPass(1);
  assert.equal((await kira.look(null)).turn, 0, 'the turn waits for the desktop');
  await shoot(boris);
  await each(both, (player) => player.until('the next turn has begun', (sight) => sight.turn === 1 && sight.aiming));
});
