// Scores: ABC notation rendered with the General MIDI sound font.
//
// A score is one tune. A comment line "% loop BARS" makes it a music loop whose first BARS bars
// repeat; the score then goes on with at least one more bar (usually rests) so the instruments and
// the reverb can ring out. That ring-out is mixed back onto the head of the loop, as it would sound
// when the loop starts again, so the seam carries no click. The loop length follows from the
// header's meter (M:) and tempo (Q:1/4=120 style), to the sample.
#include <cmath>
#include <cstdlib>
#include <regex>
#include <sstream>

#include "audio.h"
#include "audio_tools.h"

namespace pack::audio {

namespace fs = std::filesystem;

namespace {

// fluidsynth's master gain: loud enough to keep the float render well above its noise, low enough
// that stacked voices stay in range before normalising.
constexpr double kSynthGain = 0.6;
// Jingles end with this gentle fade, at most this fraction of their length.
constexpr double kJingleFadeSeconds = 0.3;
constexpr double kJingleFadeShare = 0.25;

fs::path soundFont() {
  if (const char* env = std::getenv("DORVY_SOUNDFONT")) return env;
  return "/usr/share/sounds/sf2/FluidR3_GM.sf2";
}

struct ScoreHeader {
  int loopBars = 0;       // 0: not a loop
  double barSeconds = 0;  // from M: and Q:
  int loopLine = 0;
};

// Reads the loop marker, meter and tempo. Only the first M: and Q: count: a loop keeps one meter.
bool readHeader(const std::string& name, const std::string& text, ScoreHeader& header, std::string& error) {
  static const std::regex loopRe(R"(^%\s*loop\b\s*(\S*)\s*$)");
  static const std::regex meterRe(R"(^M:\s*(\d+)\s*/\s*(\d+)\s*$)");
  static const std::regex tempoRe(R"(^Q:\s*(\d+)\s*/\s*(\d+)\s*=\s*(\d+(?:\.\d+)?)\s*$)");
  double meter = 0, beat = 0, bpm = 0;
  std::istringstream in(text);
  int lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::smatch m;
    if (std::regex_match(line, m, loopRe)) {
      const std::string bars = m[1];
      header.loopBars = bars.empty() ? 0 : std::atoi(bars.c_str());
      header.loopLine = lineNo;
      if (header.loopBars <= 0 || bars.find_first_not_of("0123456789") != std::string::npos) {
        error = name + ":" + std::to_string(lineNo) + ": \"% loop\" needs a bar count";
        return false;
      }
    } else if (meter == 0 && (line == "M:C" || line == "M: C" || line == "M:C|" || line == "M: C|")) {
      meter = 1.0;
    } else if (meter == 0 && std::regex_match(line, m, meterRe)) {
      meter = std::stod(m[1]) / std::stod(m[2]);
    } else if (bpm == 0 && std::regex_match(line, m, tempoRe)) {
      beat = std::stod(m[1]) / std::stod(m[2]);
      bpm = std::stod(m[3]);
    }
  }
  if (header.loopBars > 0) {
    if (meter <= 0 || beat <= 0 || bpm <= 0) {
      error = name + ":" + std::to_string(header.loopLine) +
              ": a loop needs a meter (M:4/4) and a tempo (Q:1/4=120) to find its length";
      return false;
    }
    header.barSeconds = meter / beat * 60.0 / bpm;
  }
  return true;
}

// abc2midi reports problems on standard output as "Error in line-char L-C : message" and exits 0,
// so its messages decide; they come back as "file:L: message (column C)". Warnings count too: a bar of the wrong length
// shifts the loop.
bool scoreMessages(const std::string& name, const std::string& output, std::string& error) {
  static const std::regex problemRe(R"((Error|Warning) in line-char (\d+)-(\d+) : (.*))");
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (std::regex_search(line, m, problemRe)) {
      error = name + ":" + m[2].str() + ": " + m[4].str() + " (column " + m[3].str() + ")";
      return false;
    }
  }
  return true;
}

// Mixes everything past the loop point back onto the head, a loop length at a time, leaving exactly
// loopSamples samples.
bool foldLoop(const std::string& name, const fs::path& full, long loopSamples, const ScratchDir& scratch,
              const fs::path& folded, std::string& error) {
  SoundStats stats;
  if (!measureSound(full, stats, error)) return false;
  if (stats.samples < loopSamples) {
    error = name + ": the score is shorter than its loop; end it with a bar of rests after the loop";
    return false;
  }
  std::vector<std::string> mix = {"sox", "-m"};
  for (long start = 0, part = 0; start < stats.samples; start += loopSamples, ++part) {
    const fs::path piece = scratch / ("part" + std::to_string(part) + ".wav");
    if (!runChecked({"sox", full.string(), piece.string(), "trim", std::to_string(start) + "s",
                     std::to_string(loopSamples) + "s"},
                    scratch.path(), name, error))
      return false;
    mix.insert(mix.end(), {"-v", "1", piece.string()});
  }
  if (mix.size() == 5) mix.erase(mix.begin() + 1, mix.begin() + 4);  // one piece: a plain copy
  mix.push_back(folded.string());
  return runChecked(mix, scratch.path(), name, error);
}

