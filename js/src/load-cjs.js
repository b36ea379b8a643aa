
// require()'s loading: Node alone, so the module file beside this one is
// read and compiled at once and the package is ready when require returns.
const wasmModule = {};
wasmModule.instance = new WebAssembly.Instance(
    new WebAssembly.Module(require('node:fs').readFileSync(require('node:path').join(__dirname, 'zrftpsn.wasm'))),
    wasmImports(wasmModule));

module.exports = createApi(wasmModule.instance);
module.exports.default = module.exports;
