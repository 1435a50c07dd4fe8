// A taker's browser without the browser, for the server's tests and benchmarks: a WebSocket
// to temprix-web and a headless xterm.js that answers TEMPRIX's terminal query and holds the
// screen, as the page does. Every wait polls for a state and gives up after its time.
'use strict';
const path = require('path');
const crypto = require('crypto');

const modules = process.env.TEMPRIX_NODE_MODULES;
if (!modules) throw new Error('TEMPRIX_NODE_MODULES is not set (the npm folder of the build)');
const WebSocket = require(path.join(modules, 'ws'));
const { Terminal } = require(path.join(modules, '@xterm/headless'));

function serverUrl() {
  const url = process.env.TEMPRIX_WEB_URL;
  if (!url) throw new Error('TEMPRIX_WEB_URL is not set (run through with_server.sh)');
  return new URL(url);
}

function socketUrl(base, key, token) {
  const u = new URL('/ws', base);
  u.searchParams.set('key', key);
  if (token !== undefined && token !== null) u.searchParams.set('token', token);
  return u.toString();
}

function randomKey() {
  return crypto.randomBytes(16).toString('hex');
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// How long a wait for a state may take before it counts as a hang. A busy machine (a build
// beside the tests) can hold TEMPRIX or the emulator back for seconds, so this only bounds a
// hang: a wait ends as soon as its state is there.
const LONG = 60000;

class Taker {
  constructor(options = {}) {
    const base = serverUrl();
    this.key = options.key || randomKey();
    const token = 'token' in options ? options.token : base.searchParams.get('token');
    this.term = new Terminal({ cols: 80, rows: 25, allowProposedApi: true, scrollback: 0 });
    this.messages = [];
    this.cues = [];
    this.ended = null;
    this.closed = false;
    this.outputBytes = 0;
    this.onOutput = null;
    this.socket = new WebSocket(socketUrl(base, this.key, token), {
      origin: 'origin' in options ? options.origin : base.origin,
      perMessageDeflate: false,
      headers: options.host ? { host: options.host } : undefined,
    });
    this.opened = new Promise((resolve, reject) => {
      this.socket.on('open', resolve);
      this.socket.on('error', reject);
      this.socket.on('unexpected-response', (req, res) => reject(new Error('HTTP ' + res.statusCode)));
    });
    this.opened.catch(() => {});
    this.socket.on('message', (data) => {
      const bytes = new Uint8Array(data);
      const kind = String.fromCharCode(bytes[0]);
      const body = Buffer.from(bytes.subarray(1));
      if (kind === 'o') {
        this.outputBytes += body.length;
        // The callback is told when the latest bytes arrived (the emulator may parse several
        // messages at once), so that a measurement does not count the emulator's parsing
        // but never ends before the bytes that made a change.
        this.lastArrival = process.hrtime.bigint();
        this.term.write(body, () => { if (this.onOutput) this.onOutput(this.lastArrival); });
      } else if (kind === 's') {
        this.cues.push(body.toString());
      } else if (kind === 'e') {
        this.ended = body.toString();
      }
    });
    this.socket.on('close', () => { this.closed = true; });
    // The terminal's answers (device attributes, cursor position) go back as the page's do.
    this.term.onData((d) => this.send('k', Buffer.from(d, 'utf8')));
    this.term.onBinary((d) => this.send('k', Buffer.from(d, 'binary')));
  }

  send(kind, bytes) {
    if (this.socket.readyState !== WebSocket.OPEN) return;
    this.socket.send(Buffer.concat([Buffer.from(kind), bytes]));
  }
  async attach() {
    await this.opened;
    this.send('h', Buffer.alloc(0));
  }
  keys(text) { this.send('k', Buffer.from(text, 'utf8')); }
  // A click of the left (0) or right (2) button at a cell, as an SGR mouse report.
  click(row, col, button = 0) {
    this.keys(`\x1b[<${button};${col};${row}M`);
    this.keys(`\x1b[<${button};${col};${row}m`);
  }

  screenText() {
    const buffer = this.term.buffer.active;
    const rows = [];
    for (let y = 0; y < 25; y++) {
      const line = buffer.getLine(buffer.viewportY + y);
      rows.push(line ? line.translateToString(true) : '');
    }
    return rows.join('\n');
  }
  row(n) { return this.screenText().split('\n')[n - 1] || ''; }

  async waitFor(text, ms = LONG) {
    const until = Date.now() + ms;
    while (Date.now() < until) {
      if (this.screenText().includes(text)) return;
      if (this.closed) break;
      await sleep(10);
    }
    throw new Error(`waited ${ms} ms for "${text}"; the screen:\n${this.screenText()}`);
  }
  async waitUntil(predicate, what, ms = LONG) {
    const until = Date.now() + ms;
    while (Date.now() < until) {
      if (predicate()) return;
      await sleep(10);
    }
    throw new Error(`waited ${ms} ms for ${what}`);
  }
  close() { this.socket.close(); }
}

// The processes whose parent is the given one (the server's TEMPRIX sessions).
function childrenOf(pid) {
  const fs = require('fs');
  const found = [];
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      if (Number(fields[1]) === pid) found.push(Number(entry));
    } catch (e) { /* gone meanwhile */ }
  }
  return found;
}

// Processes running a program of this folder (TEMPRIX, DOCPAGE), wherever their parent is.
function programsOf(folder) {
  const fs = require('fs');
  const found = [];
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const exe = fs.readlinkSync(`/proc/${entry}/exe`);
      if (exe.startsWith(folder + '/') && !exe.endsWith('/temprix-web')) found.push(Number(entry));
    } catch (e) { /* not ours to read, or gone */ }
  }
  return found;
}

function residentKb(pid) {
  const fs = require('fs');
  const status = fs.readFileSync(`/proc/${pid}/status`, 'utf8');
  return Number(/VmRSS:\s+(\d+)/.exec(status)[1]);
}

function cpuTicks(pid) {
  const fs = require('fs');
  const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
  const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
  return Number(fields[11]) + Number(fields[12]);
}

module.exports = { Taker, serverUrl, randomKey, sleep, LONG, childrenOf, programsOf, residentKb, cpuTicks };
