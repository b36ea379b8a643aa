// Every bundled sample, parsed by the package, gives the entries the native
// tool's --json gives for it: with the system that samples/index.txt names
// and with the system left to the listing's own form.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import * as zrftpsn from 'zrftpsn';
import { sourceDir, toolJson } from './native.js';

// Dates without a year are read against a fixed moment, so both sides agree
// whatever the clock says.
const NOW = '2024-06-01T12:00:00Z';

// samples/index.txt: SYSTEM FILE [OPTIONS...].
const samples = readFileSync(join(sourceDir, 'samples', 'index.txt'), 'utf8')
    .split('\n')
    .filter((line) => line.trim() !== '' && !line.startsWith('#'))
    .map((line) => {
        const [system, file, ...options] = line.trim().split(/\s+/);
        const dirAt = options.indexOf('--dir');
        return { system, file, names: options.includes('--names'), dir: dirAt < 0 ? undefined : options[dirAt + 1] };
    });

// The tool's JSON keys for the package's entry fields; any other key has the
// same name on both sides, so a key the tool gains fails here until the
// package passes it on.
const kFieldOfKey = { time: 'timeText' };

function assertSameEntries(ours, tools, what) {
    assert.equal(ours.length, tools.length, `${what}: number of entries`);
    tools.forEach((want, i) => {
        for (const [key, value] of Object.entries(want)) {
            const field = kFieldOfKey[key] ?? key;
            assert.ok(field in ours[i], `${what}, entry ${i}: no field ${field} for the tool's ${key}`);
            // The tool's JSON carries bytes in base64; ours are bytes.
            const got = key === 'raw' ? Buffer.from(ours[i].raw).toString('base64') : ours[i][field];
            assert.deepEqual(got, value, `${what}, entry ${i} (${want.name}): ${key}`);
        }
        // A Date only for a known moment, saying what the ISO text says.
        const { time, timeText, timestamp } = ours[i];
        assert.equal(time !== null, timestamp?.utc === true, `${what}, entry ${i}: a Date for ${timeText}`);
        if (time) assert.ok(time.toISOString().startsWith(timeText.replace(/Z$/, '').replace(/\.\d+$/, '')));
    });
}

test('samples/index.txt lists every sample file', () => {
    assert.ok(samples.length >= 20);
});

for (const { system, file, names, dir } of samples) {
    test(`${file} as ${system}${names ? ' (names)' : ''}${dir ? ` in ${dir}` : ''} gives the tool's entries`, () => {
        const path = join(sourceDir, 'samples', file);
        const bytes = readFileSync(path);
        const args = ['list', '--json', '--now', NOW, ...(names ? ['--names'] : []), ...(dir ? ['--dir', dir] : [])];
        const options = { names, dir, now: new Date(NOW) };

        const named = zrftpsn.parse(bytes, { ...options, system });
        const tools = toolJson([...args, '--system', system, path]);
        assert.ok(tools.length > 0 || names, `${file}: the tool gives no entry`);
        assertSameEntries(named, tools, `${file} as ${system}`);
        // A string reads as its bytes do.
        assertSameEntries(zrftpsn.parse(bytes.toString('utf8'), { ...options, system }), tools, `${file} as text`);

        assertSameEntries(zrftpsn.parse(bytes, options), toolJson([...args, path]), `${file}, system from its form`);
        const [identified] = toolJson(['identify', '--json', '--listing', path]);
        // The tool writes the share to two decimals.
        const form = zrftpsn.identifyListing(bytes);
        assert.deepEqual({ ...form, share: Number(form.share.toFixed(2)) }, identified);
    });
}

test('bytes that are not UTF-8 read as Windows-1252, as the tool reads them', () => {
    const line = Buffer.concat([
        Buffer.from('-rw-r--r-- 1 ftp ftp 5 Jan 02  2020 caf'), Buffer.from([0x80, 0xe9, 0x8d]), Buffer.from('.txt\r\n'),
    ]);
    const [entry] = zrftpsn.parse(line, { system: 'unix' });
    assert.equal(entry.name, 'caf\u20ac\u00e9\u008d.txt');
    assert.deepEqual(Buffer.from(entry.raw), line.subarray(0, -2));
    assertSameEntries([entry], toolJson(['list', '--json', '--system', 'unix', '-'], line), 'Windows-1252 name');
    // The same name sent as UTF-8 stays UTF-8.
    const [utf8] = zrftpsn.parse('-rw-r--r-- 1 ftp ftp 5 Jan 02  2020 Grüße €.txt\r\n', { system: 'unix' });
    assert.equal(utf8.name, 'Grüße €.txt');
    assert.equal(utf8.raw, undefined);
});

// parseList builds basic-ftp's entries from the same table as parse, by
// code of its own (and without the times' texts): every field the two share
// says the same, for every sample read as every system.
test('parseList says what parse says of every sample, read as every system', () => {
    const kBasicTypes = { unknown: 0, file: 1, dir: 2, disk: 2, link: 3 };
    const ids = [zrftpsn.SysId.Auto, ...zrftpsn.systems().map((system) => system.id)];
    for (const { file, dir } of samples) {
        const bytes = readFileSync(join(sourceDir, 'samples', file));
        for (const system of ids) {
            const options = { system, dir, now: new Date(NOW), zone: '+0100' };
            if (zrftpsn.identifyListing(bytes).id === zrftpsn.SysId.Mlsd) continue;  // read as MLSD whatever is named
            const entries = zrftpsn.parse(bytes, options).filter((e) => e.name !== '.' && e.name !== '..');
            const files = zrftpsn.parseList(bytes, options);
            const what = `${file} as ${system}`;
            assert.equal(files.length, entries.length, `${what}: number of entries`);
            files.forEach((f, i) => {
                const e = entries[i];
                const mode = e.mode === null ? undefined : { user: e.mode >> 6, group: (e.mode >> 3) & 7, world: e.mode & 7 };
                assert.deepEqual(
                    [f.name, f.type, f.size, f.link ?? '', f.user ?? null, f.group ?? null, f.uniqueID ?? null,
                        f.permissions, f.modifiedAt?.getTime() ?? null],
                    [e.name, kBasicTypes[e.type], e.size ?? 0, e.target, e.owner, e.group, e.unique, mode,
                        e.time?.getTime() ?? null],
                    `${what}, entry ${i}`);
            });
        }
    }
});
