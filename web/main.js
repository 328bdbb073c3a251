// A small page that hosts the game as a social network would. "?events=poll" makes the game poll for the
// page's events in place of being called back.
import { hasWebGl, launch } from './game/launch.js';
import { SocialNetwork, visitServer } from './social_network.js';

const byId = (id) => document.getElementById(id);

function showFailure(text) {
  byId('cover').hidden = false;
  byId('download').hidden = true;
  byId('status').textContent = text;
}

async function start() {
  const network = new SocialNetwork(await visitServer(), new URLSearchParams(location.search).get('events') === 'poll');
  byId('player').textContent = `Тестовая страница. Ваш номер: ${network.playerId}`;

  // The cover stays, full, from the end of the download until the game has drawn over it.
  const game = await launch(byId('game'), {
    parameters: network.parameters,
    functions: { junction_client2js: (name, params) => network.answer(name, params) },
    onProgress: (fraction) => (byId('download').value = fraction),
    onDrawn: () => (byId('cover').hidden = true),
    onFailure: (reason) => showFailure(`Игра остановилась: ${reason}. Обновите страницу.`),
  });
  network.connect(game);
  byId('fullscreen').onclick = () => game.BRIDGE2JS?.('toggleFullscreen');
}

if (hasWebGl()) {
  start().catch((error) => showFailure(`Не удалось загрузить игру: ${error.message}`));
} else {
  showFailure('Для игры нужен WebGL, а в этом браузере он недоступен или выключен.');
}
