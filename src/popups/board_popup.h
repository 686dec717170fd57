// BoardPopup: a popup made of one board picture over the curtain that opens and closes at once, with no slide or
// fade of its own. The season pass start and guide, the update prompt and the notice build on it.
#pragma once

#include "engine/node.h"
#include "engine/types.h"
#include "popups/game_popup_base.h"

namespace dorvy {

class BoardPopup : public GamePopupBase {
 public:
  float fnOpenAction() { return 0; }
  float fnCloseAction() { return 0; }

 protected:
  // Adds the board picture at a point of the design space, at the popup's screen scale. When the picture is
  // missing an empty node of `fallbackSize` stands in, so the widgets on it still lay out.
  engine::Node* addBoard(const char* frame, engine::Size fallbackSize, engine::Vec2 at);

  engine::Handle<engine::Node> board_;
};

}  // namespace dorvy
