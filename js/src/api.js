// zrftpsn for JavaScript: the body that both entry points share. The build
// (scripts/build.mjs) writes it into dist/index.js, the ES module for Node
// and browsers, and dist/index.cjs for require(), each followed by the few
// lines that load the WebAssembly module their own way (src/load-esm.js,
// src/load-cjs.js) and hand its instance to createApi.

// The ids of the C++ interface's SysId.
const SysId = Object.freeze({
    Unix: 2400, Windows: 2401, Vm: 2402, Bull: 2403, Macintosh: 2404, Tops20: 2405, Vms: 2406, Os2: 2407,
    MvsIbm: 2408, MvsInterlink: 2409, Other: 2410, Auto: 2411, WindowsNt: 2412, Tandem: 2413, As400: 2414,
    Os9: 2415, NetWare: 2416, UnixSunos: 100, WindowsPctcp: 200, NtDosStyle: 300, NtTarvollen32: 301,
    VmsMultinet: 400, Vms401: 401, Vms402: 402, MacVersaTerm: 500, MacXelqa: 501, Mlsd: 600, Eplf: 601,
});

// basic-ftp's FileType numbers.
const FileType = Object.freeze({ Unknown: 0, File: 1, Directory: 2, SymbolicLink: 3 });

// An entry's type as basic-ftp names it. A VM/CMS minidisk is a place one
// changes into, as a directory is.
const kFileTypes = { unknown: FileType.Unknown, file: FileType.File, dir: FileType.Directory,
    link: FileType.SymbolicLink, disk: FileType.Directory };

const kPrecisions = ['day', 'minute', 'second'];

// An entry in the shape of basic-ftp's FileInfo, with its getters, so that
// code written for basic-ftp's own parser reads ours unchanged.
class FileInfo {
    constructor(name) {
        this.name = name;
        this.type = FileType.Unknown;
        this.size = 0;
        this.rawModifiedAt = '';
        this.modifiedAt = undefined;
        this.permissions = undefined;
        this.hardLinkCount = undefined;
        this.link = undefined;
        this.group = undefined;
        this.user = undefined;
        this.uniqueID = undefined;
    }
    get isDirectory() { return this.type === FileType.Directory; }
    get isSymbolicLink() { return this.type === FileType.SymbolicLink; }
    get isFile() { return this.type === FileType.File; }
    get date() { return this.rawModifiedAt; }
    set date(rawModifiedAt) { this.rawModifiedAt = rawModifiedAt; }
}

// The imports the module makes: the clock (dates listed without a year are
// read against it), the system's random bytes (the secret key of the name
// index's hash, so a server cannot choose names that collide), the exit an
// abort takes, and the memory-growth notice, which needs nothing here
// because every view of the memory is taken anew.
function wasmImports(module) {
    return {
        env: {
            emscripten_notify_memory_growth() {},
            getentropy(at, length) {
                globalThis.crypto.getRandomValues(new Uint8Array(module.instance.exports.memory.buffer, at, length));
                return 0;
            },
        },
        wasi_snapshot_preview1: {
            clock_time_get(clockId, precision, out) {
                const nanoseconds = BigInt(Date.now()) * 1000000n;
                new DataView(module.instance.exports.memory.buffer).setBigUint64(out, nanoseconds, true);
                return 0;
            },
            proc_exit(code) {
                throw new Error(`zrftpsn: the WebAssembly module stopped (status ${code}); memory ran out?`);
            },
        },
    };
}

