// The page in a real browser: headless Chromium loads js/playground/ from a
// static server with a sample in its address, and the table it renders holds
// the entries that the package gives for that sample.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { after, before, test } from 'node:test';

import * as zrftpsn from 'zrftpsn';
import { sourceDir } from './native.js';

const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm' };
const packageDir = join(sourceDir, 'js');

// The browser ./dev test installs; the test says so when it is missing.
const chromium = (process.env.PATH ?? '').split(':')
    .flatMap((dir) => ['chromium', 'chromium-browser'].map((name) => join(dir, name))).find((path) => existsSync(path));

// Any static server serves the page; this one serves the package's folder,
// and below /no-wasm/ the same without the WebAssembly module, as a copy
// without dist/zrftpsn.wasm would be.
let server;
let origin;
before(async () => {
    // Room for a large listing in the address.
    server = createServer({ maxHeaderSize: 1 << 20 }, (request, response) => {
        const asked = decodeURIComponent(new URL(request.url, 'http://x').pathname);
        const withoutWasm = asked.startsWith('/no-wasm/');
        const path = normalize(join(packageDir, withoutWasm ? asked.slice('/no-wasm'.length) : asked));
        const file = path.endsWith('/') ? join(path, 'index.html') : path;
        try {
            if (!file.startsWith(packageDir) || (withoutWasm && file.endsWith('.wasm'))) throw new Error('not served');
            const body = readFileSync(file);
            response.writeHead(200, { 'content-type': kTypes[extname(file)] ?? 'application/octet-stream' });
            response.end(body);
        } catch {
            response.writeHead(404).end();
        }
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    origin = `http://127.0.0.1:${server.address().port}`;
});
after(() => server?.close());

// The page's DOM once its scripts have run, from a browser of a fresh
// profile that reaches nothing but this server.
function renderedDom(address) {
    const profile = mkdtempSync(join(tmpdir(), 'zrftpsn-chromium-'));
    const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
        // Waits for the module and its WebAssembly before the DOM is taken.
        '--virtual-time-budget=20000', '--dump-dom', address];
    if (process.getuid?.() === 0) args.unshift('--no-sandbox');
    return new Promise((resolve, reject) => {
        execFile(chromium, args, { timeout: 60000, maxBuffer: 64 << 20 }, (error, stdout, stderr) => {
            rmSync(profile, { recursive: true, force: true });
            if (error) reject(new Error(`chromium failed: ${error.message}\n${stderr}`));
            else resolve(stdout);
        });
    });
}

const kEntities = { amp: '&', lt: '<', gt: '>', quot: '"', '#39': "'", nbsp: '\u00a0' };
const unescape = (html) => html.replace(/&(amp|lt|gt|quot|#39|nbsp);/g, (_, name) => kEntities[name]);

// The table's rows as {field: text}, and the system the status line names.
function readPage(dom) {
    assert.match(dom, /<body[^>]*data-ready="true"/, 'the page ran to its end');
    const status = unescape(dom.match(/<p id="status"[^>]*>([^<]*)<\/p>/)[1]);
    const body = dom.split('<tbody>')[1].split('</tbody>')[0];
    const rows = body.split('<tr>').slice(1).map((row) => Object.fromEntries(
        [...row.matchAll(/<td data-field="(\w+)"[^>]*>([^<]*)<\/td>/g)].map(([, field, text]) => [field, unescape(text)])));
    const system = Number(dom.match(/id="status"[^>]*data-system="(\d+)"/)[1]);
    return { rows, system, status };
}

// The rows the page should show: every entry's texts, and the optional
// fields' columns where some entry has the field.
function rowsOf(entries) {
    const optional = ['permissions', 'mode', 'owner', 'group']
        .filter((field) => entries.some((e) => e[field] !== undefined && e[field] !== null));
    const shown = (e, field) => (e[field] === undefined || e[field] === null ? ''
        : field === 'mode' ? e.mode.toString(8).padStart(4, '0') : e[field]);
    return entries.map((e) => ({
        type: e.type, size: e.size === null ? '-' : String(e.size), date: e.date, time: e.timeText ?? '',
        name: e.name, target: e.target, ...Object.fromEntries(optional.map((field) => [field, shown(e, field)])),
    }));
}

const skip = !chromium && 'chromium is not installed (./dev test installs it)';

for (const [file, system] of [['vms_full.txt', 'multinet'], ['unix.txt', undefined], ['mvs_members.txt', 'mvs']]) {
    test(`the page shows ${file} ${system ? `as ${system}` : 'as its form reads'}`, { skip }, async () => {
        const text = readFileSync(join(sourceDir, 'samples', file), 'utf8');
        const query = new URLSearchParams(system ? { system, text } : { text });
        const page = readPage(await renderedDom(`${origin}/playground/?${query}`));
        const { system: parsedAs, entries } = zrftpsn.parseListing(text, { system });
        assert.ok(entries.length > 0);
        assert.equal(page.system, parsedAs.id);
        assert.deepEqual(page.rows, rowsOf(entries));
    });
}

test('the page shows what hides or reorders text in a name as escapes, and a large listing a page at a time',
    { skip }, async () => {
        const line = (name) => `-rw-r--r-- 1 ftp ftp 5 Jan 02  2020 ${name}\r\n`;
        const text = line('invoice\u202efdp.exe') + line('zero\u200bwidth') +
            Array.from({ length: 1200 }, (_, i) => line(`file-${i}`)).join('');
        const dom = await renderedDom(`${origin}/playground/?${new URLSearchParams({ system: 'unix', text })}`);
        const page = readPage(dom);
        assert.equal(page.rows.length, 500);
        assert.deepEqual(page.rows.slice(0, 2).map((row) => row.name), ['invoice\\u202efdp.exe', 'zero\\u200bwidth']);
        assert.match(dom, /<button[^>]*id="more"[^>]*>Show 500 more of 702</);
    });

test('a page that cannot load its WebAssembly module says so', { skip }, async () => {
    const dom = await renderedDom(`${origin}/no-wasm/playground/`);
    assert.match(dom, /id="status"[^>]*data-failed="true"/);
    assert.match(dom, /The WebAssembly module did not load/);
});
