// Compiled, not run: the declarations of the require() entry point.
import zrftpsn = require('zrftpsn');

const names: string[] = zrftpsn.parse('x', { system: 'unix' }).map((e) => e.name);
const version: string = zrftpsn.default.version();
export = { names, version };
