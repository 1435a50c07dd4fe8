// The facilitator's page against the real server (--private), with eight takers' saves and a
// ninth taker left at group 17 (made by facilitator_saves.sh) and a tenth still in their
// session, in a private folder: its URL printed beside the takers'; refused
// without a token and with the takers' token or cookie, and its own token opens no taker's
// session; the saved tests with their totals, those in progress with their groups (and no
// browser key in any answer), the composition; the downloads (a profile PDF with the taker's name); a deletion through its
// confirmation removes that file alone, and a POST without the form token changes nothing;
// no-store on every answer; sorting with the keyboard; at 320 px nothing runs off the page;
// axe-core finds no violation. Screenshots are written for a person to look at.
'use strict';
const fs = require('fs');
const path = require('path');
const { Taker, serverUrl, randomKey, sleep, LONG } = require('./lib/client.cjs');
const { check, finish, pollUntil } = require('./lib/checks.cjs');

const modules = process.env.TEMPRIX_NODE_MODULES;
const puppeteer = require(path.join(modules, 'puppeteer-core'));
const axeSource = fs.readFileSync(path.join(modules, 'axe-core', 'axe.min.js'), 'utf8');
const root = process.env.TEMPRIX_WEB_ROOT;
const shots = process.env.TEMPRIX_SCREENSHOT_DIR;
const base = serverUrl();
// The CSV of temprix-export's scores, as name -> the four totals.
function expectedTotals() {
  const [head, ...rows] = fs.readFileSync(path.join(root, 'expected-scores.csv'), 'utf8').trim().split(/\r?\n/);
  const cols = head.split(',');
  const at = (name) => cols.indexOf(name);
  const out = new Map();
  for (const row of rows) {
    const f = row.split(',');
    out.set(f[at('name')], ['sanguine', 'choleric', 'melancholy', 'phlegmatic'].map((t) => f[at(t + '_total')]));
  }
  return out;
}

// The title a cairo PDF carries in its metadata, as UTF-16 hex.
function pdfTitle(bytes) {
  const m = /\/Title <FEFF([0-9A-Fa-f]*)>/.exec(bytes.toString('latin1'));
  if (!m) return '';
  let s = '';
  for (let i = 0; i + 4 <= m[1].length; i += 4) s += String.fromCharCode(parseInt(m[1].slice(i, i + 4), 16));
  return s;
}

// A taker in the browser (as the page's socket) who has answered the first groups and is
// still at it.
async function liveTaker(name, groups) {
  const t = new Taker({ key: randomKey() });
  await t.attach();
  await t.waitFor('(E)xit Program', LONG);
  t.keys('b');
  await t.waitFor('Please Enter Your Full Name', LONG);
  t.keys(name + '\r');
  for (let g = 1; g <= groups; g++) {
    await t.waitUntil(() => t.row(3).startsWith(`║   ${g}  of 40`), `group ${g}`, LONG);
    t.keys('2');
    await t.waitUntil(() => t.row(8).includes('2 ****'), 'word 2 marked', LONG);
    t.keys('c');
  }
  await t.waitUntil(() => t.row(3).startsWith(`║   ${groups + 1}  of 40`), `group ${groups + 1}`, LONG);
  return t;
}

async function axe(page, what) {
  await page.addScriptTag({ content: axeSource });
  const result = await page.evaluate(() => window.axe.run(document).then((r) => r.violations.map((v) =>
    `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`)));
  check(result.length === 0, `axe-core on ${what}: ${result.join('; ')}`);
}

