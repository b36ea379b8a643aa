// zrftpsn for JavaScript: the body that both entry points share. The build
// (scripts/build.mjs) writes it into dist/index.cjs, Node's module (which
// Node's import reaches through dist/index.mjs, so both share one
// instance), and dist/index.js, the ES module for browsers and bundlers,
// each followed by the few lines that say where the WebAssembly module's
// bytes come from by default (src/load-cjs.js, src/load-esm.js).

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
// The names of the C++ EntryType values, as the tool's --json writes them.
const kTypeNames = { 0: 'unknown', 1: 'dir', 2: 'file', 4: 'link', 16: 'disk' };

// An entry in the shape of basic-ftp's FileInfo, with its getters, so that
// code written for basic-ftp's own parser reads ours unchanged.
class FileInfo {
    // Every field written once, in one order, so that all entries share one
    // shape; basic-ftp's callers give the name alone.
    constructor(name, type = FileType.Unknown, size = 0, rawModifiedAt = '', modifiedAt = undefined,
        permissions = undefined, hardLinkCount = undefined, link = undefined, group = undefined, user = undefined,
        uniqueID = undefined) {
        this.name = name;
        this.type = type;
        this.size = size;
        this.rawModifiedAt = rawModifiedAt;
        this.modifiedAt = modifiedAt;
        this.permissions = permissions;
        this.hardLinkCount = hardLinkCount;
        this.link = link;
        this.group = group;
        this.user = user;
        this.uniqueID = uniqueID;
    }
    get isDirectory() { return this.type === FileType.Directory; }
    get isSymbolicLink() { return this.type === FileType.SymbolicLink; }
    get isFile() { return this.type === FileType.File; }
    get date() { return this.rawModifiedAt; }
    set date(rawModifiedAt) { this.rawModifiedAt = rawModifiedAt; }
}

// Resolves once other work waiting for the event loop has had its turn:
// after the timers and input due, by setImmediate where there is one (Node),
// else by a timer (which browsers hold back 4 ms once timers nest deep).
const nextTurn = typeof setImmediate === 'function' ? () => new Promise((resolve) => { setImmediate(resolve); })
    : () => new Promise((resolve) => { setTimeout(resolve, 0); });

// An error of the kind a caller tests for, with a code that says which
// (Node's own codes where Node has one for the fault).
function failure(Kind, code, message) {
    const error = new Kind(`zrftpsn: ${message}`);
    error.code = code;
    return error;
}

// The imports the module makes: the clock (dates listed without a year are
// read against it), the system's random bytes (the secret key of the name
// index's hash, so a server cannot choose names that collide), the exit an
// abort takes, and the memory-growth notice. Every view of the memory is
// taken anew after a call, so a growth needs no more here than the room for
// the next: the module grows its memory to just what an allocation needs,
// and a large listing's store, made of many small blocks, would grow it a
// page at a time (every growth a new buffer, whose size the garbage
// collector then weighs), where a quarter more of what it holds, taken at
// once, leaves room for many blocks.
function wasmImports(holder) {
    return {
        env: {
            emscripten_notify_memory_growth() {
                const { memory } = holder.instance.exports;
                try {
                    memory.grow(Math.ceil(memory.buffer.byteLength / kPage / kGrowthDivisor));
                } catch {
                    // The module's limit: it grows no further than it asked.
                }
            },
            getentropy(at, length) {
                globalThis.crypto.getRandomValues(new Uint8Array(holder.instance.exports.memory.buffer, at, length));
                return 0;
            },
        },
        wasi_snapshot_preview1: {
            clock_time_get(clockId, precision, out) {
                const nanoseconds = BigInt(Date.now()) * 1000000n;
                new DataView(holder.instance.exports.memory.buffer).setBigUint64(out, nanoseconds, true);
                return 0;
            },
            proc_exit(code) {
                throw failure(Error, 'ERR_ZRFTPSN_MEMORY', `the WebAssembly module stopped (status ${code}); memory ran out?`);
            },
        },
    };
}

