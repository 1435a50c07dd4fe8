// temprix-web's doors, over loopback against a server with --max-sessions 2: the token on
// every request and WebSocket, the known assets only, the Origin and key checks, bounded
// messages and input, the polite refusal when full, the session's environment (owner key,
// sound channel, SETUP refused), the cues, and the end of sessions by a closed tab, by
// TEMPRIX's own Exit and by the server stopping.
'use strict';
const fs = require('fs');
const http = require('http');
const { Taker, serverUrl, childrenOf, sleep, LONG } = require('./lib/client.cjs');
const { check, finish, pollUntil } = require('./lib/checks.cjs');

const base = serverUrl();
const token = base.searchParams.get('token');
const serverPid = Number(process.env.TEMPRIX_WEB_PID);
const root = process.env.TEMPRIX_WEB_ROOT;
function get(path, headers = {}) {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port: base.port, path, headers }, (res) => {
      let body = '';
      res.on('data', (d) => { body += d; });
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body }));
    });
    req.on('error', reject);
    req.end();
  });
}

async function refused(options, what) {
  const t = new Taker(options);
  let ok = false;
  try { await t.opened; } catch (e) { ok = true; }
  check(ok, what + ' is refused');
  t.close();
}

function environOf(pid) {
  return fs.readFileSync(`/proc/${pid}/environ`, 'latin1').split('\0');
}

