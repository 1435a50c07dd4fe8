// The test page under load: TAKERS browsers (1,000 unless TEMPRIX_TAKERS says otherwise) on
// loopback take whole tests at once through the plain forms, each waiting 50 to 150 ms
// between pages, and save them under names of their own. Every test file must be exactly
// that taker's answers. The page times and the server's memory are printed; in a build
// without the sanitizers they must stay within the page's targets (p99 under 20 ms, the
// peak under 100 MB, and back within 20 MB of idle once the takers are done).
'use strict';
const fs = require('fs');
const path = require('path');
const { residentKb, sleep } = require('./lib/client.cjs');
const { PageTaker, times, wordOf } = require('./lib/page_taker.cjs');

const TAKERS = Number(process.env.TEMPRIX_TAKERS || 1000);
const checkTargets = process.env.TEMPRIX_CHECK_TARGETS === '1';
const serverPid = Number(process.env.TEMPRIX_WEB_PID);
const root = process.env.TEMPRIX_WEB_ROOT;

function fail(message) {
  console.error('FAIL: ' + message);
  process.exit(1);
}
function expectedBody() {
  const lines = ['40,0,1'];
  for (let g = 1; g <= 40; g++) {
    const marks = [0, 0, 0, 0];
    marks[wordOf(g) - 1] = 1;
    lines.push(marks.join(',') + ',0');
  }
  return lines.join('\r\n') + '\r\n';
}

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.floor((sorted.length * p) / 100))];
}

async function main() {
  const deadline = setTimeout(() => fail('the load test took longer than 280 s'), 280000);
  const idleKb = residentKb(serverPid);
  let peakKb = idleKb;
  const sampler = setInterval(() => { peakKb = Math.max(peakKb, residentKb(serverPid)); }, 20);
  const takers = [];
  for (let i = 0; i < TAKERS; i++) {
    const number = String(i + 1).padStart(4, '0');
    takers.push({ t: new PageTaker(), name: `TAKER ${number}`, file: `W${number}` });
  }
  const results = await Promise.allSettled(takers.map(({ t, name, file }) => t.takeWholeTest(name, file)));
  clearInterval(sampler);
  const failed = results.filter((r) => r.status === 'rejected');
  if (failed.length) fail(`${failed.length} takers failed, the first: ${failed[0].reason}`);
  for (const { t } of takers) t.agent.destroy();

  const expected = expectedBody();
  for (const { name, file } of takers) {
    const bytes = fs.readFileSync(path.join(root, 'DATA', file + '.TST'), 'latin1');
    const [first, ...rest] = bytes.split('\r\n');
    if (!new RegExp(`^"${name}","\\d\\d-\\d\\d-\\d{4}"$`).test(first) || rest.join('\r\n') !== expected) {
      fail(`${file}.TST is not ${name}'s test`);
    }
  }
  // The memory once the takers are gone: polled until it settles (the allocator returns
  // freed pages a little later), bounded by a limit that only stops a hang.
  let doneKb = residentKb(serverPid);
  for (let i = 0; i < 100 && doneKb - idleKb > 20 * 1024; i++) {
    await sleep(50);
    doneKb = residentKb(serverPid);
  }
  const sorted = times.slice().sort((a, b) => a - b);
  const p50 = percentile(sorted, 50);
  const p99 = percentile(sorted, 99);
  console.log(`${TAKERS} takers, ${times.length} pages: p50 ${p50.toFixed(2)} ms, p99 ${p99.toFixed(2)} ms; ` +
    `server memory idle ${(idleKb / 1024).toFixed(1)} MB, peak ${(peakKb / 1024).toFixed(1)} MB, ` +
    `after ${(doneKb / 1024).toFixed(1)} MB`);
  if (checkTargets) {
    if (p99 >= 20) fail(`p99 page time ${p99.toFixed(2)} ms is not under 20 ms`);
    if (peakKb >= 100 * 1024) fail(`peak memory ${(peakKb / 1024).toFixed(1)} MB is not under 100 MB`);
    if (doneKb - idleKb > 20 * 1024) fail('the memory did not come back within 20 MB of idle');
  }
  clearTimeout(deadline);
}
main().catch((e) => fail(e.stack || String(e)));
