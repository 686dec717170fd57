// A scroll view that lays its items out in a column (vertical, from the top) or a row (horizontal, from the
// left), with a margin between them and a gravity across. Items are any nodes; their boxes (content size times
// scale, placed by their anchors) are what is stacked. The layout is redone when items come and go and when an
// item's size changes, by the next step at the latest.
//
//   auto list = ListView::create();
//   list->setContentSize({560, 700});
//   list->setItemsMargin(12);
//   for (const Stage& s : stages) list->pushBackCustomItem(makeRow(s));
//   list->jumpToItem(current, {0.5f, 0.5f}, {0.5f, 0.5f});
#pragma once

#include <memory>
#include <vector>

#include "engine/ui/scroll_view.h"

namespace engine::ui {

enum class ListGravity {
  Left,  // vertical lists
  Right,
  CenterHorizontal,
  Top,  // horizontal lists
  Bottom,
  CenterVertical,
};

class ListView : public ScrollView {
 public:
  static std::unique_ptr<ListView> create();
  ListView();

  template <class T>
  T* pushBackCustomItem(std::unique_ptr<T> item) {
    return static_cast<T*>(insertItem(std::move(item), itemCount()));
  }
  // Index 0 is the first (top or left) item; past the end appends.
  template <class T>
  T* insertCustomItem(std::unique_ptr<T> item, std::size_t index) {
    return static_cast<T*>(insertItem(std::move(item), index));
  }
  void removeItem(std::size_t index);
  void removeLastItem();
  void removeAllItems();

  std::size_t itemCount() const;
  Node* item(std::size_t index) const;  // null past the end
  std::vector<Node*> items() const;
  // The item's index, -1 if it is not one.
  int index(const Node* item) const;

  void setItemsMargin(float margin);
  float itemsMargin() const { return margin_; }
  void setGravity(ListGravity g);
  ListGravity gravity() const { return gravity_; }

  // Places the items and sizes the container now.
  void doLayout();
  // Brings an item into view: the item's point at `itemAnchor` (fractions of its box) goes to the view's point at
  // `positionInView` (fractions of the view), as far as the ends allow.
  void scrollToItem(std::size_t index, Vec2 positionInView, Vec2 itemAnchor, Seconds time = 0.3f);
  void jumpToItem(std::size_t index, Vec2 positionInView, Vec2 itemAnchor);

  void update(Seconds dt) override;

 protected:
  void onSizeChanged() override;

 private:
  Node* insertItem(std::unique_ptr<Node> item, std::size_t index);
  void prune() const;  // drops items removed from the list by other hands
  Vec2 itemTarget(std::size_t index, Vec2 positionInView, Vec2 itemAnchor);

  mutable std::vector<Handle<Node>> items_;
  std::vector<Size> laidOut_;  // item sizes at the last layout
  float margin_ = 0;
  ListGravity gravity_ = ListGravity::CenterHorizontal;
};

}  // namespace engine::ui
