// basic-ftp lists the suite's real servers (vsftpd's LIST, pyftpdlib's
// MLSD) through our parser in place of its own, and every entry matches the
// served directory on name, type and size; the README's example runs as
// written against pyftpdlib.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { createInterface } from 'node:readline';
import { join } from 'node:path';
import { after, test } from 'node:test';

import { Client, FileType } from 'basic-ftp';

import * as zrftpsn from '../dist/index.js';
import { sourceDir } from './native.js';

const kPrograms = [
    { name: 'vsftpd', installed: '/usr/sbin/vsftpd' },
    { name: 'pyftpdlib', installed: '/usr/lib/python3/dist-packages/pyftpdlib' },
];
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

// Lists the served root with basic-ftp, its parser replaced by one that
// parses with systemOf(client) (undefined: the listing's own form).
async function listWithOurParser(served, systemOf) {
    const client = new Client(10000);
    const raws = [];
    try {
        await client.access({ host: '127.0.0.1', port: served.port, user: 'anonymous', password: 'guest@' });
        const system = await systemOf(client);
        client.parseList = (raw) => {
            raws.push(raw);
            return zrftpsn.parseList(raw, { system });
        };
        const list = await client.list();
        return { list, raw: raws.join(''), command: client.availableListCommands[0] };
    } finally {
        client.close();
    }
}

// How the parser is given its system.
const kWays = [
    ['the listing\'s own form', async () => undefined],
    ['the system of the SYST reply', async (client) => zrftpsn.identifySyst((await client.send('SYST')).message)],
];

for (const program of kPrograms) {
    test(`basic-ftp lists ${program.name} through zrftpsn.parseList`, { skip: !existsSync(program.installed) &&
        `${program.name} is not installed (./dev test installs it)` }, async (t) => {
        const served = await serve(program.name);
        try {
            for (const [way, systemOf] of kWays) {
                await t.test(`with ${way}`, async () => {
                    const { list, raw, command } = await listWithOurParser(served, systemOf);
                    const mlsd = command === 'MLSD';
                    const got = list.map((f) => [f.name, f.type, f.size]).sort();
                    assert.deepEqual(got, expected(served, mlsd), `${command} reply:\n${raw}`);
                    for (const f of list) {
                        const entry = served.entries[f.name];
                        if (f.type === FileType.SymbolicLink) assert.equal(f.link, entry.target, f.name);
                        assert.ok(f.modifiedAt instanceof Date, `${f.name}: a time`);
                        if (mlsd) continue;
                        // An ls line shows the permission bits, owner and group.
                        const { mode } = entry;
                        assert.deepEqual(f.permissions, { user: mode >> 6, group: (mode >> 3) & 7, world: mode & 7 }, f.name);
                        assert.ok(f.user && f.group, `${f.name}: owner and group`);
                    }
                    // Each server lists the way the test means it to.
                    assert.equal(mlsd, program.name === 'pyftpdlib', command);
                });
            }
        } finally {
            await served.stop();
        }
    });
}

test('the README\'s Node example lists a pyftpdlib directory', { skip: !existsSync(kPrograms[1].installed) &&
    'pyftpdlib is not installed (./dev test installs it)' }, async () => {
    const readme = readFileSync(join(sourceDir, 'README.md'), 'utf8');
    const example = readme.split('```js\n')[1].split('```')[0];
    assert.match(example, /client\.parseList = /);
    const served = await serve('pyftpdlib');
    const printed = [];
    try {
        // As written, with this package and basic-ftp as imported there, on
        // the port the server got, printing into printed.
        const body = example
            .replace(/^import .*$/gm, '')
            .replaceAll('2121', String(served.port))
            .replaceAll('console.log(', 'print(');
        const run = new Function('zrftpsn', 'Client', 'print', `return (async () => {${body}})();`);
        await run(zrftpsn, Client, (...args) => printed.push(args.join(' ')));
    } finally {
        await served.stop();
    }
    assert.equal(printed.length, expected(served, true).length, printed.join('\n'));
    assert.ok(printed.includes('file 5368709120 sparse-5GiB'), printed.join('\n'));
});
