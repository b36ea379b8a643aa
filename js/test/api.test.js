// The package's identification, catalogue and path rules give what the
// native tool gives for the same texts, through both entry points, and its
// arguments are checked as its declarations say.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import zrftpsnDefault, * as zrftpsn from 'zrftpsn';
import { runTool, sourceDir, toolJson } from './native.js';

const require = createRequire(import.meta.url);
const required = require('../dist/index.cjs');

test('import and require share one instance, and the ES module for browsers gives the same answers', async () => {
    assert.equal((await import('zrftpsn')).parse, required.parse);
    assert.equal(require('zrftpsn'), required);
    assert.equal(zrftpsn.FileInfo, required.FileInfo);
    assert.equal(zrftpsnDefault, required);
    assert.equal(required.default, required);
    const names = Object.keys(required).filter((key) => key !== 'default').sort();
    assert.deepEqual(Object.keys(zrftpsn).filter((key) => key !== 'default').sort(), names);

    const browser = await import('../dist/index.js');
    assert.deepEqual(Object.keys(browser).filter((key) => key !== 'default').sort(), names);
    await browser.init({ wasm: readFileSync(new URL('../dist/zrftpsn.wasm', import.meta.url)) });
    const text = readFileSync(join(sourceDir, 'samples', 'vms.txt'));
    const now = new Date('2024-06-01T00:00:00Z');
    assert.deepEqual(browser.parse(text, { system: 'vms', now }), zrftpsn.parse(text, { system: 'vms', now }));
    // Each module kind has its own FileInfo class; the fields agree.
    assert.deepEqual(browser.parseList(text).map((f) => ({ ...f })), zrftpsn.parseList(text).map((f) => ({ ...f })));
});

test('version and catalogue are the tool\'s, and the package version is the library\'s', () => {
    const lines = runTool(['systems']).trim().split('\n');
    assert.equal(`version ${zrftpsn.version()}`, lines.pop());
    assert.deepEqual(zrftpsn.systems().map(({ id, name }) => `${id}  ${name}`), lines);
    const pkg = JSON.parse(readFileSync(new URL('../package.json', import.meta.url), 'utf8'));
    assert.ok(pkg.version.startsWith(`${zrftpsn.version()}.`), `package.json ${pkg.version} for ${zrftpsn.version()}`);
});

test('identification from each server text is the tool\'s', () => {
    const cases = [
        ['--greeting', zrftpsn.identifyGreeting, '220 host (SunOS 5.8) ready'],
        ['--greeting', zrftpsn.identifyGreeting, '220 host (Windows NT) ready'],
        ['--greeting', zrftpsn.identifyGreeting, '220 ready'],
        ['--greeting', zrftpsn.identifyGreeting, ''],
        ['--syst', zrftpsn.identifySyst, '215 UNIX Type: L8'],
        ['--syst', zrftpsn.identifySyst, '215 MVS is the operating system of this server. FTP Server is running on z/OS.'],
        ['--syst', zrftpsn.identifySyst, '215 VMS'],
        ['--syst', zrftpsn.identifySyst, 'nonsense'],
        ['--dirstyle', zrftpsn.identifyDirstyle, '200 MSDOS-like directory output is off'],
        ['--dirstyle', zrftpsn.identifyDirstyle, '200 MSDOS-like directory output is on'],
        ['--path', zrftpsn.identifyPath, '/home/user'],
        ['--path', zrftpsn.identifyPath, 'C:\\pub'],
        ['--path', zrftpsn.identifyPath, 'DISK$USER:[SMITH]'],
    ];
    for (const [option, identify, text] of cases) {
        assert.deepEqual(identify(text), toolJson(['identify', '--json', option, text])[0], `${option} ${text}`);
    }
    // The held id refines or stays, as identify_greeting's does.
    assert.equal(zrftpsn.identifyGreeting('220 ready', 'vms').id, zrftpsn.SysId.Vms);
});

