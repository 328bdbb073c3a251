// The hosting page, around the very program that players get.
import assert from 'node:assert/strict';
import { until } from './support/player.mjs';
import { KIRA, scenario } from './support/world.mjs';

// Notes each value of the download's bar, and listens to whatever is sent to the speakers.
function eavesdrop() {
  performance.setResourceTimingBufferSize(10_000);
  window.shownProgress = [];
  const notice = ([{ target }]) => target.id === 'download' && shownProgress.push(target.value);
  new MutationObserver(notice).observe(document, { subtree: true, attributeFilter: ['value'] });

  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target) {
    if (target instanceof AudioDestinationNode) connect.call(this, (window.ear ??= new AnalyserNode(this.context, { fftSize: 32768 })));
    return connect.call(this, target);
  };
  window.loudness = () => {
    const samples = new Float32Array(32768);
    window.ear?.getFloatTimeDomainData(samples);
    return Math.max(...samples);
  };
}

// A driven browser keeps every tab visible, so this does what hiding one does: animation frames stop too.
function setHidden(hidden) {
  if (hidden) {
    window.withheld = { request: requestAnimationFrame, callbacks: [] };
    window.requestAnimationFrame = (callback) => withheld.callbacks.push(callback);
  } else {
    window.requestAnimationFrame = withheld.request;
    for (const callback of withheld.callbacks) requestAnimationFrame(callback);
  }
  return new Promise((resolve) => withheld.request.call(window, () => {
    Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
    resolve(document.dispatchEvent(new Event('visibilitychange')));
  }));
}

scenario('the game downloads, logs in, and plays music from the first gesture while its tab is in view', async (world) => {
  const kira = await world.openPage({ ...KIRA, prepare: eavesdrop, probed: false });
  const { page } = kira;
  await until('the music has been fetched', () => page.evaluate(() => performance.getEntries().some(({ name }) => name.includes('/music/'))));
  assert.ok(await page.isHidden('#cover'));
  assert.ok(await page.evaluate(() => shownProgress.some((fraction) => fraction > 0 && fraction < 1)));
  await page.waitForSelector('#statistics li', { state: 'attached' });

  const loudness = () => page.evaluate(() => window.loudness());
  assert.equal(await loudness(), 0);
  await page.click('#player');
  await until('music is heard', async () => (await loudness()) > 0.01);
  await page.evaluate(setHidden, true);
  await until('the hidden tab is silent', async () => (await loudness()) === 0);
  await page.evaluate(setHidden, false);
  await until('the music is back', async () => (await loudness()) > 0.01);
  await kira.picture('web_station');

  await page.$eval('#game', (canvas) => canvas.getContext('webgl').getExtension('WEBGL_lose_context').loseContext());
  await page.waitForSelector('#status:has-text("Обновите страницу")');
});

const NO_WEBGL = { flags: ['--disable-3d-apis'], probed: false };

scenario('without WebGL the page says so', async (world) => {
  const visitor = await world.openPage(NO_WEBGL);
  await visitor.page.waitForSelector('#status:has-text("нужен WebGL")');
  await visitor.picture('web_no_webgl');
});

scenario('the page knows its hash and the friends online, and shows what it is given as text', async (world) => {
  const visitor = await world.openPage({ ...NO_WEBGL, search: '#gift=7' });
  const { page } = visitor;
  await page.evaluate(async () => {
    const { SocialNetwork, visitServer } = await import('./social_network.js');
    window.network = new SocialNetwork(await visitServer(), true);
  });
  const call = (...args) => page.evaluate(([name, params]) => network.answer(name, params), args);
  assert.deepEqual((await call('api_getSession')).uri_hash, { gift: '7' });

  await call('api_getFriendsOnline');
  const { friendsAllLoaded, friendsOnline } = Object.fromEntries(await call('api_getPendingEvents'));
  assert.ok(friendsOnline.online_users.length > 0 && friendsOnline.online_users.length < friendsAllLoaded.length);

  await call('api_makePayment', { ptype_id: 1, title: 'Кристаллы', amount: 30 });
  await visitor.answerPage('no');
  assert.deepEqual(await until('the page has answered', async () => (await call('api_getPendingEvents'))[0]), ['payFail', null]);

  const markup = '<img src="/trap">';
  await call('api_statHit', { page: markup });
  await call('api_postNews', { news_title: markup, news_text: markup });
  await visitor.answerPage('yes');
  await page.waitForSelector('#wall li', { state: 'attached' });
  await call('api_inviteFriends', {});
  await visitor.answerPage('yes');
  await page.waitForSelector('#wall li:nth-child(2)', { state: 'attached' });
  assert.deepEqual(await page.locator('li').allTextContents(), ['Вы пригласили друзей в Apsis.', `${markup}: ${markup}`, markup]);
  assert.equal(await page.locator('img').count(), 0);
});
