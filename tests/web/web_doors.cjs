// The doors of a temprix-web without a token (--no-token --allow-host proxy.example): only
// requests that name this server by its own address, localhost or the allowed name are
// answered, so that a page on another name resolving to this machine gets no session; the
// facilitator's page, without a token of its own, is not there at all; and a
// WebSocket that never starts its session is closed rather than holding a slot.
'use strict';
const http = require('http');
const { Taker, serverUrl, childrenOf, sleep, LONG } = require('./lib/client.cjs');
const { check, finish, pollUntil } = require('./lib/checks.cjs');

const base = serverUrl();
const port = Number(base.port);
const serverPid = Number(process.env.TEMPRIX_WEB_PID);
function get(host, where = '/') {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port, path: where, headers: { host } }, (res) => {
      res.resume();
      res.on('end', () => resolve(res.statusCode));
    });
    req.on('error', reject);
    req.end();
  });
}

async function main() {
  const deadline = setTimeout(() => { console.error('FAIL: took longer than 280 s'); process.exit(1); }, 280000);
  check(base.searchParams.get('token') === null, 'no token in the printed address');

  // Opened first: it says nothing, and the server closes it after its start time.
  const silent = new Taker();
  await silent.opened;

  const hosts = [
    [`127.0.0.1:${port}`, 200], [`localhost:${port}`, 200], [`LOCALHOST:${port}`, 200],
    ['proxy.example', 200], ['proxy.example:443', 200],
    [`evil.example:${port}`, 403], ['evil.example', 403], [`localhost:${port + 1}`, 403],
    [`proxy.example.evil.example:${port}`, 403],
  ];
  for (const [host, status] of hosts) {
    const got = await get(host);
    check(got === status, `GET / with Host ${host}: ${got}, not ${status}`);
  }
  // Without a facilitator's token there is no facilitator's page, whatever is asked.
  for (const where of ['/facilitator', '/facilitator?token=' + 'x'.repeat(32), '/facilitator/group.csv']) {
    const got = await get(`localhost:${port}`, where);
    check(got === 404, `GET ${where}: ${got}, not 404`);
  }

  const foreign = new Taker({ host: `evil.example:${port}`, origin: `http://evil.example:${port}` });
  let refused = false;
  try { await foreign.opened; } catch (e) { refused = true; }
  check(refused, 'a WebSocket for a foreign Host is not upgraded');
  foreign.close();
  check(childrenOf(serverPid).length === 0, 'no TEMPRIX for it');

  const own = new Taker({ host: `localhost:${port}`, origin: `http://localhost:${port}` });
  await own.attach();
  await own.waitFor('(E)xit Program', LONG);
  check(true, 'localhost with the port gets a session');

  check(await pollUntil(() => silent.closed, LONG), 'a WebSocket that never starts its session is closed');
  check(silent.ended === 'idle', `and told why (${silent.ended})`);
  check(!own.closed, 'a started session stays');
  own.close();
  check(await pollUntil(() => childrenOf(serverPid).length === 0, LONG), 'no TEMPRIX is left');

  clearTimeout(deadline);
  finish();
}

main().catch((e) => { console.error('FAIL: ' + (e.stack || e)); process.exit(1); });
