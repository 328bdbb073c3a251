import assert from 'node:assert/strict';
import { KIRA, scenario } from './support/world.mjs';

async function orderPack(buyer) {
  await buyer.tap({ tag: 'buy_button' });
  await buyer.tap({ picture: 'deftab_200', inside: { picture: 'bank_pack1' } });
}

for (const [delivery, search] of [['callback', ''], ['polling', '?events=poll']]) {
  scenario(`a payment and a wall post come back by ${delivery}`, async (world) => {
    const kira = await world.openPage({ ...KIRA, search });
    await kira.goToCity();
    const before = await kira.look(null);

    await orderPack(kira);
    await kira.page.waitForSelector('#question[open]');
    await kira.picture('web_payment');
    await kira.answerPage('yes');
    const paid = await kira.until('the crystals have come', (sight) => sight.crystals > before.crystals && sight);

    await kira.tap({ key: 'GAME_EVENT.SHARE_BUTTON' });
    await kira.answerPage('yes');
    await kira.until('the post has earned its bonus', (sight) => sight.coins > paid.coins);
    assert.match(await kira.page.textContent('#wall'), /Мой ангар готов/);
  });
}
