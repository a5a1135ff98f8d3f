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
  return replaySessions(files, [keys], { directories })[0];
}

// Runs one after another in one directory of the given files, as a player's sessions with
// the program: each finds the campaign, its backup and its history as the one before left
// them. The runs' history folder is theirs alone (XDG_DATA_HOME in a temporary folder,
// never the user's), or options.dataHome. Each run: its keys, or { keys, args } with more
// of the runner's options (--clock). Each run's page, tones, words and the campaigns it left.
function replaySessions(files, runs, { directories = [], dataHome = null } = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'crewdesk-replay-'));
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'crewdesk-replay-data-'));
  try {
    for (const [name, bytes] of Object.entries(files)) {
      fs.writeFileSync(path.join(dir, name), bytes);
    }
    for (const name of directories) {
      fs.mkdirSync(path.join(dir, name));
    }
    const env = { ...process.env, XDG_DATA_HOME: dataHome || data };
    return runs.map((run) => {
      const { keys, args = [] } = typeof run === 'string' ? { keys: run } : run;
      const out = execFileSync(required('CREWDESK_REPLAY'),
                               ['--keys', keys, '--png', 'page.png', '--events', 'events.txt',
                                '--spoken', 'spoken.txt', ...args],
                               { cwd: dir, encoding: 'utf8', env });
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
      return result;
    });
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
    fs.rmSync(data, { recursive: true, force: true });
  }
}

module.exports = { demoCampaign, replay, replayAmong, replaySessions, required };
