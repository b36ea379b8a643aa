// zrftpsn: FTP server systems, their directory listings and path rules, from
// the library's C++ interface built to WebAssembly.

/** The ids of the host systems and listing forms, as the C and C++ interfaces number them. */
export declare const SysId: Readonly<{
    Unix: 2400; Windows: 2401; Vm: 2402; Bull: 2403; Macintosh: 2404; Tops20: 2405; Vms: 2406; Os2: 2407;
    MvsIbm: 2408; MvsInterlink: 2409; Other: 2410; Auto: 2411; WindowsNt: 2412; Tandem: 2413; As400: 2414;
    Os9: 2415; NetWare: 2416; UnixSunos: 100; WindowsPctcp: 200; NtDosStyle: 300; NtTarvollen32: 301;
    VmsMultinet: 400; Vms401: 401; Vms402: 402; MacVersaTerm: 500; MacXelqa: 501; Mlsd: 600; Eplf: 601;
}>;

/**
 * A system as an argument: an id (2400, `SysId.Unix`), a name as the tool's `--system` takes it (a
 * display name in any case such as `"MVS (IBM)"`, an alias such as `"nt-dos"`, `"mlsd"`, or `"auto"`),
 * or what an identify function returned. A text or number that names no system throws a RangeError.
 */
export type SystemArg = number | string | { id: number };

/** A system with the tool's label of it ("Unix", "Windows NT (variant)", "MLSD"; "" for an unknown id). */
export interface NamedSystem {
    id: number;
    name: string;
}

/** A listing text: a string (sent as UTF-8) or the bytes the server sent. */
export type Text = string | Uint8Array | ArrayBuffer;

export interface ParseOptions {
    /** The host system; default "auto": the greeting's, else the SYST reply's, else the listing's own form. */
    system?: SystemArg;
    /** For "auto": the server's greeting line. */
    greeting?: Text;
    /** For "auto": the server's reply to SYST. */
    syst?: Text;
    /** The listed directory as the server names it (some hosts' listings depend on it); default "". */
    dir?: Text;
    /** The moment a date listed without a year is read against (Date or milliseconds since 1970); default the clock. */
    now?: Date | number;
    /** The text is an NLST reply, one name per line: entries of type "unknown" without size or date. */
    names?: boolean;
    /**
     * The server's time zone as an offset ("+0100", "-05:30", "UTC"): every local time of day is given in UTC
     * instead. Zone names ("Europe/Berlin") need the time-zone database, which this module cannot read: they
     * throw a RangeError, as a text that is no zone does.
     */
    zone?: string;
    /**
     * Throw an Error with code "ERR_ZRFTPSN_NO_LISTING" for a text with words in it that no system reads, which
     * otherwise gives no entries as an empty directory does (parseListing's `recognized` tells them apart).
     */
    strict?: boolean;
}

/** A time as the listing gives it. */
export interface Timestamp {
    year: number;
    month: number;
    day: number;
    /** 0 below "minute" precision. */
    hour: number;
    minute: number;
    /** 0 below "second" precision. */
    second: number;
    /** The fraction of a second as given; 0 if none. */
    nanosecond: number;
    /** The fraction's digits as listed (at most 9); 0 if none. */
    fractionDigits: number;
    /** The finest field the listing gives. */
    precision: 'day' | 'minute' | 'second';
    /** True: UTC (MLSD, EPLF, an ISO date with a zone); false: the server's local time. */
    utc: boolean;
}

/** One entry of a listing, the C++ `zrftpsn::Entry`; texts read as UTF-8 where valid, else as Windows-1252. */
export interface Entry {
    /** What the listing says the entry is, named as in the tool's `--json`. */
    type: 'file' | 'dir' | 'link' | 'disk' | 'unknown';
    /** The whole size; null where the listing gives none. Exact up to 2^53. */
    size: number | null;
    /** The date text as listed; "" where none. */
    date: string;
    /**
     * The moment the date gives, where it is known (timestamp.utc: MLSD, EPLF, a zoned ISO date, or a local time
     * of day with `zone` given); else null. A server's local time is no moment until its zone is known: it stays
     * in `date`, `timeText` and `timestamp`.
     */
    time: Date | null;
    /** The time in ISO 8601 to its precision, as the tool writes it ("2024-03-14T09:20", "...Z" when UTC); null where none. */
    timeText: string | null;
    /** The time's fields; null where none. */
    timestamp: Timestamp | null;
    /** The name; for a link the part before " -> ". */
    name: string;
    /** A link's target, after the first " -> "; else "". */
    target: string;
    /** The raw listing line the entry comes from. */
    line: string;
    /** The line's bytes, only where they are not UTF-8 (and so `line` reads them as Windows-1252). */
    raw?: Uint8Array;
    /** The permissions as the line shows them, where the library reads them. */
    permissions?: string | null;
    /** The Unix permission bits, where they can be known. */
    mode?: number | null;
    /** The owner, where the line shows one. */
    owner?: string | null;
    /** The group, where the line shows one. */
    group?: string | null;
    /** The server's id of the file as sent (MLSD's unique fact, EPLF's i), where the line gives one. */
    unique?: string | null;
    /** The rights the server grants the client on the entry (MLSD's perm fact), as sent, where the line gives them. */
    rights?: string | null;
}