function createApi(instance) {
    const w = instance.exports;
    w._initialize();
    const encoder = new TextEncoder();
    const decoder = new TextDecoder();

    // A text argument as bytes: a string as UTF-8, bytes as they are.
    function bytesOf(text, what) {
        if (typeof text === 'string') return encoder.encode(text);
        if (text instanceof Uint8Array) return text;
        if (text instanceof ArrayBuffer) return new Uint8Array(text);
        if (ArrayBuffer.isView(text)) return new Uint8Array(text.buffer, text.byteOffset, text.byteLength);
        throw new TypeError(`zrftpsn: ${what} must be a string or a Uint8Array, not ${typeof text}`);
    }

    // Calls fn with (pointer, length) of each text copied into the module's
    // memory, and frees them after.
    function withTexts(texts, fn) {
        const blocks = [];
        try {
            for (const bytes of texts) {
                const at = w.zr_alloc(bytes.length);
                if (!at) throw new RangeError('zrftpsn: out of memory for a text');
                new Uint8Array(w.memory.buffer, at, bytes.length).set(bytes);
                blocks.push(at, bytes.length);
            }
            return fn(...blocks);
        } finally {
            for (let i = 0; i < blocks.length; i += 2) w.zr_free(blocks[i]);
        }
    }

    // The JSON value of the reply a call left, of size bytes; what the C++
    // interface raised, as an error: a RangeError for an option it does not
    // take (a zone), an Error for memory run out.
    function reply(size) {
        const failed = size >>> 0 === 0xFFFFFFFF;
        const bytes = new Uint8Array(w.memory.buffer, w.zr_reply(), failed ? w.zr_reply_size() : size);
        const value = JSON.parse(decoder.decode(bytes));
        if (!failed) return value;
        throw value.error === 'argument' ? new RangeError(value.message) : new Error(`zrftpsn: ${value.message}`);
    }

    // The id a system argument names: an id, a name as the tool takes it
    // (display name, alias, "auto"), or an object with an id (what the
    // identify functions give). Throws for anything that names none.
    function systemId(system) {
        if (system === undefined || system === null) return SysId.Auto;
        if (typeof system === 'object' && typeof system.id === 'number') return systemId(system.id);
        if (typeof system !== 'number' && typeof system !== 'string') {
            throw new TypeError(`zrftpsn: a system is an id or a name, not ${typeof system}`);
        }
        const text = String(system);
        const id = withTexts([encoder.encode(text)], (at, size) => w.zr_system_id(at, size));
        if (id === 0) throw new RangeError(`zrftpsn: no system is called ${JSON.stringify(text)}`);
        return id;
    }

    function systemLabel(system) {
        return reply(w.zr_system_label(systemId(system)));
    }

    function named(id) {
        return { id, name: reply(w.zr_system_label(id)) };
    }

    function identify(kind, text, held = SysId.Auto) {
        return withTexts([bytesOf(text, 'text')], (at, size) => w.zr_identify(kind, at, size, held));
    }

    // The listing's form: {id, share}.
    function identifyListing(text) {
        return withTexts([bytesOf(text, 'text')], (at, size) => reply(w.zr_identify_listing(at, size)));
    }

    // The system a listing is parsed for, as the tool decides: the one named,
    // else the greeting's, else the SYST reply's; for a LIST reply the
    // library's listing_system then reads the listing's own form where they
    // named none (Auto, an empty listing, where it has none) and the MS-DOS
    // style of a Windows NT server.
    function listingSystem(bytes, options) {
        const given = systemId(options.system);
        if (given !== SysId.Auto) return given;
        let id = options.greeting === undefined ? SysId.Other : identify(0, options.greeting);
        if (id === SysId.Other && options.syst !== undefined) id = identify(1, options.syst);
        if (options.names) return id;
        return withTexts([bytes], (at, size) => w.zr_listing_system(id === SysId.Other ? SysId.Auto : id, at, size));
    }

    function nowMilliseconds(now) {
        const ms = now instanceof Date ? now.getTime() : now;
        if (typeof ms !== 'number' || !Number.isFinite(ms)) {
            throw new TypeError('zrftpsn: now must be a Date or milliseconds since 1970');
        }
        return ms;
    }

    // The Date of a time's fields. A time in the server's own zone (utc
    // false) is given as those same fields read as UTC: the zone is not
    // known, and this keeps toISOString() in step with timeText whatever the
    // zone of the machine that runs this.
    function dateOf(stamp) {
        const [year, month, day, hour, minute, second, nanosecond] = stamp;
        const date = new Date(0);
        // setUTCFullYear, unlike Date.UTC, takes years below 100 as they are.
        date.setUTCFullYear(year, month - 1, day);
        date.setUTCHours(hour, minute, second, Math.floor(nanosecond / 1e6));
        return date;
    }

    function bytesOfBase64(text) {
        const binary = atob(text);
        return Uint8Array.from(binary, (c) => c.charCodeAt(0));
    }

    function timestampOf(stamp) {
        const [year, month, day, hour, minute, second, nanosecond, fractionDigits, precision, utc] = stamp;
        return { year, month, day, hour, minute, second, nanosecond, fractionDigits,
            precision: kPrecisions[precision], utc: utc === 1 };
    }

    function entryOf(raw) {
        const entry = {
            type: raw.type, size: raw.size, date: raw.date,
            time: raw.stamp ? dateOf(raw.stamp) : null, timeText: raw.time,
            timestamp: raw.stamp ? timestampOf(raw.stamp) : null,
            name: raw.name, target: raw.target, line: raw.line,
        };
        for (const key of ['permissions', 'mode', 'owner', 'group', 'unique']) {
            if (key in raw) entry[key] = raw[key];
        }
        if (raw.raw !== undefined) entry.raw = bytesOfBase64(raw.raw);
        return entry;
    }

    function parseEntries(text, options = {}) {
        const bytes = bytesOf(text, 'text');
        const dir = bytesOf(options.dir ?? '', 'dir');
        const id = listingSystem(bytes, options);
        const hasNow = options.now !== undefined && options.now !== null;
        const now = hasNow ? nowMilliseconds(options.now) : 0;
        const zone = bytesOf(options.zone ?? '', 'zone');
        const entries = withTexts([bytes, dir, zone], (at, size, dirAt, dirSize, zoneAt, zoneSize) =>
            reply(w.zr_parse(id, at, size, dirAt, dirSize, options.names ? 1 : 0, hasNow ? 1 : 0, now, zoneAt, zoneSize)));
        return { id, entries: entries.map(entryOf) };
    }

    function parse(text, options) {
        return parseEntries(text, options).entries;
    }

    function fileInfoOf(entry) {
        const info = new FileInfo(entry.name);
        info.type = kFileTypes[entry.type];
        info.size = entry.size ?? 0;
        info.rawModifiedAt = entry.date;
        if (entry.time) info.modifiedAt = entry.time;
        if (entry.target) info.link = entry.target;
        if (typeof entry.mode === 'number') {
            info.permissions = { user: (entry.mode >> 6) & 7, group: (entry.mode >> 3) & 7, world: entry.mode & 7 };
        }
        if (typeof entry.owner === 'string') info.user = entry.owner;
        if (typeof entry.group === 'string') info.group = entry.group;
        if (typeof entry.unique === 'string') info.uniqueID = entry.unique;
        return info;
    }

    // basic-ftp asks for MLSD wherever the server offers it and hands the
    // reply to its parser as it would a LIST reply, so a text of MLSD's form
    // is read as MLSD whatever system the LIST replies are of. Its own
    // parsers leave out the directory's entries for itself and its parent,
    // and its callers expect them gone.
    function parseList(text, options = {}) {
        const bytes = bytesOf(text, 'text');
        const mlsd = !options.names && identifyListing(bytes).id === SysId.Mlsd;
        return parse(bytes, mlsd ? { ...options, system: SysId.Mlsd } : options)
            .filter((e) => e.name !== '.' && e.name !== '..').map(fileInfoOf);
    }

    function pathText(op, system, path, name = '') {
        return withTexts([bytesOf(path, 'path'), bytesOf(name, 'name')], (at, size, nameAt, nameSize) =>
            reply(w.zr_path(op, systemId(system), at, size, nameAt, nameSize)));
    }

    function pathTest(op, system, text = '') {
        return withTexts([bytesOf(text, 'text')], (at, size) => w.zr_path_test(op, systemId(system), at, size) !== 0);
    }

    return {
        SysId, FileType, FileInfo,
        parse,
        parseListing: (text, options) => {
            const { id, entries } = parseEntries(text, options);
            return { system: named(id), entries };
        },
        parseList,
        identifyGreeting: (text, held) => named(identify(0, text, held === undefined ? SysId.Auto : systemId(held))),
        identifySyst: (text) => named(identify(1, text)),
        identifyDirstyle: (text) => named(identify(2, text)),
        identifyPath: (text) => named(identify(3, text)),
        identifyListing: (text) => {
            const { id, ...more } = identifyListing(text);
            return { ...named(id), ...more };
        },
        systems: () => reply(w.zr_systems()).map(([id, name]) => ({ id, name })),
        systemLabel,
        systemId,
        version: () => reply(w.zr_version()),
        catTail: (system, path, name) => pathText(0, system, path, name),
        cutTail: (system, path) => pathText(1, system, path),
        clipName: (system, path) => pathText(2, system, path),
        dirName: (system, path) => pathText(3, system, path),
        isCase: (system) => pathTest(0, system),
        isDirUp: (system, name) => pathTest(1, system, name),
        isRoot: (system, path) => pathTest(2, system, path),
        isWild: (system, name) => pathTest(3, system, name),
    };
}
