// basic-ftp lists the suite's real servers (vsftpd's LIST, pyftpdlib's
// MLSD, and pyftpdlib with LIST alone answering SYST as IIS does or
// refusing it) through our parser in place of its own, and every entry
// matches the served directory on name, type and size; a z/OS-like server
// lists its data sets under its quoted PWD; the README's example runs as
// written against pyftpdlib.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { createInterface } from 'node:readline';
import { join } from 'node:path';
import { after, test } from 'node:test';

import { Client, FileType } from 'basic-ftp';

import * as zrftpsn from 'zrftpsn';
import { sourceDir, toolJson } from './native.js';

const kPyftpdlib = '/usr/lib/python3/dist-packages/pyftpdlib';
// mlsd: the listing command basic-ftp ends up with.
const kPrograms = [
    { name: 'vsftpd', installed: '/usr/sbin/vsftpd', mlsd: false },
    { name: 'pyftpdlib', installed: kPyftpdlib, mlsd: true },
    { name: 'windows-nt', installed: kPyftpdlib, mlsd: false },
    { name: 'no-syst', installed: kPyftpdlib, mlsd: false },
];
const skipUnless = (installed, name) => !existsSync(installed) && `${name} is not installed (./dev test installs it)`;
const kTypeOfKind = { file: FileType.File, dir: FileType.Directory, link: FileType.SymbolicLink };

const running = [];
after(() => running.forEach((server) => server.stdin.end()));

// Starts serve.py for the program; resolves to what it printed, with
// stop() to end it. The servers need Debian's interpreter, whose packages
// they are.
function serve(program) {
    const child = spawn('/usr/bin/python3', [join(sourceDir, 'js', 'test', 'serve.py'), program],
        { stdio: ['pipe', 'pipe', 'inherit'] });
    running.push(child);
    const ended = new Promise((resolve) => child.on('exit', resolve));
    return new Promise((resolve, reject) => {
        child.on('error', reject);
        child.on('exit', (status) => reject(new Error(`serve.py ${program} ended (${status}) before serving`)));
        createInterface({ input: child.stdout }).once('line', (line) => resolve({
            ...JSON.parse(line),
            stop: () => { child.stdin.end(); return ended; },
        }));
    });
}

// (name, type, size) of every entry as a listing should show it: MLSD on
// pyftpdlib shows a link as what it points to, and a dangling one not at all.
function expected(served, mlsd) {
    const out = [];
    for (const [name, entry] of Object.entries(served.entries)) {
        let shown = entry;
        if (entry.kind === 'link' && mlsd && served.followsLinksInMlsd) {
            shown = served.entries[entry.target];
            if (!shown) continue;
        }
        out.push([name, kTypeOfKind[shown.kind], shown.size]);
    }
    return out.sort();
}

// A basic-ftp client logged in to the served root, closed after use(client,
// greeting).
async function withClient(served, use) {
    const client = new Client(10000);
    try {
        const greeting = await client.access({ host: '127.0.0.1', port: served.port, user: 'anonymous', password: 'guest@' });
        return await use(client, greeting);
    } finally {
        client.close();
    }
}

// The raw replies the parser was handed, kept for the failure message.
function recording(client) {
    const raws = [];
    const parse = client.parseList;
    client.parseList = (raw) => {
        raws.push(raw);
        return parse(raw);
    };
    return raws;
}

// How the parser is set up: useWith with what access() resolved to, and
// the listing's own form alone.
const kWays = [
    ['useWith(client)', async (client, greeting) => { await zrftpsn.useWith(client, { greeting }); }],
    ['the listing\'s own form', async (client) => { client.parseList = (raw) => zrftpsn.parseList(raw); }],
];

for (const program of kPrograms) {
    test(`basic-ftp lists ${program.name} through zrftpsn.parseList`, { skip: skipUnless(program.installed, program.name) },
        async (t) => {
            const served = await serve(program.name);
            try {
                for (const [way, setUp] of kWays) {
                    await t.test(`with ${way}`, () => withClient(served, async (client, greeting) => {
                        await setUp(client, greeting);
                        const raws = recording(client);
                        const list = await client.list();
                        const mlsd = client.availableListCommands[0] === 'MLSD';
                        assert.equal(mlsd, program.mlsd, 'the listing command');
                        const got = list.map((f) => [f.name, f.type, f.size]).sort();
                        assert.deepEqual(got, expected(served, mlsd), `reply:\n${raws.join('')}`);
                        for (const f of list) {
                            const entry = served.entries[f.name];
                            if (f.type === FileType.SymbolicLink) assert.equal(f.link, entry.target, f.name);
                            // MLSD times are UTC; an ls line's are the server's
                            // own, of no zone the listing says.
                            assert.equal(f.modifiedAt instanceof Date, mlsd, `${f.name}: modifiedAt`);
                            assert.ok(f.rawModifiedAt, `${f.name}: rawModifiedAt`);
                            if (mlsd) continue;
                            // An ls line shows the permission bits, link count,
                            // owner and group.
                            const { mode } = entry;
                            assert.deepEqual(f.permissions, { user: mode >> 6, group: (mode >> 3) & 7, world: mode & 7 }, f.name);
                            assert.ok(f.user && f.group, `${f.name}: owner and group`);
                            assert.ok(f.hardLinkCount >= 1, `${f.name}: hardLinkCount ${f.hardLinkCount}`);
                        }
                    }));
                }
                // Both servers run in UTC: with that zone given, the ls
                // times are moments.
                await t.test('with useWith(client, { zone: "UTC" })', () => withClient(served, async (client) => {
                    await zrftpsn.useWith(client, { zone: 'UTC' });
                    for (const f of await client.list()) assert.ok(f.modifiedAt instanceof Date, f.name);
                }));
            } finally {
                await served.stop();
            }
        });
}