test('path rules give the tool\'s results on every kind of host', () => {
    const hosts = ['unix', 'windows', 'nt', 'os2', 'netware', 'vms', 'mvs', 'vmcms', 'as400', 'tops20', 'mac', 'tandem'];
    const texts = ['/pub/docs', 'C:\\pub\\docs', 'DISK:[USER.SUB]FILE.TXT;1', "'USER.DATA.SET'", '..', '/', 'a*.txt', ''];
    for (const host of hosts) {
        const tool = (op, ...args) => {
            const lines = runTool(['path', '--system', host, op, ...args]).split('\n');
            const result = Number(lines.at(-2).replace('result ', ''));
            return { text: lines.slice(0, -2).join('\n'), result };
        };
        assert.equal(zrftpsn.isCase(host), tool('iscase').result !== 0, `${host} iscase`);
        for (const text of texts) {
            const what = `${host} ${JSON.stringify(text)}`;
            assert.equal(zrftpsn.catTail(host, text, 'name.txt'), tool('cat', text, 'name.txt').text, `${what} cat`);
            assert.equal(zrftpsn.cutTail(host, text), tool('cut', text).text, `${what} cut`);
            assert.equal(zrftpsn.clipName(host, text), tool('clip', text).text, `${what} clip`);
            assert.equal(zrftpsn.dirName(host, text), tool('dirname', text).text, `${what} dirname`);
            assert.equal(zrftpsn.isDirUp(host, text), tool('isdirup', text).result !== 0, `${what} isdirup`);
            assert.equal(zrftpsn.isRoot(host, text), tool('isroot', text).result !== 0, `${what} isroot`);
            assert.equal(zrftpsn.isWild(host, text), tool('iswild', text).result !== 0, `${what} iswild`);
        }
    }
});

test('a system is named by id, by the tool\'s names, or by what identification gave', () => {
    const line = '-rw-r--r-- 1 ftp ftp 1234 Jan 02  2020 notes.txt\r\n';
    const byName = zrftpsn.parseListing(line, { system: 'UNIX' });
    assert.deepEqual(byName.system, { id: 2400, name: 'Unix' });
    assert.deepEqual(zrftpsn.parse(line, { system: 2400 }), byName.entries);
    assert.deepEqual(zrftpsn.parse(line, { system: zrftpsn.identifySyst('215 UNIX Type: L8') }), byName.entries);
    assert.deepEqual(zrftpsn.parse(line, { system: 'sunos' }), byName.entries);
    assert.equal(zrftpsn.systemId('nt-dos'), zrftpsn.SysId.NtDosStyle);
    assert.equal(zrftpsn.systemLabel(zrftpsn.SysId.VmsMultinet), 'VMS (variant)');
    for (const bad of ['no-such-system', '9999', 2399, '']) {
        assert.throws(() => zrftpsn.parse(line, { system: bad }), RangeError, String(bad));
    }
    assert.throws(() => zrftpsn.parse(line, { system: true }), TypeError);
    assert.throws(() => zrftpsn.parse(42), TypeError);
    assert.throws(() => zrftpsn.parse(line, { now: 'yesterday' }), TypeError);
});

test('the greeting and the SYST reply decide before the listing\'s form does', () => {
    // A line that Unix and Windows NT read alike; the greeting's Windows NT
    // must win over the form, and the form decides when neither names one.
    const line = '-rw-r--r--   1 owner    group        1234 Jan 02  2020 notes.txt\r\n';
    const named = ({ text = line, ...options }) => zrftpsn.parseListing(text, options).system.id;
    assert.equal(named({ greeting: '220 host (Windows NT) ready', syst: '215 UNIX Type: L8' }), zrftpsn.SysId.WindowsNt);
    assert.equal(named({ greeting: '220 ready', syst: '215 UNIX Type: L8' }), zrftpsn.SysId.Unix);
    assert.equal(named({ greeting: '220 ready' }), zrftpsn.identifyListing(line).id);
    // A name list has no form to read: Other, as the tool has it.
    assert.equal(zrftpsn.parseListing('a\r\nb\r\n', { names: true }).system.id, zrftpsn.SysId.Other);
    // A Windows NT server in its MS-DOS style (IIS's default) is read in that
    // style, as the tool reads it.
    const dos = '01-12-24  10:30AM       <DIR>          pub\r\n03-14-24  09:21PM                 1234 notes.txt\r\n';
    const greeting = '220 host (Windows NT) ready';
    assert.equal(named({ text: dos, greeting }), zrftpsn.SysId.NtDosStyle);
    const fromTool = toolJson(['list', '--json', '--greeting', greeting, '-'], dos);
    assert.equal(fromTool.length, 2);
    assert.deepEqual(zrftpsn.parse(dos, { greeting }).map((e) => e.name), fromTool.map((e) => e.name));
    // Text of no listing form names no system and gives no entry.
    const prose = zrftpsn.parseListing('550 No such directory.\r\n');
    assert.deepEqual([prose.system.id, prose.entries], [zrftpsn.SysId.Auto, []]);
});

