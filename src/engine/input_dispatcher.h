// Delivers touches, keys, mouse events and named custom events to the listeners that nodes register. The host (or a
// test, or the playtest tool) feeds it positions in design units. Touches go front to back in drawing order: higher
// global z first, then what is drawn later. Keys, mouse events and custom events go to every listener in the order
// of registration. Listeners of nodes outside the running scene hear nothing; those of hidden nodes still hear
// (widgets check their own visibility). A removed node's listeners are dropped at once, even in mid-delivery.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/node.h"
#include "engine/types.h"

namespace engine {

class Node;

class InputDispatcher {
 public:
  InputDispatcher() = default;
  InputDispatcher(const InputDispatcher&) = delete;
  InputDispatcher& operator=(const InputDispatcher&) = delete;

  // ---- Feeding events -------------------------------------------------------------------------------------------
  void touchBegan(int id, Vec2 designPos);
  void touchMoved(int id, Vec2 designPos);
  void touchEnded(int id, Vec2 designPos);
  void touchCancelled(int id, Vec2 designPos);
  // A whole tap: began and ended at one point.
  void tap(Vec2 designPos, int id = 0);
  void keyPressed(Key key);
  void keyReleased(Key key);
  void mouseDown(const MouseEvent& e);
  void mouseUp(const MouseEvent& e);
  void mouseMove(const MouseEvent& e);
  void mouseScroll(const MouseEvent& e);
  void customEvent(const std::string& name);
  // Typed text from the host's keyboard (UTF-8) and backspaces, for the node that holds the keyboard.
  void textInput(const std::string& utf8);
  void textDeleteBackward();

  // Touches that began and have not ended.
  std::size_t activeTouchCount() const { return touches_.size(); }

  // ---- Registration (through Node) ------------------------------------------------------------------------------
  void addTouch(Node& node, TouchListener l);
  void addKey(Node& node, KeyListener l);
  void addMouse(Node& node, MouseListener l);
  void addCustom(Node& node, std::string event, std::function<void()> fn);
  void removeAll(Node& node);
  std::size_t listenerCount() const;
  // Changes whether the node's touch listeners swallow the touches they claim (from the next touch on).
  void setTouchSwallow(Node& node, bool swallow);

  // ---- Keyboard -------------------------------------------------------------------------------------------------
  // One node at a time holds the keyboard; attaching another detaches the first (its onDetached runs). The holder
  // loses it when removed. The host shows its on-screen keyboard or starts text input while one is attached.
  void attachKeyboard(Node& node, TextInputListener l);
  void detachKeyboard(Node& node);
  Node* keyboardOwner() const { return keyboardOwner_.get(); }

 private:
  struct Entry {
    Node* node = nullptr;
    std::uint64_t order = 0;  // registration order
    bool dead = false;
  };
  struct TouchEntry : Entry {
    TouchListener l;
  };
  struct KeyEntry : Entry {
    KeyListener l;
  };
  struct MouseEntry : Entry {
    MouseListener l;
  };
  struct CustomEntry : Entry {
    std::string event;
    std::function<void()> fn;
  };
  struct ActiveTouch {
    Touch touch;
    std::vector<TouchEntry*> claimants;  // in delivery order
  };

  bool alive(const Entry& e) const;
  void numberDrawingOrder();
  ActiveTouch* findTouch(int id);
  void deliver(int id, Vec2 pos, bool end, bool cancel);
  template <class E, class F>
  void broadcast(std::vector<std::unique_ptr<E>>& list, F&& fn);
  void compact();

  std::vector<std::unique_ptr<TouchEntry>> touch_;
  std::vector<std::unique_ptr<KeyEntry>> key_;
  std::vector<std::unique_ptr<MouseEntry>> mouse_;
  std::vector<std::unique_ptr<CustomEntry>> custom_;
  std::vector<ActiveTouch> touches_;
  std::uint64_t nextOrder_ = 0;
  int depth_ = 0;  // nested deliveries; compaction waits for the outermost
  bool dirty_ = false;
  Handle<Node> keyboardOwner_;
  TextInputListener keyboard_;
};

}  // namespace engine
