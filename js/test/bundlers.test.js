// The package bundled as its users bundle it: esbuild for Node (CommonJS,
// ES2020, the module's bytes carried in the bundle) runs from a folder
// without zrftpsn.wasm, and esbuild, webpack 5 and Vite for the browser (the
// module copied beside the bundle as a file) parse in headless Chromium;
// each gives the package's own entries.
import assert from 'node:assert/strict';
import { execFile, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join, normalize } from 'node:path';
import { after, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { build as viteBuild } from 'vite';
import webpack from 'webpack';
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

const kNoChromium = !chromium && 'chromium is not installed (./dev test installs it)';

// What the page served from dir (index.html, the bundle and the module
// file, in folders where the bundler put them) lists in headless Chromium.
async function listedInChromium(dir) {
    const kTypes = { html: 'text/html', js: 'text/javascript', wasm: 'application/wasm' };
    const server = createServer((request, response) => {
        const name = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).slice(1) || 'index.html';
        const file = join(dir, name);
        if (name.startsWith('..') || !existsSync(file)) return response.writeHead(404).end();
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
        const dump = () => new Promise((resolve, reject) => execFile(chromium, args, { timeout: 60000 },
            (error, stdout, stderr) => (error ? reject(new Error(`${error.message}\n${stderr}`)) : resolve(stdout))));
        // A loaded machine can let the browser's time budget pass before the
        // page has run at all (no data-listed yet): that page is asked once
        // more. A page that ran and listed wrongly is not.
        let dom = await dump();
        if (!dom.includes('data-listed=')) dom = await dump();
        return dom.match(/data-listed="([^"]*)"/)?.[1]?.replaceAll('&quot;', '"') ?? dom;
    } finally {
        server.close();
        rmSync(profile, { recursive: true, force: true });
    }
}

// The bundle's own JavaScript, every file of it: no Node module may be in
// a browser bundle.
function assertNoNodeModule(dir) {
    for (const entry of readdirSync(dir, { recursive: true }).filter((name) => name.endsWith('.js'))) {
        assert.doesNotMatch(readFileSync(join(dir, entry), 'utf8'), /node:/, `${entry}: a Node module in a browser bundle`);
    }
}

const kPage = (script) => `<!doctype html><body><script type="module" src="${script}"></script>`;

test('an esbuild bundle for the browser loads and parses in headless Chromium', { skip: kNoChromium }, async () => {
    const dir = join(work, 'browser');
    esbuild(kEntry('init', "init({ wasm }).then(() => { document.body.dataset.listed = listed(); })\n" +
        "    .catch((e) => { document.body.dataset.listed = String(e); });"),
    ['--platform=browser', '--format=esm', '--target=es2020', '--loader:.wasm=file', `--outdir=${dir}`,
        '--entry-names=bundle']);
    assertNoNodeModule(dir);
    writeFileSync(join(dir, 'index.html'), kPage('bundle.js'));
    assert.equal(await listedInChromium(dir), kWanted);
});

// An application's folder as webpack and Vite see it: the package installed
// under node_modules (as a link to this one), and an entry that calls
// init() with nothing, so that the module is found where the bundler put
// the file it copied.
function application(name) {
    const dir = join(work, name);
    mkdirSync(join(dir, 'node_modules'), { recursive: true });
    symlinkSync(packageDir, join(dir, 'node_modules', 'zrftpsn'), 'dir');
    writeFileSync(join(dir, 'main.js'), `
import { init, parse } from 'zrftpsn';
init().then(() => {
    document.body.dataset.listed = JSON.stringify(parse(${JSON.stringify(kListing)}).map((e) => [e.name, e.size]));
}).catch((e) => { document.body.dataset.listed = String(e); });
`);
    return dir;
}

test('a webpack 5 bundle for the browser, configured with nothing for the module, parses in headless Chromium',
    { skip: kNoChromium }, async () => {
        const dir = application('webpack');
        const out = join(dir, 'dist');
        const stats = await new Promise((resolve, reject) => webpack({
            mode: 'production', target: 'web', context: dir, entry: './main.js',
            output: { path: out, filename: 'bundle.js' },
        }, (error, result) => (error ? reject(error) : resolve(result))));
        assert.ok(!stats.hasErrors() && !stats.hasWarnings(), stats.toString({ all: false, errors: true, warnings: true }));
        assert.ok(readdirSync(out).some((name) => name.endsWith('.wasm')), 'webpack copies the module beside the bundle');
        assertNoNodeModule(out);
        writeFileSync(join(out, 'index.html'), kPage('bundle.js'));
        assert.equal(await listedInChromium(out), kWanted);
    });

test('a Vite build, configured with nothing for the module, parses in headless Chromium', { skip: kNoChromium },
    async () => {
        const dir = application('vite');
        writeFileSync(join(dir, 'index.html'), kPage('./main.js'));
        const out = join(dir, 'dist');
        await viteBuild({ root: dir, configFile: false, logLevel: 'silent', build: { outDir: out } });
        assert.ok(readdirSync(join(out, 'assets')).some((name) => name.endsWith('.wasm')),
            'Vite copies the module among its assets');
        assertNoNodeModule(out);
        assert.equal(await listedInChromium(out), kWanted);
    });
