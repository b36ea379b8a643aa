// Assembles the package's dist/ from the WebAssembly module that `./dev wasm`
// built and the sources in src/: one body (src/api.js) for both entry points,
// each with its own loading, so the ES module and the CommonJS one cannot
// drift apart.
//   node scripts/build.mjs PATH/TO/zrftpsn.wasm
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const wasm = process.argv[2];
if (!wasm) {
    console.error('usage: node scripts/build.mjs PATH/TO/zrftpsn.wasm');
    process.exit(2);
}
const source = (name) => readFileSync(join(root, 'src', name), 'utf8');
const dist = join(root, 'dist');
const banner = '// Built by scripts/build.mjs from src/; edit those.\n';

mkdirSync(dist, { recursive: true });
copyFileSync(wasm, join(dist, 'zrftpsn.wasm'));
writeFileSync(join(dist, 'index.js'), banner + source('api.js') + source('load-esm.js'));
writeFileSync(join(dist, 'index.cjs'), banner + "'use strict';\n" + source('api.js') + source('load-cjs.js'));
const types = source('index.d.ts');
writeFileSync(join(dist, 'index.d.ts'), types);
writeFileSync(join(dist, 'index.d.cts'), types);
