// The scene graph. A parent owns its children; removal takes effect at once (actions cancelled, ticks stopped,
// handles null) while the memory is freed at the end of the step, so any callback may remove any node, its own
// included. Children are ordered by local z, then by insertion; negative z draws behind the parent.
//
// Coordinates: y points up, rotation is clockwise in degrees, children count from the parent's lower left. A node is
// placed by its anchor point (plain nodes and layers at (0, 0), sprites, labels and widgets at (0.5, 0.5)).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/types.h"

namespace engine {

class Action;
class DrawContext;
class Node;
struct TouchListener;
struct KeyListener;
struct MouseListener;

inline constexpr int kNoTag = -1;

// Anything usable as a tag: ints and enumerators.
template <class T>
concept TagLike = std::is_integral_v<T> || std::is_enum_v<T>;

template <TagLike T>
constexpr int tagOf(T t) {
  return static_cast<int>(t);
}

namespace detail {
struct NodeLink {
  Node* node = nullptr;
};
}  // namespace detail

// A non-owning reference that turns null once its node has been removed or destroyed.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Handle(T* node);           // NOLINT(google-explicit-constructor)
  template <class U>
  requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& o)
      : link_(o.link_) {}  // NOLINT(google-explicit-constructor)

  T* get() const { return link_ && link_->node ? static_cast<T*>(link_->node) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { link_.reset(); }
  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

 private:
  template <class U>
  friend class Handle;
  std::shared_ptr<detail::NodeLink> link_;
};

class Node {
 public:
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  static std::unique_ptr<Node> create();

  // ---- Tree -----------------------------------------------------------------------------------------------------
  // Adds a child and returns it (null for a null child). The child joins the scene when this node is in it.
  template <class T>
  T* addChild(std::unique_ptr<T> child, int z = 0, int tag = kNoTag);
  template <class T, TagLike Tag>
  T* addChild(std::unique_ptr<T> child, int z, Tag tag) {
    return addChild(std::move(child), z, tagOf(tag));
  }

  Node* parent() const { return parent_; }
  // Children in drawing order (z, then insertion). The span stays valid until the children change.
  const std::vector<Node*>& children() const;
  std::size_t childCount() const { return children_.size(); }
  Node* childByTag(int tag) const;
  template <TagLike Tag>
  Node* childByTag(Tag tag) const {
    return childByTag(tagOf(tag));
  }
  Node* childByName(std::string_view name) const;
  template <class T>
  T* childAs(int tag) const {
    return dynamic_cast<T*>(childByTag(tag));
  }
  bool isAncestorOf(const Node* n) const;

  // Removes this node from its parent: actions cancelled, ticks and listeners stopped, handles null, memory freed
  // at the end of the step. Does nothing without a parent.
  void removeFromParent();
  void removeChild(Node* child);
  void removeChildByTag(int tag);
  void removeAllChildren();
  // Moves this node under another parent, keeping its actions, ticks and handles.
  void moveTo(Node* newParent, int z);
  void moveTo(Node* newParent) { moveTo(newParent, localZ_); }
  // Takes this node out of the tree and hands over ownership (actions and ticks stay with it, paused until it
  // joins a scene again).
  std::unique_ptr<Node> detach();

  bool isRunning() const { return running_; }  // in the running scene
  bool isRemoved() const { return removed_; }

  // ---- Geometry -------------------------------------------------------------------------------------------------
  void setPosition(Vec2 p);
  void setPosition(float x, float y) { setPosition({x, y}); }
  void setPositionX(float x) { setPosition({x, position_.y}); }
  void setPositionY(float y) { setPosition({position_.x, y}); }
  Vec2 position() const { return position_; }
  float positionX() const { return position_.x; }
  float positionY() const { return position_.y; }

  void setScale(float s) { setScale(s, s); }
  void setScale(float sx, float sy);
  void setScaleX(float s) { setScale(s, scaleY_); }
  void setScaleY(float s) { setScale(scaleX_, s); }
  float scale() const { return scaleX_; }
  float scaleX() const { return scaleX_; }
  float scaleY() const { return scaleY_; }

