// The TypeScript declarations compile in strict mode for both entry points,
// and our FileInfo goes where basic-ftp's parseList wants its own.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { test } from 'node:test';

const packageDir = fileURLToPath(new URL('..', import.meta.url));

test('the declarations type-check as users compile them', () => {
    const tsc = spawnSync(process.execPath, [
        'node_modules/typescript/bin/tsc', '--noEmit', '--strict', '--module', 'nodenext', '--moduleResolution', 'nodenext',
        '--target', 'es2022', '--types', 'node', 'test/types/usage.mts', 'test/types/usage.cts',
    ], { cwd: packageDir, encoding: 'utf8' });
    assert.equal(tsc.status, 0, tsc.stdout + tsc.stderr);
});
