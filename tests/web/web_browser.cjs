// The page in headless Chromium (Debian's, driven over the DevTools protocol by
// puppeteer-core): refused without its token; with it, the title logo and then the main menu
// in the VGA colours in xterm.js's buffer; a whole test taken with the mouse (a click on
// "(B)egin Test", clicks on words and buttons, the right button as Enter), the results, the
// key phrases, DOCPAGE, the save into the shared data folder; a closed tab ends its TEMPRIX.
// Screenshots are written for a person to look at.
'use strict';
const fs = require('fs');
const path = require('path');
const { serverUrl, childrenOf, sleep, LONG } = require('./lib/client.cjs');
const { check, finish, pollUntil } = require('./lib/checks.cjs');

const puppeteer = require(path.join(process.env.TEMPRIX_NODE_MODULES, 'puppeteer-core'));
const base = serverUrl();
const serverPid = Number(process.env.TEMPRIX_WEB_PID);
const root = process.env.TEMPRIX_WEB_ROOT;
const shots = process.env.TEMPRIX_SCREENSHOT_DIR;
const VGA = new Set(['000000', '0000aa', '00aa00', '00aaaa', 'aa0000', 'aa00aa', 'aa5500', 'aaaaaa',
  '555555', '5555ff', '55ff55', '55ffff', 'ff5555', 'ff55ff', 'ffff55', 'ffffff']);