test('parseList gives basic-ftp\'s FileInfo shape', () => {
    const listing = [
        'drwxr-xr-x   5 ftp      ftp          512 Mar 14 09:21 .',
        'drwxr-xr-x   5 ftp      ftp          512 Mar 14 09:21 ..',
        '-rw-r--r--   1 ftp      ftp   5368709120 Sep 30  2023 disk.img',
        'drwxr-xr-x   2 ftp      ftp         4096 Mar 14 09:21 pub',
        'lrwxrwxrwx   1 ftp      ftp            6 Feb  1 09:15 latest -> pub/v2',
        '',
    ].join('\r\n');
    const files = zrftpsn.parseList(listing, { system: 'unix', now: new Date('2024-06-01T00:00:00Z') });
    assert.deepEqual(files.map((f) => [f.name, f.type, f.size, f.rawModifiedAt, f.link]), [
        // basic-ftp's own parser writes one space before the year or time.
        ['disk.img', 1, 5368709120, 'Sep 30 2023', undefined],
        ['pub', 2, 4096, 'Mar 14 09:21', undefined],
        ['latest', 3, 6, 'Feb  1 09:15', 'pub/v2'],
    ]);
    assert.deepEqual(files.map((f) => [f.isFile, f.isDirectory, f.isSymbolicLink]),
        [[true, false, false], [false, true, false], [false, false, true]]);
    assert.ok(files[0] instanceof zrftpsn.FileInfo);
    assert.equal(files[0].date, 'Sep 30 2023');
    // An ls time is the server's local time, whose zone the listing does not
    // say: no Date, only the text and the entry's own fields.
    assert.equal(files[1].modifiedAt, undefined);
    assert.equal(files[1].rawModifiedAt, 'Mar 14 09:21');
    // A VM/CMS minidisk is something to change into.
    const vm = readFileSync(join(sourceDir, 'samples', 'vm.txt'));
    const disks = zrftpsn.parse(vm, { system: 'vmcms' }).map((e, i) => [e, zrftpsn.parseList(vm, { system: 'vmcms' })[i]])
        .filter(([e]) => e.type === 'disk');
    assert.ok(disks.length > 0, 'vm.txt has minidisks');
    for (const [, info] of disks) assert.equal(info.type, zrftpsn.FileType.Directory);
});

test('entries of one mode share its frozen permissions, so that changing one cannot change another', () => {
    const listing = ['-rw-r--r--   1 ftp ftp 1 Jan 02  2020 a', '-rw-r--r--   1 ftp ftp 2 Jan 02  2020 b',
        '-rwxr-x---   1 ftp ftp 3 Jan 02  2020 c', ''].join('\r\n');
    const [a, b, c] = zrftpsn.parseList(listing, { system: 'unix' });
    assert.deepEqual([a, b, c].map((f) => ({ ...f.permissions })),
        [{ user: 6, group: 4, world: 4 }, { user: 6, group: 4, world: 4 }, { user: 7, group: 5, world: 0 }]);
    assert.equal(a.permissions, b.permissions);
    assert.throws(() => { a.permissions.world = 6; }, TypeError);
    assert.equal(b.permissions.world, 4);
    // basic-ftp's callers make one from its name alone.
    assert.deepEqual({ ...new zrftpsn.FileInfo('x') }, { name: 'x', type: zrftpsn.FileType.Unknown, size: 0,
        rawModifiedAt: '', modifiedAt: undefined, permissions: undefined, hardLinkCount: undefined, link: undefined,
        group: undefined, user: undefined, uniqueID: undefined });
});

