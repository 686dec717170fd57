// The sound stage of the packer: turns the game's sound sources into Ogg Vorbis files.
//
// Sources live under one folder (content/sound) in any sub-folder; every source makes one file
// "<stem>.ogg" directly in the output folder (package/sound), since the game names sounds by their
// stem alone ("sound/Bubble Tap" -> sound/Bubble Tap.ogg).
//
// - Scores (*.abc) are rendered with real instrument samples: abc2midi, then fluidsynth with the
//   General MIDI sound font. A score with a "% loop BARS" comment line is a music loop: its first
//   BARS bars are the loop, whatever follows is ring-out that is folded back onto the head so the
//   seam has no click; loops are normalised to a common RMS. Other scores are jingles: trailing
//   silence is cut, a short fade closes them and they are normalised to the common effect peak.
// - Recipes (*.sfx) are synthesised: each non-comment line is one layer, a sox effect chain that
//   starts with "synth LENGTH"; the layers are mixed and normalised to the common effect peak.
// - Effects and jingles whose loudest tenth of a second would stand out at that peak are turned down
//   to a common loudness, so a dense buzz is not heard louder than a thin chime.
//
// A bad source fails with "file:line: message". Nothing written clips (every peak stays below
// kMaxPeakDb after encoding).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pack {

// Loudness targets in dBFS.
constexpr double kEffectPeakDb = -3.0;    // every effect and jingle peaks here...
constexpr double kEffectLoudDb = -11.0;   // ...unless its loudest tenth of a second is louder than this
constexpr double kMusicRmsDb = -20.0;     // every music loop has this RMS...
constexpr double kMusicPeakCapDb = -1.5;  // ...unless that would push its peak above this
constexpr double kMaxPeakDb = -0.5;       // an encoded file louder than this is an error
constexpr int kSampleRate = 44100;
// Raised whenever rendering or the targets change, so cached sounds are made again.
constexpr int kSoundStageVersion = 7;

struct AudioOptions {
  // Where build stamps go; empty compares file times instead.
  std::filesystem::path cache;
  // Sources rendered at once; 0 picks a small default.
  int jobs = 0;
  // Set to a list that receives the stems rebuilt by this run.
  std::vector<std::string>* rebuilt = nullptr;
};

// Builds every sound under src into out, skipping those whose output is up to date, and removes
// .ogg files in out that no source makes any more. False with a message naming the file and line
// of the first failure.
bool buildAudio(const std::filesystem::path& src, const std::filesystem::path& out, std::string& error,
                const AudioOptions& options = {});

// One source to one Ogg file (the kind follows the extension).
bool renderSound(const std::filesystem::path& source, const std::filesystem::path& ogg, std::string& error);

struct SoundStats {
  double seconds = 0;
  double peakDb = 0;
  double rmsDb = 0;
  long samples = 0;
  int channels = 0;
};

// Measures a sound file with sox's statistics.
bool measureSound(const std::filesystem::path& file, SoundStats& stats, std::string& error);

// The RMS level of the loudest tenth of a second, in dBFS: how loud a short sound is heard, where the
// whole file's RMS counts its silent tail too and the peak counts a single sample.
bool loudestWindowDb(const std::filesystem::path& file, double& db, std::string& error);

// How much the step across a loop's seam (last sample -> first sample) exceeds the largest step
// between neighbouring samples just before and just after it. Near or below 1 is seamless; a click
// shows as many times that.
bool loopSeamRatio(const std::filesystem::path& file, double& ratio, std::string& error);

}  // namespace pack
