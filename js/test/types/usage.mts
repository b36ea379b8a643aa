// Compiled, not run: the declarations describe what the ES module gives,
// the way basic-ftp's users and TypeScript's strict mode see it.
import { Client, FileInfo as BasicFileInfo } from 'basic-ftp';
import zrftpsn, { type Entry, parse, parseList, SysId, identifySyst } from 'zrftpsn';

const entries: Entry[] = parse(new Uint8Array([45]), { system: SysId.Unix, dir: '/', now: new Date(), names: false });
const sizes: (number | null)[] = entries.map((e) => e.size);
const iso: (string | null)[] = entries.map((e) => e.time?.toISOString() ?? e.timeText);
const kind: 'file' | 'dir' | 'link' | 'disk' | 'unknown' | undefined = entries[0]?.type;

const client = new Client();
const system = identifySyst('215 UNIX Type: L8');
// Our FileInfo must be assignable where basic-ftp wants its own.
client.parseList = (raw: string): BasicFileInfo[] => parseList(raw, { system });
client.parseList = (raw: string): BasicFileInfo[] => zrftpsn.parseList(raw);

const joined: string = zrftpsn.catTail('vms', 'DISK:[USER]', 'A.TXT');
const wild: boolean = zrftpsn.isWild(SysId.MvsIbm, 'A.*');
export { sizes, iso, kind, joined, wild };

// The helpers take basic-ftp's own Client, and init the package's own file.
const settings: Promise<{ system: { id: number }; dir?: string }> = zrftpsn.useWith(client, { zone: 'UTC' });
const listed: Promise<BasicFileInfo[]> = zrftpsn.listWith(client, '/pub');
const ready: Promise<void> = zrftpsn.init({ wasm: new URL('https://example.com/zrftpsn.wasm') });
const recognized: boolean = zrftpsn.parseListing('x', { strict: false }).recognized;
const later: Promise<BasicFileInfo[]> = zrftpsn.parseListAsync('x');
export { settings, listed, ready, recognized, later };
