// A node whose children are drawn once into a picture at the screen's own resolution and then shown as that one
// picture, texel for pixel, for as long as they would draw the same: a board's field of tiles, backing and border
// costs one quad a frame instead of a few hundred overlapping ones.
//
//   auto field = BakedLayer::create();
//   Node* f = board->addChild(std::move(field), -3);
//   f->addChild(Sprite::createWithFrame("tile.png"));  // children are added, moved and removed as usual
//
// Each frame the children are visited into a scratch list and compared with the last frame's. While they change
// (a piece moves, fades, comes or goes, the screen changes size) they are drawn as they are; once a frame repeats
// the last one, the picture is drawn after that frame and the frames after show it. So the picture never lags what
// the children show. Where the children paint opaque untextured rectangles, the picture tells the frame so, and
// what lies under them is left out as it would be under the rectangles themselves.
//
// Without a GL renderer (a headless visit) the children are always drawn as they are. The children keep the
// layer's global z; a child with clipping, scissors or custom drawing makes the layer draw them as they are.
#pragma once

#include <memory>
#include <vector>

#include "engine/node.h"
#include "engine/render/command_queue.h"

namespace engine {

class Renderer;
class RenderTarget;

class BakedLayer : public Node {
 public:
  static std::unique_ptr<BakedLayer> create();
  BakedLayer();
  ~BakedLayer() override;

  void visit(DrawContext& ctx, const Affine& parentWorld, std::uint8_t parentOpacity) override;

  // How often the picture has been drawn, and whether the last frame showed it.
  int bakeCount() const { return bakes_; }
  bool showedBake() const { return showedBake_; }

 private:
  // What the children drew in the last frame, to tell whether they changed.
  struct Drawn {
    std::vector<RenderStep> steps;
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;
    CommandQueue::PixelGrid grid;
    Rect visible;
  };
  // Whether the scratch list holds what `last_` does.
  bool sameAsLast(const CommandQueue::PixelGrid& grid) const;
  // The world rectangle the picture covers (the children's, within the visible frame, out to whole pixels) and the
  // opaque rectangles within it; false when there is nothing to draw or it cannot be drawn as one picture.
  bool plan(const CommandQueue::PixelGrid& grid);
  void bake(Renderer& renderer, const Affine& parentWorld, std::uint8_t parentOpacity);

  CommandQueue scratch_;
  Drawn last_;
  bool haveLast_ = false;
  std::unique_ptr<RenderTarget> target_;
  Rect area_;
  std::vector<Rect> opaque_;
  bool baked_ = false;    // target_ shows what last_ holds
  bool pending_ = false;  // a bake is asked for after this frame
  bool showedBake_ = false;
  int bakes_ = 0;
};

}  // namespace engine