  void setRotation(float degrees);  // clockwise
  float rotation() const { return rotation_; }
  void setSkew(float xDeg, float yDeg);
  float skewX() const { return skewX_; }
  float skewY() const { return skewY_; }

  void setAnchorPoint(Vec2 a);
  Vec2 anchorPoint() const { return anchor_; }
  Vec2 anchorPointInPoints() const { return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height}; }
  virtual void setContentSize(Size s);
  Size contentSize() const { return contentSize_; }

  // This node's rectangle in its parent's space, children left out.
  Rect boundingBox() const;
  Affine nodeToParentTransform() const;
  Affine nodeToWorldTransform() const;
  Vec2 convertToNodeSpace(Vec2 world) const;
  Vec2 convertToWorldSpace(Vec2 local) const;
  Vec2 worldPosition() const;  // the anchor point in world space

  // ---- Order ----------------------------------------------------------------------------------------------------
  void setLocalZOrder(int z);
  int localZOrder() const { return localZ_; }
  // Global z belongs to this node alone (not inherited) and beats tree order in drawing and hit testing.
  void setGlobalZOrder(float z) { globalZ_ = z; }
  float globalZOrder() const { return globalZ_; }
  std::uint64_t orderOfArrival() const { return arrival_; }

  // ---- Look -----------------------------------------------------------------------------------------------------
  virtual void setVisible(bool v) { visible_ = v; }
  bool isVisible() const { return visible_; }
  // Visible and every ancestor visible.
  bool isVisibleInTree() const;

  virtual void setOpacity(std::uint8_t o) { opacity_ = o; }
  std::uint8_t opacity() const { return opacity_; }
  std::uint8_t displayedOpacity() const;  // with the cascades of the ancestors that ask for it
  void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }

  virtual void setColor(Color3B c) { color_ = c; }
  Color3B color() const { return color_; }
  Color3B displayedColor() const;
  void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
  bool isCascadeColorEnabled() const { return cascadeColor_; }

  // ---- Identity -------------------------------------------------------------------------------------------------
  void setTag(int tag) { tag_ = tag; }
  template <TagLike Tag>
  void setTag(Tag tag) {
    tag_ = tagOf(tag);
  }
  int tag() const { return tag_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& name() const { return name_; }
  // Free integer for game data (e.g. a cell index).
  void setUserValue(std::int64_t v) { userValue_ = v; }
  std::int64_t userValue() const { return userValue_; }

  // ---- Actions --------------------------------------------------------------------------------------------------
  // Starts an action in the next step (or when this node joins the scene). Actions stack.
  void run(const Action& action, int tag = kNoTag);
  template <TagLike Tag>
  void run(const Action& action, Tag tag) {
    run(action, tagOf(tag));
  }
  void stopAllActions();     // this node only, not its children
  void stopAction(int tag);  // the oldest with that tag
  void stopAllActionsByTag(int tag);
  template <TagLike Tag>
  void stopAction(Tag tag) {
    stopAction(tagOf(tag));
  }
  bool hasAction(int tag) const;  // waiting or running
  template <TagLike Tag>
  bool hasAction(Tag tag) const {
    return hasAction(tagOf(tag));
  }
  // Actions run on this node and not yet finished or stopped, those waiting for their first step included.
  int runningActionCount() const { return actionCount_; }

  // ---- Ticks ----------------------------------------------------------------------------------------------------
  // Calls update(dt) every step after the step's actions.
  void scheduleUpdate();
  void unscheduleUpdate();
  virtual void update(Seconds dt) {}
  // Calls fn every interval (0 = every step), `repeat` extra times after the first (-1 = for ever), after `delay`.
  void schedule(std::function<void(Seconds)> fn, std::string key, Seconds interval = 0, int repeat = -1,
                Seconds delay = 0);
  void scheduleOnce(std::function<void(Seconds)> fn, Seconds delay, std::string key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAll();

  // ---- Input ----------------------------------------------------------------------------------------------------
  // Listeners live as long as this node stays in the tree. Touch order is the drawing order, front first.
  void addTouchListener(TouchListener listener);
  void addKeyListener(KeyListener listener);
  void addMouseListener(MouseListener listener);
  void addCustomListener(std::string event, std::function<void()> fn);
  void removeAllListeners();

  // ---- Drawing --------------------------------------------------------------------------------------------------
  // Walks the subtree: children with negative z, this node's draw(), the rest. Hidden nodes draw nothing.
  virtual void visit(DrawContext& ctx, const Affine& parentWorld, std::uint8_t parentOpacity);
  virtual void draw(DrawContext& ctx, const Affine& world, std::uint8_t opacity) {}
  // Cuts what this node and its subtree draw to an upright rectangle of the parent's space (a scissor, placed in the
  // drawing order at this node's global z); none by default. Touches and bounding boxes ignore it, and so do the
  // nodes that walk their subtree their own way (clipping nodes, scroll views, baked layers).
  void setDrawClip(std::optional<Rect> clip) { drawClip_ = clip; }
  const std::optional<Rect>& drawClip() const { return drawClip_; }

  Handle<Node> handle() { return Handle<Node>(this); }
  const std::shared_ptr<detail::NodeLink>& link() const { return link_; }

 protected:
  // Joined the running scene (this node and its children are running by then) / about to leave it. The base
  // versions do nothing; overrides need not call them.
  virtual void onEnter() {}
  virtual void onExit() {}

 private:
  friend class Director;
  friend class Scene;
  friend class ActionManager;
  friend class Scheduler;
  friend class InputDispatcher;
  void attach(std::unique_ptr<Node> child, int z, int tag);
  void release();  // cancel and unlink this subtree; called on removal
  void sortChildren() const;
  std::unique_ptr<Node> takeChild(Node* child);
  void enterTree();  // onEnter for a subtree that joins the running scene
  void exitTree();

  std::shared_ptr<detail::NodeLink> link_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  mutable std::vector<Node*> ordered_;
  mutable bool orderDirty_ = false;

  Vec2 position_;
  float scaleX_ = 1, scaleY_ = 1, rotation_ = 0, skewX_ = 0, skewY_ = 0;
  Vec2 anchor_;
  Size contentSize_;
  int localZ_ = 0;
  float globalZ_ = 0;
  std::uint64_t arrival_ = 0;
  bool visible_ = true;
  bool running_ = false;
  bool removed_ = false;
  bool cascadeOpacity_ = false, cascadeColor_ = false;
  std::uint8_t opacity_ = 255;
  Color3B color_;
  std::optional<Rect> drawClip_;
  int tag_ = kNoTag;
  std::string name_;
  std::int64_t userValue_ = 0;
  // Registrations elsewhere, counted so that removal and destruction skip the searches when there are none.
  int actionCount_ = 0;    // live actions in the action manager
  int tickCount_ = 0;      // live ticks in the scheduler
  int listenerCount_ = 0;  // live listeners in the input dispatcher
  bool updateScheduled_ = false;
  std::uint32_t visitOrder_ = 0;  // position in the last drawing-order walk, for touch order
};

// The root of the one running scene. Its size is the design size.
class Scene : public Node {
 public:
  static std::unique_ptr<Scene> create();
};

// A full-screen node that anchors at its lower left.
class Layer : public Node {
 public:
  static std::unique_ptr<Layer> create();
  Layer();
};

// A layer filled with one colour.
class LayerColor : public Layer {
 public:
  static std::unique_ptr<LayerColor> create(Color4B color);
  static std::unique_ptr<LayerColor> create(Color4B color, Size size);
  void draw(DrawContext& ctx, const Affine& world, std::uint8_t opacity) override;
};

template <class T>
Handle<T>::Handle(T* node) : link_(node ? node->link() : nullptr) {}

template <class T>
T* Node::addChild(std::unique_ptr<T> child, int z, int tag) {
  static_assert(std::is_base_of_v<Node, T>);
  if (!child) return nullptr;
  T* raw = child.get();
  attach(std::unique_ptr<Node>(std::move(child)), z, tag);
  return raw;
}

// make<T>(args...): the usual way to build a node type with a public constructor.
template <class T, class... Args>
std::unique_ptr<T> make(Args&&... args) {
  return std::make_unique<T>(std::forward<Args>(args)...);
}

}  // namespace engine
