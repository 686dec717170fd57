// A small stand-in for libFuzzer, for compilers without it: feeds a fuzz target its seed inputs and then random
// mutations of them, deterministically from a seed, so that the sanitizer builds run every target in CI.
// Takes libFuzzer's -runs=N, -seed=N and -max_len=N and seed files or folders.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

// Runs the fuzz target linked into the program on a pool of inputs and then on mutants of them.
// The main function reads the options, fills the pool from files and folders, and passes each seed
// through the target unchanged. After that, each run copies a random parent from the pool, mutates
// the copy and hands it to the target; some mutants join the pool as later parents. One random
// generator makes all the choices. The target's return value is ignored, so a failure shows only
// by ending the process.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Input = std::vector<std::uint8_t>;

// Pieces that the level, table, property list, JSON and font formats care about, spliced in by the mutator.
const std::string_view kTokens[] = {"\t",
                                    "\r\n",
                                    "\n",
                                    ",",
                                    "\"",
                                    "%n",
                                    "-1",
                                    "Area\t",
                                    "Area_Total\t",
                                    "Area_Mask_Total\t",
                                    "Area_Block_Create_Total\t",
                                    "Area_Block_Connect_Total\t",
                                    "Area_Block_Box_Total\t",
                                    "Target_Type_0",
                                    "Block_Kind_Count",
                                    "[Bottom]",
                                    "[Top]",
                                    "2147483647",
                                    "-2147483648",
                                    "99999999999",
                                    "\xEF\xBB\xBF",
                                    "\xC3",
                                    "\xC2\xA0",
                                    "<real>1e39</real>",
                                    "<integer>",
                                    "nan",
                                    "-inf",
                                    "\": ",
                                    "[{",
                                    "}]",
                                    " pages=",
                                    " id=160 "};

// Binary mode keeps line ends and other bytes as they are on disk. A file that cannot be opened
// yields an empty input, not an error.
Input readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Applies one to six random edits in place, so later edits work on the result of earlier ones. The
// pool must not be empty, since the cross-over reads an entry from it.
void mutate(Input& in, const std::vector<Input>& pool, std::mt19937_64& rng, std::size_t maxLen) {
  // Gives an index from 0 to n - 1, or 0 when n is 0, which avoids a division by zero. Insertions
  // ask for size + 1 choices, so that the end is a possible place too.
  const auto pick = [&](std::size_t n) { return n == 0 ? std::size_t{0} : static_cast<std::size_t>(rng() % n); };
  const int steps = 1 + static_cast<int>(rng() % 6);
  for (int s = 0; s < steps; ++s) {
    switch (rng() % 8) {
      case 0:  // flip a bit
        if (!in.empty()) in[pick(in.size())] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
        break;
      case 1:  // set a random byte
        if (!in.empty()) in[pick(in.size())] = static_cast<std::uint8_t>(rng());
        break;
      case 2:  // insert a random byte
        in.insert(in.begin() + static_cast<std::ptrdiff_t>(pick(in.size() + 1)), static_cast<std::uint8_t>(rng()));
        break;
      case 3: {  // erase a range
        if (in.empty()) break;
        const std::size_t at = pick(in.size());
        // The length is at least 1 and never runs past the end: at index 7 of 10 bytes three are
        // left, so n is 1 to 3.
        const std::size_t n = 1 + pick(std::min<std::size_t>(in.size() - at, 64));
        in.erase(in.begin() + static_cast<std::ptrdiff_t>(at), in.begin() + static_cast<std::ptrdiff_t>(at + n));
        break;
      }
      case 4: {  // splice in a token
        const std::string_view t = kTokens[pick(std::size(kTokens))];
        in.insert(in.begin() + static_cast<std::ptrdiff_t>(pick(in.size() + 1)), t.begin(), t.end());
        break;
      }
      case 5: {  // copy a range of the input elsewhere
        if (in.empty()) break;
        const std::size_t at = pick(in.size());
        const std::size_t n = 1 + pick(std::min<std::size_t>(in.size() - at, 256));
        // The range is copied out first because a vector must not be given iterators into itself
        // to insert: growing or shifting would invalidate them.
        const Input piece(in.begin() + static_cast<std::ptrdiff_t>(at),
                          in.begin() + static_cast<std::ptrdiff_t>(at + n));
        in.insert(in.begin() + static_cast<std::ptrdiff_t>(pick(in.size() + 1)), piece.begin(), piece.end());
        break;
      }
      case 6: {  // cross over with another input
        const Input& other = pool[pick(pool.size())];
        if (other.empty()) break;
        const std::size_t at = pick(other.size());
        // Keeps a random prefix and appends the other input's tail: 30 bytes kept, plus the tail
        // from index 25 of a 40-byte input, make 45.
        in.resize(pick(in.size() + 1));
        in.insert(in.end(), other.begin() + static_cast<std::ptrdiff_t>(at), other.end());
        break;
      }
      default: {  // change a digit run into another number
        // Up to eight random places are tried; if none holds a digit, the input stays as it is.
        for (std::size_t tries = 0; tries < 8 && !in.empty(); ++tries) {
          const std::size_t at = pick(in.size());
          if (in[at] < '0' || in[at] > '9') continue;
          // The number lies between -50 and 349. It replaces a single digit and the neighbours
          // stay: 305 put over the 1 of "12" gives "3052".
          const std::string n = std::to_string(static_cast<int>(rng() % 400) - 50);
          in[at] = static_cast<std::uint8_t>(n[0]);
          in.insert(in.begin() + static_cast<std::ptrdiff_t>(at + 1), n.begin() + 1, n.end());
          break;
        }
        break;
      }
    }
  }
  // The limit is applied once, after all the edits, so an input may exceed it in between.
  if (in.size() > maxLen) in.resize(maxLen);
}

}  // namespace

