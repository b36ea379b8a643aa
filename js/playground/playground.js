// The page: the listing and the system from the form (and at first from the
// address, ?system=ID&text=URL-ENCODED-TEXT), parsed once typing pauses, the
// address kept in step so a link shows the same listing (a short one: a
// long text stays out of the address).
import * as zrftpsn from '../dist/index.js';

// Typing pauses this long before a parse.
const kPauseMs = 250;
// Rows drawn at once; the rest wait for "Show more".
const kRowsPerPage = 500;
// The longest text the address carries.
const kAddressText = 4000;

const form = {
    system: document.getElementById('system'),
    names: document.getElementById('names'),
    text: document.getElementById('text'),
};
const status = document.getElementById('status');
const head = document.querySelector('#entries thead tr');
const rows = document.querySelector('#entries tbody');

// The table's columns: [field, title, the cell's text of an entry]; those
// of the optional fields only when some entry has one.
const kColumns = [
    ['type', 'Type', (e) => e.type],
    ['size', 'Size', (e) => (e.size === null ? '-' : String(e.size))],
    ['date', 'Date', (e) => e.date],
    ['time', 'Time', (e) => e.timeText ?? ''],
    ['name', 'Name', (e) => e.name],
    ['target', 'Target', (e) => e.target],
];
const kOptionalColumns = [
    ['permissions', 'Permissions', (e) => e.permissions ?? ''],
    ['mode', 'Mode', (e) => (typeof e.mode === 'number' ? e.mode.toString(8).padStart(4, '0') : '')],
    ['owner', 'Owner', (e) => e.owner ?? ''],
    ['group', 'Group', (e) => e.group ?? ''],
];

// Every id a listing can be parsed as: the catalogue's systems by their
// names, then the variants and listing forms by the interface's names.
function systemOptions() {
    const base = new Map(zrftpsn.systems().map(({ id, name }) => [id, name]));
    const options = [];
    for (const [key, id] of Object.entries(zrftpsn.SysId)) {
        if (id === zrftpsn.SysId.Auto) continue;
        options.push([id, base.has(id) ? `${base.get(id)} (${id})` : `${zrftpsn.systemLabel(id)}: ${key} (${id})`]);
    }
    return options.sort(([a], [b]) => (b >= 2400) - (a >= 2400) || a - b);
}

function columnsFor(entries) {
    const present = ([field]) => entries.some((e) => e[field] !== undefined && e[field] !== null);
    return [...kColumns, ...kOptionalColumns.filter(present)];
}

// Sizes right-aligned; types and names coloured by the entry's type.
function cellClass(field, entry) {
    if (field === 'size') return 'number';
    return field === 'type' || field === 'name' ? entry.type : '';
}

// Invisible and direction-changing characters (C0, DEL, C1, the
// bidirectional controls and zero-width marks) as visible escapes, so that
// a name cannot hide or reorder what the table shows.
const kUnseen = /[\u0000-\u001f\u007f-\u009f\u061c\u200b-\u200f\u202a-\u202e\u2060-\u2069\ufeff]/g;
const visible = (text) => text.replace(kUnseen, (c) => `\\u${c.charCodeAt(0).toString(16).padStart(4, '0')}`);

let shown = [];
let columns = [];

function appendRows(count) {
    const from = rows.rows.length;
    for (const e of shown.slice(from, from + count)) {
        const row = rows.insertRow();
        for (const [field, , text] of columns) {
            const td = row.insertCell();
            td.dataset.field = field;
            td.textContent = visible(text(e));
            const className = cellClass(field, e);
            if (className) td.className = className;
        }
    }
    more.hidden = rows.rows.length >= shown.length;
    more.textContent = `Show ${Math.min(kRowsPerPage, shown.length - rows.rows.length)} more of ${shown.length - rows.rows.length}`;
}

function render() {
    const options = { system: form.system.value || undefined, names: form.names.checked };
    const text = form.text.value;
    const { system, entries } = zrftpsn.parseListing(text, options);
    const how = options.system ? 'Parsed as' : 'Identified from the listing\'s form:';
    const count = `${entries.length} ${entries.length === 1 ? 'entry' : 'entries'}`;
    status.textContent = text.trim() === '' ? 'Paste a listing above.'
        : system.id === zrftpsn.SysId.Auto ? 'No listing form was recognised in the text: pick a system.'
            : `${how} ${system.name} (${system.id}): ${count}`;
    status.dataset.system = String(system.id);
    columns = columnsFor(entries);
    head.replaceChildren(...columns.map(([field, title]) => {
        const th = document.createElement('th');
        th.textContent = title;
        if (field === 'size') th.className = 'number';
        return th;
    }));
    rows.replaceChildren();
    shown = entries;
    appendRows(kRowsPerPage);
    const address = new URL(location.href);
    address.search = '';
    if (options.system) address.searchParams.set('system', options.system);
    if (options.names) address.searchParams.set('names', '1');
    if (text && text.length <= kAddressText) address.searchParams.set('text', text);
    history.replaceState(null, '', address);
}

const more = document.getElementById('more');
more.addEventListener('click', () => appendRows(kRowsPerPage));

try {
    await zrftpsn.init();
} catch (error) {
    status.textContent = `The WebAssembly module did not load (${error.message}). Serve the page over HTTP with the`
        + ' package\'s dist/ beside playground/ (./dev playground); a page opened as a file cannot load it.';
    status.dataset.failed = 'true';
    throw error;
}
document.getElementById('version').textContent = zrftpsn.version();
for (const [id, label] of systemOptions()) form.system.add(new Option(label, String(id)));

// The address may name a system by id or by any name the tool takes; one
// it does not name (or "auto") leaves it to the listing's form.
function systemOfAddress(name) {
    try {
        const id = String(zrftpsn.systemId(name));
        return [...form.system.options].some((option) => option.value === id) ? id : '';
    } catch {
        return '';
    }
}

const query = new URLSearchParams(location.search);
form.system.value = query.has('system') ? systemOfAddress(query.get('system')) : '';
form.names.checked = query.get('names') === '1';
form.text.value = query.get('text') ?? '';
let pending = 0;
for (const input of Object.values(form)) {
    input.addEventListener('input', () => {
        clearTimeout(pending);
        pending = setTimeout(render, kPauseMs);
    });
}
render();
document.body.dataset.ready = 'true';
