// The test page's costs over loopback, beside a session of the original screens (which
// web_bench.cjs measures): the server's time per page (p50, p99) for one taker alone and
// for TAKERS at once, each pausing 50 to 150 ms between pages, and the server's memory per
// taker whose test is held. Run through tests/web/with_server.sh (make bench does).
'use strict';
const { residentKb, sleep } = require('../tests/web/lib/client.cjs');
const { PageTaker, times } = require('../tests/web/lib/page_taker.cjs');

const serverPid = Number(process.env.TEMPRIX_WEB_PID);
const TAKERS = Number(process.env.TEMPRIX_TAKERS || 1000);

function summary() {
  const sorted = times.splice(0).sort((a, b) => a - b);
  const at = (p) => sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))];
  return `p50 ${at(0.5).toFixed(2)} ms, p99 ${at(0.99).toFixed(2)} ms over ${sorted.length} pages`;
}

(async () => {
  await new PageTaker(false).takeWholeTest('ALONE', 'ALONE');
  console.log(`the test page, one taker alone: ${summary()}`);
  const idleKb = residentKb(serverPid);
  let peakKb = idleKb;
  const sampler = setInterval(() => { peakKb = Math.max(peakKb, residentKb(serverPid)); }, 20);
  const takers = Array.from({ length: TAKERS }, () => new PageTaker(true));
  await Promise.all(takers.map((t, i) => t.takeWholeTest(`TAKER ${i + 1}`, `B${String(i + 1).padStart(4, '0')}`)));
  clearInterval(sampler);
  const heldKb = residentKb(serverPid);
  console.log(`the test page, ${TAKERS} takers at once: ${summary()}`);
  console.log(`server memory: idle ${(idleKb / 1024).toFixed(1)} MB, peak ${(peakKb / 1024).toFixed(1)} MB, ` +
    `${((heldKb - idleKb) / TAKERS).toFixed(1)} kB per taker held`);
  for (const t of takers) t.agent.destroy();
  await sleep(0);
  process.exit(0);
})().catch((e) => { console.error(e.stack || e); process.exit(1); });
