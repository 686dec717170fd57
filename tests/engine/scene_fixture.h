// A fresh director with a running, empty 720 x 1280 scene for each test, and a DrawContext that records quads.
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

class RecordingContext : public DrawContext {
 public:
  struct Recorded {
    Quad quad;
    float globalZ;
    bool textured;
  };
  std::vector<Recorded> recorded;

  void quads(Texture* texture, BlendFunc, Program*, std::span<const Quad> qs, float globalZ) override {
    for (const Quad& q : qs) recorded.push_back({q, globalZ, texture != nullptr});
  }
  void triangles(Texture*, BlendFunc, Program*, std::span<const Vertex>, std::span<const std::uint16_t>,
                 float) override {}
  void lines(std::span<const Vertex>, float, float) override {}
  void custom(std::function<void(Renderer&)>, float) override {}
  void beginClip(float, bool, float) override {}
  void clipContent() override {}
  void endClip() override {}
  void pushScissor(const Rect&, float) override {}
  void popScissor() override {}
  bool isVisible(const Rect&) const override { return true; }
};

}  // namespace engine::testing
