// The facilitator's page keeps its own token when the takers need none (--no-token
// --facilitator-token-file): the takers' page opens without one, the facilitator's page is
// refused without its token or with a wrong one, and opens with it.
'use strict';
const fs = require('fs');
const path = require('path');
const { serverUrl } = require('./lib/client.cjs');
const { check, finish } = require('./lib/checks.cjs');

const base = serverUrl();
async function main() {
  const token = fs.readFileSync(path.join(__dirname, 'facilitator.token'), 'utf8').trim();
  const lines = fs.readFileSync(process.env.TEMPRIX_WEB_URLS, 'utf8').trim().split('\n');
  check(base.searchParams.get('token') === null, 'no token in the takers\' address');
  check(lines.includes(`facilitator: ${base.origin}/facilitator?token=${token}`),
    'the facilitator\'s address carries its token');
  const cases = [
    ['the takers\' page without a token', '/', 200],
    ['the facilitator\'s page without a token', '/facilitator', 403],
    ['a download without a token', '/facilitator/group.csv', 403],
    ['the facilitator\'s page with a wrong token', '/facilitator?token=' + 'x'.repeat(token.length), 403],
    ['the facilitator\'s page with its token', '/facilitator?token=' + token, 200],
  ];
  for (const [what, where, status] of cases) {
    const r = await fetch(base.origin + where, { redirect: 'manual' });
    await r.arrayBuffer();
    check(r.status === status, `${what}: ${r.status}, not ${status}`);
  }
  finish();
}

main().catch((e) => { console.error('FAIL: ' + (e.stack || e)); process.exit(1); });
