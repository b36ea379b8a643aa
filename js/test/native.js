// The native tool that the package's answers are held against: the one
// ZRFTPSN_TOOL names (./dev test passes its own build's), else the one that
// ./dev run or a plain CMake build in build/ made.
import { spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

export const sourceDir = join(dirname(fileURLToPath(import.meta.url)), '..', '..');

function findTool() {
    const candidates = process.env.ZRFTPSN_TOOL
        ? [process.env.ZRFTPSN_TOOL]
        : ['build', 'build-test'].map((dir) => join(sourceDir, dir, 'tools', 'zrftpsn'));
    const found = candidates.find((path) => existsSync(path));
    if (!found) {
        throw new Error(`no native zrftpsn tool at ${candidates.join(' or ')}: build it (./dev run) or set ZRFTPSN_TOOL`);
    }
    return found;
}

const tool = findTool();

// The tool's standard output for args, with input on its standard input;
// a failing run fails the test that asked.
export function runTool(args, input) {
    const run = spawnSync(tool, args, { input, maxBuffer: 64 << 20 });
    if (run.status !== 0) {
        throw new Error(`zrftpsn ${args.join(' ')} exited ${run.status}: ${run.stderr}`);
    }
    return run.stdout.toString('utf8');
}

// The tool's --json output: one object per line.
export function toolJson(args, input) {
    return runTool(args, input).split('\n').filter((line) => line !== '').map((line) => JSON.parse(line));
}