test('a listing far larger than the module\'s first memory parses whole', () => {
    // The module starts with 1 MB and grows while it copies the text in and
    // parses it; every view of its memory must be taken after that.
    const count = 100000;
    const lines = Array.from({ length: count }, (_, i) => `-rw-r--r-- 1 ftp ftp ${i} Jan 02  2020 file-${i}.txt\r\n`);
    const entries = zrftpsn.parse(lines.join(''), { system: 'unix' });
    assert.equal(entries.length, count);
    assert.deepEqual([entries[count - 1].name, entries[count - 1].size], [`file-${count - 1}.txt`, count - 1]);
    // And the module goes on answering afterwards.
    assert.equal(zrftpsn.parse(lines[7], { system: 'unix' })[0].name, 'file-7.txt');
});

test('a zone given as an offset puts local times in UTC as the tool\'s --zone does; a name is refused', () => {
    const path = join(sourceDir, 'samples', 'unix.txt');
    const now = '2024-06-01T12:00:00Z';
    for (const zone of ['+0100', '-05:30', 'UTC']) {
        const tool = toolJson(['list', '--json', '--system', 'unix', '--now', now, '--zone', zone, path]);
        const ours = zrftpsn.parse(readFileSync(path), { system: 'unix', now: new Date(now), zone });
        assert.deepEqual(ours.map((e) => e.timeText), tool.map((e) => e.time), zone);
        assert.ok(ours.some((e) => e.timestamp?.utc), `${zone}: some time in UTC`);
    }
    // Zone names need the system's time-zone files, which the module has no
    // way to read; the error is the caller's to catch, and the module goes on.
    for (const zone of ['Europe/Berlin', 'no zone']) {
        assert.throws(() => zrftpsn.parse(readFileSync(path), { system: 'unix', zone }), RangeError, zone);
    }
    assert.ok(zrftpsn.parse(readFileSync(path), { system: 'unix' }).length > 0);
});

test('faulty arguments throw errors of a kind and a code; null options are no options', () => {
    const line = '-rw-r--r-- 1 ftp ftp 5 Jan 02  2020 a\r\n';
    assert.deepEqual(zrftpsn.parse(line, null), zrftpsn.parse(line));
    const cases = [
        ['options as a string', () => zrftpsn.parse(line, 'unix'), TypeError, 'ERR_INVALID_ARG_TYPE'],
        ['a text of null', () => zrftpsn.parse(null), TypeError, 'ERR_INVALID_ARG_TYPE'],
        ['now past a Date', () => zrftpsn.parse(line, { now: 8.64e15 + 1 }), RangeError, 'ERR_OUT_OF_RANGE'],
        ['now an invalid Date', () => zrftpsn.parse(line, { now: new Date(NaN) }), RangeError, 'ERR_OUT_OF_RANGE'],
        ['now a text', () => zrftpsn.parse(line, { now: '2024-01-01' }), TypeError, 'ERR_INVALID_ARG_TYPE'],
        ['lower-case utc', () => zrftpsn.parse(line, { zone: 'utc' }), RangeError, 'ERR_ZRFTPSN_ZONE'],
        ['an unknown system', () => zrftpsn.parse(line, { system: 'cpm' }), RangeError, 'ERR_ZRFTPSN_UNKNOWN_SYSTEM'],
        ['strict over prose', () => zrftpsn.parse('550 No such file.\r\n', { strict: true }), Error, 'ERR_ZRFTPSN_NO_LISTING'],
    ];
    for (const [what, call, Kind, code] of cases) {
        assert.throws(call, (e) => e instanceof Kind && e.code === code && /^zrftpsn: /.test(e.message), what);
    }
    assert.equal(zrftpsn.parse(line, { now: 8.64e15 })[0].name, 'a');
});

test('an unrecognised text is told from an empty directory', () => {
    const cases = [
        ['an empty reply', '', true],
        ['blank lines', '\r\n \r\n', true],
        ['an ls listing', '-rw-r--r-- 1 ftp ftp 5 Jan 02  2020 a\r\n', true],
        ['an error reply', '550 No such file or directory.\r\n', false],
        ['prose', 'Welcome to the archive.\r\nPlease behave.\r\n', false],
    ];
    for (const [what, text, recognized] of cases) {
        const listing = zrftpsn.parseListing(text);
        assert.equal(listing.recognized, recognized, what);
        if (!recognized) assert.deepEqual(listing.entries, [], what);
        assert.doesNotThrow(() => zrftpsn.parse(text, { strict: !recognized ? false : true }), what);
    }
});

