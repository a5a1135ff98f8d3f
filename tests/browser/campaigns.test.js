// Which saved campaigns leaving the page asks about (page/campaigns.js): a save neither
// downloaded nor removed, kept across a reload in the tab's storage.
'use strict';

const assert = require('node:assert/strict');
const test = require('node:test');

const crewdeskCampaigns = require('../../src/platform/web/page/campaigns.js');

function tabStorage() {
  const items = new Map();
  return { getItem: (key) => (items.has(key) ? items.get(key) : null),
           setItem: (key, value) => items.set(key, String(value)) };
}

test('a save is asked about until it is downloaded, in this page and after a reload', () => {
  const storage = tabStorage();
  const page = crewdeskCampaigns.create({ storage });
  assert.equal(page.unsecured(), false);
  page.saved('DEMO.BSG');
  page.saved('CAMP.BSG');
  page.taken('DEMO.BSG');
  assert.equal(page.unsecured(), true, 'CAMP.BSG not yet');
  const reloaded = crewdeskCampaigns.create({ storage });
  assert.equal(reloaded.unsecured(), true, 'the reloaded page remembers it');
  reloaded.taken('CAMP.BSG');
  assert.equal(reloaded.unsecured(), false);
  assert.equal(crewdeskCampaigns.create({ storage }).unsecured(), false);
});

test('without the tab\'s storage, or with one that refuses, the page itself remembers', () => {
  const refusing = { getItem: () => { throw new Error('denied'); },
                     setItem: () => { throw new Error('denied'); } };
  for (const storage of [null, refusing]) {
    const page = crewdeskCampaigns.create({ storage });
    page.saved('DEMO.BSG');
    assert.equal(page.unsecured(), true);
    page.taken('DEMO.BSG');
    assert.equal(page.unsecured(), false);
  }
});
