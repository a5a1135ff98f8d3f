// The page's directories (page/directory.js) on the in-memory one the page falls back on,
// and the page's own directory as files.js uses it: which names are save files, what opening
// or dropping files copies in and opens, the list of campaigns; how a file is written whole,
// created only under a free name, moved over another, and why a call failed.
'use strict';

const assert = require('node:assert/strict');
const test = require('node:test');

const crewdeskDirectory = require('../../src/platform/web/page/directory.js');
const crewdeskFiles = require('../../src/platform/web/page/files.js');

const noStorage = { getDirectory: async () => { throw new Error('SecurityError'); } };
const bytes = (...values) => new Uint8Array(values);
const file = (name, contents = [1, 2, 3]) => ({
  name, arrayBuffer: async () => new Uint8Array(contents).buffer,
});

async function names(directory, id = 0) {
  return (await directory.list(id)).map((entry) => `${entry.name}:${entry.kind}`).sort();
}

test('save files are the *.BSG names of the directory itself', () => {
  const cases = [['DEMO.BSG', true], ['demo.bsg', true], ['DEM}.BSG', true], ['B17.EXE', false],
                 ['DEMO.BSG.txt', false], ['saves/DEMO.BSG', false]];
  for (const [name, expected] of cases) {
    assert.equal(crewdeskFiles.isSaveFile(name), expected, name);
  }
});

test('the page\'s own directory: the origin\'s when there is one, else one in memory', async () => {
  const root = crewdeskDirectory.memoryDirectory('');
  const lasting = crewdeskDirectory.create({ getDirectory: async () => root });
  assert.equal(await lasting.lasting(), true);
  await lasting.write(0, 'DEMO.BSG', bytes(7));
  const own = await root.getDirectoryHandle('crewdesk');
  assert.deepEqual([...new Uint8Array(await (await (await own.getFileHandle('DEMO.BSG')).getFile())
    .arrayBuffer())], [7], 'in a directory of its own inside the origin\'s');
  const asked = [];
  const persisting = crewdeskDirectory.create({
    getDirectory: async () => root,
    persisted: async () => false,
    persist: async () => { asked.push('persist'); return true; },
  });
  assert.deepEqual([await persisting.keep(), await persisting.keep(), asked], [true, true, ['persist']],
                   'asked to keep the storage, once');
  for (const storage of [noStorage, undefined]) {
    const passing = crewdeskDirectory.create(storage);
    assert.equal(await passing.lasting(), false);
    assert.equal(await passing.keep(), false, 'nothing to keep');
    await passing.write(0, 'DEMO.BSG', bytes(1));
    assert.deepEqual(await names(passing), ['DEMO.BSG:file']);
  }
});

// A database for the directory as the browser keeps one: what was saved last, copied as
// IndexedDB copies it; `refuse` makes the next saves fail.
function fakeStore() {
  const store = { saved: null, saves: 0, refuse: null };
  store.load = async () => structuredClone(store.saved || []);
  store.save = async (records) => {
    if (store.refuse) {
      throw new DOMException('full', store.refuse);
    }
    store.saved = structuredClone(records);
    store.saves++;
  };
  return store;
}