test('a named system that reads nothing, or none, leaves the listing to decide', () => {
    const dos = '01-12-24  10:30AM       <DIR>          pub\r\n03-14-24  09:21PM                 1234 notes.txt\r\n';
    const unix = '-rw-r--r-- 1 ftp ftp 5 Jan 02  2020 notes.txt\r\n';
    const cases = [
        ['Other named', unix, { system: zrftpsn.SysId.Other }, zrftpsn.SysId.Unix],
        ['SYST Windows_NT over ls lines', unix, { syst: '215 Windows_NT' }, zrftpsn.SysId.Unix],
        ['SYST Linux over ls lines', unix, { syst: '215 Linux' }, zrftpsn.SysId.Unix],
        ['SYST UNIX over an MS-DOS listing', dos, { syst: '215 UNIX Type: L8' }, zrftpsn.identifyListing(dos).id],
        ['Unix named over an MS-DOS listing', dos, { system: 'unix' }, zrftpsn.identifyListing(dos).id],
    ];
    for (const [what, text, options, id] of cases) {
        const { system, entries } = zrftpsn.parseListing(text, options);
        assert.equal(system.id, id, what);
        assert.ok(entries.length > 0 && entries.every((e) => e.name !== ''), what);
    }
});

test('times are Dates only where the moment is known', () => {
    const now = new Date('2024-06-01T00:00:00Z');
    const cases = [
        ['an ls time', '-rw-r--r-- 1 ftp ftp 5 Mar 14 09:21 a\r\n', {}, null],
        ['an ls time in a zone', '-rw-r--r-- 1 ftp ftp 5 Mar 14 09:21 a\r\n', { zone: '+0100' }, '2024-03-14T08:21:00.000Z'],
        ['an ls date in a zone', '-rw-r--r-- 1 ftp ftp 5 Jan 02  2020 a\r\n', { zone: '+0100' }, null],
        ['an MLSD time', 'type=file;size=5;modify=20200102030405; a\r\n', {}, '2020-01-02T03:04:05.000Z'],
    ];
    for (const [what, text, options, iso] of cases) {
        const [entry] = zrftpsn.parse(text, { now, ...options });
        const [info] = zrftpsn.parseList(text, { now, ...options });
        assert.equal(entry.time?.toISOString() ?? null, iso, what);
        assert.equal(info.modifiedAt?.toISOString() ?? null, iso, `${what}: modifiedAt`);
        assert.ok(entry.timestamp && entry.timeText, `${what}: the listed time's fields stay`);
    }
});

test('parseList gives the fields basic-ftp\'s own parsers give', () => {
    const mlsd = [
        'type=file;size=5;modify=20200102030405;unique=801g1;UNIX.ownername=alice;UNIX.groupname=staff;UNIX.uid=1000; real',
        'type=OS.unix=symlink;unique=801g1;modify=20200102030405;UNIX.owner=1000;UNIX.gid=50; alias',
        'type=OS.unix=slink:/etc/motd;unique=9;modify=20200102030405; motd',
        '',
    ].join('\r\n');
    assert.deepEqual(zrftpsn.parseList(mlsd).map((f) => [f.name, f.user, f.group, f.link, f.rawModifiedAt]), [
        ['real', 'alice', 'staff', undefined, '2020-01-02T03:04:05.000Z'],
        ['alias', '1000', '50', 'real', '2020-01-02T03:04:05.000Z'],
        ['motd', undefined, undefined, '/etc/motd', '2020-01-02T03:04:05.000Z'],
    ]);
    const ls = '-rw-r--r--+  3 ftp ftp 5 Jan 02  2020 acl\r\ndrwxr-xr-x 12 ftp ftp 4096 Mar 14 09:21 dir\r\n';
    assert.deepEqual(zrftpsn.parseList(ls, { now: new Date('2024-06-01') }).map((f) => [f.hardLinkCount, f.rawModifiedAt]),
        [[3, 'Jan 02 2020'], [12, 'Mar 14 09:21']]);
    // Lines that show no link count give none.
    const dos = '01-12-24  10:30AM       <DIR>          pub\r\n';
    assert.equal(zrftpsn.parseList(dos)[0].hardLinkCount, undefined);
});

