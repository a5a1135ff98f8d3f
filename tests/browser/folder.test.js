// The game's folder (page/folder.js) on stand-ins for a folder of the File System Access API
// and for the directory in memory: what picking it copies in, what reading it again changes,
// and how saves are written back into it.
'use strict';

const assert = require('node:assert/strict');
const test = require('node:test');

const { isSaveFile } = require('../../src/platform/web/page/files.js');
const crewdeskFolder = require('../../src/platform/web/page/folder.js');

const bytes = (...values) => new Uint8Array(values);

// A folder: names to bytes, or 'directory'. Writes land when their stream closes, in the
// order kept in `written`; refuse makes them fail.
function fakeFolder(contents) {
  const folder = { name: 'game', contents, written: [], refuse: null };
  const handle = (name) => ({
    kind: contents[name] === 'directory' ? 'directory' : 'file',
    getFile: async () => ({ arrayBuffer: async () => contents[name].slice().buffer }),
    createWritable: async () => {
      let data = null;
      return {
        write: async (given) => { data = given; },
        close: async () => {
          if (folder.refuse) {
            throw new Error(folder.refuse);
          }
          contents[name] = data;
          folder.written.push(name);
        },
      };
    },
  });
  folder.entries = () => {
    const names = Object.keys(contents);
    let at = 0;
    return {
      next: async () => (at < names.length ? { done: false, value: [names[at], handle(names[at++])] }
                                            : { done: true }),
    };
  };
  folder.getFileHandle = async (name) => handle(name);
  return folder;
}

// The directory in memory, counting the writes into it.
function fakeFiles() {
  const files = {
    stored: {}, directories: [], writes: [], isSaveFile,
    exists: (name) => Object.hasOwn(files.stored, name),
    read: (name) => files.stored[name],
    write: (name, data) => { files.stored[name] = data; files.writes.push(name); },
    makeDirectory: (name) => files.directories.push(name),
    remove: (name) => { delete files.stored[name]; },
  };
  return files;
}

function opened(contents) {
  const folder = fakeFolder(contents);
  const files = fakeFiles();
  const notes = [];
  const offered = [];
  const game = crewdeskFolder.create(files, (text) => notes.push(text), (names) => offered.push(names));
  return { folder, files, notes, offered, game, pick: () => game.pick(async () => folder) };
}

test('picked: its save files copied in, a directory under a save file\'s name made', async () => {
  const { files, notes, game, pick } = opened({
    'DEMO.BSG': bytes(1), 'DEM}.BSG': 'directory', 'B17.EXE': bytes(9),
  });
  assert.equal(game.isOpen(), false);
  await pick();
  assert.equal(game.isOpen(), true);
  assert.deepEqual(files.stored, { 'DEMO.BSG': bytes(1) });
  assert.deepEqual(files.directories, ['DEM}.BSG']);
  assert.deepEqual(notes, ['Working in the folder game: saves go straight into it.']);

  for (const [error, expected] of [['AbortError', []], ['SecurityError', ['Cannot open the folder: no']]]) {
    const refused = opened({});
    await refused.game.pick(async () => { throw Object.assign(new Error('no'), { name: error }); });
    assert.deepEqual([refused.game.isOpen(), refused.notes], [false, expected], error);
  }
});

test('read again: what changed comes in, what went goes, the rest is left as it is', async () => {
  const { folder, files, game, pick } = opened({
    'SAME.BSG': bytes(1), 'CHANGED.BSG': bytes(2), 'GONE.BSG': bytes(3),
  });
  await pick();
  files.stored['OWN.BSG'] = bytes(4);  // copied in by the player, not from the folder
  files.writes = [];
  folder.contents['CHANGED.BSG'] = bytes(5);
  folder.contents['NEW.BSG'] = bytes(6);
  delete folder.contents['GONE.BSG'];
  await game.refresh();
  assert.deepEqual(files.writes.sort(), ['CHANGED.BSG', 'NEW.BSG']);
  assert.deepEqual(files.stored, {
    'SAME.BSG': bytes(1), 'CHANGED.BSG': bytes(5), 'NEW.BSG': bytes(6), 'OWN.BSG': bytes(4),
  });
});

test('a save: the backup first, then the campaign, as they were; a refusal offers them', async () => {
  const { folder, files, notes, offered, game, pick } = opened({ 'DEMO.BSG': bytes(1) });
  await pick();
  files.stored['DEMO.BSG'] = bytes(2);
  files.stored['DEM}.BSG'] = bytes(1);
  game.save(['DEMO.BSG', 'DEM}.BSG']);
  files.stored['DEMO.BSG'] = bytes(3);  // changed since: the save writes what it left
  assert.equal(game.writing(), true);
  await game.refresh();
  assert.equal(game.writing(), false);
  assert.deepEqual(folder.written, ['DEM}.BSG', 'DEMO.BSG']);
  assert.deepEqual(folder.contents, { 'DEMO.BSG': bytes(2), 'DEM}.BSG': bytes(1) });
  assert.deepEqual(files.stored['DEMO.BSG'], bytes(2),
                   'read again after the page\'s own writes, not before them');
  assert.equal(notes.at(-1), 'Saved into the folder: DEMO.BSG and DEM}.BSG.');

  folder.refuse = 'the disk is full';
  game.save(['DEMO.BSG']);
  await game.refresh();
  assert.equal(notes.at(-1), 'Not written into the folder (the disk is full): download DEMO.BSG instead:');
  assert.deepEqual(offered, [['DEMO.BSG']]);
});
