// The page of temprix-web: a terminal of 80x25 cells, scaled to the window, connected to
// one TEMPRIX on the server through a WebSocket; it plays TEMPRIX's sound cues and shows a
// notice when the session ends.
(function () {
  'use strict';

  // The VGA text palette, in the terminal's ANSI order.
  const VGA = ['#000000', '#0000aa', '#00aa00', '#00aaaa', '#aa0000', '#aa00aa', '#aa5500',
               '#aaaaaa', '#555555', '#5555ff', '#55ff55', '#55ffff', '#ff5555', '#ff55ff',
               '#ffff55', '#ffffff'];
  const ANSI = [0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15].map((v) => VGA[v]);
  const theme = {
    background: VGA[0], foreground: VGA[7], cursor: VGA[7], cursorAccent: VGA[0],
    black: ANSI[0], red: ANSI[1], green: ANSI[2], yellow: ANSI[3], blue: ANSI[4],
    magenta: ANSI[5], cyan: ANSI[6], white: ANSI[7], brightBlack: ANSI[8], brightRed: ANSI[9],
    brightGreen: ANSI[10], brightYellow: ANSI[11], brightBlue: ANSI[12],
    brightMagenta: ANSI[13], brightCyan: ANSI[14], brightWhite: ANSI[15],
  };
  const COLS = 80;
  const ROWS = 25;
  const BLINK_HALF_MS = 267; // the VGA's text blink, about 1.9 times a second

  const NOTICES = {
    closed: 'This session has ended. Reload the page to start again.',
    ended: 'TEMPRIX has ended. Reload the page to start it again.',
    idle: 'This session ended after a long time without input. Reload the page to go on: '
        + 'an unfinished test is offered again.',
    full: 'Every session of the server is taken. Please try again in a few minutes.',
    shutdown: 'The server was stopped.',
    failed: 'TEMPRIX could not be started on the server.',
    lost: 'The connection to the server was lost. Reload the page to go on: an unfinished '
        + 'test is offered again.',
    refused: 'The server refused the connection. Open the link exactly as temprix-web printed '
        + 'it, with its access token.',
  };

  const screenBox = document.getElementById('screen');
  const noticeBox = document.getElementById('notice');

  // Each browser has a key of its own, in a cookie the server sets and this script cannot
  // read: the server gives it back its own unfinished test (and, with --private, its own
  // data folder), never another taker's. A key this page kept in its local storage before
  // is handed over once, so that the test it holds is not lost.
  function handOverKey() {
    let key = null;
    try { key = window.localStorage.getItem('temprix-key'); } catch (e) { /* no storage */ }
    if (!/^[0-9a-f]{32}$/.test(key || '')) return Promise.resolve();
    return fetch('/handover' + window.location.search, {
      method: 'POST',
      headers: { 'content-type': 'application/x-www-form-urlencoded' },
      body: 'key=' + key,
      credentials: 'same-origin',
    }).then((r) => {
      if (r.ok) {
        try { window.localStorage.removeItem('temprix-key'); } catch (e) { /* no storage */ }
      }
    }).catch(() => {});
  }

  function showNotice(reason) {
    if (window.temprixSession.ended) return;
    window.temprixSession.ended = reason;
    noticeBox.textContent = NOTICES[reason] || NOTICES.closed;
    noticeBox.hidden = false;
  }

  const term = new window.Terminal({
    cols: COLS, rows: ROWS, scrollback: 0, fontSize: 16,
    fontFamily: '"TemprixScreen", "DejaVu Sans Mono", monospace',
    theme, cursorBlink: true, allowProposedApi: true, customGlyphs: true,
    drawBoldTextInBrightColors: false, minimumContrastRatio: 1, rightClickSelectsWord: false,
  });
  const fit = new window.FitAddon.FitAddon();
  term.loadAddon(fit);
  term.loadAddon(new window.ImageAddon.ImageAddon({ sixelSupport: true, sixelScrolling: true }));
  window.term = term;
  window.temprixSession = { ended: null, cues: [], renderer: 'dom' };

  // The WebGL renderer draws the box and block characters itself, cell-exact (customGlyphs),
  // so the frames join and the bar graph's blocks show no seams between cells, whatever the
  // font. Where the browser has no WebGL, or loses its context, the DOM renderer stays.
  function useGlyphRenderer() {
    if (!window.WebglAddon) return;
    try {
      const webgl = new window.WebglAddon.WebglAddon();
      webgl.onContextLoss(() => {
        webgl.dispose();
        window.temprixSession.renderer = 'dom';
      });
      term.loadAddon(webgl);
      window.temprixSession.renderer = 'webgl';
    } catch (e) {
      window.temprixSession.renderer = 'dom';
    }
  }

  // The page's scripts came by the cookie that came with the page, so the token can leave
  // the address bar and the history: a reload or a bookmark goes on by the cookie, and the
  // token is not shown to whoever looks at the screen or the history later.
  function forgetTokenInAddress() {
    const params = new URLSearchParams(window.location.search);
    if (!params.has('token')) return;
    params.delete('token');
    const rest = params.toString();
    window.history.replaceState(window.history.state, '',
      window.location.pathname + (rest ? '?' + rest : '') + window.location.hash);
  }

  // The screen stays 80x25 cells; the font grows or shrinks until they fill the window.
  function scale() {
    for (let i = 0; i < 4; i++) {
      const proposed = fit.proposeDimensions();
      if (!proposed || !proposed.cols || !proposed.rows) return;
      const factor = Math.min(proposed.cols / COLS, proposed.rows / ROWS);
      const size = Math.max(6, Math.floor(term.options.fontSize * factor));
      if (size === term.options.fontSize) break;
      term.options.fontSize = size;
    }
    if (term.cols !== COLS || term.rows !== ROWS) term.resize(COLS, ROWS);
    drawBlinkCovers();
  }

  // ---- Blinking text ----
  const blinkLayer = document.createElement('div');
  let blinkScan = 0;
  function cellBackground(cell) {
    if (cell.isInverse()) return cell.isFgRGB() ? '#' + cell.getFgColor().toString(16).padStart(6, '0')
      : (cell.isFgPalette() && cell.getFgColor() < 16 ? ANSI[cell.getFgColor()] : VGA[7]);
    if (cell.isBgRGB()) return '#' + cell.getBgColor().toString(16).padStart(6, '0');
    if (cell.isBgPalette() && cell.getBgColor() < 16) return ANSI[cell.getBgColor()];
    return VGA[0];
  }
  function drawBlinkCovers() {
    blinkScan = 0;
    const screen = term.element && term.element.querySelector('.xterm-screen');
    if (!screen) return;
    if (blinkLayer.parentNode !== screen) screen.appendChild(blinkLayer);
    const w = screen.clientWidth / COLS;
    const h = screen.clientHeight / ROWS;
    const buffer = term.buffer.active;
    const covers = [];
    let cell;
    for (let y = 0; y < ROWS; y++) {
      const line = buffer.getLine(buffer.viewportY + y);
      if (!line) continue;
      let start = -1;
      let colour = null;
      for (let x = 0; x <= COLS; x++) {
        cell = x < COLS ? line.getCell(x, cell) : null;
        const blinking = cell && cell.isBlink();
        const bg = blinking ? cellBackground(cell) : null;
        if (start >= 0 && (!blinking || bg !== colour)) {
          const d = document.createElement('div');
          d.className = 'blink-cover';
          d.style.left = (start * w) + 'px';
          d.style.top = (y * h) + 'px';
          d.style.width = ((x - start) * w) + 'px';
          d.style.height = h + 'px';
          d.style.background = colour;
          covers.push(d);
          start = -1;
        }
        if (blinking && start < 0) {
          start = x;
          colour = bg;
        }
      }
    }
    blinkLayer.replaceChildren(...covers);
  }
  term.onWriteParsed(() => {
    if (!blinkScan) blinkScan = window.requestAnimationFrame(drawBlinkCovers);
  });
  window.setInterval(() => screenBox.classList.toggle('blink-off'), BLINK_HALF_MS);

  // ---- Sound cues: square waves at the speaker's frequencies and durations ----
  let audio = null;
  let soundFreeAt = 0;
  function wakeAudio() {
    try {
      if (!audio) audio = new window.AudioContext();
      if (audio.state === 'suspended') audio.resume();
    } catch (e) { audio = null; }
  }
  // Browsers let a page make sound only once the person has pressed a key or clicked.
  for (const type of ['keydown', 'mousedown', 'touchstart']) {
    window.addEventListener(type, wakeAudio, { capture: true });
  }
  function playCue(text) {
    window.temprixSession.cues.push(text);
    if (!audio || audio.state !== 'running') return;
    let at = Math.max(audio.currentTime, soundFreeAt);
    for (const tone of text.trim().split(' ')) {
      const [hz, ms] = tone.split(':').map(Number);
      const seconds = ms / 1000;
      if (hz >= 20 && hz <= 20000 && seconds > 0) {
        const osc = audio.createOscillator();
        const gain = audio.createGain();
        osc.type = 'square';
        osc.frequency.value = hz;
        gain.gain.value = 0.06;
        osc.connect(gain).connect(audio.destination);
        osc.start(at);
        osc.stop(at + seconds);
      }
      at += seconds;
    }
    soundFreeAt = at;
  }

  // ---- The session ----
  let readyResolve;
  let readyReject;
  window.temprixReady = new Promise((resolve, reject) => {
    readyResolve = resolve;
    readyReject = reject;
  });
  window.temprixReady.catch(() => {});

  function start() {
    term.open(screenBox);
    useGlyphRenderer();
    scale();
    window.addEventListener('resize', scale);
    // The right button is Enter in TEMPRIX, not the browser's menu.
    term.element.addEventListener('contextmenu', (e) => e.preventDefault());

    const params = new URLSearchParams(window.location.search);
    const token = params.get('token');
    forgetTokenInAddress();
    const scheme = window.location.protocol === 'https:' ? 'wss:' : 'ws:';
    let url = scheme + '//' + window.location.host + '/ws';
    if (token) url += '?token=' + encodeURIComponent(token);
    const socket = new WebSocket(url);
    socket.binaryType = 'arraybuffer';
    const encoder = new TextEncoder();
    let opened = false;
    function send(kind, bytes) {
      if (socket.readyState !== WebSocket.OPEN) return;
      const message = new Uint8Array(bytes.length + 1);
      message[0] = kind.charCodeAt(0);
      message.set(bytes, 1);
      socket.send(message);
    }
    term.onData((data) => send('k', encoder.encode(data)));
    term.onBinary((data) => send('k', Uint8Array.from(data, (c) => c.charCodeAt(0) & 255)));
    socket.onopen = () => {
      opened = true;
      // TEMPRIX starts now, so that its terminal query finds the page answering; the
      // screen's size in pixels lets it size the title logo to the cells.
      const box = term.element.querySelector('.xterm-screen');
      const size = box ? `${Math.round(box.clientWidth)}x${Math.round(box.clientHeight)}` : '';
      send('h', encoder.encode(size));
      term.focus();
      readyResolve(socket);
    };
    const decoder = new TextDecoder();
    socket.onmessage = (event) => {
      const bytes = new Uint8Array(event.data);
      if (bytes.length === 0) return;
      const body = bytes.subarray(1);
      switch (String.fromCharCode(bytes[0])) {
        case 'o': term.write(body); break;
        case 's': playCue(decoder.decode(body)); break;
        case 'e': showNotice(decoder.decode(body)); break;
        default: break;
      }
    };
    socket.onclose = () => {
      if (!opened) {
        readyReject(new Error('refused'));
        showNotice('refused');
      } else {
        showNotice('lost');
      }
    };
  }

  // The cells are measured in the screen font, so it is loaded first.
  document.fonts.load('16px "TemprixScreen"').catch(() => {}).then(handOverKey).finally(start);
})();