async function main() {
  const deadline = setTimeout(() => { console.error('FAIL: took longer than 280 s'); process.exit(1); }, 280000);
  const lines = fs.readFileSync(process.env.TEMPRIX_WEB_URLS, 'utf8').trim().split('\n');
  const printed = lines.find((l) => l.startsWith('facilitator: '));
  check(printed !== undefined, 'the facilitator URL is printed beside the takers\'');
  const facilitatorUrl = new URL(printed.slice('facilitator: '.length));
  const token = facilitatorUrl.searchParams.get('token');
  check(facilitatorUrl.pathname === '/facilitator' && token === fs.readFileSync(path.join(__dirname, 'facilitator.token'), 'utf8').trim(),
    'it carries the token of the file');
  const takersToken = base.searchParams.get('token');
  const port = base.port;
  const names = [...expectedTotals().keys()];
  check(names.length === 8, `eight saved tests to see (${names.length})`);

  // ---- Refusals ----
  const attempts = [
    ['without a token', base.origin + '/facilitator', {}],
    ['with the takers\' token', base.origin + '/facilitator?token=' + takersToken, {}],
    ['with the takers\' cookie', base.origin + '/facilitator', { cookie: `temprix_token_${port}=${takersToken}` }],
    ['a download without a token', base.origin + '/facilitator/group.csv', {}],
  ];
  for (const [what, url, headers] of attempts) {
    const r = await fetch(url, { headers });
    const body = await r.text();
    check(r.status === 403, `refused ${what} (${r.status})`);
    check(r.headers.get('cache-control') === 'no-store', `no-store on the refusal ${what}`);
    check(!names.some((n) => body.includes(n)), `no taker's name in the refusal ${what}`);
  }
  const takerPage = await fetch(base.origin + '/?token=' + token);
  check(takerPage.status === 403, 'the facilitator\'s token does not open the takers\' page');
  const session = new Taker({ token });
  let opened = true;
  await session.opened.catch(() => { opened = false; });
  check(!opened, 'the facilitator\'s token opens no taker\'s session');
  session.close();

  // A taker at work in a private folder of their own (the server runs with --private).
  const live = await liveTaker('Jo Live', 3);
  check(await pollUntil(async () => (await (await fetch(facilitatorUrl.href)).text()).includes('Jo Live: in progress, group 4'), LONG),
    'a taker still in their session is shown in progress with their group');

  const browser = await puppeteer.connect({ browserWSEndpoint: process.env.TEMPRIX_BROWSER_WS,
    defaultViewport: { width: 1024, height: 900 } });
  try {
    const page = await browser.newPage();
    await page.setBypassCSP(true);  // for axe-core's script only
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    const answers = [];
    page.on('response', (r) => { if (new URL(r.url()).pathname.startsWith('/facilitator')) answers.push(r); });

    const first = await page.goto(facilitatorUrl.href);
    check(first.status() === 200, 'the page opens with its own token');

    // ---- The saved tests with their totals ----
    const rows = await page.$$eval('#tests tbody tr', (trs) => trs.map((tr) => ({
      id: tr.dataset.test,
      cells: Array.from(tr.cells).map((c) => c.textContent.trim()),
      links: Array.from(tr.querySelectorAll('a')).map((a) => a.getAttribute('href')),
    })));
    check(rows.length === 8, `eight rows (${rows.length})`);
    const expected = expectedTotals();
    for (const [name, totals] of expected) {
      const row = rows.find((r) => r.cells[0] === name);
      check(row && JSON.stringify(row.cells.slice(2, 6)) === JSON.stringify(totals),
        `${name} with the totals ${totals} (${row && row.cells.slice(2, 6)})`);
      check(row && row.cells[7] === 'Complete', `${name} complete`);
      check(row && /^[0-9a-f]{32}$/.test(row.id), `${name} has an opaque identifier`);
    }
    const html = await page.content();
    check(!html.includes(root) && !html.includes('DATA/') && !html.includes('PRIVATE'), 'no path in the page');
    check(!html.includes(live.key), 'no browser key in the page');
    check(html.includes('Ivy Nine: in progress, group 17'), 'the taker in progress with their group');
    const chart = await page.$$eval('table.chart tbody tr', (trs) => trs.map((tr) => tr.cells[1].textContent));
    check(chart.length === 5 && chart.reduce((a, b) => a + Number(b), 0) === 8, `the composition of the eight (${chart})`);
    const again = await (await fetch(facilitatorUrl.href)).text();
    check(rows.every((r) => again.includes(r.id)), 'the same tests keep their identifiers');
    await page.screenshot({ path: path.join(shots, 'facilitator-page.png'), fullPage: true });
    await axe(page, 'the page');

    // ---- Sorting with the keyboard alone ----
    const sorted = async () => page.$$eval('#tests tbody tr', (trs) => trs.map((tr) => Number(tr.cells[2].textContent)));
    await page.focus('#tests thead th:nth-child(3) button');
    await page.keyboard.press('Enter');
    let order = await sorted();
    check(order.every((v, i) => i === 0 || order[i - 1] <= v), `sorted by Sanguine, ascending (${order})`);
    await page.keyboard.press('Space');
    order = await sorted();
    check(order.every((v, i) => i === 0 || order[i - 1] >= v), `and descending (${order})`);
    check(await page.$eval('#tests thead th:nth-child(3)', (th) => th.getAttribute('aria-sort')) === 'descending',
      'the heading says how it is sorted');

    // ---- At 320 px ----
    await page.setViewport({ width: 320, height: 640 });
    // What runs off the page, if anything: the elements beyond its right edge.
    const overflow = await page.evaluate(() => ({ width: document.documentElement.scrollWidth,
      wide: Array.from(document.querySelectorAll('body *')).filter((e) => e.getBoundingClientRect().right > 321
        && !e.closest('.scroll')).map((e) => e.tagName + '.' + e.className).slice(0, 5) }));
    check(overflow.width <= 320, `nothing runs off a 320 px page (${JSON.stringify(overflow)})`);
    await page.screenshot({ path: path.join(shots, 'facilitator-320.png'), fullPage: true });
    await axe(page, 'the page at 320 px');
    await page.setViewport({ width: 1024, height: 900 });

    // ---- Downloads, through the page's cookie ----
    const fetched = (href) => page.evaluate(async (h) => {
      const r = await fetch(h);
      const b = new Uint8Array(await r.arrayBuffer());
      let s = '';
      for (const x of b) s += String.fromCharCode(x);
      return { status: r.status, type: r.headers.get('content-type'), cache: r.headers.get('cache-control'),
        disposition: r.headers.get('content-disposition'), body: s };
    }, href);
    const ada = rows.find((r) => r.cells[0] === 'Ada One');
    const profile = await fetched(ada.links.find((l) => l.endsWith('.pdf')));
    const profileBytes = Buffer.from(profile.body, 'latin1');
    check(profile.status === 200 && profileBytes.subarray(0, 5).toString() === '%PDF-', 'the profile is a PDF');
    check(pdfTitle(profileBytes).includes('Ada One'), `with the taker's name (${pdfTitle(profileBytes)})`);
    check(/attachment/.test(profile.disposition || ''), 'as a download');
    const profileHtml = await fetched(ada.links.find((l) => l.endsWith('.html')));
    check(profileHtml.status === 200 && profileHtml.body.includes('Ada One'), 'the profile as HTML');
    const groupPdf = await fetched('/facilitator/group.pdf');
    check(groupPdf.status === 200 && groupPdf.body.startsWith('%PDF-'), 'the group document as PDF');
    const groupCsv = await fetched('/facilitator/group.csv');
    check(groupCsv.status === 200 && names.every((n) => groupCsv.body.includes(n)), 'the group as CSV, every taker in it');
    check([profile, profileHtml, groupPdf, groupCsv].every((d) => !d.body.includes(live.key)), 'no browser key in a download');
    for (const d of [profile, profileHtml, groupPdf, groupCsv]) check(d.cache === 'no-store', 'no-store on a download');

    // ---- Deleting a test ----
    const before = fs.readdirSync(path.join(root, 'DATA')).sort();
    const ben = rows.find((r) => r.cells[0] === 'Ben Two');
    const forged = await page.evaluate(async (h) => (await fetch(h, { method: 'POST',
      headers: { 'content-type': 'application/x-www-form-urlencoded' }, body: 'form=nothing' })).status,
      ben.links.find((l) => l.includes('/delete/')));
    check(forged === 403, `a POST without the form token is refused (${forged})`);
    check(JSON.stringify(fs.readdirSync(path.join(root, 'DATA')).sort()) === JSON.stringify(before), 'and changes nothing');

    await page.goto(base.origin + ben.links.find((l) => l.includes('/delete/')));
    const confirm = await page.$eval('main', (m) => m.textContent);
    check(confirm.includes('Ben Two') && confirm.includes('BEN.TST'), 'the confirmation names the taker and the file');
    check(fs.existsSync(path.join(root, 'DATA', 'BEN.TST')), 'nothing is removed before the confirmation');
    await page.screenshot({ path: path.join(shots, 'facilitator-delete.png'), fullPage: true });
    await axe(page, 'the confirmation');
    await page.focus('button[type=submit]');
    await Promise.all([page.waitForNavigation(), page.keyboard.press('Enter')]);
    const done = await page.$eval('main', (m) => m.textContent);
    check(done.includes('Removed') && done.includes('BEN.TST') && done.includes('Ben Two'), 'the page says what was removed');
    const after = fs.readdirSync(path.join(root, 'DATA')).sort();
    check(JSON.stringify(after) === JSON.stringify(before.filter((f) => f !== 'BEN.TST')), `BEN.TST alone is gone (${after})`);
    await page.screenshot({ path: path.join(shots, 'facilitator-deleted.png'), fullPage: true });
    await axe(page, 'the page after a deletion');
    await page.goto(facilitatorUrl.origin + '/facilitator');
    check((await page.$$('#tests tbody tr')).length === 7, 'seven tests listed after it');

    check(answers.length > 0 && answers.every((r) => r.headers()['cache-control'] === 'no-store'),
      `no-store on every answer (${answers.filter((r) => r.headers()['cache-control'] !== 'no-store').map((r) => r.url())})`);
    check(errors.length === 0, 'no script error: ' + errors.join('; '));
    await page.close();
    live.close();
  } finally {
    browser.disconnect();
  }
  clearTimeout(deadline);
  finish();
}

main().catch((e) => { console.error('FAIL:', e); process.exit(1); });
