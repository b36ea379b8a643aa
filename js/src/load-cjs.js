
// require()'s loading: Node (or a bundle made for Node), so the module file
// beside this one is read at the first call. A bundle that did not carry
// the file beside itself passes its bytes to initSync or init first.
const wasmPath = () => require('node:path').join(__dirname, 'zrftpsn.wasm');

function wasmBeside() {
    try {
        return require('node:fs').readFileSync(wasmPath());
    } catch {
        return undefined;
    }
}

module.exports = createPackage(wasmBeside, () => {
    throw failure(Error, 'ERR_ZRFTPSN_WASM', `no ${wasmPath()}: pass its bytes to initSync() or init({ wasm })`);
});
module.exports.default = module.exports;
