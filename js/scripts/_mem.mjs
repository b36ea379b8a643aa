import * as zrftpsn from 'zrftpsn';
const lines = Number(process.argv[2] ?? 100000);
const text = Array.from({ length: lines },
    (_, i) => `-rw-r--r--   1 user     group    ${1000 + i} Jan 02  2020 file-${i}.txt\r\n`).join('');
for (let k = 0; k < 4; k++) {
  const s = performance.now();
  const r = zrftpsn.parseList(text, { system: 'unix' });
  console.log(r.length, (performance.now() - s).toFixed(0), 'ms', (zrftpsn.memoryBytes() / 2**20).toFixed(1), 'MiB');
}
