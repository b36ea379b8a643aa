// The package bundled as its users bundle it: esbuild for Node (CommonJS,
// ES2020, the module's bytes carried in the bundle) runs from a folder
// without zrftpsn.wasm, and esbuild for the browser (the module copied
// beside the bundle as a file) parses in headless Chromium; both give the
// package's own entries.
import assert from 'node:assert/strict';
import { execFile, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import * as zrftpsn from 'zrftpsn';

const packageDir = fileURLToPath(new URL('..', import.meta.url));
const work = mkdtempSync(join(tmpdir(), 'zrftpsn-bundles-'));
after(() => rmSync(work, { recursive: true, force: true }));

const kListing = '-rw-r--r-- 1 ftp ftp 1234 Jan 02  2020 notes.txt\r\ndrwxr-xr-x 2 ftp ftp 4096 Mar 14  2021 pub\r\n';
const kWanted = JSON.stringify(zrftpsn.parse(kListing).map((e) => [e.name, e.size]));

// esbuild as a user runs it, from the package's folder so that 'zrftpsn'
// resolves to the package itself.
function esbuild(entry, args) {
    const source = join(packageDir, `.bundle-entry-${process.pid}.js`);
    writeFileSync(source, entry);
    try {
        const run = spawnSync(join(packageDir, 'node_modules', '.bin', 'esbuild'),
            [source, '--bundle', '--log-level=warning', ...args], { cwd: packageDir, encoding: 'utf8' });
        assert.equal(run.status, 0, run.stderr);
    } finally {
        rmSync(source);
    }
}

const kEntry = (init, show) => `
import { ${init}, parse } from 'zrftpsn';
import wasm from 'zrftpsn/zrftpsn.wasm';
const listed = () => JSON.stringify(parse(${JSON.stringify(kListing)}).map((e) => [e.name, e.size]));
${show}
`;

test('an esbuild bundle for Node carries the module and runs without it beside', () => {
    const out = join(work, 'node', 'bundle.cjs');
    esbuild(kEntry('initSync', 'initSync(wasm);\nconsole.log(listed());'),
        ['--platform=node', '--format=cjs', '--target=es2020', '--loader:.wasm=binary', `--outfile=${out}`]);
    assert.ok(!existsSync(join(work, 'node', 'zrftpsn.wasm')));
    const run = spawnSync(process.execPath, [out], { cwd: work, encoding: 'utf8' });
    assert.equal(run.status, 0, run.stderr);
    assert.equal(run.stdout.trim(), kWanted);
});

test('a Node bundle without the module says how to give it', () => {
    const out = join(work, 'bare', 'bundle.cjs');
    esbuild("const { parse } = require('zrftpsn');\ntry { parse('x'); } catch (e) { console.log(e.code); }",
        ['--platform=node', '--format=cjs', `--outfile=${out}`]);
    const run = spawnSync(process.execPath, [out], { encoding: 'utf8' });
    assert.equal(run.stdout.trim(), 'ERR_ZRFTPSN_NOT_INITIALIZED', run.stderr);
});

// The browser ./dev test installs; the test says so when it is missing.
const chromium = (process.env.PATH ?? '').split(':')
    .flatMap((dir) => ['chromium', 'chromium-browser'].map((name) => join(dir, name))).find((path) => existsSync(path));

test('an esbuild bundle for the browser loads and parses in headless Chromium',
    { skip: !chromium && 'chromium is not installed (./dev test installs it)' }, async () => {
        const dir = join(work, 'browser');
        esbuild(kEntry('init', "init({ wasm }).then(() => { document.body.dataset.listed = listed(); })\n" +
            "    .catch((e) => { document.body.dataset.listed = String(e); });"),
        ['--platform=browser', '--format=esm', '--target=es2020', '--loader:.wasm=file', `--outdir=${dir}`,
            '--entry-names=bundle']);
        const bundle = readFileSync(join(dir, 'bundle.js'), 'utf8');
        assert.doesNotMatch(bundle, /node:/, 'no Node module in a browser bundle');
        writeFileSync(join(dir, 'index.html'), '<!doctype html><body><script type="module" src="bundle.js"></script>');
        const kTypes = { html: 'text/html', js: 'text/javascript', wasm: 'application/wasm' };
        const server = createServer((request, response) => {
            const name = new URL(request.url, 'http://x').pathname.slice(1) || 'index.html';
            const file = join(dir, name);
            if (name.includes('/') || !existsSync(file)) return response.writeHead(404).end();
            response.writeHead(200, { 'content-type': kTypes[name.split('.').pop()] ?? 'application/octet-stream' });
            response.end(readFileSync(file));
        });
        await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
        const profile = mkdtempSync(join(tmpdir(), 'zrftpsn-chromium-'));
        try {
            const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                `--user-data-dir=${profile}`, '--virtual-time-budget=20000', '--dump-dom',
                `http://127.0.0.1:${server.address().port}/`];
            if (process.getuid?.() === 0) args.unshift('--no-sandbox');
            const dom = await new Promise((resolve, reject) => execFile(chromium, args, { timeout: 60000 },
                (error, stdout, stderr) => (error ? reject(new Error(`${error.message}\n${stderr}`)) : resolve(stdout))));
            const listed = dom.match(/data-listed="([^"]*)"/)?.[1]?.replaceAll('&quot;', '"');
            assert.equal(listed, kWanted, dom);
        } finally {
            server.close();
            rmSync(profile, { recursive: true, force: true });
        }
    });