// Evens out a loop's loudness with a gentle compressor. The compressor runs over three copies in a
// row and the middle one is kept: its gain at the end carries on exactly into its start, so the
// seam stays seamless. sox keeps the compressor's output aligned with its input despite the
// look-ahead, so the middle copy starts at exactly one loop length.
bool squeezeLoop(const std::string& name, const fs::path& folded, long loopSamples, const ScratchDir& scratch,
                 const fs::path& squeezed, std::string& error) {
  constexpr double kLookahead = 0.01;  // seconds
  const fs::path three = scratch / "three.wav";
  if (!runChecked({"sox", folded.string(), folded.string(), folded.string(), three.string()}, scratch.path(), name,
                  error))
    return false;
  const std::string start = std::to_string(loopSamples) + "s";
  // Above -24 dB the level rises at half the rate: tames steel-drum and slap-bass peaks.
  return runChecked({"sox", three.string(), squeezed.string(), "compand", "0.005,0.12", "6:-24,-24,0,-12", "0", "-90",
                     num(kLookahead), "trim", start, std::to_string(loopSamples) + "s"},
                    scratch.path(), name, error);
}

bool finishLoop(const std::string& name, const fs::path& folded, long loopSamples, const ScratchDir& scratch,
                const fs::path& wav, std::string& error) {
  const fs::path squeezed = scratch / "squeezed.wav";
  if (!squeezeLoop(name, folded, loopSamples, scratch, squeezed, error)) return false;
  SoundStats stats;
  if (!measureSound(squeezed, stats, error)) return false;
  if (stats.peakDb < -120) {
    error = name + ": the score is silent";
    return false;
  }
  return runChecked(
      {"sox", "-R", squeezed.string(), "-b", "16", wav.string(), "gain", num(musicGain(stats.rmsDb, stats.peakDb))},
      scratch.path(), name, error);
}

bool finishJingle(const std::string& name, const fs::path& full, const ScratchDir& scratch, const fs::path& wav,
                  std::string& error) {
  const fs::path trimmed = scratch / "trimmed.wav";
  if (!runChecked({"sox", full.string(), trimmed.string(), "reverse", "silence", "1", "0.005", "-60d", "reverse"},
                  scratch.path(), name, error))
    return false;
  SoundStats stats;
  if (!measureSound(trimmed, stats, error)) return false;
  if (stats.samples == 0 || stats.peakDb < -120) {
    error = name + ": the score is silent";
    return false;
  }
  const double fade = std::min(kJingleFadeSeconds, stats.seconds * kJingleFadeShare);
  return runChecked({"sox", "-R", trimmed.string(), "-b", "16", wav.string(), "fade", "h", "0", num(stats.seconds),
                     num(fade), "gain", "-n", num(kEffectPeakDb)},
                    scratch.path(), name, error);
}

}  // namespace

double musicGain(double rmsDb, double peakDb) { return std::min(kMusicRmsDb - rmsDb, kMusicPeakCapDb - peakDb); }

bool renderScore(const fs::path& source, const ScratchDir& scratch, const fs::path& wav, bool& looped,
                 std::string& error) {
  const std::string name = source.string();
  ScoreHeader header;
  if (!readHeader(name, readFile(source), header, error)) return false;

  const fs::path midi = scratch / "score.mid", full = scratch / "full.wav";
  const RunResult abc = run({"abc2midi", source.string(), "-o", midi.string()}, scratch.path());
  if (!scoreMessages(name, abc.out + abc.err, error)) return false;
  if (abc.status != 0 || !fs::exists(midi)) {
    error = name + ": abc2midi made no MIDI file";
    return false;
  }
  if (!runChecked({"fluidsynth", "-n", "-i", "-q", "-g", num(kSynthGain), "-r", std::to_string(kSampleRate), "-O",
                   "float", "-T", "wav", "-F", full.string(), soundFont().string(), midi.string()},
                  scratch.path(), name, error))
    return false;
  if (!fs::exists(full) || fs::file_size(full) < 100) {
    error = name + ": fluidsynth rendered nothing";
    return false;
  }
  looped = header.loopBars > 0;
  if (!looped) return finishJingle(name, full, scratch, wav, error);

  const long loopSamples = std::lround(header.loopBars * header.barSeconds * kSampleRate);
  const fs::path folded = scratch / "folded.wav";
  if (!foldLoop(name, full, loopSamples, scratch, folded, error)) return false;
  return finishLoop(name, folded, loopSamples, scratch, wav, error);
}

}  // namespace pack::audio