// The link count is read in the module for ASCII lines and by the loader
// for the rest; basic-ftp's own Unix parser is the measure of both.
test('parseList\'s link counts and dates are basic-ftp\'s own, read in the module or not', () => {
    const { parseList: basicParseList } = require('basic-ftp/dist/parseList.js');
    const kLines = {
        'an ASCII line': '-rw-r--r--   3 ftp ftp 5 Jan 02  2020 a',
        'a UTF-8 name': 'drwxr-xr-x 12 ftp ftp 4096 Mar 14 09:21 caf\u00e9',
        'a link to a UTF-8 target': 'lrwxrwxrwx 1 ftp ftp 6 Feb  1 09:15 latest -> pub/\u00fc',
        'nine digits of links': '-rw-r--r--  123456789 ftp ftp 5 Jan 02  2020 nine',
        'ten digits of links': '-rw-r--r-- 1234567890 ftp ftp 5 Jan 02  2020 ten',
        'an ACL mark after the permissions': '-rw-r--r--+  2 ftp ftp 5 Jan 02  2020 acl',
        'a device': 'crw-rw-rw-   1 root  root   1,   3 Jan 02  2020 null',
    };
    for (const [what, line] of Object.entries(kLines)) {
        const [want] = basicParseList(`${line}\r\n`);
        const [got] = zrftpsn.parseList(`${line}\r\n`, { system: 'unix' });
        assert.deepEqual([got.name, got.hardLinkCount, got.rawModifiedAt, got.link],
            [want.name, want.hardLinkCount, want.rawModifiedAt, want.link || undefined], what);
    }
});

test('a z/OS PWD with its quotes names the data sets\' directory', () => {
    const text = readFileSync(join(sourceDir, 'samples', 'mvs_datasets.txt'));
    const unquoted = zrftpsn.parse(text, { system: 'mvs', dir: 'USER.' });
    assert.deepEqual(zrftpsn.parse(text, { system: 'mvs', dir: "'USER.'" }), unquoted);
    assert.ok(unquoted.every((e) => e.name !== '' && !e.name.startsWith("'")));
    // Quotes mean nothing to a Unix path.
    assert.equal(zrftpsn.catTail('unix', "'a'", 'b'), "'a'/b");
});

test('memory a large listing took is given back after it, and the first large parse is not slowed by growth', () => {
    const count = 200000;
    const text = Array.from({ length: count }, (_, i) => `-rw-r--r-- 1 ftp ftp ${i} Jan 02  2020 file-${i}.txt\r\n`).join('');
    assert.equal(zrftpsn.parse(text, { system: 'unix' }).length, count);
    zrftpsn.parse('x');
    assert.ok(zrftpsn.memoryBytes() < 32 << 20, `${zrftpsn.memoryBytes()} bytes kept`);
});

// The number of turns other work had while promise ran: a chain of
// setImmediate callbacks, one a turn of the event loop.
async function turnsDuring(promise) {
    let turns = 0;
    let running = true;
    const turn = () => {
        turns += 1;
        if (running) setImmediate(turn);
    };
    setImmediate(turn);
    const value = await promise;
    running = false;
    return { value, turns };
}

