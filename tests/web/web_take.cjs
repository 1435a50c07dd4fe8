// The test as web pages in headless Chromium: the start page offers both ways; a whole test
// is taken with the keyboard alone (Tab, Space, Enter), with a refusal read from the live
// region; its save is byte for byte the save the original screens make of the same answers;
// on a 360x640 phone the test is taken by taps, its tab closed at group 17 and opened again
// there; axe-core finds no violation on any page. Screenshots are written for a person.
'use strict';
const fs = require('fs');
const path = require('path');
const { serverUrl, Taker, childrenOf, sleep, LONG } = require('./lib/client.cjs');
const { check, finish, pollUntil } = require('./lib/checks.cjs');
const { takeWholeTest } = require('./lib/take_test.cjs');
const { PageTaker } = require('./lib/page_taker.cjs');

const modules = process.env.TEMPRIX_NODE_MODULES;
const puppeteer = require(path.join(modules, 'puppeteer-core'));
const axeSource = fs.readFileSync(path.join(modules, 'axe-core', 'axe.min.js'), 'utf8');
const base = serverUrl();
const root = process.env.TEMPRIX_WEB_ROOT;
const shots = process.env.TEMPRIX_SCREENSHOT_DIR;
const wordOf = (g) => (g % 4) + 1;

// axe-core on the page as it stands, once for each kind of page.
const audited = new Set();
async function audit(page, kind) {
  if (audited.has(kind)) return;
  audited.add(kind);
  await page.evaluate(axeSource);
  const violations = await page.evaluate(async () => {
    const result = await window.axe.run(document);
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
  check(violations.length === 0, `axe on the ${kind} page: ${violations.join('; ')}`);
}
async function shot(page, name) {
  if (shots) await page.screenshot({ path: path.join(shots, name), fullPage: true });
}
const heading = (page) => page.$eval('h1', (h) => h.textContent);
const notice = (page) => page.$eval('#notice', (n) => n.textContent);

// Keyboard only: Tab until the wanted control has the focus, then a key on it.
async function tabTo(page, selector) {
  for (let i = 0; i < 60; i++) {
    await page.keyboard.press('Tab');
    if (await page.evaluate((s) => document.activeElement && document.activeElement.matches(s), selector)) return;
  }
  throw new Error('no control ' + selector + ' reached by Tab');
}
async function pressOn(page, selector, key = 'Enter') {
  await tabTo(page, selector);
  await Promise.all([page.waitForNavigation(), page.keyboard.press(key)]);
}
async function tapOn(page, selector) {
  await Promise.all([page.waitForNavigation(), page.tap(selector)]);
}

async function byKeyboard(browser) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setBypassCSP(true);  // for axe's script only; the pages themselves need none
  await page.setViewport({ width: 1000, height: 800 });
  const start = await page.goto(base.href);
  check(start.status() === 200, 'the start page loads with its token');
  const links = await page.$$eval('a', (as) => as.map((a) => a.textContent));
  check(links.includes('Take the test') && links.includes('The original screens'),
    'the start page offers both ways: ' + links.join(', '));
  await audit(page, 'start');
  await shot(page, 'take-start.png');
  await pressOn(page, 'a[href="/take/"]');

  check((await heading(page)).includes('questionnaire'), 'the name page comes first');
  await audit(page, 'name');
  await tabTo(page, '#text');
  await page.keyboard.type('Kay <Board>');
  await Promise.all([page.waitForNavigation(), page.keyboard.press('Enter')]);
  check((await heading(page)) === 'Instructions', 'the instructions follow the name');
  await audit(page, 'instructions');
  await pressOn(page, 'button[value=continue]');

  // A refusal: Back on group 1, said in the live region.
  check((await heading(page)).startsWith('Group 1 of 40'), 'group 1 follows the instructions');
  await pressOn(page, 'button[value=back]');
  check((await notice(page)) === 'This is the first group: there is none before it.',
    'Back on group 1 is refused in words: ' + (await notice(page)));
  check(await page.$eval('#notice', (n) => n.getAttribute('aria-live') === 'polite'), 'the notice is a live region');
  await shot(page, 'take-refusal.png');
  await audit(page, 'group with a refusal');
  await pressOn(page, 'button[value=help]');
  await audit(page, 'help');
  await pressOn(page, 'button[value=back]');

  for (let g = 1; g <= 40; g++) {
    const legend = await page.$eval('legend', (l) => l.textContent);
    if (legend !== `Group ${g} of 40`) throw new Error(`expected group ${g}, the page shows ${legend}`);
    if (g === 2) await audit(page, 'group');
    if (g === 1) await shot(page, 'take-group.png');
    await tabTo(page, `#w${wordOf(g)}`);
    await page.keyboard.press('Space');
    await pressOn(page, 'button[value=continue]');
  }
  check((await heading(page)) === 'Your results', 'the results follow group 40');
  const rows = await page.$$eval('tbody tr', (trs) => trs.length);
  check(rows === 4, 'the four totals stand in a table');
  const graph = await page.$eval('svg title', (t) => t.textContent);
  check(/^Score graph: Sanguine \d+, Choleric \d+, Melancholy \d+, Phlegmatic \d+\.$/.test(graph),
    'the graph has a text alternative: ' + graph);
  await audit(page, 'results');
  await shot(page, 'take-results.png');

  await pressOn(page, 'button[value=phrases]');
  check((await heading(page)).startsWith('Key phrases: '), 'the key phrases of the major temperament');
  check((await page.$$eval('section li', (l) => l.length)) > 5, 'the key phrases are listed');
  await audit(page, 'key phrases');
  await pressOn(page, 'button[value=next]');
  await pressOn(page, 'button[value=document]');
  check((await page.$$eval('section h2', (h) => h.length)) >= 5, 'ADDINFO.DOC comes with its chapters as sections');
  check(!(await page.content()).includes('Page 2 of'), 'the document has no page headers');
  await audit(page, 'document');
  await pressOn(page, 'button[value=results]');

  await pressOn(page, 'button[value=save]');
  await audit(page, 'save');
  await tabTo(page, '#text');
  await page.keyboard.down('Control'); await page.keyboard.press('a'); await page.keyboard.up('Control');
  await page.keyboard.type('PAGE');
  await Promise.all([page.waitForNavigation(), page.keyboard.press('Enter')]);
  check((await notice(page)) === 'Saved as PAGE.', 'the save is said: ' + (await notice(page)));
  await pressOn(page, 'button[value=save]');
  await tabTo(page, '#text');
  await page.keyboard.down('Control'); await page.keyboard.press('a'); await page.keyboard.up('Control');
  await page.keyboard.type('PAGE');
  await Promise.all([page.waitForNavigation(), page.keyboard.press('Enter')]);
  check((await heading(page)) === 'The file exists', 'the same name asks to overwrite');
  await audit(page, 'overwrite');
  await pressOn(page, 'button[value=yes]');
  await pressOn(page, 'button[value=finish]');
  check((await heading(page)) === 'The test is closed', 'Finish closes a saved test at once');
  await audit(page, 'closed');
  await context.close();
}

async function byTaps(browser) {
  const context = await browser.createBrowserContext();
  let page = await context.newPage();
  await page.setBypassCSP(true);
  const phone = { width: 360, height: 640, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
  await page.setViewport(phone);
  await page.goto(base.href);
  await audit(page, 'phone start');
  await shot(page, 'take-phone-start.png');
  await tapOn(page, 'a[href="/take/"]');
  await page.tap('#text');
  await page.keyboard.type('Tap Phone');
  await tapOn(page, 'button[value=begin]');
  await tapOn(page, 'button[value=continue]');
  const noSideScroll = () => page.evaluate(() => document.documentElement.scrollWidth <= 360);
  for (let g = 1; g < 17; g++) {
    if (g === 1) {
      check(await noSideScroll(), 'a group page has no horizontal scroll at 360 px');
      await audit(page, 'phone group');
      await shot(page, 'take-phone-group.png');
    }
    await page.tap(`label[for=w${wordOf(g)}]`);
    await tapOn(page, 'button[value=continue]');
  }
  check((await page.$eval('legend', (l) => l.textContent)) === 'Group 17 of 40', 'tapped up to group 17');
  await page.close();
  page = await context.newPage();
  await page.setViewport(phone);
  await page.goto(base.origin + '/take/');
  check((await page.$eval('legend', (l) => l.textContent)) === 'Group 17 of 40',
    'a tab closed at group 17 opens again at group 17');
  for (let g = 17; g <= 40; g++) {
    await page.tap(`label[for=w${wordOf(g)}]`);
    await tapOn(page, 'button[value=continue]');
  }
  check((await heading(page)) === 'Your results', 'the phone reaches the results');
  check(await noSideScroll(), 'the results have no horizontal scroll at 360 px: ' + await page.evaluate(() => [...document.querySelectorAll('main *')].filter((e) => e.getBoundingClientRect().right > 360).map((e) => e.tagName + '.' + e.className + ':' + Math.round(e.getBoundingClientRect().right)).slice(0, 8).join(' ')));
  await shot(page, 'take-phone-results.png');
  await tapOn(page, 'button[value=document]');
  check(await noSideScroll(), 'the document has no horizontal scroll at 360 px');
  await context.close();
}

// The forms' rules as the server keeps them: an old page's POST changes nothing and is sent
// to where the test stands with a line saying so; a form without its token, or too long,
// is refused.
async function formRules() {
  const t = new PageTaker(false);
  await t.request('GET', base.pathname + base.search);
  await t.page();
  await t.post('do=begin&text=Old+Page');
  const instructions = { token: t.token, version: t.version };
  let html = await t.post('do=continue');
  check(html.includes('<legend>Group 1 of 40</legend>'), 'the plain forms reach group 1');
  const stale = await t.request('POST', '/take/', `t=${instructions.token}&v=${instructions.version}&do=continue`);
  check(stale.status === 303 && stale.location === '/take/', `an old page's POST is redirected (${stale.status})`);
  html = await t.page();
  check(html.includes('<legend>Group 1 of 40</legend>') && html.includes('no longer current'),
    'the old page changed nothing and the page says so');
  const forged = await t.request('POST', '/take/', `t=0000&v=${t.version}&do=skip`);
  check(forged.status === 403, `a form without its token is refused (${forged.status})`);
  const long = await t.request('POST', '/take/', `t=${t.token}&v=${t.version}&text=` + 'x'.repeat(9000));
  check(long.status === 413, `a body beyond the bound is refused (${long.status})`);
  check((await t.page()).includes('<legend>Group 1 of 40</legend>'), 'the refused forms changed nothing');
  t.agent.destroy();
}

// The terminal page hands over the key it kept in its local storage (POST /handover): a
// browser without a test of its own takes that key, and with it the test; a browser whose
// key holds a test keeps its own; anything but a key is refused.
async function handOver() {
  const opened = async (t) => {
    await t.request('GET', base.pathname + base.search);
    return t.page();
  };
  const left = new PageTaker(false);
  await opened(left);
  await left.post('do=begin&text=Left+In+Storage');
  await left.post('do=continue');
  const leftKey = left.cookies.get('temprix-key');
  left.agent.destroy();

  const fresh = new PageTaker(false);
  await opened(fresh);
  const given = await fresh.request('POST', '/handover', 'key=' + leftKey);
  check(given.status === 204 && fresh.cookies.get('temprix-key') === leftKey,
    `a browser without a test takes the handed-over key (${given.status})`);
  const html = await fresh.page();
  check(html.includes('Left In Storage') && html.includes('<legend>Group 1 of 40</legend>'),
    'and its test, where it stood');

  const own = new PageTaker(false);
  await opened(own);
  await own.post('do=begin&text=Own+Test');
  const ownKey = own.cookies.get('temprix-key');
  const kept = await own.request('POST', '/handover', 'key=' + leftKey);
  check(kept.status === 204 && own.cookies.get('temprix-key') === ownKey,
    'a browser with a test of its own keeps its key');
  check((await own.page()).includes('Own Test'), 'and its test');
  const bad = await own.request('POST', '/handover', 'key=../../x');
  check(bad.status === 400, `a handed-over value that is no key is refused (${bad.status})`);
  for (const t of [fresh, own]) t.agent.destroy();
}

// A browser that took groups on the test page, its page still open, opens the original
// screens: they are offered its test (the page lets go of the test's lock), and once that tab
// is closed the page goes on with the test.
async function pageThenScreens() {
  const t = new PageTaker(false);
  await t.request('GET', base.pathname + base.search);
  await t.page();
  await t.post('do=begin&text=Both+Ways');
  let html = await t.post('do=continue');
  for (let g = 1; g <= 3; g++) html = await t.post(`do=continue&w=${wordOf(g)}`);
  check(html.includes('<legend>Group 4 of 40</legend>'), 'the page reached group 4');
  const screens = new Taker({ key: t.cookies.get('temprix-key') });
  await screens.attach();
  const offered = await screens.waitFor('Restore This Test?', LONG).then(() => true, () => false);
  check(offered, 'the screens of the same browser are offered the page\'s test');
  screens.close();
  const serverPid = Number(process.env.TEMPRIX_WEB_PID);
  check(await pollUntil(() => childrenOf(serverPid).length === 0, LONG), 'the closed tab ends its TEMPRIX');
  html = await t.post(`do=continue&w=${wordOf(4)}`);
  check(html.includes('<legend>Group 5 of 40</legend>'), 'and the page goes on with the test');
  t.agent.destroy();
}

async function main() {
  const deadline = setTimeout(() => { console.error('FAIL: took longer than 280 s'); process.exit(1); }, 280000);
  const browser = await puppeteer.connect({ browserWSEndpoint: process.env.TEMPRIX_BROWSER_WS });
  try {
    await byKeyboard(browser);
    // The same answers on the original screens, saved under another name.
    const t = new Taker();
    await t.attach();
    await takeWholeTest(t, 'Kay <Board>', 'SCREENS');
    t.close();
    const data = path.join(root, 'DATA');
    const ok = await pollUntil(() => fs.existsSync(path.join(data, 'SCREENS.TST')), LONG);
    check(ok, 'the screens saved their test');
    if (ok) {
      check(fs.readFileSync(path.join(data, 'PAGE.TST')).equals(fs.readFileSync(path.join(data, 'SCREENS.TST'))),
        'the page\'s save is byte for byte the screens\' save');
    }
    await byTaps(browser);
    await formRules();
    await handOver();
    await pageThenScreens();
  } finally {
    browser.disconnect();
    clearTimeout(deadline);
  }
  finish();
}
main().catch((e) => { console.error('FAIL:', e); process.exit(1); });
