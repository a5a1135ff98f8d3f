// The page's directory in memory (page/files.js) on a stand-in for Emscripten's FS: which
// names are save files, and what opening or dropping files copies in and opens.
'use strict';

const assert = require('node:assert/strict');
const test = require('node:test');

const crewdeskFiles = require('../../src/platform/web/page/files.js');

// Emscripten's FS as the page uses it: files and directories by path.
function fakeFs() {
  const files = new Map();
  const directories = new Set();
  return {
    files,
    directories,
    stat(path) {
      if (files.has(path)) {
        return { mode: 'file' };
      }
      if (directories.has(path)) {
        return { mode: 'directory' };
      }
      throw new Error('ENOENT');
    },
    isFile: (mode) => mode === 'file',
    readFile: (path) => files.get(path),
    writeFile: (path, bytes) => files.set(path, bytes),
    mkdir(path) {
      if (directories.has(path)) {
        throw new Error('EEXIST');
      }
      directories.add(path);
    },
    unlink: (path) => files.delete(path),
  };
}

const file = (name, bytes = [1, 2, 3]) => ({
  name, arrayBuffer: async () => new Uint8Array(bytes).buffer,
});

test('save files are the *.BSG names of the directory itself', () => {
  const cases = [['DEMO.BSG', true], ['demo.bsg', true], ['DEM}.BSG', true], ['B17.EXE', false],
                 ['DEMO.BSG.txt', false], ['saves/DEMO.BSG', false]];
  for (const [name, expected] of cases) {
    assert.equal(crewdeskFiles.isSaveFile(name), expected, name);
  }
});

test('opened files: the save files copied in; dropped: each then opened, in order', async () => {
  const cases = [
    ['chosen', [file('DEMO.BSG'), file('notes.txt')], false, ['/crewdesk/DEMO.BSG'],
     'Copied in: DEMO.BSG. Type the name at the prompt, without .BSG.', []],
    ['dropped', [file('b.bsg'), file('B17.EXE'), file('A.BSG')], true,
     ['/crewdesk/b.bsg', '/crewdesk/A.BSG'], 'Copied in: b.bsg, A.BSG.', ['b.bsg', 'B17.EXE', 'A.BSG']],
    ['none among them', [file('B17.EXE')], true, [], 'No *.BSG file among them.', ['B17.EXE']],
  ];
  for (const [what, list, asDrop, copied, note, opened] of cases) {
    const fs = fakeFs();
    const notes = [];
    const files = crewdeskFiles.create(() => fs, '/crewdesk', (text) => notes.push(text));
    const opens = [];
    const open = (name) => opens.push([name, files.exists(name) || !crewdeskFiles.isSaveFile(name)]);
    await files.copyIn(list, asDrop ? open : undefined);
    assert.deepEqual([...fs.files.keys()], copied, what);
    assert.deepEqual(notes, [note], what);
    assert.deepEqual(opens, opened.map((name) => [name, true]), `${what}: opened once copied`);
  }
  const fs = fakeFs();
  const files = crewdeskFiles.create(() => fs, '/crewdesk', () => {});
  files.makeDirectory('DEM}.BSG');
  files.makeDirectory('DEM}.BSG');
  assert.deepEqual([[...fs.directories], files.exists('DEM}.BSG')], [['/crewdesk/DEM}.BSG'], false],
                   'a directory, made once, is no file');
});
