// BoardClearShow: the productions of a cleared stage. When the missions are met the blocks hop row by row and the
// clear logo's twelve letters fly up across the board; when the stage is won a dark veil, the "complete" banner, a
// water wave, three bursts and the otter swimming across close it. Every node it adds removes itself, except the
// logo pieces and the otter, which are made once and reused by every later clear.
#pragma once

#include <array>

#include "board/board_context.h"

namespace engine {
class SkeletonAnimation;
}

namespace dorvy {

class BoardClearShow {
 public:
  static constexpr int kLogoPieces = 24;  // two layers for each of 12 letters
  static constexpr engine::Seconds kRowHopDelay = 0.08f;

  // `board` carries the productions: it outlives the block layer's children, which every clear removes. The
  // banner and the bursts are placed against the board's row origin, its vertical centring offset.
  BoardClearShow(BoardContext& context, engine::Node* board)
      : ctx_(context), board_(board ? board->handle() : engine::Handle<engine::Node>{}) {}

  // Blocks hop and the clear logo flies.
  void Action_AquaSplash();
  // The closing production: veil, banner, wave, bursts and the otter.
  void Action_AquaSplash2();
  void Action_ResultBoom_1() { burst(-300, -100); }
  void Action_ResultBoom_2() { burst(0, -50); }
  void Action_ResultBoom_3() { burst(250, -140); }

  // Productions the board offers that no ending plays: the mission-clear sparks below the board with their sound,
  // three star showers above it, and the otter's result pose, which also stops the music.
  void Play_CompleteAnimation();
  void Play_BackLight1_CompleteAnimation();
  void Play_BackLight2_CompleteAnimation();
  void Play_BackLight3_CompleteAnimation();
  void Play_Charicter_CompleteAnimation();

  engine::Node* logoPiece(int i) const { return logo_[static_cast<std::size_t>(i)].get(); }
  engine::SkeletonAnimation* otter() const;

 private:
  BoardContext& ctx_;
  engine::Handle<engine::Node> board_;
  std::array<engine::Handle<engine::Node>, kLogoPieces> logo_;
  engine::Handle<engine::SkeletonAnimation> otter_;

  void hop(engine::Node* node, int row, engine::Vec2 home);
  void flyLogo();
  // A burst at x and H + dy in board space, H being half the visible height less the centring offset.
  void burst(float x, float dy);
  // A self-removing particle system on the board at z 10, global z 1001, dx from the screen centre's x and at y.
  void completeParticles(const char* file, float dx, float y);
  float centringOffset() const { return ctx_.geometry.rowOrigin; }
  // The visible area's centre in the board's space.
  engine::Vec2 screenCentre() const;
  engine::SkeletonAnimation* makeOtter();
};

}  // namespace dorvy
