
// The ES module's loading, for browsers and bundlers: no Node module and no
// top-level await, so it bundles for any target. await init() fetches the
// module file beside this one (the URL below is the form bundlers follow to
// copy the file), or takes the bytes or where to fetch them from.
const api = createPackage(() => undefined, () => fetch(new URL('./zrftpsn.wasm', import.meta.url)));

export default api;
