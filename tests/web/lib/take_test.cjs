// A whole test taken by keys, as a taker would: begin, name, one word in each of the 40
// groups (word g % 4 + 1 in group g), the results, the key phrases, DOCPAGE, and a save
// under the given file name. Returns at the main menu.
'use strict';
const { LONG } = require('./client.cjs');

function groupRow(g) {
  return `║   ${g}  of 40`;
}
function wordOf(g) {
  return (g % 4) + 1;
}

// The 42 lines a save of that test writes (the date is the day's).
function expectedTestFile(name, date) {
  const lines = [`"${name}","${date}"`, '40,0,1'];
  for (let g = 1; g <= 40; g++) {
    const marks = [0, 0, 0, 0];
    marks[wordOf(g) - 1] = 1;
    lines.push(marks.join(',') + ',0');
  }
  return lines;
}

async function takeWholeTest(t, name, fileName, check = () => {}) {
  await t.waitFor('(E)xit Program', LONG);
  t.keys('b');
  await t.waitFor('Please Enter Your Full Name', LONG);
  t.keys(name + '\r');
  for (let g = 1; g <= 40; g++) {
    await t.waitUntil(() => t.row(3).startsWith(groupRow(g)), `group ${g}`, LONG);
    check();
    const w = wordOf(g);
    t.keys(String(w));
    await t.waitUntil(() => t.row(2 * w + 4).includes(`${w} ****`), `word ${w} of group ${g} marked`, LONG);
    t.keys(g % 2 ? '\r' : 'c');
  }
  await t.waitFor('Press Any Key Or Mouse Button To Continue', LONG);
  check();
  t.keys(' ');
  // The key phrases: S skips the lists; then no further profile, and DOCPAGE comes.
  await t.waitFor('(S)kip ahead', LONG);
  t.keys('s');
  await t.waitFor('Would You Like To See Your Next Highest Profile?', LONG);
  t.keys('n');
  await t.waitFor('EXIT = Esc or X', LONG);
  t.keys('x');
  await t.waitFor('(E)xit Program', LONG);
  check();
  t.keys('s');
  await t.waitFor('Enter File Name', LONG);
  t.keys(fileName + '\r');
  await t.waitUntil(() => !t.screenText().includes('Enter File Name') &&
    t.screenText().includes('(E)xit Program'), 'the main menu after the save', LONG);
  check();
}

module.exports = { takeWholeTest, expectedTestFile };
