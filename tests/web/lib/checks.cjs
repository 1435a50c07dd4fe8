'use strict';
// The checks of one test script: each one counted, a failed one said on standard error, and
// finish() ending the script with the status they give. pollUntil waits for a state (sync or
// async predicate) and gives up only after a limit that bounds a hang.
const { sleep } = require('./client.cjs');

let failures = 0;
let passes = 0;

function check(ok, what) {
  if (ok) {
    passes++;
  } else {
    failures++;
    console.error('FAIL: ' + what);
  }
}

async function pollUntil(predicate, ms) {
  const until = Date.now() + ms;
  while (Date.now() < until) {
    if (await predicate()) return true;
    await sleep(20);
  }
  return false;
}

function finish() {
  console.log(`${passes} checks passed, ${failures} failed`);
  process.exit(failures ? 1 : 0);
}

module.exports = { check, pollUntil, finish };