// A listing of many megabytes is read a piece at a time, other work running
// between; a line that carries on the one before it (a long VMS name's
// size and dates, a long dls name's size) is read with it whatever piece
// it falls in, so that no entry is lost where a piece ends.
test('a listing read in pieces by the async variants gives every entry the whole text gives', async () => {
    const now = new Date('2024-06-01T00:00:00Z');
    const cases = [
        ['unix', (i) => `-rw-r--r-- 1 ftp ftp ${i} Jan 02  2020 file-${i}.txt\r\n`],
        ['vms', (i) => `A_RATHER_LONG_FILE_NAME_FOR_REPORT_${i}.TXT;1\r\n`
            + '                          40  13-JAN-1995 09:00:00  [SMITH]  (RWED,RWED,RE,)\r\n'],
        ['unix', (i) => `TIMIT.mostlikely.${i}.Z\r\n${String(1000 + i).padStart(23)}  \r\n`],
        // Names past the first megabytes not ASCII: the text copied in once
        // more whole, as UTF-8.
        ['unix', (i) => `-rw-r--r-- 1 ftp ftp ${i} Jan 02  2020 ${i < 60000 ? 'cafe' : 'caf\u00e9'}-${i}.txt\r\n`],
    ];
    const plain = (files) => files.map((f) => ({ ...f }));
    for (const [system, line] of cases) {
        const text = Array.from({ length: 120000 }, (_, i) => line(i)).join('');
        const what = `${system}: ${line(0).trim()}`;
        const whole = zrftpsn.parseList(text, { system, now });
        assert.equal(whole.length, 120000, what);
        const { value: files, turns } = await turnsDuring(zrftpsn.parseListAsync(text, { system, now }));
        assert.deepEqual(plain(files), plain(whole), what);
        assert.deepEqual(await zrftpsn.parseAsync(text, { system, now }), zrftpsn.parse(text, { system, now }), what);
        // Each megabyte's piece, and each table of entries after, a turn.
        assert.ok(turns >= text.length / 2 ** 20, `${what}: ${turns} turns for ${text.length} bytes`);
        // Bytes are copied in a part at a time too.
        assert.deepEqual(plain(await zrftpsn.parseListAsync(Buffer.from(text), { system, now })), plain(whole), what);
    }
});

// The fault: a 60 MB listing left the module holding 1.3 GB, which
// WebAssembly never gives back while the instance lives.
test('a large listing takes no more of the module\'s memory than a few times its text, and gives it back', async () => {
    const text = Array.from({ length: 250000 }, (_, i) => `-rw-r--r-- 1 ftp ftp ${i} Jan 02  2020 file-${i}.txt\r\n`)
        .join('');
    // Seen at every turn of the event loop that the parse leaves others.
    let most = 0;
    let running = true;
    const look = () => {
        most = Math.max(most, zrftpsn.memoryBytes());
        if (running) setImmediate(look);
    };
    setImmediate(look);
    assert.equal((await zrftpsn.parseListAsync(text)).length, 250000);
    running = false;
    // The text, its entries in the store, and room to grow into.
    assert.ok(most > text.length && most <= 4 * text.length, `${most} bytes for ${text.length} of text`);
    assert.ok(zrftpsn.memoryBytes() < 32 << 20, `${zrftpsn.memoryBytes()} bytes kept after`);
});

test('the async variants give what the others give, letting other work run between tables of entries', async () => {
    const count = 23456;
    const text = Array.from({ length: count }, (_, i) => `-rw-r--r-- 1 ftp ftp ${i} Jan 02  2020 file-${i}.txt\r\n`).join('');
    const now = new Date('2024-06-01T00:00:00Z');
    let turns = 0;
    const ticking = setInterval(() => { turns += 1; }, 0);
    const [entries, files] = await Promise.all([zrftpsn.parseAsync(text, { now }), zrftpsn.parseListAsync(text, { now })]);
    clearInterval(ticking);
    assert.ok(turns > 0, 'other work ran while the listings were read');
    assert.deepEqual(entries, zrftpsn.parse(text, { now }));
    assert.deepEqual(files.map((f) => ({ ...f })), zrftpsn.parseList(text, { now }).map((f) => ({ ...f })));
    // An MLSD listing's links found by their unique, as parseList finds them.
    const mlsd = 'type=file;unique=a1; real\r\ntype=OS.unix=symlink;unique=a1; alias\r\n';
    assert.equal((await zrftpsn.parseListAsync(mlsd))[1].link, 'real');
    await assert.rejects(zrftpsn.parseAsync('550 No.\r\n', { strict: true }), { code: 'ERR_ZRFTPSN_NO_LISTING' });
    await assert.rejects(zrftpsn.parseAsync(text, { zone: 'nowhere' }), { code: 'ERR_ZRFTPSN_ZONE' });
});
