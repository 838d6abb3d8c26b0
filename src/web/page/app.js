'use strict';
(function () {
  const texts = JSON.parse(document.getElementById('texts').textContent);
  const byId = (id) => document.getElementById(id);
  const letters = 'BINGO';
  const column = (n) => Math.floor((n - 1) / 15);
  const say = (text, ...values) => values.reduce((s, v, i) => s.replace('%' + (i + 1), String(v)), text);

  const cells = [];
  const board = byId('board');
  for (let c = 0; c < 5; c++) {
    const head = document.createElement('span');
    head.className = 'head c' + c;
    head.textContent = letters[c];
    board.appendChild(head);
    for (let n = c * 15 + 1; n <= c * 15 + 15; n++) {
      const cell = document.createElement('span');
      cell.className = 'cell c' + c;
      cell.textContent = String(n);
      board.appendChild(cell);
      cells[n] = cell;
    }
  }

  function showGame(state) {
    const draws = Array.isArray(state.draws) ? state.draws : [];
    const count = draws.length;
    const latest = count > 0 ? draws[count - 1] : 0;
    const number = byId('number');
    const letter = byId('letter');
    number.textContent = latest ? String(latest) : '–';
    letter.textContent = latest ? String(state.letter || '') : '';
    byId('ball').className = latest ? 'c' + column(latest) : '';
    byId('waiting').hidden = count > 0;
    byId('count').textContent = String(count);
    const before = byId('history');
    before.replaceChildren();
    for (let i = count - 2; i >= 0 && i >= count - 6; i--) {
      const item = document.createElement('li');
      item.className = 'c' + column(draws[i]);
      item.textContent = String(draws[i]);
      before.appendChild(item);
    }
    const drawn = new Set(draws);
    for (let n = 1; n <= 75; n++) {
      cells[n].classList.toggle('on', drawn.has(n));
      cells[n].classList.toggle('latest', n === latest);
    }
    showRound(state.round);
    showCard(state.card);
  }

  function showRound(round) {
    const line = byId('round');
    line.hidden = !round;
    byId('winners').hidden = true;
    if (!round)
      return;
    byId('round-name').textContent = say(texts.round, round.number);
    byId('pattern-name').textContent = String(texts['pattern' + round.pattern] || '');
    const picture = byId('pattern');
    picture.replaceChildren();
    for (let row = 0; row < 5; row++) {
      for (let col = 0; col < 5; col++) {
        const spot = document.createElement('span');
        if (round.cells & (1 << (col * 5 + row)))
          spot.className = 'on';
        picture.appendChild(spot);
      }
    }
    const winners = Array.isArray(round.winners) ? round.winners : [];
    const named = winners.map((w) => say(texts.winner, w.serial) + (w.prize ? say(texts.prize, w.prize) : ''));
    byId('winners').hidden = named.length === 0;
    byId('winners').textContent = named.length ? texts.winners + ' ' + named.join(' ') : '';
  }

  function showCard(card) {
    const grid = byId('card');
    const result = byId('result');
    result.className = '';
    if (!card) {
      grid.hidden = true;
      result.textContent = '';
      return;
    }
    if (!card.found) {
      grid.hidden = true;
      result.textContent = card.unreadable ? texts.unreadable : say(texts.unknown, card.serial);
      return;
    }
    grid.replaceChildren();
    for (let c = 0; c < 5; c++) {
      const head = document.createElement('span');
      head.className = 'head c' + c;
      head.textContent = letters[c];
      grid.appendChild(head);
    }
    for (let row = 0; row < 5; row++) {
      for (let col = 0; col < 5; col++) {
        const k = col * 5 + row;
        const bit = 1 << k;
        const cell = document.createElement('span');
        cell.textContent = card.free & bit ? 'F' : String(card.cells[k]);
        if (card.marked & bit)
          cell.classList.add('marked');
        if (card.line & bit)
          cell.classList.add('line');
        grid.appendChild(cell);
      }
    }
    grid.hidden = false;
    if (card.bingo) {
      result.className = 'bingo';
      result.textContent = card.call > 0 ? say(texts.bingo, card.call, card.letter, card.number) : texts.bingoBefore;
    } else if (card.reach === 1) {
      result.textContent = texts.reach;
    } else if (card.reach > 1) {
      result.textContent = say(texts.reaches, card.reach);
    } else {
      result.textContent = texts.notYet;
    }
  }

  // The serial as a phone's keyboard may type it: full-width digits read as plain ones.
  function readSerial(text) {
    const plain = text.trim().replace(/[０-９]/g, (d) => String.fromCharCode(d.charCodeAt(0) - 0xFEE0));
    if (plain === '')
      return { serial: '' };
    if (!/^[0-9]{1,10}$/.test(plain))
      return { why: texts.digits };
    const value = plain.replace(/^0+/, '');
    return value === '' ? { why: texts.fromOne } : { serial: value };
  }

  function status(text, kind) {
    const line = byId('status');
    line.textContent = text;
    line.className = kind;
  }

  let serial = readSerial(decodeURIComponent(location.hash.slice(1))).serial || '';
  byId('serial').value = serial;
  let socket = null;
  let retry = 0;
  let timer = 0;

  function connect() {
    const base = location.pathname.endsWith('/') ? location.pathname : location.pathname + '/';
    const ws = new WebSocket('ws://' + location.host + base + 'live' + (serial ? '/' + serial : ''));
    socket = ws;
    ws.onopen = () => {
      retry = 0;
      status(texts.live, 'live');
    };
    ws.onmessage = (event) => {
      let state = null;
      try {
        state = JSON.parse(event.data);
      } catch (e) {
        return;
      }
      showGame(state);
    };
    ws.onclose = (event) => {
      if (socket !== ws)
        return;
      socket = null;
      status(event.code === 1001 ? texts.stopped : texts.offline, 'off');
      clearTimeout(timer);
      timer = setTimeout(connect, Math.min(10000, 1000 * 2 ** retry));
      retry = Math.min(retry + 1, 4);
    };
  }

  function reconnect() {
    clearTimeout(timer);
    const old = socket;
    socket = null;
    if (old)
      old.close();
    retry = 0;
    connect();
  }

  byId('ask').addEventListener('submit', (event) => {
    event.preventDefault();
    const read = readSerial(byId('serial').value);
    if (read.why) {
      byId('card').hidden = true;
      byId('result').className = '';
      byId('result').textContent = read.why;
      return;
    }
    serial = read.serial;
    byId('serial').value = serial;
    history.replaceState(null, '', serial ? '#' + serial : location.pathname);
    reconnect();
  });
  document.addEventListener('visibilitychange', () => {
    if (!document.hidden && !socket)
      reconnect();
  });
  connect();
})();