int main(int argc, char** argv) {
  long long runs = 10000;
  unsigned long long seed = 1;
  std::size_t maxLen = 16384;
  std::vector<Input> pool;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with("-runs=")) {
      runs = std::atoll(argv[i] + 6);
    } else if (arg.starts_with("-seed=")) {
      seed = std::strtoull(argv[i] + 6, nullptr, 10);
    } else if (arg.starts_with("-max_len=")) {
      maxLen = static_cast<std::size_t>(std::atoll(argv[i] + 9));
    } else if (arg.starts_with("-")) {
      std::fprintf(stderr, "ignoring option %s\n", argv[i]);
    } else if (std::filesystem::is_directory(arg)) {
      for (const auto& e : std::filesystem::directory_iterator(arg)) {
        if (e.is_regular_file()) pool.push_back(readFile(e.path()));
      }
    } else {
      pool.push_back(readFile(arg));
    }
  }
  // With no seeds given, one empty input stands in, as picking a parent takes a remainder by the
  // pool's size.
  if (pool.empty()) pool.emplace_back();
  for (const Input& in : pool) LLVMFuzzerTestOneInput(in.data(), in.size());

  // Repeating a run takes the same seed value and also the same pool in the same order, since
  // parents are picked by index.
  std::mt19937_64 rng(seed);
  // Counts mutants only; the seeds above ran at full length, whatever the limit.
  std::size_t largest = 0;
  for (long long r = 0; r < runs; ++r) {
    Input in = pool[rng() % pool.size()];
    mutate(in, pool, rng, maxLen);
    largest = std::max(largest, in.size());
    LLVMFuzzerTestOneInput(in.data(), in.size());
    // Keep some mutants as parents, so that changes pile up over the run.
    if (rng() % 16 == 0 && pool.size() < 512) pool.push_back(std::move(in));
  }
  std::printf("Done %lld runs, pool of %zu inputs, largest input %zu bytes, seed %llu\n", runs, pool.size(), largest,
              seed);
  return 0;
}
