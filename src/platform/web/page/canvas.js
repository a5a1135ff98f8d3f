// The canvas the program draws on: the page at the largest whole scale that fits the room
// left by the bars in device pixels, one canvas pixel on one device pixel, and fullscreen.
// A new size, zoom or pixel ratio sets the canvas's size at once and wakes the program,
// which draws the whole page anew when the scale changed.
'use strict';

var crewdeskCanvas = (function () {
  var PAGE_WIDTH = 640;
  var PAGE_HEIGHT = 480;

  // The scale for a room of width x height CSS pixels at `ratio` device pixels to one:
  // the largest whole number of times the page fits in device pixels, at least 1. `zoom`
  // is how far the player zoomed in since the page opened: the editor grows with it in
  // whole steps, as the rest of the page does, even when it then no longer fits.
  function scaleFor(width, height, ratio, zoom) {
    var fits = Math.max(1, Math.min(Math.floor(Math.floor(width * ratio) / PAGE_WIDTH),
                                    Math.floor(Math.floor(height * ratio) / PAGE_HEIGHT)));
    return Math.max(fits, Math.floor(fits * (zoom || 1) + 1e-9));
  }

  // How far the page is zoomed, from one look at its viewport to the next. A zoom changes
  // the pixel ratio and the viewport in CSS pixels together, the device pixels staying;
  // a move to a screen of another density changes the ratio alone.
  function zoomAfter(zoom, before, now) {
    if (now.ratio === before.ratio) {
      return zoom;
    }
    var deviceBefore = before.width * before.ratio;
    var deviceNow = now.width * now.ratio;
    if (Math.abs(deviceNow - deviceBefore) > 2 * Math.max(now.ratio, before.ratio) + 1) {
      return zoom;  // another screen, or a new window size as well: no zoom read into it
    }
    return zoom * now.ratio / before.ratio;
  }

  // The cell of the 80 x 30 text grid under a point of the canvas, the canvas box being
  // width x height CSS pixels at (left, top); null outside it.
  function cellAt(x, y, box) {
    var column = Math.floor((x - box.left) * 80 / box.width);
    var row = Math.floor((y - box.top) * 30 / box.height);
    if (!(column >= 0 && column < 80 && row >= 0 && row < 30)) {
      return null;
    }
    return { row: row, column: column };
  }

  // elements: canvas, stage (the room around it), screen (what goes fullscreen: the stage
  // and the touch bar), bars (shown above or below the canvas, or beside it, taking room
  // from it); memory(): the module's memory as bytes (HEAPU8: a new array once
  // the memory grows); wake(): the program looks at the scale again.
  function create(elements, memory, wake) {
    var canvas = elements.canvas;
    var context = canvas.getContext('2d', { alpha: false });
    var firstFrame = -1;
    var zoom = 1;
    var seen = viewport();

    function viewport() {
      return { width: document.documentElement.clientWidth, ratio: window.devicePixelRatio || 1 };
    }

    function scale() {
      var now = viewport();
      zoom = zoomAfter(zoom, seen, now);
      seen = now;
      var style = window.getComputedStyle(elements.stage);
      var width = now.width - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
      var height = window.innerHeight - parseFloat(style.paddingTop) -
          parseFloat(style.paddingBottom);
      // The bars stand above and below the editor, or beside it; in fullscreen only those
      // in the screen's element are shown (the touch bar), and take room.
      var shown = document.fullscreenElement;
      elements.bars.forEach(function (bar) {
        if (shown && !shown.contains(bar)) {
          return;
        }
        if (window.getComputedStyle(bar.parentNode).flexDirection === 'row') {
          width -= bar.offsetWidth;
        } else {
          height -= bar.offsetHeight;
        }
      });
      return scaleFor(width, height, now.ratio, zoom);
    }

    // One canvas pixel on one device pixel: never stretched, never blurred.
    function fit() {
      var ratio = window.devicePixelRatio || 1;
      canvas.style.width = canvas.width / ratio + 'px';
      canvas.style.height = canvas.height / ratio + 'px';
    }

    function changed() {
      fit();
      wake();
    }

    // A window moved to a screen of another pixel density, or zoomed, may get no resize.
    function watchPixelRatio() {
      if (!window.matchMedia) {
        return;
      }
      var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
      query.addEventListener('change', function () {
        changed();
        watchPixelRatio();
      }, { once: true });
    }

    // The rectangle x, y, w, h of the program's pixels, the canvas width x height as RGBA.
    function show(pixels, width, height, x, y, w, h) {
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
      fit();
      var image = new ImageData(new Uint8ClampedArray(memory().buffer, pixels, width * height * 4),
                                width, height);
      context.putImageData(image, 0, 0, x, y, w, h);
      if (firstFrame < 0) {
        firstFrame = performance.now();
        document.documentElement.dataset.firstFrame = String(firstFrame);
      }
    }

    function toggleFullscreen() {
      if (document.fullscreenElement) {
        document.exitFullscreen().catch(function () {});
      } else if (elements.screen.requestFullscreen) {
        elements.screen.requestFullscreen().catch(function () {});
      }
    }

    window.addEventListener('resize', changed);
    document.addEventListener('fullscreenchange', changed);
    if (typeof ResizeObserver === 'function') {
      // A bar that wraps onto another line (a download offered, the key bar shown) takes room.
      var bars = new ResizeObserver(function () { wake(); });
      elements.bars.forEach(function (bar) { bars.observe(bar); });
    }
    watchPixelRatio();

    return {
      scale: scale,
      show: show,
      toggleFullscreen: toggleFullscreen,
      // The cell under a point in the window's CSS pixels, or null.
      cellAt: function (x, y) { return cellAt(x, y, canvas.getBoundingClientRect()); },
      focus: function () { canvas.focus(); },
      ended: function () { canvas.classList.add('ended'); },
    };
  }

  return { create: create, scaleFor: scaleFor, zoomAfter: zoomAfter, cellAt: cellAt };
})();

if (typeof module !== 'undefined' && module.exports) {
  module.exports = crewdeskCanvas;
}
