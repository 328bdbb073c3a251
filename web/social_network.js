// The page's side of the page protocol. Whatever the game hands over is shown as text, never as HTML.

const CLIENT_VERSION = '050615';
// Installed, with the right to post and to notify.
const SESSION_STATE = 256 + 1 + 2;
const LONGEST_LIST = 100;
const PAGE_ANY = 6;

const randomToken = () => Array.from(crypto.getRandomValues(new Uint8Array(16)), (byte) => byte.toString(16).padStart(2, '0')).join('');

async function post(path, fields) {
  const response = await fetch(path, { method: 'POST', body: new URLSearchParams(fields) });
  if (!response.ok) throw new Error(`${path}: ${response.status}`);
  return response;
}

// The token is this browser's account. Where storage is forbidden, every visit is a new player's.
function accountToken() {
  try {
    return (localStorage.token ??= randomToken());
  } catch {
    return randomToken();
  }
}

// The server signs the session, so that its secret is never in the page.
export async function visitServer() {
  return (await post('visit', { token: accountToken() })).json();
}

function addToList(listId, text) {
  const list = document.getElementById(listId);
  list.prepend(Object.assign(document.createElement('li'), { textContent: text }));
  list.children[LONGEST_LIST]?.remove();
}

function ask(title, text, yesLabel) {
  const dialog = document.getElementById('question');
  if (dialog.open) return Promise.resolve(false);
  dialog.querySelector('h2').textContent = title;
  dialog.querySelector('p').textContent = text;
  dialog.querySelector('[value=yes]').textContent = yesLabel;
  dialog.returnValue = 'no';
  dialog.showModal();
  return new Promise((resolve) => (dialog.onclose = () => resolve(dialog.returnValue === 'yes')));
}

export class SocialNetwork {
  #visit;
  #isPolled;
  #game;
  #events = [];

  #api = {
    api_getSession: () => ({
      ...this.#visit.session,
      referrer_type: 'page',
      state: SESSION_STATE,
      uri_hash: location.hash ? Object.fromEntries(new URLSearchParams(location.hash.slice(1))) : null,
    }),
    api_getPendingEvents: () => this.#events.splice(0),
    api_statHit: (hit) => addToList('statistics', hit.page ?? `${hit.ev_categ}: ${hit.ev_action} = ${hit.ev_int}`),
    api_getFriendsOnline: () => {
      const online = this.#visit.friends.filter((friend) => friend.online);
      this.#raise('friendsOnline', { online_users: online.map((friend) => ({ refnick: friend.ref_nick, fname: friend.user_nick, lname: '' })) });
    },
    api_openPage: ({ page, url }) => {
      const address = new URL(page === PAGE_ANY ? url : '/group.html', location.href);
      if (/^https?:$/.test(address.protocol)) window.open(address, '_blank', 'noopener');
    },
    api_makePayment: (order) => void this.#pay(order),
    api_postNews: (news) => void this.#publish(news),
    api_inviteFriends: () => void this.#invite(),
  };

  constructor(visit, isPolled) {
    this.#visit = visit;
    this.#isPolled = isPolled;
    this.#raise('userLoaded', { refnick: this.playerId, fname: 'Гость', lname: '', ppic: visit.picture, pf: '', sex: 0, age: 0, lang: 'ru' });
    this.#raise('friendsAppLoaded', visit.friends.map((friend) => friend.ref_nick));
    this.#raise('friendsAllLoaded', visit.friends);
  }

  get playerId() {
    return this.#visit.session.refnick;
  }

  get parameters() {
    const encoded = (record) => encodeURIComponent(JSON.stringify(record));
    return {
      json_caps: encoded({ allowNotifications: true, allowPayments: true, useClientNativeCallbacks: !this.#isPolled }),
      json_config: encoded({
        client_config_ver: CLIENT_VERSION,
        debug_local: 0,
        host_id: this.#visit.host_id,
        lang: 'ru',
        server_config_url: new URL(this.#visit.config_url, location.href).href,
      }),
    };
  }

  connect(game) {
    this.#game = game;
  }

  answer(name, params) {
    // The game registers its callback around its first call, which is the page's cue to deliver.
    queueMicrotask(() => this.#deliver());
    return Object.hasOwn(this.#api, name) ? this.#api[name](params) : null;
  }

  #raise(name, value = null) {
    this.#events.push([name, value]);
    this.#deliver();
  }

  #deliver() {
    if (this.#isPolled || !this.#game?.junction_onApiEvent) return;
    for (const [name, value] of this.#events.splice(0)) this.#game.junction_onApiEvent(name, value);
  }

  async #pay({ ptype_id: service, title, amount }) {
    const agreed = await ask('Тестовый платёж', `${title}, цена: ${amount}. Это проверка: деньги не списываются.`, 'Получить бесплатно');
    const receipt = agreed && (await this.#book(service).catch(() => null));
    // The server answers a booked order with a page, and a refusal with JSON.
    this.#raise(receipt && receipt.headers.get('Content-Type').startsWith('text/html') ? 'paySuccess' : 'payFail');
  }

  // As a player would: the page, opened with the session, issues the order that its button books.
  async #book(service) {
    const { h1, h2, hkey } = this.#visit.session;
    const query = new URLSearchParams({ user_id: this.playerId, service, uid: h1, h1, h2, hr: hkey });
    const page = await fetch(`/inline_payment.html?${query}`);
    if (!page.ok) throw new Error(`/inline_payment.html: ${page.status}`);
    const order = new DOMParser().parseFromString(await page.text(), 'text/html').querySelector('[name=order]');
    if (!order) throw new Error('the page has issued no order');
    return post('/inline_payment.html', { order: order.value });
  }

  async #publish({ news_title: title, news_text: text }) {
    if (!(await ask(title ?? 'Запись на стене', text, 'Опубликовать'))) return;
    addToList('wall', [title, text].filter(Boolean).join(': '));
    this.#raise('newspostSuccess', []);
  }

  async #invite() {
    if (await ask('Приглашение', 'Позвать друзей в Apsis?', 'Позвать')) addToList('wall', 'Вы пригласили друзей в Apsis.');
  }
}
