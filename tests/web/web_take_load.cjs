// The test page under load: TAKERS browsers (1,000 unless TEMPRIX_TAKERS says otherwise) on
// loopback take whole tests at once through the plain forms, each waiting 50 to 150 ms
// between pages, and save them under names of their own. Every test file must be exactly
// that taker's answers. The page times and the server's memory are printed; in a build
// without the sanitizers they must stay within the page's targets (p99 under 20 ms, the
// peak under 100 MB, and back within 20 MB of idle once the takers are done).
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const { serverUrl, residentKb, sleep } = require('./lib/client.cjs');

const TAKERS = Number(process.env.TEMPRIX_TAKERS || 1000);
const checkTargets = process.env.TEMPRIX_CHECK_TARGETS === '1';
const base = serverUrl();
const serverPid = Number(process.env.TEMPRIX_WEB_PID);
const root = process.env.TEMPRIX_WEB_ROOT;
const agent = new http.Agent({ keepAlive: true, maxSockets: 1 });

function fail(message) {
  console.error('FAIL: ' + message);
  process.exit(1);
}
const wordOf = (g) => (g % 4) + 1;
const times = [];

class PageTaker {
  constructor() {
    this.cookies = new Map();
    this.agent = new http.Agent({ keepAlive: true, maxSockets: 1 });
  }
  request(method, pathname, body) {
    return new Promise((resolve, reject) => {
      const headers = { cookie: [...this.cookies].map(([k, v]) => `${k}=${v}`).join('; ') };
      if (body !== undefined) {
        headers['content-type'] = 'application/x-www-form-urlencoded';
        headers['content-length'] = Buffer.byteLength(body);
      }
      const started = process.hrtime.bigint();
      const req = http.request({ host: base.hostname, port: base.port, path: pathname, method, headers, agent: this.agent }, (res) => {
        let data = '';
        res.setEncoding('utf8');
        res.on('data', (c) => { data += c; });
        res.on('end', () => {
          times.push(Number(process.hrtime.bigint() - started) / 1e6);
          for (const c of res.headers['set-cookie'] || []) {
            const [pair] = c.split(';');
            const eq = pair.indexOf('=');
            this.cookies.set(pair.slice(0, eq), pair.slice(eq + 1));
          }
          resolve({ status: res.statusCode, body: data, location: res.headers.location });
        });
      });
      req.on('error', reject);
      // Head and body in one packet, as a browser sends a small form.
      req.setNoDelay(true);
      req.end(body);
    });
  }
  async page() {
    const r = await this.request('GET', '/take/');
    if (r.status !== 200) throw new Error('GET /take/: ' + r.status);
    this.token = /name="t" value="([^"]*)"/.exec(r.body)[1];
    this.version = /name="v" value="(\d+)"/.exec(r.body)[1];
    return r.body;
  }
  async post(fields) {
    await sleep(50 + Math.random() * 100);
    const body = `t=${this.token}&v=${this.version}&` + fields;
    const r = await this.request('POST', '/take/', body);
    if (r.status !== 303) throw new Error(`POST ${fields}: ${r.status} ${r.body}`);
    return this.page();
  }
  async takeWholeTest(name, file) {
    const r = await this.request('GET', base.pathname + base.search);
    if (r.status !== 200) throw new Error('the start page: ' + r.status);
    await this.page();
    let html = await this.post('do=begin&text=' + encodeURIComponent(name));
    html = await this.post('do=continue');
    for (let g = 1; g <= 40; g++) {
      if (!html.includes(`<legend>Group ${g} of 40</legend>`)) throw new Error(`${name}: no group ${g}`);
      if (!html.includes(name)) throw new Error(`${name}: the page shows another name`);
      html = await this.post(`do=continue&w=${wordOf(g)}`);
    }
    if (!html.includes('Your results')) throw new Error(name + ': no results');
    html = await this.post('do=save');
    html = await this.post('do=save&text=' + file);
    if (!html.includes(`Saved as ${file}.`)) throw new Error(name + ': not saved');
  }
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
  agent.destroy();
}
main().catch((e) => fail(e.stack || String(e)));
