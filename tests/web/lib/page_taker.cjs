// A taker of the test page as a browser without scripts is one: cookies, plain forms, the
// answer of each POST followed to the page it names. Every page's time is kept in `times`.
'use strict';
const http = require('http');
const { serverUrl, sleep } = require('./client.cjs');

const base = serverUrl();
const wordOf = (g) => (g % 4) + 1;
const times = [];

class PageTaker {
  // pause: wait 50 to 150 ms before each form, as a person reading the page does.
  constructor(pause = true) {
    this.pause = pause;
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
    if (this.pause) await sleep(50 + Math.random() * 100);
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


module.exports = { PageTaker, times, wordOf };
