// The campaigns the page holds in its own directory, listed with their times, each with a
// Download and a Remove button; and which saved campaigns are neither downloaded nor in the
// game's folder, so that leaving the page asks first. The browser keeps the directory across
// reloads and closed tabs; the list of those not taken lasts as long as the tab
// (sessionStorage), reloads included.
'use strict';

var crewdeskCampaigns = (function () {
  var KEY = 'crewdesk/not-downloaded';

  // Day and time, as the player's locale writes them.
  function timeText(milliseconds) {
    var date = new Date(milliseconds);
    return date.toLocaleDateString() + ' ' + date.toLocaleTimeString();
  }

  // options: list (the <ul>), count (where the number of campaigns is shown), files
  // (files.js), download(name, bytes), storage (sessionStorage, or null), say(text).
  function create(options) {
    var notTaken = {};
    try {
      var kept = options.storage && options.storage.getItem(KEY);
      if (kept) {
        JSON.parse(kept).forEach(function (name) { notTaken[name] = true; });
      }
    } catch (error) { /* none kept */ }

    function keep() {
      try {
        if (options.storage) {
          options.storage.setItem(KEY, JSON.stringify(Object.keys(notTaken)));
        }
      } catch (error) { /* the question then lasts as long as the page */ }
    }

    function saved(name) {
      notTaken[name] = true;
      keep();
    }

    function taken(name) {
      if (notTaken[name]) {
        delete notTaken[name];
        keep();
      }
    }

    function button(text, label, act) {
      var element = document.createElement('button');
      element.type = 'button';
      element.textContent = text;
      element.setAttribute('aria-label', label);
      element.addEventListener('click', act);
      return element;
    }

    var refreshes = Promise.resolve();
    // A promise of the list shown as the directory is now.
    function refresh() {
      refreshes = refreshes.then(function () {
        return options.files.campaigns();
      }).then(function (campaigns) {
        var list = options.list;
        // The button that has the focus keeps it in the list made anew.
        var focused = list.contains(document.activeElement)
          ? document.activeElement.getAttribute('aria-label') : null;
        list.textContent = '';
        campaigns.forEach(function (campaign) {
          var name = campaign.name;
          var item = document.createElement('li');
          var label = document.createElement('span');
          label.className = 'campaign-name';
          label.textContent = name;
          var time = document.createElement('time');
          time.dateTime = new Date(campaign.lastModified).toISOString();
          time.textContent = timeText(campaign.lastModified);
          item.appendChild(label);
          item.appendChild(document.createTextNode(' '));
          item.appendChild(time);
          if (notTaken[name]) {
            var mark = document.createElement('span');
            mark.className = 'not-downloaded';
            mark.textContent = ' (saved, not downloaded)';
            item.appendChild(mark);
          }
          item.appendChild(document.createTextNode(' '));
          item.appendChild(button('Download', 'Download ' + name, function () {
            return options.files.read(name).then(function (bytes) {
              options.download(name, bytes);
              taken(name);
              return refresh();
            }).catch(function (error) { options.say('Cannot read ' + name + ': ' + error.message); });
          }));
          item.appendChild(button('Remove', 'Remove ' + name, function () {
            return options.files.remove(name).then(function () {
              taken(name);
              options.say('Removed ' + name + ' from the page.');
              return refresh();
            }).catch(function (error) { options.say('Cannot remove ' + name + ': ' + error.message); });
          }));
          list.appendChild(item);
        });
        options.count.textContent = String(campaigns.length);
        var again = focused === null ? null : Array.prototype.find.call(
          list.querySelectorAll('button'),
          function (element) { return element.getAttribute('aria-label') === focused; });
        if (again) {
          again.focus();
        }
      }).catch(function (error) {
        options.say('Cannot list the campaigns: ' + error.message);
      });
      return refreshes;
    }

    return {
      refresh: refresh,
      saved: saved,
      taken: taken,
      // Whether a saved campaign is neither downloaded nor in the game's folder.
      unsecured: function () { return Object.keys(notTaken).length > 0; },
    };
  }

  return { create: create };
})();

if (typeof module !== 'undefined' && module.exports) {
  module.exports = crewdeskCampaigns;
}
