/*
 * Plans one job per source that a stage claims, runs the jobs on worker threads and gathers the
 * outcome into a report on the calling thread. Each job compares a hash of its inputs with the
 * record of its last good build, and either reuses the recorded outputs or builds and writes a new
 * record. The outputs of all jobs then serve to find clashes and, after a run without errors,
 * stale files.
 */
#include "pipeline.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <thread>

#include "hash.h"
#include "sheet.h"
#include "stages.h"

namespace pack {
namespace {

// One source and the stage that builds it.
struct Job {
  Source source;
  const Stage* stage = nullptr;
  // Filled in by runJob:
  std::vector<std::string> outputs;  // package files it made, now or at the run it was last built
  bool built = false;
  std::optional<BuildError> error;
};

// The cache keeps, per source, the key of its last successful build and the package files it wrote.
struct Record {
  std::string key;
  std::vector<std::string> outputs;
};

fs::path recordPath(const fs::path& cacheDir, const Job& job) {
  Hash name;
  name.add(job.stage->name());
  name.add(job.source.rel);
  return cacheDir / "records" / (name.hex() + ".txt");
}

std::optional<Record> readRecord(const fs::path& file) {
  std::error_code error;
  if (!fs::exists(file, error)) return std::nullopt;
  std::istringstream in(readFile(file));
  Record record;
  std::getline(in, record.key);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) record.outputs.push_back(line);
  return record;
}

void writeRecord(const fs::path& file, const Record& record) {
  std::string text = record.key + "\n";
  for (const auto& out : record.outputs) text += out + "\n";
  writeFile(file, text);
}

std::string jobKey(const Job& job) {
  Hash hash;
  hash.add(job.stage->name());
  // Raising a stage's version() changes the key of each of its sources and so rebuilds them even
  // when no file has changed.
  hash.add(static_cast<std::uint64_t>(job.stage->version()));
  hash.add(job.source.rel);
  hash.add(readFile(job.source.file));
  for (const fs::path& dep : job.stage->dependencies(job.source)) {
    hash.add(dep.filename().string());  // not the whole path: the content folder may be named either way
    std::error_code error;
    // A missing dependency still adds to the hash, so the key changes when the file turns up.
    hash.add(fs::exists(dep, error) ? readFile(dep) : std::string("(missing)"));
  }
  return hash.hex();
}

bool outputsPresent(const fs::path& outDir, const Record& record) {
  std::error_code error;
  return std::all_of(record.outputs.begin(), record.outputs.end(),
                     [&](const std::string& out) { return fs::exists(outDir / out, error); });
}

std::vector<Job> planJobs(const Context& context, const std::vector<std::unique_ptr<Stage>>& stages) {
  std::vector<Job> jobs;
  for (const auto& entry : fs::recursive_directory_iterator(context.contentDir)) {
    if (!entry.is_regular_file()) continue;
    std::string rel = fs::relative(entry.path(), context.contentDir).generic_string();
    // The first stage that matches takes the file, so the order of the stages decides; a file that
    // none matches gets no job.
    for (const auto& stage : stages) {
      if (stage->matches(rel)) {
        jobs.push_back({Source{entry.path(), rel, &context}, stage.get(), {}, false, std::nullopt});
        break;
      }
    }
  }
  // Directory order is unspecified; sorting keeps the report, and which of two clashing sources
  // gets the error, the same between runs.
  std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.source.rel < b.source.rel; });
  return jobs;
}

int workerCount(const Options& options, std::size_t jobs) {
  // hardware_concurrency() may return 0, which the lower bound below turns into 1. With 16 cores
  // and 3 jobs this gives min(8, 16) = 8, then 3 workers; a job count set in the options is not
  // held to 8.
  int n = options.jobs > 0 ? options.jobs : std::min(8, static_cast<int>(std::thread::hardware_concurrency()));
  return std::max(1, std::min(n, static_cast<int>(jobs)));
}

// Package files that the last run wrote and this run did not: their sources are gone.
std::vector<std::string> dropStale(const Options& options, const std::vector<std::string>& now) {
  fs::path list = options.cacheDir / "outputs.txt";
  std::vector<std::string> removed;
  std::error_code error;
  if (fs::exists(list, error)) {
    std::set<std::string> keep(now.begin(), now.end());
    std::istringstream in(readFile(list));
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || keep.count(line)) continue;
      if (fs::remove(options.outDir / line, error)) removed.push_back(line);
    }
  }
  std::string text;
  for (const auto& out : now) text += out + "\n";
  writeFile(list, text);
  return removed;
}