// The largest moment a Date holds, in milliseconds either side of 1970.
const kDateLimit = 8.64e15;
// WebAssembly's unit of memory.
const kPage = 65536;
// Memory the module may keep between calls; past it, the instance is
// dropped after the call (WebAssembly memory never shrinks) and a fresh one
// made from the compiled module at the next, so one large listing does not
// hold its memory for the life of the page.
const kKeptBytes = 32 << 20;
// A growth of the module's memory takes this part of what it holds more.
const kGrowthDivisor = 4;

function createApi(instance) {
    const w = instance.exports;
    w._initialize();
    const encoder = new TextEncoder();
    const decoder = new TextDecoder();
    const utf16 = new TextDecoder('utf-16le');
    // Reads ASCII bytes as they are (WHATWG's "latin1" is Windows-1252,
    // which keeps every byte below 0x80 as its own character).
    const latin1 = new TextDecoder('latin1');

    // A text argument as bytes: a string as UTF-8, bytes as they are.
    function bytesOf(text, what) {
        if (typeof text === 'string') return encoder.encode(text);
        if (text instanceof Uint8Array) return text;
        if (text instanceof ArrayBuffer) return new Uint8Array(text);
        if (ArrayBuffer.isView(text)) return new Uint8Array(text.buffer, text.byteOffset, text.byteLength);
        throw failure(TypeError, 'ERR_INVALID_ARG_TYPE',
            `${what} must be a string or a Uint8Array, not ${text === null ? 'null' : typeof text}`);
    }

    // Room for size bytes in the module's memory, to be given to zr_free.
    function alloc(size) {
        const at = w.zr_alloc(size);
        if (!at) throw failure(RangeError, 'ERR_ZRFTPSN_MEMORY', 'out of memory for a text');
        return at;
    }

    // The bytes copied into the module's memory: their place there.
    function copyIn(bytes) {
        const at = alloc(bytes.length);
        new Uint8Array(w.memory.buffer, at, bytes.length).set(bytes);
        return at;
    }

    // Calls fn with (pointer, length) of each text copied into the module's
    // memory, and frees them after.
    function withTexts(texts, fn) {
        const blocks = [];
        try {
            for (const bytes of texts) blocks.push(copyIn(bytes), bytes.length);
            return fn(...blocks);
        } finally {
            for (let i = 0; i < blocks.length; i += 2) w.zr_free(blocks[i]);
        }
    }

    // As listingIn, a part of kPieceBytes at a time, between() awaited
    // between the parts.
    async function listingInSteps(text, between) {
        const bytes = typeof text === 'string' ? undefined : bytesOf(text, 'text');
        const size = bytes ? bytes.length : text.length;
        if (size <= kPieceBytes) return listingIn(text);
        const at = alloc(size);
        try {
            for (let from = 0; from < size; from += kPieceBytes) {
                if (from > 0) await between();
                // The memory's buffer taken anew: another parse may have
                // grown it between.
                const into = new Uint8Array(w.memory.buffer, at + from, Math.min(kPieceBytes, size - from));
                if (bytes) {
                    into.set(bytes.subarray(from, from + into.length));
                    continue;
                }
                const part = text.slice(from, from + into.length);
                const { read, written } = encoder.encodeInto(part, into);
                if (read !== part.length || written !== read) {
                    // Not ASCII alone: at once, as listingIn reads it.
                    w.zr_free(at);
                    return listingIn(text);
                }
            }
        } catch (error) {
            w.zr_free(at);
            throw error;
        }
        let bytewise;
        return { at, size, bytewise: bytes ? () => (bytewise ??= latin1.decode(bytes)) : () => text };
    }

    // A listing's text copied into the module's memory, to be freed with
    // zr_free: its place and size there, and its bytes as a string of one
    // character each (so that a run of its ASCII bytes reads as the same run
    // of characters), made at most once. A string of ASCII alone, as most
    // listings are, is that string itself, and is written into the module
    // as UTF-8 with no copy of its bytes on this side.
    function listingIn(text) {
        if (typeof text === 'string') {
            const at = alloc(text.length);
            const { read, written } = encoder.encodeInto(text, new Uint8Array(w.memory.buffer, at, text.length));
            if (read === text.length && written === read) return { at, size: written, bytewise: () => text };
            w.zr_free(at);
        }
        const bytes = bytesOf(text, 'text');
        let bytewise;
        return { at: copyIn(bytes), size: bytes.length, bytewise: () => (bytewise ??= latin1.decode(bytes)) };
    }

    // The JSON value of the reply a call left, of size bytes; what the C++
    // interface raised, as an error: a RangeError for an option it does not
    // take (a zone), an Error for memory run out.
    function reply(size) {
        const failed = size >>> 0 === 0xFFFFFFFF;
        const bytes = new Uint8Array(w.memory.buffer, w.zr_reply(), failed ? w.zr_reply_size() : size);
        const value = JSON.parse(decoder.decode(bytes));
        if (!failed) return value;
        if (value.error === 'argument') throw failure(RangeError, 'ERR_ZRFTPSN_ZONE', value.message);
        throw failure(Error, value.error === 'memory' ? 'ERR_ZRFTPSN_MEMORY' : 'ERR_ZRFTPSN', value.message);
    }

    // The id a system argument names: an id, a name as the tool takes it
    // (display name, alias, "auto"), or an object with an id (what the
    // identify functions give). Throws for anything that names none.
    function systemId(system) {
        if (system === undefined || system === null) return SysId.Auto;
        if (typeof system === 'object' && typeof system.id === 'number') return systemId(system.id);
        if (typeof system !== 'number' && typeof system !== 'string') {
            throw failure(TypeError, 'ERR_INVALID_ARG_TYPE', `a system is an id or a name, not ${typeof system}`);
        }
        const text = String(system);
        const id = withTexts([encoder.encode(text)], (at, size) => w.zr_system_id(at, size));
        if (id === 0) throw failure(RangeError, 'ERR_ZRFTPSN_UNKNOWN_SYSTEM', `no system is called ${JSON.stringify(text)}`);
        return id;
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

    function nowMilliseconds(now) {
        const ms = now instanceof Date ? now.getTime() : now;
        if (typeof ms !== 'number') {
            throw failure(TypeError, 'ERR_INVALID_ARG_TYPE', 'now must be a Date or milliseconds since 1970');
        }
        if (!(Math.abs(ms) <= kDateLimit)) {
            throw failure(RangeError, 'ERR_OUT_OF_RANGE', `now must be a valid Date, within ${kDateLimit} ms of 1970`);
        }
        return ms;
    }

    // The Date of a moment's fields.
    function dateOf(year, month, day, hour, minute, second, nanosecond) {
        const date = new Date(0);
        // setUTCFullYear, unlike Date.UTC, takes years below 100 as they are.
        date.setUTCFullYear(year, month - 1, day);
        date.setUTCHours(hour, minute, second, Math.floor(nanosecond / 1e6));
        return date;
    }

    // The table zr_parse or zr_parse_more left (binding.cpp's Table):
    // numbers, and texts as runs of the parsed text (bytewise(), asked for
    // only where the table refers to it), of the ASCII texts after it, or of
    // the other texts, each decoded once; make(table, i, n) gives the value
    // of the entry whose numbers start at i, undefined to leave it out.
    function entriesOf(size, make, into, bytewise) {
        if (size >>> 0 === 0xFFFFFFFF) return reply(size);
        const { buffer } = w.memory;
        const [count, fields, intsAt, intsLength, sizesAt, , asciiAt, asciiLength, wideAt, wideLength, rawAt, rawLength,
            givenLength] = new Uint32Array(buffer, w.zr_reply(), 13);
        if (count === 0) return into;
        const ints = new Int32Array(buffer, intsAt, intsLength);
        const source = givenLength === 0 ? '' : bytewise();
        const ascii = latin1.decode(new Uint8Array(buffer, asciiAt, asciiLength));
        const wide = wideLength === 0 ? '' : utf16.decode(new Uint8Array(buffer, wideAt, wideLength * 2));
        const text = (i) => {
            const start = ints[i];
            const length = ints[i + 1];
            if (length < 0) return null;
            if (start < 0) return wide.slice(~start, ~start + length);
            return start < givenLength ? source.slice(start, start + length)
                : ascii.slice(start - givenLength, start - givenLength + length);
        };
        // The last text made of each of an entry's places, and what derive
        // made of it: the table gives a text an entry shares with the one
        // before it as the same run, which is then made once.
        const lastStart = new Int32Array(fields).fill(-1);
        const lastLength = new Int32Array(fields).fill(-2);
        const lastValue = [];
        const table = {
            ints, sizes: new Float64Array(buffer, sizesAt, count), raws: new Uint8Array(buffer, rawAt, rawLength), text,
            repeated(i, place, derive) {
                const start = ints[i + place];
                const length = ints[i + place + 1];
                if (start === lastStart[place] && length === lastLength[place]) return lastValue[place];
                lastStart[place] = start;
                lastLength[place] = length;
                lastValue[place] = derive(text(i + place));
                return lastValue[place];
            },
        };
        for (let n = 0, i = 0; n < count; n += 1, i += fields) {
            const value = make(table, i, n);
            if (value !== undefined) into.push(value);
        }
        return into;
    }

    // The positions of an entry's numbers in its row of the table.
    const kType = 0, kMode = 1, kTimed = 2, kYear = 3, kUtc = 12, kDate = 13, kName = 15, kTarget = 17, kLine = 19,
        kTimeText = 21, kPermissions = 23, kOwner = 25, kGroup = 27, kUnique = 29, kRights = 31, kRaw = 33, kLinks = 35;
    // What kLinks holds for a line the module left to this side to read.
    const kLinksUnread = -2;

    const momentAt = ({ ints }, i) => (ints[i + kTimed] === 1 && ints[i + kUtc] === 1
        ? dateOf(...ints.subarray(i + kYear, i + kYear + 7)) : null);

    function entryAt(table, i, n) {
        const { ints, sizes, text } = table;
        const size = sizes[n];
        const t = i + kYear;
        const entry = {
            type: kTypeNames[ints[i + kType]], size: size < 0 ? null : size, date: text(i + kDate),
            time: momentAt(table, i), timeText: text(i + kTimeText),
            timestamp: ints[i + kTimed] !== 1 ? null : {
                year: ints[t], month: ints[t + 1], day: ints[t + 2], hour: ints[t + 3], minute: ints[t + 4],
                second: ints[t + 5], nanosecond: ints[t + 6], fractionDigits: ints[t + 7],
                precision: kPrecisions[ints[t + 8]], utc: ints[t + 9] === 1,
            },
            name: text(i + kName), target: text(i + kTarget), line: text(i + kLine),
            permissions: text(i + kPermissions), mode: ints[i + kMode] < 0 ? null : ints[i + kMode],
            owner: text(i + kOwner), group: text(i + kGroup), unique: text(i + kUnique),
            rights: text(i + kRights),
        };
        if (ints[i + kRaw + 1] >= 0) entry.raw = table.raws.slice(ints[i + kRaw], ints[i + kRaw] + ints[i + kRaw + 1]);
        return entry;
    }

    // The options object, checked: undefined and null are no options.
    function optionsOf(options) {
        if (options === undefined || options === null) return {};
        if (typeof options !== 'object') {
            throw failure(TypeError, 'ERR_INVALID_ARG_TYPE', `options must be an object, not ${typeof options}`);
        }
        return options;
    }

    // No system could read a text with words in it: not an empty directory,
    // whatever the empty list suggests.
    const hasWords = (bytes) => bytes.some((byte) => byte > 32);

    // Entries per table: a listing is handed over in tables of this many,
    // each in the room the one before used, so that a large listing's
    // table touches no more memory than a small one's.
    const kEntriesPerTable = 4096;
    // Bytes of text per piece where the caller lets other work run between
    // the steps: each piece's parse, as each table, a few milliseconds.
    const kPieceBytes = 1 << 20;

    // The listing's entries as maker(parsed) makes them, parsed ({mlsd}:
    // whether the module read the text as MLSD) (timeTexts: whether it reads
    // the times' ISO texts): at once, or (with between, a function resolving
    // when other work has had its turn) a step at a time, between() awaited
    // after each: the text copied into the module a part at a time, then
    // read a piece at a time, then its entries made a table at a time.
    // mlsdForm: read a text of MLSD's form as MLSD whatever the system.
    function parseEntries(text, given, { maker = () => entryAt, timeTexts = true, between = undefined,
        mlsdForm = false } = {}) {
        const options = optionsOf(given);
        if (typeof text !== 'string') bytesOf(text, 'text');
        const named = systemId(options.system);
        const hasNow = options.now !== undefined && options.now !== null;
        const now = hasNow ? nowMilliseconds(options.now) : 0;
        const texts = [bytesOf(options.dir ?? '', 'dir'), bytesOf(options.zone ?? '', 'zone'),
            bytesOf(options.greeting ?? '', 'greeting'), bytesOf(options.syst ?? '', 'syst')];
        // The listing's first step: its system, and its first table (or its
        // first piece read), with pending naming the listing while steps are
        // left.
        const start = (listing) => {
            const first = withTexts(texts, (dirAt, dirSize, zoneAt, zoneSize, ...server) => w.zr_parse(named,
                listing.at, listing.size, dirAt, dirSize, options.names ? 1 : 0, hasNow ? 1 : 0, now, zoneAt, zoneSize,
                kEntriesPerTable, timeTexts ? 1 : 0, ...server, mlsdForm ? 1 : 0, between ? kPieceBytes : 0));
            if (first >>> 0 === 0xFFFFFFFF) reply(first);
            const id = w.zr_parsed_system();
            const pending = w.zr_pending_listing();
            try {
                const recognized = id !== SysId.Auto
                    || !hasWords(new Uint8Array(w.memory.buffer, listing.at, listing.size));
                if (!recognized && options.strict) {
                    throw failure(Error, 'ERR_ZRFTPSN_NO_LISTING', 'no listing form was recognised in the text');
                }
                const make = maker({ mlsd: w.zr_mlsd_form() === 1 });
                return { result: { id, recognized, entries: entriesOf(first, make, [], listing.bytewise) }, make, pending };
            } catch (error) {
                w.zr_parse_drop(pending);
                throw error;
            }
        };
        const next = (listing, { result, make }, pending) =>
            entriesOf(w.zr_parse_more(pending, kEntriesPerTable), make, result.entries, listing.bytewise);
        if (!between) {
            const listing = listingIn(text);
            let pending = 0;
            try {
                const started = start(listing);
                for (pending = started.pending; pending !== 0; pending = w.zr_pending_listing()) {
                    next(listing, started, pending);
                }
                return started.result;
            } finally {
                w.zr_parse_drop(pending);
                w.zr_free(listing.at);
            }
        }
        return (async () => {
            const listing = await listingInSteps(text, between);
            let pending = 0;
            try {
                if (listing.size > kPieceBytes) await between();
                const started = start(listing);
                for (pending = started.pending; pending !== 0; pending = w.zr_pending_listing()) {
                    await between();
                    next(listing, started, pending);
                }
                return started.result;
            } finally {
                w.zr_parse_drop(pending);
                w.zr_free(listing.at);
            }
        })();
    }

    // The link count of an ls line: the word after the permissions, where
    // they begin the line; the module reads it in ASCII lines.
    function hardLinkCountOf(table, i) {
        const links = table.ints[i + kLinks];
        if (links !== kLinksUnread) return links < 0 ? undefined : links;
        const line = table.text(i + kLine);
        const permissions = table.text(i + kPermissions);
        if (permissions === null || !line.startsWith(permissions)) return undefined;
        const count = /^\S+ +(\d+) /.exec(line);
        return count ? Number(count[1]) : undefined;
    }

    // The facts of an MLSD line, by lower-case name.
    function factsOf(line) {
        const facts = new Map();
        const end = line.indexOf(' ');
        for (const fact of line.slice(0, end < 0 ? line.length : end).split(';')) {
            const is = fact.indexOf('=');
            if (is > 0) facts.set(fact.slice(0, is).toLowerCase(), fact.slice(is + 1));
        }
        return facts;
    }

    // The date with the spaces before its last word as one, as / +(?=\S+$)/
    // replaced by ' ' gives it, without matching the whole date for each
    // entry: most dates have one space there, or none.
    function oneSpaceBeforeLastWord(date) {
        const last = date.lastIndexOf(' ');
        if (last < 1 || last === date.length - 1 || date[last - 1] !== ' ') return date;
        // The word after the spaces ends the date only where no other white
        // space (a tab, a no-break space) is in it.
        if (/\s/.test(date.slice(last + 1))) return date;
        let first = last - 1;
        while (first > 0 && date[first - 1] === ' ') first -= 1;
        return date.slice(0, first) + date.slice(last);
    }

    // The permissions of a mode's low nine bits, one frozen object per bits
    // shared by every entry that has them: a listing's entries mostly
    // repeat a few modes, and an object each is most of what a large one
    // costs to collect.
    const sharedPermissions = [];
    const permissionsOf = (mode) => (sharedPermissions[mode & 0o777] ??= Object.freeze(
        { user: (mode >> 6) & 7, group: (mode >> 3) & 7, world: mode & 7 }));

    const orUndefined = (text) => text ?? undefined;

    // A size as a number the engine keeps in the entry itself where it is
    // a 31-bit integer, as nearly every size is, rather than a double in
    // a box of its own for each entry: the same number.
    const kSmallInt = 2 ** 30;
    const sizeOf = (size) => (size < kSmallInt ? Math.max(size, 0) | 0 : size);

    // An entry as basic-ftp's FileInfo, made straight from the table; the
    // directory's entries for itself and its parent left out, as basic-ftp's
    // own parsers leave them.
    function fileInfoAt(table, i, n, mlsd) {
        const { ints, sizes, text, repeated } = table;
        const name = text(i + kName);
        if (name === '.' || name === '..') return undefined;
        const time = momentAt(table, i) ?? undefined;
        // As basic-ftp's own parsers write it: an MLSD time in ISO 8601, an
        // ls or MS-DOS date with one space before its last word.
        const rawModifiedAt = mlsd && time ? time.toISOString() : repeated(i, kDate, oneSpaceBeforeLastWord);
        const mode = ints[i + kMode];
        let user = repeated(i, kOwner, orUndefined);
        let group = repeated(i, kGroup, orUndefined);
        let hardLinkCount;
        if (mlsd) {
            const facts = factsOf(text(i + kLine));
            // The names before the numbers, as basic-ftp's MLSD parser has it.
            user = facts.get('unix.ownername') ?? user ?? facts.get('unix.owner') ?? facts.get('unix.uid');
            group = facts.get('unix.groupname') ?? group ?? facts.get('unix.group') ?? facts.get('unix.gid');
        } else {
            hardLinkCount = hardLinkCountOf(table, i);
        }
        return new FileInfo(name, kFileTypes[kTypeNames[ints[i + kType]]], sizeOf(sizes[n]), rawModifiedAt,
            time, mode >= 0 ? permissionsOf(mode) : undefined, hardLinkCount, text(i + kTarget) || undefined, group,
            user, text(i + kUnique) ?? undefined);
    }

    // An MLSD link without its target names it by the unique fact it shares
    // with the entry it points to.
    function linkTargetsByUnique(files) {
        const byUnique = new Map();
        for (const f of files) if (!f.isSymbolicLink && f.uniqueID !== undefined) byUnique.set(f.uniqueID, f.name);
        for (const f of files) {
            if (f.isSymbolicLink && f.link === undefined && byUnique.has(f.uniqueID)) f.link = byUnique.get(f.uniqueID);
        }
        return files;
    }

    // basic-ftp asks for MLSD wherever the server offers it and hands the
    // reply to its parser as it would a LIST reply, so a text of MLSD's form
    // is read as MLSD whatever system the LIST replies are of.
    function parseList(text, given, between = undefined) {
        let mlsd = false;
        const maker = (parsed) => {
            ({ mlsd } = parsed);
            return (table, i, n) => fileInfoAt(table, i, n, mlsd);
        };
        const parsed = parseEntries(text, given, { maker, timeTexts: false, between, mlsdForm: true });
        const filesOf = ({ entries }) => (mlsd ? linkTargetsByUnique(entries) : entries);
        return between ? parsed.then(filesOf) : filesOf(parsed);
    }

    function pathText(op, system, path, name = '') {
        return withTexts([bytesOf(path, 'path'), bytesOf(name, 'name')], (at, size, nameAt, nameSize) =>
            reply(w.zr_path(op, systemId(system), at, size, nameAt, nameSize)));
    }

    function pathTest(op, system, text = '') {
        return withTexts([bytesOf(text, 'text')], (at, size) => w.zr_path_test(op, systemId(system), at, size) !== 0);
    }

    return {
        parse: (text, options) => parseEntries(text, options).entries,
        parseListing: (text, options) => {
            const { id, recognized, entries } = parseEntries(text, options);
            return { system: named(id), recognized, entries };
        },
        parseList: (text, options) => parseList(text, options),
        parseAsync: async (text, options) => (await parseEntries(text, options, { between: nextTurn })).entries,
        parseListAsync: (text, options) => parseList(text, options, nextTurn),
        identifyGreeting: (text, held) => named(identify(0, text, held === undefined ? SysId.Auto : systemId(held))),
        identifySyst: (text) => named(identify(1, text)),
        identifyDirstyle: (text) => named(identify(2, text)),
        identifyPath: (text) => named(identify(3, text)),
        identifyListing: (text) => {
            const { id, ...more } = identifyListing(text);
            return { ...named(id), ...more };
        },
        systems: () => reply(w.zr_systems()).map(([id, name]) => ({ id, name })),
        systemLabel: (system) => reply(w.zr_system_label(systemId(system))),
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
        memoryBytes: () => w.memory.buffer.byteLength,
    };
}

// The package around one instance at a time: made at the first call from
// the module's bytes (defaultWasm(): the file beside this one where it can
// be read at once, else undefined and init() is needed), and replaced by a
// fresh one after a call that left it holding much memory.
function createPackage(defaultWasm, fetchDefaultWasm) {
    let compiled = null;
    let api = null;
    let loading = null;

    function instantiate() {
        const holder = {};
        holder.instance = new WebAssembly.Instance(compiled, wasmImports(holder));
        api = createApi(holder.instance);
        return api;
    }

    function compiledOf(wasm) {
        if (wasm instanceof WebAssembly.Module) return wasm;
        if (wasm instanceof ArrayBuffer || ArrayBuffer.isView(wasm)) return new WebAssembly.Module(wasm);
        throw failure(TypeError, 'ERR_INVALID_ARG_TYPE', 'wasm must be the module\'s bytes or a WebAssembly.Module');
    }

    function initSync(wasm) {
        if (compiled) return;
        compiled = compiledOf(wasm);
        instantiate();
    }

    // Bytes, a compiled module, or where to fetch the bytes from (a URL, its
    // text, a Response or a promise of one); default the file beside this one.
    async function init(options = {}) {
        if (compiled) return;
        loading ??= (async () => {
            let wasm = await (options?.wasm ?? defaultWasm() ?? fetchDefaultWasm());
            if (typeof wasm === 'string' || wasm instanceof URL) wasm = await fetch(wasm);
            if (typeof Response !== 'undefined' && wasm instanceof Response) {
                if (!wasm.ok) throw failure(Error, 'ERR_ZRFTPSN_WASM', `zrftpsn.wasm: HTTP ${wasm.status} from ${wasm.url}`);
                wasm = await wasm.arrayBuffer();
            }
            if (!(wasm instanceof WebAssembly.Module)) wasm = await WebAssembly.compile(wasm);
            initSync(wasm);
        })();
        try {
            await loading;
        } finally {
            loading = null;
        }
    }

    function current() {
        if (api) return api;
        if (compiled) return instantiate();
        const wasm = defaultWasm();
        if (wasm === undefined) {
            throw failure(Error, 'ERR_ZRFTPSN_NOT_INITIALIZED',
                'call await init() (or initSync(bytes of zrftpsn.wasm)) before the first use');
        }
        initSync(wasm);
        return api;
    }

    // A call of the current instance; memory a large listing made it take is
    // given back after.
    const call = (name) => (...args) => {
        const instance = current();
        try {
            return instance[name](...args);
        } finally {
            if (instance.memoryBytes() > kKeptBytes && api === instance) api = null;
        }
    };

    // An async call keeps its instance to its end; memory it took is given
    // back after it as after any call.
    const callAsync = (name) => async (...args) => {
        const instance = current();
        try {
            return await instance[name](...args);
        } finally {
            if (instance.memoryBytes() > kKeptBytes && api === instance) api = null;
        }
    };

    const exported = {
        parseAsync: callAsync('parseAsync'), parseListAsync: callAsync('parseListAsync'),
        SysId, FileType, FileInfo, init, initSync,
        memoryBytes: () => (api ? api.memoryBytes() : 0),
    };
    for (const name of ['parse', 'parseListing', 'parseList', 'identifyGreeting', 'identifySyst', 'identifyDirstyle',
        'identifyPath', 'identifyListing', 'systems', 'systemLabel', 'systemId', 'version', 'catTail', 'cutTail',
        'clipName', 'dirName', 'isCase', 'isDirUp', 'isRoot', 'isWild']) {
        exported[name] = call(name);
    }
    return withBasicFtp(exported);
}

// The text of an FTP reply: basic-ftp's FTPResponse or the text itself.
const replyText = (reply) => (typeof reply === 'object' && reply !== null ? reply.message : reply);

// The helpers for basic-ftp, over the package's own functions.
function withBasicFtp(z) {
    const settings = new WeakMap();

    // The directory a PWD reply names: between its first and last double
    // quote, doubled quotes inside read as one; undefined where it has none.
    function pwdPath(message) {
        const quoted = /"((?:[^"]|"")*)"/.exec(message ?? '');
        return quoted ? quoted[1].replaceAll('""', '"') : undefined;
    }

    // A reply to a command the server may refuse: basic-ftp raises an error
    // for a refusal, which leaves the control connection as it was.
    async function tolerated(client, command) {
        try {
            const response = await client.send(command);
            return response.message;
        } catch (error) {
            if (typeof error?.code === 'number' && error.code >= 400) return undefined;
            throw error;
        }
    }

    // Reads SYST (a refusal leaves the listing to decide) and PWD once, and
    // sets client.parseList to read every listing with what they and the
    // greeting (options.greeting: what client.access() resolved to) name.
    // The directory follows client.cd.
    async function useWith(client, options = {}) {
        const state = {
            ...options,
            greeting: replyText(options.greeting),
            syst: options.syst === undefined ? await tolerated(client, 'SYST') : replyText(options.syst),
            dir: options.dir ?? pwdPath(await tolerated(client, 'PWD')),
        };
        if (state.greeting === undefined) delete state.greeting;
        if (state.syst === undefined) delete state.syst;
        if (state.dir === undefined) delete state.dir;
        client.parseList = (raw) => z.parseList(raw, state);
        if (!settings.has(client)) {
            const cd = client.cd.bind(client);
            client.cd = async (path) => {
                const response = await cd(path);
                const dir = pwdPath(await tolerated(client, 'PWD'));
                if (dir === undefined) delete state.dir;
                else state.dir = dir;
                return response;
            };
        }
        settings.set(client, state);
        // What the server named (Other: nothing, and the listings decide).
        const greeting = state.greeting === undefined ? null : z.identifyGreeting(state.greeting);
        const system = greeting && greeting.id !== SysId.Other ? greeting
            : state.syst === undefined ? { id: SysId.Other, name: z.systemLabel(SysId.Other) } : z.identifySyst(state.syst);
        return { system, dir: state.dir };
    }

    // client.list(path) read with useWith's settings (made at the first
    // call); a path given is the directory its listing names.
    async function listWith(client, path = '', options = {}) {
        if (!settings.has(client)) await useWith(client, options);
        const state = settings.get(client);
        if (path === '') return client.list();
        const dir = state.dir;
        state.dir = path;
        try {
            return await client.list(path);
        } finally {
            if (dir === undefined) delete state.dir;
            else state.dir = dir;
        }
    }

    return { ...z, useWith, listWith };
}
