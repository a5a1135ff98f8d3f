// What the Linux build does with a session: crewdesk-demo's DEMO.BSG, then crewdesk-replay
// typing the same keys, its page as a PNG, its tones, its words for a screen reader, and
// the files it leaves.
'use strict';

const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

function required(variable) {
  const value = process.env[variable];
  if (!value || !fs.existsSync(value)) {
    throw new Error(`${variable} must name the built program (${value || 'unset'})`);
  }
  return value;
}

function demoCampaign() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'crewdesk-demo-'));
  execFileSync(required('CREWDESK_DEMO'), [dir]);
  const file = path.join(dir, 'DEMO.BSG');
  if (!fs.existsSync(file)) {
    throw new Error(`crewdesk-demo wrote no ${file}`);
  }
  return file;
}

// directories: names of directories made beside the campaign first.
function replay(demoFile, keys, directories = []) {
  return replayAmong({ 'DEMO.BSG': fs.readFileSync(demoFile) }, keys, directories);
}

// The same in a directory of the given files (name -> bytes) only.
function replayAmong(files, keys, directories = []) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'crewdesk-replay-'));
  for (const [name, bytes] of Object.entries(files)) {
    fs.writeFileSync(path.join(dir, name), bytes);
  }
  for (const name of directories) {
    fs.mkdirSync(path.join(dir, name));
  }
  const out = execFileSync(required('CREWDESK_REPLAY'),
                           ['--keys', keys, '--png', 'page.png', '--events', 'events.txt',
                            '--spoken', 'spoken.txt'],
                           { cwd: dir, encoding: 'utf8' });
  const read = (name) => fs.readFileSync(path.join(dir, name));
  const result = {
    ended: out.trim() === 'ended',
    png: read('page.png'),
    events: read('events.txt').toString('utf8').split('\n').filter((line) => line !== ''),
    // What a screen reader is told, a line each.
    spoken: read('spoken.txt').toString('utf8').split('\n').filter((line) => line !== ''),
    files: {},
  };
  for (const name of fs.readdirSync(dir)) {
    if (/\.bsg$/i.test(name) && fs.statSync(path.join(dir, name)).isFile()) {
      result.files[name] = read(name);
    }
  }
  fs.rmSync(dir, { recursive: true, force: true });
  return result;
}

module.exports = { demoCampaign, replay, replayAmong, required };