async function main() {
  const deadline = setTimeout(() => { console.error('FAIL: took longer than 280 s'); process.exit(1); }, 280000);
  const browser = await puppeteer.connect({
    browserWSEndpoint: process.env.TEMPRIX_BROWSER_WS,
    defaultViewport: { width: 1000, height: 660 },
  });
  try {
    // ---- Without the token: refused ----
    const stranger = await browser.newPage();
    const refusal = await stranger.goto(base.origin + '/screens');
    check(refusal.status() === 403, `the page without its token is refused (${refusal.status()})`);
    await stranger.close();

    // ---- With it: the title logo, then the main menu ----
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    const response = await page.goto(base.origin + '/screens' + base.search);
    check(response.status() === 200, 'the page loads with its token');
    await page.evaluate(() => window.temprixReady.then(() => true));
    check(!new URL(page.url()).searchParams.has('token'), `the token leaves the address bar (${page.url()})`);
    const renderer = await page.evaluate(() => window.temprixSession.renderer);
    check(renderer === 'webgl', `the screen is drawn by the WebGL renderer, box and block glyphs its own (${renderer})`);
    const screen = () => page.evaluate(() => {
      const b = window.term.buffer.active;
      const rows = [];
      for (let y = 0; y < 25; y++) rows.push(b.getLine(b.viewportY + y).translateToString(true));
      return rows.join('\n');
    });
    const showing = (text) => screen().then((s) => s.includes(text));
    const waitFor = async (text, ms = LONG) => {
      const ok = await pollUntil(() => showing(text), ms);
      if (!ok) throw new Error(`waited for "${text}"; the buffer:\n${await screen()}`);
    };
    // The logo is a sixel image that the image add-on puts on a canvas of its own; it is
    // drawn line by line, so the screenshot waits until it stops growing.
    const logoPixels = () => page.evaluate(() => {
      const canvas = document.querySelector('canvas.xterm-image-layer, .xterm-image-layer');
      if (!canvas || !canvas.width) return 0;
      const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      let n = 0;
      for (let i = 3; i < pixels.length; i += 4 * 7) if (pixels[i]) n++;
      return n;
    });
    let last = -1;
    const sawLogo = await pollUntil(async () => {
      const n = await logoPixels();
      const settled = n > 0 && n === last;
      last = n;
      if (!settled) await sleep(150);
      return settled;
    }, LONG);
    check(sawLogo, 'the title logo is drawn as a sixel image');
    if (sawLogo) await page.screenshot({ path: path.join(shots, 'web-title.png') });
    await waitFor('(E)xit Program', LONG);
    const [pid] = childrenOf(serverPid);
    check(pid > 0, 'a TEMPRIX runs for the tab');

    // Every colour on the screen is one of the VGA palette's.
    const colours = await page.evaluate(() => {
      const b = window.term.buffer.active;
      const found = new Set();
      let cell;
      for (let y = 0; y < 25; y++) {
        const line = b.getLine(b.viewportY + y);
        for (let x = 0; x < 80; x++) {
          cell = line.getCell(x, cell);
          if (cell.isFgRGB()) found.add(cell.getFgColor().toString(16).padStart(6, '0'));
          if (cell.isBgRGB()) found.add(cell.getBgColor().toString(16).padStart(6, '0'));
        }
      }
      return [...found];
    });
    check(colours.length >= 3 && colours.every((c) => VGA.has(c)), `the menu is drawn in VGA colours (${colours})`);
    await page.screenshot({ path: path.join(shots, 'web-main-menu.png') });

    // ---- The mouse: cells on the page ----
    const cellAt = (row, col) => page.evaluate((r, c) => {
      const box = window.term.element.querySelector('.xterm-screen').getBoundingClientRect();
      return { x: box.left + (c - 0.5) * box.width / 80, y: box.top + (r - 0.5) * box.height / 25 };
    }, row, col);
    const find = async (text) => {
      const rows = (await screen()).split('\n');
      for (let r = 0; r < rows.length; r++) {
        const c = rows[r].indexOf(text);
        if (c >= 0) return { row: r + 1, col: c + 1 + Math.floor(text.length / 2) };
      }
      throw new Error(`"${text}" is not on the screen:\n${rows.join('\n')}`);
    };
    // A click as a hand makes it (the button held 80 ms): the WebGL renderer on a machine
    // without a GPU keeps the page busy long enough that a press and a release made 30 ms
    // apart can reach TEMPRIX together.
    const click = async (row, col, button = 'left') => {
      const at = await cellAt(row, col);
      await page.mouse.click(at.x, at.y, { button, delay: 80 });
    };
    const clickText = async (text, button = 'left') => {
      const at = await find(text);
      await click(at.row, at.col, button);
    };
    const groupShown = (g) => screen().then((s) => s.split('\n')[2].startsWith(`║   ${g}  of 40`));

    await clickText('(B)egin Test');
    await waitFor('Please Enter Your Full Name', LONG);
    check(true, 'a click on (B)egin Test begins the test');
    await page.keyboard.type('Browser Taker');
    await page.keyboard.press('Enter');
    // Every click counts once, even one that comes while TEMPRIX is still drawing: a click
    // made again would mark and unmark a word, or answer the next group as well.
    const clickOnce = async (doClick, done, what) => {
      await doClick();
      if (!await pollUntil(done, LONG)) throw new Error(`${what}:\n${await screen()}`);
    };
    for (let g = 1; g <= 40; g++) {
      if (!await pollUntil(() => groupShown(g), LONG)) throw new Error(`group ${g}:\n${await screen()}`);
      const w = (g % 4) + 1;
      await clickOnce(() => click(2 * w + 4, 40),
        () => screen().then((s) => s.split('\n')[2 * w + 3].includes(`${w} ****`)),
        `word ${w} of group ${g} was not marked by its click`);
      // The right button is Enter; the left one on (C)ontinue does the same.
      const next = () => (g < 40 ? groupShown(g + 1) : showing('Your Major Personality Profile Is'));
      if (g % 2) await clickOnce(() => click(3, 40, 'right'), next, `Enter by the right button on group ${g}`);
      else await clickOnce(() => clickText('(C)ontinue'), next, `(C)ontinue on group ${g}`);
      if (g === 1) check(true, 'a right click acts as Enter');
    }
    await waitFor('Your Major Personality Profile Is', LONG);
    check(true, 'the results appear');
    await page.screenshot({ path: path.join(shots, 'web-results.png') });
    await click(12, 40);
    await waitFor('(S)kip ahead', LONG);
    check(true, 'the key phrases appear');
    await page.screenshot({ path: path.join(shots, 'web-key-phrases.png') });
    await clickText('(S)kip ahead');
    await waitFor('Would You Like To See Your Next Highest Profile?', LONG);
    await clickText('(N)o');
    await waitFor('EXIT = Esc or X', LONG);
    await click(12, 40, 'right');  // DOCPAGE: the right button leaves
    await waitFor('(E)xit Program', LONG);
    await clickText('(S)ave File');
    await waitFor('Enter File Name', LONG);
    await page.keyboard.type('BROWSER');
    await page.keyboard.press('Enter');
    const saved = path.join(root, 'DATA', 'BROWSER.TST');
    check(await pollUntil(() => fs.existsSync(saved) &&
      fs.readFileSync(saved, 'latin1').startsWith('"Browser Taker",'), LONG), 'the test is saved in the data folder');

    // The cues of the clicks came to the page.
    const cues = await page.evaluate(() => window.temprixSession.cues.length);
    check(cues > 0, `the sound cues reach the page (${cues})`);
    check(errors.length === 0, 'no script errors: ' + errors.join('; '));

    // ---- A reload, its address without the token, goes on by the cookie ----
    await page.reload();
    await page.evaluate(() => window.temprixReady.then(() => true));
    await waitFor('(E)xit Program', LONG);
    check(true, 'the reloaded page, without the token in its address, gets a session');

    // ---- Closing the tab ends its TEMPRIX ----
    await page.close();
    check(await pollUntil(() => childrenOf(serverPid).length === 0, LONG), 'closing the tab ends its TEMPRIX');
  } finally {
    await browser.disconnect();
  }
  clearTimeout(deadline);
  console.log(`screenshots in ${shots}`);
  finish();
}

main().catch((e) => { console.error('FAIL: ' + (e.stack || e)); process.exit(1); });
