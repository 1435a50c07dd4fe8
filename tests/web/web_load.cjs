// Many takers at once: 32 browsers each take a whole test by keys and save it under a name of
// their own, all at the same time, against a server with --max-sessions 32. Every test file
// must be exactly that taker's test, no taker may ever see another's name on the screen, the
// server's memory must come back to its idle level when they have gone, and no TEMPRIX or
// DOCPAGE may be left running.
'use strict';
const fs = require('fs');
const path = require('path');
const { Taker, childrenOf, programsOf, residentKb, LONG } = require('./lib/client.cjs');
const { takeWholeTest, expectedTestFile } = require('./lib/take_test.cjs');

const TAKERS = 32;
const serverPid = Number(process.env.TEMPRIX_WEB_PID);
const root = process.env.TEMPRIX_WEB_ROOT;

function fail(message) {
  console.error('FAIL: ' + message);
  process.exit(1);
}

async function waitFor(predicate, what, ms) {
  const until = Date.now() + ms;
  while (Date.now() < until) {
    if (predicate()) return;
    await new Promise((r) => setTimeout(r, 50));
  }
  fail('waited for ' + what);
}

async function main() {
  const deadline = setTimeout(() => fail('the load test took longer than 280 s'), 280000);
  const idleKb = residentKb(serverPid);
  const openFiles = () => fs.readdirSync(`/proc/${serverPid}/fd`).length;
  const idleFiles = openFiles();
  const takers = [];
  for (let i = 0; i < TAKERS; i++) {
    const number = String(i + 1).padStart(2, '0');
    takers.push({ t: new Taker(), name: `TAKER ${number}`, file: `LOAD${number}` });
  }
  let peakKb = idleKb;
  const started = Date.now();
  await Promise.all(takers.map(async ({ t, name, file }) => {
    // Another taker's name on this screen would be cross-talk.
    const check = () => {
      const names = t.screenText().match(/TAKER \d\d/g) || [];
      for (const n of names) if (n !== name) fail(`${name} saw ${n} on the screen`);
      peakKb = Math.max(peakKb, residentKb(serverPid));
    };
    await t.attach();
    await takeWholeTest(t, name, file, check);
  }));
  const seconds = (Date.now() - started) / 1000;

  const today = new Date();
  const date = [today.getMonth() + 1, today.getDate()].map((n) => String(n).padStart(2, '0')).join('-')
    + '-' + today.getFullYear();
  for (const { name, file } of takers) {
    const saved = path.join(root, 'DATA', file + '.TST');
    if (!fs.existsSync(saved)) fail(`${saved} was not written`);
    const lines = fs.readFileSync(saved, 'latin1').split(/\r?\n/).filter((l, i, a) => i < a.length - 1 || l !== '');
    const want = expectedTestFile(name, date);
    if (JSON.stringify(lines) !== JSON.stringify(want)) {
      fail(`${file}.TST is not ${name}'s test:\n${lines.join('\n')}`);
    }
  }
  const listings = fs.readdirSync(root).filter((f) => /\.DIR$/i.test(f));
  if (listings.length) fail('listings left behind: ' + listings.join(' '));

  for (const { t } of takers) t.close();
  await waitFor(() => childrenOf(serverPid).length === 0 && programsOf(root).length === 0,
    'every TEMPRIX to end', LONG);
  await waitFor(() => openFiles() === idleFiles, `the server's descriptors to be closed (idle ${idleFiles}, now ${openFiles()})`, LONG);
  // Freed memory may stay with the allocator for a moment; what must not stay is a
  // session's worth of it per taker.
  let endKb = residentKb(serverPid);
  await waitFor(() => (endKb = residentKb(serverPid)) <= idleKb + 4096, `memory to come back (idle ${idleKb} kB, now ${endKb} kB)`, LONG);
  clearTimeout(deadline);
  console.log(`PASS: ${TAKERS} takers saved their tests in ${seconds.toFixed(1)} s; server memory idle ${idleKb} kB, peak ${peakKb} kB, after ${endKb} kB; no TEMPRIX and no descriptor left`);
}

main().catch((e) => fail(e.stack || String(e)));
