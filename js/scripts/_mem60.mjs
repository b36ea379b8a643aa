import * as zrftpsn from 'zrftpsn';
const which = process.argv[2];
const lines = 900000;
let text = Array.from({ length: lines },
    (_, i) => `-rw-r--r--   1 user     group    ${1000 + i} Jan 02  2020 file-${i}.txt\r\n`).join('');
console.log('text MB', (text.length / 1e6).toFixed(1));
const rss0 = process.memoryUsage().rss;
let peak = 0;
const t = setInterval(() => { peak = Math.max(peak, zrftpsn.memoryBytes()); }, 1);
const s = performance.now();
let r = which === 'async' ? await zrftpsn.parseListAsync(text, { system: 'unix' }) : zrftpsn.parseList(text, { system: 'unix' });
clearInterval(t);
console.log(which, r.length, (performance.now() - s).toFixed(0), 'ms; module memory after', (zrftpsn.memoryBytes() / 2**20).toFixed(1), 'MiB; seen during', (peak/2**20).toFixed(1), 'maxRSS', (process.resourceUsage().maxRSS/1024).toFixed(0), 'MiB');