test('without a writable origin directory, the page\'s own one kept in its database', async () => {
  const store = fakeStore();
  const first = crewdeskDirectory.create(noStorage, store);
  assert.equal(await first.lasting(), true, 'it outlasts the page');
  await first.write(0, 'DEMO.BSG', bytes(1, 2));
  await first.write(0, 'DEM}.BSG', bytes(9));
  await first.move(0, 'DEM}.BSG', 'OLD.BSG');
  await first.createNew(0, 'new.tmp');
  await first.remove(0, 'new.tmp');
  await (await first.ready()).getDirectoryHandle('KEPT.BSG', { create: true });
  const written = await first.stat(0, 'DEMO.BSG');

  const reloaded = crewdeskDirectory.create(noStorage, store);
  assert.deepEqual(await names(reloaded), ['DEMO.BSG:file', 'KEPT.BSG:directory', 'OLD.BSG:file'],
                   'a reload finds every change');
  assert.deepEqual((await reloaded.read(0, 'DEMO.BSG')).bytes, bytes(1, 2));
  assert.deepEqual((await reloaded.read(0, 'OLD.BSG')).bytes, bytes(9));
  assert.equal((await reloaded.stat(0, 'DEMO.BSG')).lastModified, written.lastModified,
               'with the time it had');
  assert.ok(written.lastModified > 1e12, 'a real time, for the list of campaigns');
  const again = await reloaded.write(0, 'DEMO.BSG', bytes(3));
  assert.ok(again.lastModified > written.lastModified, 'a later write is later');

  store.refuse = 'QuotaExceededError';
  await assert.rejects(reloaded.write(0, 'DEMO.BSG', bytes(4)), { name: 'QuotaExceededError' });
  await assert.rejects(reloaded.move(0, 'OLD.BSG', 'DEMO.BSG'), { name: 'QuotaExceededError' });
  await assert.rejects(reloaded.remove(0, 'OLD.BSG'), { name: 'QuotaExceededError' });
  assert.equal(reloaded.lastError(), 'QuotaExceededError');
  assert.deepEqual((await reloaded.read(0, 'DEMO.BSG')).bytes, bytes(3),
                   'a change the database refused is not kept in memory either');
  assert.deepEqual(await names(reloaded), ['DEMO.BSG:file', 'KEPT.BSG:directory', 'OLD.BSG:file']);
  store.refuse = null;
  const third = crewdeskDirectory.create(noStorage, store);
  assert.deepEqual((await third.read(0, 'DEMO.BSG')).bytes, bytes(3), 'nor in the database');

  const failing = { load: async () => { throw new DOMException('no', 'InvalidStateError'); } };
  const passing = crewdeskDirectory.create(noStorage, failing);
  assert.equal(await passing.lasting(), false, 'a database that cannot be opened: memory alone');
  await passing.write(0, 'DEMO.BSG', bytes(1));
  assert.deepEqual(await names(passing), ['DEMO.BSG:file']);
});

test('files written whole, made only under free names, moved, removed; failures named', async () => {
  const directory = crewdeskDirectory.create(noStorage);
  const written = await directory.write(0, 'DEMO.BSG', bytes(1, 2));
  assert.equal(written.size, 2);
  assert.deepEqual((await directory.read(0, 'DEMO.BSG')).bytes, bytes(1, 2));
  assert.equal(await directory.stat(0, 'NONE.BSG'), null);
  assert.equal(await directory.createNew(0, 'DEMO.BSG'), false, 'a taken name');
  assert.deepEqual((await directory.read(0, 'DEMO.BSG')).bytes, bytes(1, 2), 'left as it was');
  assert.equal(await directory.createNew(0, 'new.tmp'), true);
  assert.equal((await directory.stat(0, 'new.tmp')).size, 0);
  const rewritten = await directory.write(0, 'DEMO.BSG', bytes(3));
  assert.notEqual(rewritten.lastModified, written.lastModified, 'a write is seen in the time');

  (await (await directory.ready()).getDirectoryHandle('DEM}.BSG', { create: true }));
  assert.deepEqual(await directory.stat(0, 'DEM}.BSG'), { kind: 'directory' });
  await assert.rejects(directory.read(0, 'DEM}.BSG'));
  assert.equal(directory.lastError(), 'TypeMismatchError');
  await assert.rejects(directory.read(0, 'GONE.BSG'));
  assert.equal(directory.lastError(), 'NotFoundError');

  assert.deepEqual((await directory.names(0)).sort(), ['DEMO.BSG', 'DEM}.BSG', 'new.tmp'],
                   'the names alone');
  const moved = await directory.move(0, 'new.tmp', 'DEMO.BSG');
  assert.equal(moved.size, 0, 'the file moved replaces the one there');
  assert.deepEqual(await names(directory), ['DEMO.BSG:file', 'DEM}.BSG:directory']);
  await directory.write(0, 'a.tmp', bytes(9));
  await assert.rejects(directory.move(0, 'a.tmp', 'DEM}.BSG'));
  assert.deepEqual(await names(directory), ['DEMO.BSG:file', 'DEM}.BSG:directory', 'a.tmp:file'],
                   'nothing moved onto a directory');
  await directory.remove(0, 'a.tmp');
  await assert.rejects(directory.remove(0, 'a.tmp'));
  assert.equal(directory.lastError(), 'NotFoundError');
});

