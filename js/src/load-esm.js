
// The ES module's loading: the module file beside this one, read from disk
// under Node and fetched in a browser, compiled before the import resolves.
const wasmUrl = new URL('./zrftpsn.wasm', import.meta.url);
const wasmBytes = wasmUrl.protocol === 'file:'
    ? (await import('node:fs')).readFileSync(wasmUrl)
    : new Uint8Array(await (await fetch(wasmUrl)).arrayBuffer());
const wasmModule = {};
wasmModule.instance = (await WebAssembly.instantiate(wasmBytes, wasmImports(wasmModule))).instance;
const api = createApi(wasmModule.instance);

export default api;
export const {
    parse, parseListing, parseList, identifyGreeting, identifySyst, identifyDirstyle, identifyPath,
    identifyListing, systems, systemLabel, systemId, version, catTail, cutTail, clipName, dirName, isCase,
    isDirUp, isRoot, isWild,
} = api;
export { SysId, FileType, FileInfo };
