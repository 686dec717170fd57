// A fresh director with a running, empty 720 x 1280 scene for each test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/node.h"
#include "engine/render/draw_context.h"

namespace engine::testing {

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::reset();
    Director::get().setDesignResolution({720, 1280}, FitPolicy::ShowAll);
    Director::get().runWithScene(Scene::create());
  }
  void TearDown() override { Director::reset(); }

  Director& director() { return Director::get(); }
  Scene& scene() { return *Director::get().scene(); }
  Node* add(Node& parent, int z = 0, std::string name = {}) {
    auto n = Node::create();
    n->setName(std::move(name));
    return parent.addChild(std::move(n), z);
  }
  Node* add(int z = 0, std::string name = {}) { return add(scene(), z, std::move(name)); }
  void steps(int n) { Director::get().steps(n); }
};

// A node that records its name into a shared log when drawn.
class NamedDraw : public Node {
 public:
  explicit NamedDraw(std::vector<std::string>* out) : out_(out) {}
  void draw(DrawContext&, const Affine&, std::uint8_t) override { out_->push_back(name()); }

 private:
  std::vector<std::string>* out_;
};

}  // namespace engine::testing
