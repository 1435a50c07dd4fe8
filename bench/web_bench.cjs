// temprix-web's costs over loopback: the round trip from a key sent on the WebSocket to the
// screen showing its effect (a word marked and unmarked on a word-group screen), as p50 and
// p99 against a target p50 under 5 ms; and what an idle session costs the server and the
// machine (memory, CPU). Run through tests/web/with_server.sh (make bench does).
'use strict';
const { Taker, childrenOf, residentKb, cpuTicks, sleep } = require('../tests/web/lib/client.cjs');

const serverPid = Number(process.env.TEMPRIX_WEB_PID);
const ROUND_TRIPS = 400;
const IDLE_SESSIONS = 16;
const TICKS_PER_SECOND = 100;

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))];
}

async function roundTrips() {
  const t = new Taker();
  await t.attach();
  await t.waitFor('(E)xit Program', 20000);
  t.keys('b');
  await t.waitFor('Please Enter Your Full Name', 10000);
  t.keys('Bench Mark\r');
  await t.waitUntil(() => t.row(3).startsWith('║   1  of 40'), 'group 1', 10000);
  const times = [];
  const parsed = [];
  for (let i = 0; i < ROUND_TRIPS; i++) {
    const marked = i % 2 === 0;
    const shown = () => t.row(6).includes('1 ****') === marked;
    // Until the arrival of the bytes that make the change show: the time of the network,
    // the server and TEMPRIX, not of the emulator that stands in for the page.
    const start = process.hrtime.bigint();
    let arrived = null;
    const done = new Promise((resolve) => {
      t.onOutput = (at) => { if (arrived === null && shown()) { arrived = at; resolve(); } };
    });
    t.keys('1');
    await Promise.race([done, sleep(2000)]);
    if (arrived === null) throw new Error('the mark did not show within 2 s');
    times.push(Number(arrived - start) / 1e6);
    parsed.push(Number(process.hrtime.bigint() - start) / 1e6);
    t.onOutput = null;
    await sleep(2);
  }
  t.close();
  times.sort((a, b) => a - b);
  parsed.sort((a, b) => a - b);
  return {
    p50: percentile(times, 0.5), p99: percentile(times, 0.99), max: times[times.length - 1],
    parsedP50: percentile(parsed, 0.5), parsedP99: percentile(parsed, 0.99),
  };
}

async function idleCost() {
  await sleep(500);
  const serverBefore = residentKb(serverPid);
  const takers = [];
  for (let i = 0; i < IDLE_SESSIONS; i++) takers.push(new Taker());
  await Promise.all(takers.map(async (t) => { await t.attach(); await t.waitFor('(E)xit Program', 30000); }));
  await sleep(1500);  // past the title and the first clock second
  const pids = childrenOf(serverPid);
  const serverAfter = residentKb(serverPid);
  const temprixKb = pids.reduce((sum, p) => sum + residentKb(p), 0) / pids.length;
  const all = [serverPid, ...pids];
  const ticksBefore = all.map(cpuTicks);
  const seconds = 5;
  await sleep(seconds * 1000);
  const ticks = all.map((p, i) => cpuTicks(p) - ticksBefore[i]);
  for (const t of takers) t.close();
  return {
    serverKbPerSession: (serverAfter - serverBefore) / IDLE_SESSIONS,
    temprixKb,
    serverCpu: ticks[0] / TICKS_PER_SECOND / seconds * 100,
    temprixCpu: ticks.slice(1).reduce((a, b) => a + b, 0) / pids.length / TICKS_PER_SECOND / seconds * 100,
  };
}

(async () => {
  const trip = await roundTrips();
  console.log(`key to screen over the WebSocket: p50 ${trip.p50.toFixed(2)} ms, p99 ${trip.p99.toFixed(2)} ms, ` +
    `max ${trip.max.toFixed(2)} ms (${ROUND_TRIPS} keys; target p50 < 5 ms: ${trip.p50 < 5 ? 'met' : 'MISSED'})`);
  console.log(`  with the headless emulator's parsing: p50 ${trip.parsedP50.toFixed(2)} ms, p99 ${trip.parsedP99.toFixed(2)} ms`);
  const idle = await idleCost();
  console.log(`an idle session (${IDLE_SESSIONS} at once): server +${idle.serverKbPerSession.toFixed(0)} kB, ` +
    `its TEMPRIX ${idle.temprixKb.toFixed(0)} kB resident; CPU: server ${idle.serverCpu.toFixed(2)} %, ` +
    `each TEMPRIX ${idle.temprixCpu.toFixed(2)} % of one core`);
  process.exit(trip.p50 < 5 ? 0 : 1);
})().catch((e) => { console.error(e.stack || e); process.exit(1); });
