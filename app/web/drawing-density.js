// The density the game draws at: real pixels per CSS pixel of the canvas. SDL sizes the
// canvas's backing store by this ratio, when the window is made and on every resize. The page
// chooses it (Module.drawingDensity, see typedrop.html), starting from the display's own and
// lowering it when the display cannot fill that many pixels at the frame rate; without a
// choice it is the display's.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    return Module['drawingDensity'] || (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
  },
});
