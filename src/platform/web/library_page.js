// The page's additions to Emscripten's JavaScript library.
mergeInto(LibraryManager.library, {
  // SDL sizes the canvas at the device's pixel ratio; the page caps it (Module.maxPixelRatio),
  // since past that a phone draws more pixels than its frame budget allows.
  emscripten_get_device_pixel_ratio: function() {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    return Math.min(ratio, Module['maxPixelRatio'] || ratio);
  },
  // SDL's audio calls these from code the linker cannot see into (it resumes the sound on the
  // page's first touch, click or key); they come with the pixel ratio, which SDL always asks for.
  emscripten_get_device_pixel_ratio__deps: ['$autoResumeAudioContext', '$dynCall'],

  // The hooks the page's tests read (platform/web/PageHooks.h).
  q3d_show_scene: function(name) {
    document.body.dataset.scene = UTF8ToString(name);
    document.body.dataset.sceneMs = String(Math.round(performance.now()));  // since the page opened
  },
  q3d_show_stats: function(text) {
    var pre = document.getElementById('stats');
    if (pre) pre.textContent = UTF8ToString(text);
  },
  q3d_game_ended: function() { document.body.dataset.ended = '1'; },
});