// Builds one source unless its cache record says its inputs and outputs are as they were.
void runJob(Job& job, const Options& options) {
  fs::path recordFile = recordPath(options.cacheDir, job);
  std::string display = (options.contentDir / job.source.rel).generic_string();
  try {
    std::string key = jobKey(job);
    auto record = readRecord(recordFile);
    if (record && record->key == key && outputsPresent(options.outDir, *record)) {
      job.outputs = record->outputs;
      return;
    }
    std::error_code ignored;
    // The old record goes before the build starts. If an edit fails after replacing some outputs
    // and is then undone, the old key would match again and the mixed files would pass as up to
    // date.
    fs::remove(recordFile, ignored);
    Output out(options.outDir);
    job.stage->build(job.source, out);
    job.outputs = out.written();
    writeRecord(recordFile, {key, job.outputs});
    job.built = true;
  } catch (const BuildError& e) {
    // Errors name the source as the build was given it, so the path opens from the project folder.
    job.error = BuildError(e.file().empty() ? display : e.file(), e.line(), e.what());
  } catch (const std::exception& e) {
    job.error = BuildError(display, 0, e.what());
  }
}

// Where the context's folders are, and which pictures the sheets take.
Context makeContext(const Options& options) {
  Context context;
  context.contentDir = options.contentDir;
  context.outDir = options.outDir;
  context.nodeModulesDir =
      options.nodeModulesDir.empty() ? options.contentDir.parent_path() / "node_modules" : options.nodeModulesDir;
  // The default lies beside the content folder and is absolute whenever that is, so this affects a
  // relative folder set in the options, which is resolved against the working directory.
  if (context.nodeModulesDir.is_relative() && options.contentDir.is_absolute())
    context.nodeModulesDir = fs::absolute(context.nodeModulesDir);
  std::error_code error;
  if (!fs::is_directory(options.contentDir, error))
    throw BuildError(options.contentDir.generic_string(), 0, "no such content folder");
  context.sheetMembers = collectSheetMembers(options.contentDir);
  return context;
}

}  // namespace

Report runPack(const Options& options, std::ostream& log) {
  Report report;
  // Each job's source points at this object, so it must outlive the stages and jobs and stay where
  // it is.
  Context context;
  try {
    context = makeContext(options);
  } catch (const BuildError& e) {
    report.errors.push_back(e);
    return report;
  }
  auto stages = makeStages(context);
  std::vector<Job> jobs = planJobs(context, stages);

  std::mutex logMutex;
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // The atomic counter gives each index to one worker, and jobs is not resized meanwhile, so
    // runJob needs no lock on its job.
    for (std::size_t i; (i = next++) < jobs.size();) {
      runJob(jobs[i], options);
      if (options.verbose && jobs[i].built) {
        std::lock_guard lock(logMutex);
        log << "pack: " << jobs[i].stage->name() << " " << jobs[i].source.rel << "\n";
      }
    }
  };
  {
    // jthread joins in its destructor, so the end of this block waits for the workers before the
    // results are read.
    std::vector<std::jthread> workers;
    int n = workerCount(options, jobs.size());
    workers.reserve(static_cast<std::size_t>(n));
    for (int w = 0; w < n; ++w) workers.emplace_back(work);
  }

  std::vector<std::string> all;
  std::map<std::string, std::string> owner;
  for (const Job& job : jobs) {
    (job.built ? report.built : report.skipped).push_back(job.source.rel);
    if (job.error) report.errors.push_back(*job.error);
    for (const auto& out : job.outputs) {
      // Skipped sources take part through the outputs in their records, so a clash shows even when
      // one side was not rebuilt.
      auto [it, fresh] = owner.emplace(out, job.source.rel);
      if (!fresh && it->second != job.source.rel)
        report.errors.emplace_back((options.contentDir / job.source.rel).generic_string(), 0,
                                   "writes " + out + ", which " + it->second + " writes too");
      all.push_back(out);
    }
  }
  // A source whose build throws lists no outputs, so cleaning up after it would delete the files
  // of its last good build.
  if (report.ok()) report.removed = dropStale(options, all);
  std::sort(report.errors.begin(), report.errors.end(),
            [](const BuildError& a, const BuildError& b) { return a.describe() < b.describe(); });
  return report;
}

}  // namespace pack
