// Assembles the package's dist/ from the WebAssembly module and the sources
// in src/: one body (src/api.js) for both module kinds, each with its own
// loading, so the ES module and the CommonJS one cannot drift apart; Node's
// import gets a thin ES module over the CommonJS one, so that import and
// require share one instance.
//   node scripts/build.mjs [PATH/TO/zrftpsn.wasm]
// Without a path it takes the module `./dev wasm` built, else the one dist/
// holds already; with neither it refuses, so that `npm pack` (whose prepack
// step this is) never packs a package without its module.
import { copyFileSync, existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const dist = join(root, 'dist');
const built = join(root, '..', 'build-wasm', 'js', 'zrftpsn.wasm');
const wasm = process.argv[2] ?? [built, join(dist, 'zrftpsn.wasm')].find((path) => existsSync(path));
if (!wasm || !existsSync(wasm)) {
    console.error(`no zrftpsn.wasm${wasm ? ` at ${wasm}` : ''}: build it first with ./dev wasm from the source repository`);
    process.exit(1);
}
const source = (name) => readFileSync(join(root, 'src', name), 'utf8');
const banner = '// Built by scripts/build.mjs from src/; edit those.\n';

mkdirSync(dist, { recursive: true });
if (wasm !== join(dist, 'zrftpsn.wasm')) copyFileSync(wasm, join(dist, 'zrftpsn.wasm'));
writeFileSync(join(dist, 'index.cjs'), banner + "'use strict';\n" + source('api.js') + source('load-cjs.js'));
// The ES modules' named exports are the CommonJS module's keys.
const names = Object.keys(createRequire(import.meta.url)(join(dist, 'index.cjs'))).filter((key) => key !== 'default');
const destructured = (keys) => `export const {\n    ${keys.join(', ')},\n} = api;\n`;
// What the body declares itself, the browsers' module exports as it is.
const declared = ['SysId', 'FileType', 'FileInfo'];
writeFileSync(join(dist, 'index.js'), banner + source('api.js') + source('load-esm.js') +
    destructured(names.filter((name) => !declared.includes(name))) + `export { ${declared.join(', ')} };\n`);
writeFileSync(join(dist, 'index.mjs'), `${banner}import api from './index.cjs';\n\nexport default api;\n${destructured(names)}`);
// The source tree's license goes with the package.
const license = join(root, '..', 'LICENSE');
if (existsSync(license)) copyFileSync(license, join(dist, 'LICENSE'));
const types = source('index.d.ts');
writeFileSync(join(dist, 'index.d.ts'), types);
writeFileSync(join(dist, 'index.d.cts'), types);