test('useWith reads the SYST, PWD and greeting it was given; listWith lists a named directory',
    { skip: skipUnless(kPyftpdlib, 'pyftpdlib') }, async () => {
        for (const [program, systemId] of [['windows-nt', zrftpsn.SysId.Other], ['no-syst', zrftpsn.SysId.Other],
            ['vsftpd', zrftpsn.SysId.Unix]]) {
            if (!existsSync(kPrograms.find((p) => p.name === program).installed)) continue;
            const served = await serve(program);
            try {
                await withClient(served, async (client) => {
                    const { system, dir } = await zrftpsn.useWith(client);
                    assert.equal(system.id, systemId, program);
                    assert.equal(dir, '/', program);
                });
                // A subdirectory through listWith, and through useWith's cd.
                await withClient(served, async (client) => {
                    const sub = Object.keys(served.entries).find((name) => served.entries[name].kind === 'dir');
                    assert.ok(sub, 'the served root has a directory');
                    assert.ok(Array.isArray(await zrftpsn.listWith(client, `/${sub}`)), program);
                    await client.cd(`/${sub}`);
                    assert.equal((await zrftpsn.useWith(client)).dir, `/${sub}`, program);
                });
            } finally {
                await served.stop();
            }
        }
    });

test('a z/OS-like server\'s data sets list under its quoted PWD as the tool lists them',
    { skip: skipUnless(kPyftpdlib, 'pyftpdlib') }, async () => {
        const served = await serve('zos');
        try {
            await withClient(served, async (client, greeting) => {
                const { system, dir } = await zrftpsn.useWith(client, { greeting });
                assert.deepEqual([system.id, dir], [zrftpsn.SysId.MvsIbm, "'USER.'"]);
                const names = (await client.list()).map((f) => f.name);
                const tool = toolJson(['list', '--json', '--system', 'mvs', '--dir', 'USER.',
                    join(sourceDir, 'samples', 'mvs_datasets.txt')]);
                assert.ok(tool.length > 0);
                assert.deepEqual(names, tool.map((e) => e.name));
            });
        } finally {
            await served.stop();
        }
    });

// The basic-ftp examples of both READMEs, run as written against every
// server, each printing one line per entry, none with an empty name.
const kReadmes = [join(sourceDir, 'README.md'), join(sourceDir, 'js', 'README.md')];
for (const readmePath of kReadmes) {
    const readme = readFileSync(readmePath, 'utf8');
    const example = readme.split('```js\n').map((block) => block.split('```')[0]).find((code) => code.includes('new Client('));
    for (const program of kPrograms) {
        test(`the basic-ftp example of ${readmePath.slice(sourceDir.length + 1)} lists ${program.name}`,
            { skip: skipUnless(program.installed, program.name) }, async () => {
                assert.match(example, /useWith\(client/);
                const served = await serve(program.name);
                const printed = [];
                try {
                    // As written, with this package and basic-ftp as imported
                    // there, on the server's address, printing into printed.
                    const body = example
                        .replace(/^import .*$/gm, '')
                        .replace(/host: '[^']*'(, port: \d+)?/, `host: '127.0.0.1', port: ${served.port}`)
                        .replaceAll('console.log(', 'print(');
                    const run = new Function('zrftpsn', 'Client', 'print',
                        `return (async () => {${body}; client.close(); })();`);
                    await run(zrftpsn, Client, (...args) => printed.push(args.join(' ')));
                } finally {
                    await served.stop();
                }
                const wanted = expected(served, program.mlsd)
                    .map(([name, type, size]) => `${type === FileType.Directory ? 'dir' : 'file'} ${size} ${name}`);
                assert.deepEqual(printed.sort(), wanted.sort());
            });
    }
}
