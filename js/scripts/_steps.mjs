import * as zrftpsn from 'zrftpsn';
const lines = 100000;
const text = Array.from({ length: lines },
    (_, i) => `-rw-r--r--   1 user     group    ${1000 + i} Jan 02  2020 file-${i}.txt\r\n`).join('');
zrftpsn.parseList(text, { system: 'unix' });
for (let k = 0; k < 3; k++) {
  const gaps = [];
  let last = performance.now();
  const t = setInterval(() => { const a = performance.now(); gaps.push(a - last); last = a; }, 1);
  await zrftpsn.parseListAsync(text, { system: 'unix' });
  clearInterval(t);
  gaps.push(performance.now() - last);
  console.log(gaps.map((g) => g.toFixed(0)).join(' '));
}
