// The canvas the program draws on: the page at the largest whole scale that fits the room
// below the bar in device pixels, one canvas pixel on one device pixel, and fullscreen.
'use strict';

var crewdeskCanvas = (function () {
  var PAGE_WIDTH = 640;
  var PAGE_HEIGHT = 480;

  // elements: canvas, stage (what goes fullscreen), bar (above the canvas); memory(): the
  // module's memory as bytes (HEAPU8: a new array once the memory grows); wake(): the
  // program looks at the scale again.
  function create(elements, memory, wake) {
    var canvas = elements.canvas;
    var context = canvas.getContext('2d', { alpha: false });
    var firstFrame = -1;

    // The largest whole number of times the page fits the room in device pixels, at least 1.
    function scale() {
      var ratio = window.devicePixelRatio || 1;
      var width = Math.floor(document.documentElement.clientWidth * ratio);
      var height = Math.floor((window.innerHeight - elements.bar.offsetHeight) * ratio);
      return Math.max(1, Math.min(Math.floor(width / PAGE_WIDTH), Math.floor(height / PAGE_HEIGHT)));
    }

    // A window moved to a screen of another pixel density may get no resize: the program
    // looks at the scale again all the same.
    function watchPixelRatio() {
      if (!window.matchMedia) {
        return;
      }
      var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
      query.addEventListener('change', function () {
        wake();
        watchPixelRatio();
      }, { once: true });
    }

    // The rectangle x, y, w, h of the program's pixels, the canvas width x height as RGBA.
    function show(pixels, width, height, x, y, w, h) {
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
      // One canvas pixel on one device pixel: never stretched, never blurred.
      var ratio = window.devicePixelRatio || 1;
      canvas.style.width = width / ratio + 'px';
      canvas.style.height = height / ratio + 'px';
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
      } else if (elements.stage.requestFullscreen) {
        elements.stage.requestFullscreen().catch(function () {});
      }
    }

    window.addEventListener('resize', wake);
    watchPixelRatio();

    return {
      scale: scale,
      show: show,
      toggleFullscreen: toggleFullscreen,
      focus: function () { canvas.focus(); },
      ended: function () { canvas.classList.add('ended'); },
    };
  }

  return { create: create };
})();
