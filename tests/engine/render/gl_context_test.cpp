#include "engine/render/gl_context.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <thread>

namespace engine {
namespace {

long threadCount() {
  return std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator());
}

// A joined thread can linger in the task list for a moment after its join returns.
long settledThreadCount(long expected) {
  long n = threadCount();
  for (int i = 0; i < 100 && n != expected; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    n = threadCount();
  }
  return n;
}

// The process ends with none of the GL driver's threads (a software renderer keeps a pool of them) still running,
// and the driver starts again for a context made after its release.
TEST(GlContextTest, ReleasingTheDriverEndsItsThreadsAndTheNextContextStartsItAgain) {
  if (!GlContext::releaseDriver()) GTEST_SKIP() << "another context of this process is still alive";
  const long before = threadCount();
  for (int round = 0; round < 2; ++round) {
    std::string why;
    auto gl = GlContext::create(32, 32, &why);
    if (!gl) {
      if (std::getenv("CI")) FAIL() << "no offscreen GL ES 2 context: " << why;
      GTEST_SKIP() << "no offscreen GL ES 2 context: " << why;
    }
    gl->makeCurrent();
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[1], 255) << "round " << round;
    EXPECT_FALSE(GlContext::releaseDriver()) << "not while a context lives";
    gl.reset();
    EXPECT_TRUE(GlContext::releaseDriver());
    EXPECT_EQ(settledThreadCount(before), before) << "round " << round;
  }
}

}  // namespace
}  // namespace engine