/** basic-ftp's FileType numbers. */
export declare const FileType: Readonly<{ Unknown: 0; File: 1; Directory: 2; SymbolicLink: 3 }>;

/** basic-ftp's UnixPermissions: each a sum of 4 (read), 2 (write) and 1 (execute). */
export interface UnixPermissions {
    user: number;
    group: number;
    world: number;
}

/** An entry in the shape of basic-ftp's FileInfo. */
export declare class FileInfo {
    constructor(name: string);
    name: string;
    /** A VM/CMS minidisk is a Directory; an entry of unknown type Unknown. */
    type: number;
    /** 0 where the listing gives no size, as basic-ftp's parsers have it. */
    size: number;
    /** As basic-ftp's own parsers write it: an MLSD time in ISO 8601, else the date as listed with one space before its last word. */
    rawModifiedAt: string;
    /** The entry's moment, as Entry.time; undefined where none is known (a local time without `zone`). */
    modifiedAt?: Date;
    /** From the entry's mode, where the library reads one; frozen, and shared by the entries of the same bits. */
    permissions?: Readonly<UnixPermissions>;
    /** The link count of an ls line. */
    hardLinkCount?: number;
    /** A link's target; for an MLSD link without one, the name of the entry of the same unique fact. */
    link?: string;
    /** The group; from MLSD, UNIX.groupname before UNIX.group or UNIX.gid. */
    group?: string;
    /** The owner; from MLSD, UNIX.ownername before UNIX.owner or UNIX.uid. */
    user?: string;
    /** The entry's unique, where the line gives one. */
    uniqueID?: string;
    readonly isDirectory: boolean;
    readonly isSymbolicLink: boolean;
    readonly isFile: boolean;
    /** basic-ftp's old name of rawModifiedAt. */
    date: string;
}

/** Parses a LIST reply (or with `names` an NLST reply). Any text gives the entries it can; nothing in it throws. */
export declare function parse(text: Text, options?: ParseOptions): Entry[];
/**
 * As parse, with the system the listing was parsed for, and whether a system read it: false for a text with words in
 * it of no listing form (an error reply, prose), true for a listing and for an empty or blank text.
 */
export declare function parseListing(text: Text, options?: ParseOptions):
    { system: NamedSystem; recognized: boolean; entries: Entry[] };
/**
 * As parse, as basic-ftp's FileInfo objects without "." and "..", so that
 * `client.parseList = (raw) => parseList(raw, { system })` reads every host. A text of MLSD's form is
 * read as MLSD whatever the system, because basic-ftp sends MLSD where the server offers it.
 */
export declare function parseList(text: Text, options?: ParseOptions): FileInfo[];

/**
 * Where the module's bytes come from for init: the bytes, a compiled module, a URL (or its text) to fetch, or a
 * Response (or a promise of one). Default: the zrftpsn.wasm beside the package's module.
 */
export type WasmSource = Uint8Array | ArrayBuffer | WebAssembly.Module | URL | string | Response | Promise<Response>;

/**
 * Loads the WebAssembly module; resolves at once when it is loaded. Needed before the first call in a browser or a
 * bundle that does not carry zrftpsn.wasm beside itself; Node loads the file beside the package by itself.
 */
export declare function init(options?: { wasm?: WasmSource }): Promise<void>;
/** Loads the WebAssembly module from its bytes (or a compiled module) at once; nothing when it is loaded. */
export declare function initSync(wasm: Uint8Array | ArrayBuffer | WebAssembly.Module): void;
/**
 * The bytes the module's memory holds now; 0 before the first call and after a call that left more than 32 MiB,
 * which is given back.
 */
export declare function memoryBytes(): number;

/** What useWith read from the server. */
export interface ServerSettings {
    /** The system the greeting or SYST named; Other where neither named one, and the listings decide. */
    system: NamedSystem;
    /** The working directory PWD named, quotes of a z/OS data set name kept; undefined where PWD was refused. */
    dir?: string;
}

