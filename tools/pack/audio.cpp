/*
 * Turns a folder of scores and recipes into Ogg files, remaking only those that are out of date.
 * buildAudio maps stems to sources, deletes outputs without a source, and lets worker threads call
 * renderSound on what is left. renderSound gets a WAV from the score or recipe renderer, levels
 * it, encodes it, and measures the encoded result before putting it in place. The measuring
 * functions run sox in scratch folders of their own, so the workers share just the job list and
 * two atomics.
 */
#include "audio.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "audio_tools.h"

namespace pack {

namespace fs = std::filesystem;
using audio::readFile;
using audio::run;
using audio::ScratchDir;

namespace {

constexpr int kDefaultJobs = 4;
// A loop whose seam steps further than this many times its neighbouring steps clicks.
constexpr double kMaxSeamRatio = 3.0;
// Frames read on each side of a loop's seam to judge it.
constexpr int kSeamFrames = 1024;
// The span over which a short sound's loudness is heard.
constexpr double kLoudnessWindowSeconds = 0.1;

bool isSource(const fs::path& p) { return p.extension() == ".abc" || p.extension() == ".sfx"; }

// FNV-1a over the stage version and the source bytes: a change to either remakes the sound.
std::string stampOf(const fs::path& source) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const std::string& bytes) {
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  };
  // The version goes in first, so raising it changes every stamp even though no source has
  // changed.
  mix(std::to_string(kSoundStageVersion));
  // The kind is hashed too, because the same bytes renamed from .abc to .sfx would go through the
  // other renderer.
  mix(source.extension().string());
  mix(readFile(source));
  // Sixteen hex digits and the terminating null.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

// With a cache the stamp's content decides and file times are ignored. A missing stamp reads as an
// empty string, which can't equal sixteen digits, so the sound is made again. Without a cache,
// equal times count as up to date and a new stage version goes unnoticed.
bool upToDate(const fs::path& source, const fs::path& ogg, const fs::path& stamp) {
  std::error_code ec;
  if (!fs::exists(ogg, ec)) return false;
  if (stamp.empty()) return fs::last_write_time(ogg, ec) >= fs::last_write_time(source, ec);
  return readFile(stamp) == stampOf(source);
}

// Sources by stem, in a stable order; two sources for one stem are an error.
bool collectSources(const fs::path& src, std::map<std::string, fs::path>& sources, std::string& error) {
  std::error_code ec;
  if (!fs::is_directory(src, ec)) {
    error = src.string() + ": no sound folder";
    return false;
  }
  std::vector<fs::path> found;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (entry.is_regular_file() && isSource(entry.path())) found.push_back(entry.path());
  }
  // Directory iteration has no fixed order. Sorting makes a clash name the same pair on every run:
  // with a/tap.abc and b/tap.sfx, the second is always the one reported.
  std::sort(found.begin(), found.end());
  for (const fs::path& p : found) {
    const std::string stem = p.stem().string();
    // On a clash emplace keeps the existing entry and returns it, so the message can name the
    // earlier source.
    auto [it, added] = sources.emplace(stem, p);
    if (!added) {
      error = p.string() + ": makes the same sound as " + it->second.string();
      return false;
    }
  }
  return true;
}

void removeStale(const fs::path& out, const fs::path& cache, const std::map<std::string, fs::path>& sources) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(out, ec)) {
    const fs::path& p = entry.path();
    if (p.extension() == ".ogg" && !sources.count(p.stem().string())) {
      fs::remove(p, ec);
      if (!cache.empty()) fs::remove(cache / (p.stem().string() + ".stamp"), ec);
    }
  }
}

// Numbers in the "Overall" (first) column of sox's statistics, by label.
double statValue(const std::string& text, const std::string& label) {
  // The newline ties the label to the start of a line. A missing label gives NaN, which
  // measureSound turns into an error, while digital silence gives minus infinity and counts as a
  // valid reading.
  const size_t at = text.find("\n" + label);
  if (at == std::string::npos) return NAN;
  const char* p = text.c_str() + at + 1 + label.size();
  while (*p == ' ') ++p;
  if (std::strncmp(p, "-inf", 4) == 0) return -INFINITY;
  return std::strtod(p, nullptr);
}

