// What npm packs: the package's module, both module kinds and their
// declarations, assembled anew from src/ by the prepack step, which refuses
// in a copy of the sources that holds no module.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { cpSync, existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const packageDir = fileURLToPath(new URL('..', import.meta.url));

test('npm pack packs the module, both module kinds and their declarations', () => {
    const run = spawnSync('npm', ['pack', '--dry-run', '--json', '--loglevel=error'], { cwd: packageDir, encoding: 'utf8' });
    assert.equal(run.status, 0, run.stderr);
    const [packed] = JSON.parse(run.stdout);
    assert.deepEqual(packed.files.map((f) => f.path).sort(), ['README.md', 'dist/LICENSE', 'dist/index.cjs', 'dist/index.d.cts',
        'dist/index.d.ts', 'dist/index.js', 'dist/index.mjs', 'dist/zrftpsn.wasm', 'package.json']);
    const pkg = JSON.parse(readFileSync(join(packageDir, 'package.json'), 'utf8'));
    assert.equal(pkg.license, 'MIT');
    assert.match(readFileSync(join(packageDir, 'dist', 'LICENSE'), 'utf8'), /MIT License/);
    // Every file an export names is packed.
    const targets = JSON.stringify(pkg.exports).match(/\.\/dist\/[\w.]+/g);
    for (const target of targets) assert.ok(packed.files.some((f) => `./${f.path}` === target), target);
});

test('the prepack step refuses where no module was built', () => {
    const copy = mkdtempSync(join(tmpdir(), 'zrftpsn-fresh-'));
    try {
        // A fresh clone: the package's sources and nothing built beside them.
        cpSync(join(packageDir, 'src'), join(copy, 'js', 'src'), { recursive: true });
        cpSync(join(packageDir, 'scripts'), join(copy, 'js', 'scripts'), { recursive: true });
        cpSync(join(packageDir, 'package.json'), join(copy, 'js', 'package.json'));
        const run = spawnSync('npm', ['pack', '--dry-run', '--loglevel=error'], { cwd: join(copy, 'js'), encoding: 'utf8' });
        assert.notEqual(run.status, 0);
        assert.match(run.stderr, /no zrftpsn\.wasm.*\.\/dev wasm/);
        assert.ok(!existsSync(join(copy, 'js', 'dist')));
    } finally {
        rmSync(copy, { recursive: true, force: true });
    }
});

// To a tenth: the library grows by a few KB with many a change, and the
// figure is to tell a reader the module's size, not to fail every one.
test('both READMEs give the module\'s size as built, to within a tenth', () => {
    const kb = readFileSync(join(packageDir, 'dist', 'zrftpsn.wasm')).length / 1000;
    for (const readme of [join(packageDir, '..', 'README.md'), join(packageDir, 'README.md')]) {
        const [, stated] = readFileSync(readme, 'utf8').match(/(\d+) KB `zrftpsn\.wasm`/) ?? [];
        assert.ok(Math.abs(Number(stated) - kb) <= kb / 10, `${readme}: ${stated} KB for ${kb.toFixed(1)} KB`);
    }
});