/** What useWith needs of a basic-ftp Client. */
export interface FtpClient {
    send(command: string): Promise<{ code: number; message: string }>;
    cd(path: string): Promise<unknown>;
    list(path?: string): Promise<unknown[]>;
    parseList: (rawList: string) => unknown[];
}

/**
 * Sets client.parseList to read every listing with this package: asks SYST (a refusal leaves the listing's own
 * form to decide) and PWD (its directory follows client.cd), and takes the greeting from `options.greeting`
 * (what client.access() resolved to, or its text). Further options go to each parseList.
 */
export declare function useWith(client: FtpClient,
    options?: ParseOptions & { greeting?: Text | { message: string } }): Promise<ServerSettings>;
/** client.list(path) with useWith's settings (made at the first call); a path given is the listed directory. */
export declare function listWith(client: FtpClient, path?: string,
    options?: ParseOptions & { greeting?: Text | { message: string } }): Promise<FileInfo[]>;

/**
 * As parse, letting other work run: a text of more than 1 MiB is copied into the module and read a piece of about
 * 1 MiB at a time, then the entries are made 4,096 at a time, the event loop given a turn between the steps.
 */
export declare function parseAsync(text: Text, options?: ParseOptions): Promise<Entry[]>;
/** As parseList, letting other work run as parseAsync does. */
export declare function parseListAsync(text: Text, options?: ParseOptions): Promise<FileInfo[]>;

/** The system of a greeting, given the one held (default auto: Other when no marker is found). */
export declare function identifyGreeting(greeting: Text, held?: SystemArg): NamedSystem;
/** The system of a SYST reply such as "215 UNIX Type: L8"; Other when unknown. */
export declare function identifySyst(reply: Text): NamedSystem;
/** Unix when the Windows NT directory-style reply says "off", else the MS-DOS style (300). */
export declare function identifyDirstyle(reply: Text): NamedSystem;
/** Unix, Windows, VMS or Other from the form of a directory path. */
export declare function identifyPath(path: Text): NamedSystem;
/**
 * The form of a LIST reply: the form (a host, a variant with a shape of its own, MLSD or EPLF) whose lines make
 * up more than half of the first non-blank lines, and that share (0 to 1); Other with share 0 where none does.
 */
export declare function identifyListing(text: Text): NamedSystem & { share: number };

/** The catalogue: every base system (2400..2416) with its display name, in id order. */
export declare function systems(): NamedSystem[];
/** The tool's label of a system. */
export declare function systemLabel(system: SystemArg): string;
/** The id a system argument names; throws a RangeError for a text that names none. */
export declare function systemId(system: SystemArg): number;
/** The library's version text, e.g. "4.51". */
export declare function version(): string;

/** Appends name to the directory path by the host's rule. */
export declare function catTail(system: SystemArg, path: Text, name: Text): string;
/** The last component of path. */
export declare function cutTail(system: SystemArg, path: Text): string;
/** A short display form of path; "" for a host without one. */
export declare function clipName(system: SystemArg, path: Text): string;
/** The directory name that path stands for; "" for a host without one. */
export declare function dirName(system: SystemArg, path: Text): string;
/** True when the host's names are case-sensitive. */
export declare function isCase(system: SystemArg): boolean;
/** True when name is the host's parent-directory name. */
export declare function isDirUp(system: SystemArg, name: Text): boolean;
/** True when path is the host's root. */
export declare function isRoot(system: SystemArg, path: Text): boolean;
/** True when name holds one of the host's wildcards. */
export declare function isWild(system: SystemArg, name: Text): boolean;

declare const zrftpsn: {
    init: typeof init; initSync: typeof initSync; memoryBytes: typeof memoryBytes;
    useWith: typeof useWith; listWith: typeof listWith;
    SysId: typeof SysId; FileType: typeof FileType; FileInfo: typeof FileInfo;
    parse: typeof parse; parseListing: typeof parseListing; parseList: typeof parseList;
    parseAsync: typeof parseAsync; parseListAsync: typeof parseListAsync;
    identifyGreeting: typeof identifyGreeting; identifySyst: typeof identifySyst;
    identifyDirstyle: typeof identifyDirstyle; identifyPath: typeof identifyPath;
    identifyListing: typeof identifyListing; systems: typeof systems; systemLabel: typeof systemLabel;
    systemId: typeof systemId; version: typeof version; catTail: typeof catTail; cutTail: typeof cutTail;
    clipName: typeof clipName; dirName: typeof dirName; isCase: typeof isCase; isDirUp: typeof isDirUp;
    isRoot: typeof isRoot; isWild: typeof isWild;
};
export default zrftpsn;