async function main() {
  const deadline = setTimeout(() => { console.error('FAIL: took longer than 280 s'); process.exit(1); }, 280000);

  // ---- The page and its assets ----
  const page = await get('/screens?token=' + token);
  check(page.status === 200 && page.body.includes('page.js'), 'the page loads with the token');
  const cookie = (page.headers['set-cookie'] || [''])[0].split(';')[0];
  check(/HttpOnly/.test(page.headers['set-cookie']) && /SameSite=Strict/.test(page.headers['set-cookie']),
    'the token cookie is HttpOnly and SameSite=Strict');
  check((await get('/screens')).status === 403, 'the page without the token is refused');
  check((await get('/')).status === 403 && (await get('/take/')).status === 403,
    'the start page and the test page without the token are refused');
  check((await get('/screens?token=' + token.slice(0, -1) + 'x')).status === 403, 'a wrong token is refused');
  for (const asset of ['/xterm.js', '/addon-fit.js', '/addon-image.js', '/addon-webgl.js', '/page.js', '/page.css',
    '/xterm.css', '/screen-font.ttf']) {
    check((await get(asset, { cookie })).status === 200, asset + ' is served with the cookie');
    check((await get(asset)).status === 403, asset + ' is refused without the token');
  }
  for (const path of ['/TEMPRIX.CFG', '/DATA/LOAD01.TST', '/../TEMPRIX.CFG', '/web/page.js',
    '/%2e%2e/TEMPRIX.CFG', '/temprix', '/index.html']) {
    check((await get(path + '?token=' + token)).status === 404, path + ' is not served');
  }

  // ---- The WebSocket's door ----
  await refused({ token: null }, 'a WebSocket without the token');
  await refused({ token: 'x'.repeat(48) }, 'a WebSocket with a wrong token');
  await refused({ origin: 'http://evil.example' }, 'a WebSocket from another page');
  await refused({ origin: `http://127.0.0.1:${Number(base.port) + 1}` }, 'a WebSocket from another port');
  await refused({ origin: undefined }, 'a WebSocket without an Origin');
  await refused({ key: '../../../../etc/passwd' }, 'a WebSocket with a malformed key');
  check(childrenOf(serverPid).length === 0, 'no TEMPRIX was started for the refused');

  // ---- A session: started once attached, with the owner key and the sound channel ----
  const a = new Taker();
  await a.opened;
  await sleep(300);
  check(childrenOf(serverPid).length === 0, 'TEMPRIX waits until the page has attached');
  await a.attach();
  await a.waitFor('(E)xit Program', LONG);
  const [pidA] = childrenOf(serverPid);
  const env = environOf(pidA);
  check(env.includes('TEMPRIX_OWNER=' + a.key), 'the browser key is the owner key');
  check(env.includes('TEMPRIX_SOUND=fd:3'), 'the cues go over the side channel');
  check(env.includes('TEMPRIX_REFUSE=SETUP'), 'SETUP is refused without --allow-setup');
  check(fs.realpathSync(`/proc/${pidA}/cwd`) === fs.realpathSync(root), 'shared: TEMPRIX runs in the program directory');

  // The attention cue of a refused Continue reaches the page as a cue of three tones.
  a.keys('b');
  await a.waitFor('Please Enter Your Full Name', LONG);
  a.keys('Cue Tester\r');
  await a.waitFor('Cue Tester', LONG);
  await a.waitUntil(() => a.row(3).startsWith('║   1  of 40'), 'group 1', LONG);
  a.keys('c');
  check(await pollUntil(() => a.cues.length > 0, LONG), 'a cue arrives');
  check(/^100:\d+ 50:\d+ 100:\d+$/.test(a.cues[0] || ''), `the attention cue's tones (${a.cues[0]})`);

  // A flood of input is cut, not passed on, and the session lives on.
  for (let i = 0; i < 2000; i++) a.keys('\x1b[<0;1;1M\x1b[<0;1;1m'.repeat(20));
  await sleep(500);
  check(!a.closed, 'a flood of input leaves the session open');

  // ---- Full: the third of two is refused politely ----
  const b = new Taker();
  await b.attach();
  await b.waitFor('(E)xit Program', LONG);
  const c = new Taker();
  await c.attach().catch(() => {});
  check(await pollUntil(() => c.closed, LONG) && c.ended === 'full', `the third is told the server is full (${c.ended})`);
  check(childrenOf(serverPid).length === 2, 'no TEMPRIX for the refused one');

  // ---- SETUP from the Configure menu: the SORRY message ----
  b.keys('c');
  await b.waitFor('(R)un SETUP', LONG).catch(() => b.waitFor('SETUP', LONG));
  b.keys('r');
  await b.waitFor('SORRY - You Will Need To Exit TEMPRIX To Run SETUP !', LONG)
    .then(() => check(true, ''), (e) => check(false, 'SETUP refused with SORRY: ' + e.message));

  // ---- A message beyond the bound closes that session ----
  const pidB = childrenOf(serverPid).find((p) => p !== pidA);
  b.send('k', Buffer.alloc(5000, 0x61));
  check(await pollUntil(() => b.closed, LONG), 'an oversized message closes the WebSocket');
  check(await pollUntil(() => !childrenOf(serverPid).includes(pidB), LONG), 'and its TEMPRIX ends');

  // ---- TEMPRIX's own Exit ends the session and the page is told ----
  const d = new Taker();
  await d.attach();
  await d.waitFor('(E)xit Program', LONG);
  d.keys('e');
  check(await pollUntil(() => d.closed, LONG) && d.ended === 'ended', `Exit ends the session (${d.ended})`);

  // ---- A closed tab ends its TEMPRIX ----
  a.close();
  check(await pollUntil(() => !childrenOf(serverPid).includes(pidA), LONG), 'a closed tab ends its TEMPRIX');
  check(await pollUntil(() => childrenOf(serverPid).length === 0, LONG), 'no TEMPRIX is left');
  const locks = fs.readdirSync(`${root}/DATA`).filter((n) => /\.LCK$/i.test(n));
  check(locks.length === 0, `no lock file outlives its session (${locks})`);

  // ---- Stopping the server ends every session ----
  const e = new Taker();
  await e.attach();
  await e.waitFor('(E)xit Program', LONG);
  process.kill(serverPid, 'SIGTERM');
  check(await pollUntil(() => e.closed, LONG) && e.ended === 'shutdown', `a stopped server tells the page (${e.ended})`);
  check(await pollUntil(() => !fs.existsSync(`/proc/${serverPid}/stat`) ||
    /^\S+ \(\S+\) Z/.test(fs.readFileSync(`/proc/${serverPid}/stat`, 'utf8')), LONG), 'the server ends');
  const warned = fs.readFileSync(process.env.TEMPRIX_WEB_STDERR, 'utf8');
  check(!/warning/.test(warned), 'no warning for a loopback address');

  clearTimeout(deadline);
  finish();
}

main().catch((e) => { console.error('FAIL: ' + (e.stack || e)); process.exit(1); });