// Has sox write headerless 32-bit floats, channels interleaved, and loads them whole. An empty
// trimLength reads to the end, and a trimFrom with a leading minus counts back from the end. Each
// call overwrites frames.raw in the scratch folder, which works because the data is in memory
// before returning. At least two frames are required, since one frame has no neighbouring step.
bool readFrames(const fs::path& file, int channels, const std::string& trimFrom, const std::string& trimLength,
                std::vector<float>& frames, const ScratchDir& scratch, std::string& error) {
  const fs::path raw = scratch / "frames.raw";
  std::vector<std::string> argv = {"sox", file.string(), "-t",         "raw",  "-e",    "floating-point",
                                   "-b",  "32",          raw.string(), "trim", trimFrom};
  if (!trimLength.empty()) argv.push_back(trimLength);
  if (!audio::runChecked(argv, scratch.path(), file.string(), error)) return false;
  const std::string bytes = readFile(raw);
  frames.resize(bytes.size() / sizeof(float));
  std::memcpy(frames.data(), bytes.data(), frames.size() * sizeof(float));
  if (frames.size() < size_t(channels) * 2) {
    error = file.string() + ": too short to judge its seam";
    return false;
  }
  return true;
}

float largestStep(const std::vector<float>& frames, int channels, int channel) {
  float step = 0;
  // Neighbours in one channel lie a whole frame apart: in stereo, channel 1 compares index 3 with
  // 1, then 5 with 3.
  for (size_t i = channel + channels; i < frames.size(); i += channels) {
    step = std::max(step, std::fabs(frames[i] - frames[i - channels]));
  }
  return step;
}

}  // namespace

// Silence is not an error here: its peak is minus infinity, not NaN, so callers have to test for
// it themselves. The length in seconds assumes kSampleRate, the rate both renderers ask for.
bool measureSound(const fs::path& file, SoundStats& stats, std::string& error) {
  ScratchDir scratch;
  const audio::RunResult r = run({"sox", file.string(), "-n", "stats"}, scratch.path());
  const audio::RunResult s = run({"soxi", "-s", file.string()}, scratch.path());
  const audio::RunResult c = run({"soxi", "-c", file.string()}, scratch.path());
  if (r.status != 0 || s.status != 0 || c.status != 0) {
    error = file.string() + ": sox cannot read it: " + r.err;
    return false;
  }
  // sox prints its statistics on standard error. The added newline lets statValue match a label on
  // the very first line.
  const std::string text = "\n" + r.err;
  stats.peakDb = statValue(text, "Pk lev dB");
  stats.rmsDb = statValue(text, "RMS lev dB");
  stats.samples = std::atol(s.out.c_str());
  stats.channels = std::atoi(c.out.c_str());
  stats.seconds = double(stats.samples) / kSampleRate;
  if (std::isnan(stats.peakDb) || std::isnan(stats.rmsDb)) {
    error = file.string() + ": no statistics from sox";
    return false;
  }
  return true;
}

bool loudestWindowDb(const fs::path& file, double& db, std::string& error) {
  SoundStats stats;
  if (!measureSound(file, stats, error)) return false;
  ScratchDir scratch;
  std::vector<float> frames;
  if (!readFrames(file, stats.channels, "0", "", frames, scratch, error)) return false;
  const size_t ch = size_t(stats.channels);
  // Window and hop are counted in floats but hold whole frames, so each window starts on the first
  // channel. In stereo the window is 4410 frames or 8820 floats, and the hop is 1102 frames or
  // 2204 floats, about a quarter of it.
  const size_t window = size_t(kLoudnessWindowSeconds * kSampleRate) * ch;
  const size_t hop = std::max<size_t>(window / 4 / ch, 1) * ch;
  double loudest = 0;
  // The first pass runs even when the sound is shorter than a window; it then averages over the
  // samples there are.
  for (size_t from = 0; from == 0 || from + window <= frames.size(); from += hop) {
    const size_t to = std::min(frames.size(), from + window);
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(frames[i]) * frames[i];
    loudest = std::max(loudest, sum / double(to - from));
  }
  // The sum is already a mean square, so the factor is 10 rather than 20: 0.01 gives -20 dB.
  db = loudest > 0 ? 10 * std::log10(loudest) : -INFINITY;
  return true;
}

bool loopSeamRatio(const fs::path& file, double& ratio, std::string& error) {
  SoundStats stats;
  if (!measureSound(file, stats, error)) return false;
  ScratchDir scratch;
  std::vector<float> head, tail;
  const std::string span = std::to_string(kSeamFrames) + "s";
  if (!readFrames(file, stats.channels, "0", span, head, scratch, error)) return false;
  if (!readFrames(file, stats.channels, "-" + span, "", tail, scratch, error)) return false;
  const int ch = stats.channels;
  ratio = 0;
  for (int c = 0; c < ch; ++c) {
    // Compares the first frame with the last, channel by channel; the worst channel sets the
    // ratio. A seam step of 0.08 beside a largest local step of 0.02 gives 4, over the limit of 3.
    const float seam = std::fabs(head[c] - tail[tail.size() - ch + c]);
    // The small floor avoids dividing by zero when the sound is silent around its seam.
    const float local = std::max({largestStep(head, ch, c), largestStep(tail, ch, c), 1e-4f});
    ratio = std::max(ratio, double(seam / local));
  }
  return true;
}

