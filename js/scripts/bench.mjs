// The package's speed and memory on a large Unix listing, against basic-ftp's
// own parseList in the same run (the baseline), the package freshly loaded:
//   node scripts/bench.mjs [LINES]     (default 100000; after ./dev wasm)
// Prints each parse's time, its ratio to basic-ftp's, the longest the event
// loop waited during parseListAsync, the module's memory after the parses
// and the process's peak resident memory.
import { parseList as basicParseList } from 'basic-ftp/dist/parseList.js';
import * as zrftpsn from 'zrftpsn';

const lines = Number(process.argv[2] ?? 100000);
const text = Array.from({ length: lines },
    (_, i) => `-rw-r--r--   1 user     group    ${1000 + i} Jan 02  2020 file-${i}.txt\r\n`).join('');

function timed(what, parse) {
    const start = performance.now();
    const count = parse().length;
    const ms = performance.now() - start;
    if (count !== lines) throw new Error(`${what}: ${count} entries of ${lines}`);
    return ms;
}

const basic = timed('basic-ftp', () => basicParseList(text));
const first = timed('zrftpsn first', () => zrftpsn.parseList(text, { system: 'unix' }));
const second = timed('zrftpsn second', () => zrftpsn.parseList(text, { system: 'unix' }));
// The longest the event loop was kept from a timer while the async variant ran.
let longest = 0;
let last = performance.now();
const ticking = setInterval(() => {
    const at = performance.now();
    longest = Math.max(longest, at - last);
    last = at;
}, 1);
const asyncStart = performance.now();
const asyncCount = (await zrftpsn.parseListAsync(text, { system: 'unix' })).length;
const asyncMs = performance.now() - asyncStart;
clearInterval(ticking);
if (asyncCount !== lines) throw new Error(`zrftpsn async: ${asyncCount} entries of ${lines}`);

const mib = (bytes) => `${(bytes / 2 ** 20).toFixed(1)} MiB`;
console.log(`${lines} Unix lines`);
console.log(`basic-ftp parseList      ${basic.toFixed(0)} ms`);
console.log(`zrftpsn parseList first  ${first.toFixed(0)} ms  ${(first / basic).toFixed(2)}x basic-ftp`);
console.log(`zrftpsn parseList second ${second.toFixed(0)} ms  ${(second / basic).toFixed(2)}x basic-ftp`);
console.log(`zrftpsn parseListAsync  ${asyncMs.toFixed(0)} ms, the event loop kept at most ${longest.toFixed(0)} ms`);
console.log(`module memory after      ${mib(zrftpsn.memoryBytes())}`);
console.log(`peak resident            ${mib(process.resourceUsage().maxRSS * 1024)}`);
