// The package's speed and memory on a large Unix listing, against basic-ftp's
// own parseList in the same run (the baseline), the package freshly loaded:
//   node scripts/bench.mjs [LINES] [ROUNDS]    (default 100000 and 10; after ./dev wasm)
// Prints each parser's first call (basic-ftp's first, before its code is
// optimised; the package's, which also compiles the module and makes its
// memory), then the fastest of ROUNDS further calls of each, taken in turn,
// with the package's ratio to basic-ftp's; the fastest parseListAsync, the
// longest the event loop waited during any of its rounds and the most
// memory the module held meanwhile; the module's memory after the parses
// and the process's peak resident memory. Each side's fastest round is
// taken, as a machine's figures move with its load and with how long memory
// sat free, both sides' alike.
import { parseList as basicParseList } from 'basic-ftp/dist/parseList.js';
import * as zrftpsn from 'zrftpsn';

const lines = Number(process.argv[2] ?? 100000);
const rounds = Number(process.argv[3] ?? 10);
const text = Array.from({ length: lines },
    (_, i) => `-rw-r--r--   1 user     group    ${1000 + i} Jan 02  2020 file-${i}.txt\r\n`).join('');

function checked(what, count) {
    if (count !== lines) throw new Error(`${what}: ${count} entries of ${lines}`);
}

function timed(what, parse) {
    const start = performance.now();
    const count = parse().length;
    const ms = performance.now() - start;
    checked(what, count);
    return ms;
}

// The time of one parseListAsync, the longest the event loop was kept from
// a timer while it ran, and the most memory the module held at a timer.
async function timedAsync() {
    let longest = 0;
    let memory = 0;
    let last = performance.now();
    const ticking = setInterval(() => {
        const at = performance.now();
        longest = Math.max(longest, at - last);
        memory = Math.max(memory, zrftpsn.memoryBytes());
        last = at;
    }, 1);
    const start = performance.now();
    const count = (await zrftpsn.parseListAsync(text, { system: 'unix' })).length;
    const ms = performance.now() - start;
    clearInterval(ticking);
    checked('zrftpsn async', count);
    return { ms, longest: Math.max(longest, performance.now() - last), memory };
}

const basicFirst = timed('basic-ftp first', () => basicParseList(text));
const first = timed('zrftpsn first', () => zrftpsn.parseList(text, { system: 'unix' }));
let basic = Infinity;
let ours = Infinity;
let asyncMs = Infinity;
let held = 0;
let memoryDuring = 0;
for (let round = 0; round < rounds; round += 1) {
    basic = Math.min(basic, timed('basic-ftp', () => basicParseList(text)));
    ours = Math.min(ours, timed('zrftpsn', () => zrftpsn.parseList(text, { system: 'unix' })));
    const run = await timedAsync();
    asyncMs = Math.min(asyncMs, run.ms);
    held = Math.max(held, run.longest);
    memoryDuring = Math.max(memoryDuring, run.memory);
}

const mib = (bytes) => `${(bytes / 2 ** 20).toFixed(1)} MiB`;
console.log(`${lines} Unix lines, the fastest of ${rounds} rounds`);
console.log(`basic-ftp parseList      ${basic.toFixed(0)} ms; first call ${basicFirst.toFixed(0)} ms`);
console.log(`zrftpsn parseList        ${ours.toFixed(0)} ms  ${(ours / basic).toFixed(2)}x basic-ftp`);
console.log(`zrftpsn first call       ${first.toFixed(0)} ms  ${(first / basicFirst).toFixed(2)}x basic-ftp's first`);
console.log(`zrftpsn parseListAsync   ${asyncMs.toFixed(0)} ms, the event loop kept at most ${held.toFixed(0)} ms`);
console.log(`module memory at most    ${mib(memoryDuring)} during parseListAsync, of ${mib(text.length)} of text`);
console.log(`module memory after      ${mib(zrftpsn.memoryBytes())}`);
console.log(`peak resident            ${mib(process.resourceUsage().maxRSS * 1024)}`);
