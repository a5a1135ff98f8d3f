// The game's folder (page/folder.js): picking one makes it one of the program's
// directories, which the files layer follows while no file is open; a refusal of the
// player's is no failure; a campaign already open stays where it is.
'use strict';

const assert = require('node:assert/strict');
const test = require('node:test');

const crewdeskDirectory = require('../../src/platform/web/page/directory.js');
const crewdeskFolder = require('../../src/platform/web/page/folder.js');

const noStorage = { getDirectory: async () => { throw new Error('no storage'); } };

function opened() {
  const directory = crewdeskDirectory.create(noStorage);
  const notes = [];
  const folder = crewdeskFolder.create(directory, (text) => notes.push(text));
  return { directory, notes, folder };
}

test('picked: a directory of the program\'s, to follow; saves are the folder\'s', async () => {
  const { directory, notes, folder } = opened();
  const game = crewdeskDirectory.memoryDirectory('game');
  await (await game.getFileHandle('DEMO.BSG', { create: true })).createWritable()
    .then(async (stream) => { await stream.write(new Uint8Array([5])); await stream.close(); });
  assert.deepEqual([folder.chosen(), folder.folderName()], [0, null], 'the page\'s own at first');
  let asked = null;
  await folder.pick(async (options) => { asked = options; return game; }, () => false);
  assert.deepEqual(asked, { id: 'crewdesk-game', mode: 'readwrite' });
  assert.equal(folder.chosen(), 1);
  assert.deepEqual(notes, ['Working in the folder game: saves go straight into it. ' +
                           'Type the name at the prompt, without .BSG.']);
  assert.deepEqual([...(await directory.read(1, 'DEMO.BSG')).bytes], [5],
                   'the files layer reads the folder itself');
  assert.equal(folder.folderName(), null, 'not the program\'s until it takes it');
  folder.bound(1);
  assert.equal(folder.folderName(), 'game');
  folder.bound(0);  // a file dropped: the page's own directory again
  assert.deepEqual([folder.chosen(), folder.folderName()], [0, null]);
});

test('a campaign open stays where it is; a refusal says nothing, a failure says why', async () => {
  const loaded = opened();
  await loaded.folder.pick(async () => crewdeskDirectory.memoryDirectory('game'), () => true);
  assert.match(loaded.notes[0], /^The campaign open stays where it is/);

  for (const [error, expected] of [['AbortError', []], ['SecurityError', ['Cannot open the folder: no']]]) {
    const refused = opened();
    await refused.folder.pick(async () => { throw Object.assign(new Error('no'), { name: error }); },
                              () => false);
    assert.deepEqual([refused.folder.chosen(), refused.notes], [0, expected], error);
  }
});