test('a browser without move: the target written whole, then the source removed', async () => {
  const folder = crewdeskDirectory.memoryDirectory('game');
  const getFileHandle = folder.getFileHandle;
  folder.getFileHandle = async (...args) => {
    const handle = await getFileHandle(...args);
    return { ...handle, kind: handle.kind, getFile: handle.getFile, createWritable: handle.createWritable,
             move: undefined };
  };
  const directory = crewdeskDirectory.create(noStorage);
  const id = directory.add(folder);
  assert.equal(id, 1);
  await directory.write(id, 'CAMP.BSG', bytes(1));
  await directory.write(id, 'new.tmp', bytes(2, 2));
  const moved = await directory.move(id, 'new.tmp', 'CAMP.BSG');
  assert.equal(moved.size, 2);
  assert.deepEqual(await names(directory, id), ['CAMP.BSG:file']);
  assert.deepEqual((await directory.read(id, 'CAMP.BSG')).bytes, bytes(2, 2));
  assert.deepEqual(await names(directory), [], 'the page\'s own directory untouched');
});

test('opened files: the save files copied in; dropped: each then opened, in order', async () => {
  const cases = [
    ['chosen', [file('DEMO.BSG'), file('notes.txt')], false, ['DEMO.BSG:file'],
     'Copied in: DEMO.BSG. Type the name at the prompt, without .BSG.', []],
    ['dropped', [file('b.bsg'), file('B17.EXE'), file('A.BSG')], true,
     ['A.BSG:file', 'b.bsg:file'], 'Copied in: b.bsg, A.BSG.', ['b.bsg', 'B17.EXE', 'A.BSG']],
    ['none among them', [file('B17.EXE')], true, [], 'No *.BSG file among them.', ['B17.EXE']],
  ];
  for (const [what, list, asDrop, copied, note, opened] of cases) {
    const directory = crewdeskDirectory.create(noStorage);
    const notes = [];
    let changes = 0;
    const files = crewdeskFiles.create(directory, (text) => notes.push(text), () => changes++);
    const opens = [];
    const open = (name) => opens.push(files.exists(name).then((there) => [name, there]));
    await files.copyIn(list, asDrop ? open : undefined);
    assert.deepEqual(await names(directory), copied, what);
    assert.deepEqual(notes, [note], what);
    assert.equal(changes, 1, `${what}: the list told`);
    assert.deepEqual(await Promise.all(opens),
                     opened.map((name) => [name, crewdeskFiles.isSaveFile(name)]),
                     `${what}: opened once copied`);
  }
});

test('the campaigns held: the save files alone, by name, with their times; removed', async () => {
  const directory = crewdeskDirectory.create(noStorage);
  let changes = 0;
  const files = crewdeskFiles.create(directory, () => {}, () => changes++);
  for (const name of ['ZED.BSG', 'crewdesk-1-1.tmp', 'ALPHA.BSG']) {
    await directory.write(0, name, bytes(1));
  }
  await (await directory.ready()).getDirectoryHandle('DIR.BSG', { create: true });
  const held = await files.campaigns();
  assert.deepEqual(held.map((campaign) => campaign.name), ['ALPHA.BSG', 'ZED.BSG']);
  assert.ok(held.every((campaign) => typeof campaign.lastModified === 'number'));
  assert.deepEqual(await files.read('ZED.BSG'), bytes(1));
  await files.remove('ZED.BSG');
  assert.equal(changes, 1);
  assert.deepEqual((await files.campaigns()).map((campaign) => campaign.name), ['ALPHA.BSG']);
});
