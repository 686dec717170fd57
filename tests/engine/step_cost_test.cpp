// The hot path of a step allocates nothing: a board full of moving blocks must stay cheap. Counted by replacing the
// global allocation functions of this test binary.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/action.h"
#include "scene_fixture.h"

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

namespace {
// The replaced allocation functions below hand out and take back plain malloc blocks, by their nature.
// NOLINTBEGIN(cppcoreguidelines-owning-memory)
void* counted(std::size_t n) noexcept {
  ++gAllocations;
  return std::malloc(n ? n : 1);
}
void* countedOrThrow(std::size_t n) {
  if (void* p = counted(n)) return p;
  throw std::bad_alloc();
}
}  // namespace

// Every unaligned form is replaced so that allocation and release always pair up (sanitizers check that).
void* operator new(std::size_t n) { return countedOrThrow(n); }
void* operator new[](std::size_t n) { return countedOrThrow(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
// NOLINTEND(cppcoreguidelines-owning-memory)

namespace engine {
namespace {

using testing::SceneTest;

class StepCost : public SceneTest {};

TEST_F(StepCost, SteppingAThousandMovingNodesAllocatesNothing) {
  std::vector<Node*> nodes;
  for (int i = 0; i < 1000; ++i) {
    Node* n = add();
    n->run(moveBy(2, {100, 50}));
    n->run(easeSineOut(spawn(scaleTo(2, 2), fadeOut(1))));
    n->scheduleUpdate();
    nodes.push_back(n);
  }
  steps(2);  // the actions have begun
  const long before = gAllocations.load();
  steps(60);
  EXPECT_EQ(gAllocations.load() - before, 0);
  EXPECT_EQ(nodes[0]->runningActionCount(), 2);
  steps(60);
  EXPECT_FLOAT_EQ(nodes[999]->positionX(), 100);
  EXPECT_FLOAT_EQ(nodes[999]->scale(), 2);
}

}  // namespace
}  // namespace engine