bool renderSound(const fs::path& source, const fs::path& ogg, std::string& error) {
  ScratchDir scratch;
  const fs::path wav = scratch / "final.wav";
  const bool score = source.extension() == ".abc";
  bool looped = false;
  if (!(score ? audio::renderScore(source, scratch, wav, looped, error)
              : audio::renderRecipe(source, scratch, wav, error)))
    return false;
  // Loops have their own RMS target; every other sound keeps under the common loudness.
  double loud = 0;
  if (!looped) {
    if (!loudestWindowDb(wav, loud, error)) return false;
    // Levels are lowered here but never raised: a loudest window at -8 dB gets a gain of -3, and
    // one at -15 dB is left alone.
    if (loud > kEffectLoudDb) {
      const fs::path levelled = scratch / "levelled.wav";
      if (!audio::runChecked({"sox", "-R", wav.string(), levelled.string(), "gain", audio::num(kEffectLoudDb - loud)},
                             scratch.path(), source.string(), error))
        return false;
      fs::rename(levelled, wav);
    }
  }
  // Encode beside the target and rename, so a failed build never leaves half a file.
  fs::path partial = ogg;
  // The name becomes "tap.ogg.partial", whose extension is no longer .ogg, so removeStale passes
  // over it.
  partial += ".partial";
  // A fixed stream serial keeps the same source making the same bytes.
  if (!audio::runChecked({"oggenc", "-Q", "-q", "5", "-s", "1", "-o", partial.string(), wav.string()}, scratch.path(),
                         source.string(), error))
    return false;
  SoundStats stats;
  if (!measureSound(partial, stats, error)) return false;
  // Lossy encoding can lift peaks above those of the WAV, so the limit is checked on the encoded
  // file.
  if (stats.peakDb >= kMaxPeakDb) {
    fs::remove(partial);
    error = source.string() + ": peaks at " + audio::num(stats.peakDb) + " dBFS after encoding";
    return false;
  }
  // A loop must come back round without a jump, after encoding too.
  double seam = 0;
  // For other sounds seam stays 0 and passes the test below.
  if (looped && !loopSeamRatio(partial, seam, error)) return false;
  if (seam > kMaxSeamRatio) {
    fs::remove(partial);
    error =
        source.string() + ": the loop jumps at its seam (" + audio::num(seam) + " times the largest step beside it)";
    return false;
  }
  fs::rename(partial, ogg);
  return true;
}

// Sources are collected before anything is created or deleted, so a missing folder or a stem clash
// leaves the output as it was.
bool buildAudio(const fs::path& src, const fs::path& out, std::string& error, const AudioOptions& options) {
  std::map<std::string, fs::path> sources;
  if (!collectSources(src, sources, error)) return false;
  fs::create_directories(out);
  if (!options.cache.empty()) fs::create_directories(options.cache);
  removeStale(out, options.cache, sources);

  struct Job {
    std::string stem;
    fs::path source, ogg, stamp;
    // Each worker writes only to the job it claimed, so errors need no lock.
    std::string error;
  };
  std::vector<Job> jobs;
  for (const auto& [stem, source] : sources) {
    Job job{stem,
            source,
            out / (stem + ".ogg"),
            options.cache.empty() ? fs::path() : options.cache / (stem + ".stamp"),
            {}};
    if (!upToDate(job.source, job.ogg, job.stamp)) jobs.push_back(std::move(job));
  }

  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  auto worker = [&] {
    // The atomic increment hands each index to one worker. After a failure no new job starts, but
    // those already running finish.
    for (size_t i = next++; i < jobs.size() && !failed; i = next++) {
      Job& job = jobs[i];
      if (!renderSound(job.source, job.ogg, job.error)) {
        failed = true;
      } else if (!job.stamp.empty()) {
        // Written only after a successful render, so a failed source is tried again next time.
        std::ofstream(job.stamp, std::ios::binary | std::ios::trunc) << stampOf(job.source);
      }
    }
  };
  // Never more threads than jobs: the default of 4 with two outdated sounds gives 2. With nothing
  // to do, one thread starts and ends at once.
  const int count =
      std::clamp(options.jobs > 0 ? options.jobs : kDefaultJobs, 1, int(std::max<size_t>(jobs.size(), 1)));
  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(count));
  for (int t = 0; t < count; ++t) threads.emplace_back(worker);
  for (std::thread& t : threads) t.join();

  // Read after all threads have joined. If several jobs failed, the first in stem order is
  // reported, whichever failed first in time.
  for (const Job& job : jobs) {
    if (!job.error.empty()) {
      error = job.error;
      return false;
    }
    if (options.rebuilt) options.rebuilt->push_back(job.stem);
  }
  return true;
}

}  // namespace pack
