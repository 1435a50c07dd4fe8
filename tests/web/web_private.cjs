// --private: every browser key its own data folder under the root, so that takers never see
// each other's tests; and a browser that comes back with its key is offered its own
// unfinished test, which a closed tab left in its recovery file, while another browser is not.
// Its own saved tests are listed in its load dialogue; no other browser's are.
'use strict';
const fs = require('fs');
const path = require('path');
const { Taker, childrenOf, randomKey, sleep, LONG } = require('./lib/client.cjs');
const { check, finish, pollUntil } = require('./lib/checks.cjs');

const serverPid = Number(process.env.TEMPRIX_WEB_PID);
const root = process.env.TEMPRIX_WEB_ROOT;
async function begin(t, name, groups) {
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
}

async function main() {
  const deadline = setTimeout(() => { console.error('FAIL: took longer than 280 s'); process.exit(1); }, 280000);
  const keyA = randomKey();
  const keyB = randomKey();

  // A takes three groups and saves them as MINE; the file lands in A's folder only.
  const a = new Taker({ key: keyA });
  await begin(a, 'Private Person', 3);
  const [pidA] = childrenOf(serverPid);
  const folderA = path.join(root, 'PRIVATE', keyA);
  check(fs.realpathSync(`/proc/${pidA}/cwd`) === fs.realpathSync(folderA), 'A runs in its own folder');
  a.keys('m');
  await a.waitFor('(E)xit Program', LONG);
  a.keys('s');
  await a.waitFor('Enter File Name', LONG);
  a.keys('MINE\r');
  await a.waitUntil(() => !a.screenText().includes('Enter File Name'), 'the save', LONG);
  check(await pollUntil(() => fs.existsSync(path.join(folderA, 'DATA', 'MINE.TST')), LONG), "MINE.TST is in A's data folder");
  check(!fs.existsSync(path.join(root, 'DATA', 'MINE.TST')), 'and not in the shared one');

  // B cannot load it: its load dialogue finds no such test.
  const b = new Taker({ key: keyB });
  await b.attach();
  await b.waitFor('(E)xit Program', LONG);
  b.keys('g');
  // The prompt is the last thing the dialogue draws: what it shows is all there by then.
  await b.waitFor('Enter File Name', LONG);
  check(!b.screenText().includes('MINE'), "B's load dialogue does not show A's test");
  check(!fs.existsSync(path.join(root, 'PRIVATE', keyB, 'DATA', 'MINE.TST')), "nothing of A's in B's folder");
  for (const f of [path.join(root, 'PRIVATE'), folderA, path.join(folderA, 'DATA')]) {
    check((fs.statSync(f).mode & 0o777) === 0o700, `${f} is the facilitator's alone`);
  }
  b.close();
  check(await pollUntil(() => !fs.existsSync(path.join(root, 'PRIVATE', keyB)), LONG),
    "B's folder, holding nothing of B's, goes with its session");

  // A's own folder is listed below A's name box, with its one saved test.
  a.keys('g');
  await a.waitUntil(() => a.row(18).includes('MINE      Private Person'), "A's test in A's list", LONG);
  a.keys('EXIT\r');
  await a.waitFor('(E)xit Program', LONG);

  // A goes on to group 6 and closes the tab: the test survives for A's key only.
  a.keys('b');
  await a.waitUntil(() => a.row(3).startsWith('║   4  of 40') || a.screenText().includes('(Y)es'), 'the test again', LONG);
  if (!a.row(3).startsWith('║   4  of 40')) a.keys('n');  // no new test: go on with this one
  await a.waitUntil(() => a.row(3).startsWith('║   4  of 40'), 'group 4', LONG);
  a.keys('1');
  await a.waitUntil(() => a.row(6).includes('1 ****'), 'a mark on group 4', LONG);
  a.close();
  check(await pollUntil(() => childrenOf(serverPid).length === 0, LONG), 'the closed tabs end their TEMPRIX');
  const dataA = fs.readdirSync(path.join(folderA, 'DATA'));
  check(dataA.includes('MINE.TST') && dataA.some((n) => /\.RCV$/.test(n)), `A's folder stays with its files (${dataA})`);
  check(!dataA.some((n) => /\.LCK$/.test(n)), `no lock file outlives its session (${dataA})`);

  const again = new Taker({ key: keyA });
  await again.attach();
  const offered = await again.waitFor('Restore This Test?', LONG).then(() => true, () => false);
  check(offered, 'the same browser is offered its unfinished test');
  if (offered) {
    again.keys('y');
    await again.waitFor('(E)xit Program', LONG);
    again.keys('b');
    const back = await again.waitUntil(() => again.row(3).startsWith('║   4  of 40') &&
      again.row(6).includes('1 ****'), 'group 4 with its mark', LONG).then(() => true, () => false);
    check(back, 'restored at group 4 with its mark');
  }
  again.close();

  const other = new Taker({ key: keyB });
  await other.attach();
  await other.waitFor('(E)xit Program', LONG);
  check(!other.screenText().includes('Restore This Test?'), 'another browser is not offered it');
  other.close();
  check(await pollUntil(() => childrenOf(serverPid).length === 0, LONG), 'no TEMPRIX is left');
  check(await pollUntil(() => !fs.existsSync(path.join(root, 'PRIVATE', keyB)), LONG),
    "B's folder goes again");
  check(fs.existsSync(path.join(folderA, 'DATA', 'MINE.TST')), "A's stays");

  clearTimeout(deadline);
  finish();
}

main().catch((e) => { console.error('FAIL: ' + (e.stack || e)); process.exit(1); });
