// What SDL's sound asks of the page, as emscripten's own SDL port adds it: the audio
// context resumed at the first gesture (browsers start sound no sooner), and dynCall.
mergeInto(LibraryManager.library, {
  pirouette_sound_support__deps: ['$autoResumeAudioContext', '$dynCall'],
  pirouette_sound_support: function() {},
});
