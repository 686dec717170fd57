// Item bookkeeping and the stacking layout of lists.
#include "engine/ui/list_view.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

// An item's box size in its parent: content size times scale.
Size boxSize(const Node& n) {
  // Absolute scales keep a mirrored item's box positive: 100 wide at a scaleX of -0.5 takes up 50.
  return {n.contentSize().width * std::abs(n.scaleX()), n.contentSize().height * std::abs(n.scaleY())};
}

}  // namespace

std::unique_ptr<ListView> ListView::create() { return std::make_unique<ListView>(); }

ListView::ListView() = default;

Node* ListView::insertItem(std::unique_ptr<Node> item, std::size_t index) {
  if (!item) return nullptr;
  // Dead entries go first, so that the index counts only items still in the list.
  prune();
  Node* raw = addContent(std::move(item));
  // An index of 9 in a list of three becomes 3, which appends.
  index = std::min(index, items_.size());
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), Handle<Node>(raw));
  doLayout();
  return raw;
}

// Drops handles whose node is gone or now has another parent. The list is mutable so that the
// const readers can do this before they count or index.
void ListView::prune() const {
  std::erase_if(items_, [this](const Handle<Node>& h) { return !h || h->parent() != innerContainer(); });
}

std::size_t ListView::itemCount() const {
  prune();
  return items_.size();
}

Node* ListView::item(std::size_t index) const {
  prune();
  return index < items_.size() ? items_[index].get() : nullptr;
}

std::vector<Node*> ListView::items() const {
  prune();
  std::vector<Node*> out;
  out.reserve(items_.size());
  for (const auto& h : items_) out.push_back(h.get());
  return out;
}

int ListView::index(const Node* item) const {
  prune();
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].get() == item) return static_cast<int>(i);
  return -1;
}

void ListView::removeItem(std::size_t index) {
  // This only takes the node out of the container; the prune in doLayout then drops its handle.
  if (Node* n = item(index)) n->removeFromParent();
  doLayout();
}

void ListView::removeLastItem() {
  if (const std::size_t n = itemCount()) removeItem(n - 1);
}

void ListView::removeAllItems() {
  // items() returns a copy, so removing nodes does not disturb the loop.
  for (Node* n : items()) n->removeFromParent();
  doLayout();
}

void ListView::setItemsMargin(float margin) {
  margin_ = margin;
  doLayout();
}

void ListView::setGravity(ListGravity g) {
  gravity_ = g;
  doLayout();
}

void ListView::onSizeChanged() {
  // The base class first fits the container to the new view; the layout then sets its length from
  // the items.
  ScrollView::onSizeChanged();
  doLayout();
}

void ListView::doLayout() {
  prune();
  // Any direction other than Horizontal stacks as a column.
  const bool vertical = direction() != ScrollDirection::Horizontal;
  const Size view = contentSize();
  laidOut_.clear();
  float total = 0;
  for (const auto& h : items_) {
    laidOut_.push_back(boxSize(*h));
    total += vertical ? laidOut_.back().height : laidOut_.back().width;
  }
  // Margins lie only between items: three of 50 with a margin of 10 total 170. The check keeps the
  // unsigned size() - 1 from wrapping in an empty list.
  if (!items_.empty()) total += margin_ * static_cast<float>(items_.size() - 1);
  setInnerContainerSize(vertical ? Size{view.width, total} : Size{total, view.height});
  // Read back because the container is never smaller than the view. A total of 170 in a view 400
  // high gives 400, so the first item of 50 sits at 350 to 400, at the top.
  const Size inner = innerContainerSize();

  // Vertical lists stack down from the top, horizontal ones right from the left.
  float cursor = vertical ? inner.height : 0;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    Node& n = *items_[i];
    const Size s = laidOut_[i];
    Vec2 origin;  // the box's lower left in the container
    if (vertical) {
      cursor -= s.height;
      const float free = inner.width - s.width;
      // In a width of 560, an item 400 wide starts at 0 for Left, 160 for Right and 80 for any
      // other gravity.
      origin = {gravity_ == ListGravity::Left ? 0 : gravity_ == ListGravity::Right ? free : free / 2, cursor};
      cursor -= margin_;
    } else {
      const float free = inner.height - s.height;
      origin = {cursor, gravity_ == ListGravity::Bottom ? 0 : gravity_ == ListGravity::Top ? free : free / 2};
      cursor += s.width + margin_;
    }
    // A node's position is that of its anchor point, so the anchor's share of the box is added to
    // the lower left corner.
    n.setPosition(origin.x + n.anchorPoint().x * s.width, origin.y + n.anchorPoint().y * s.height);
  }
}

void ListView::update(Seconds dt) {
  prune();
  // laidOut_ runs parallel to items_, so a differing count or box size means the last layout is
  // out of date.
  bool changed = items_.size() != laidOut_.size();
  for (std::size_t i = 0; !changed && i < items_.size(); ++i) changed = boxSize(*items_[i]) != laidOut_[i];
  if (changed) doLayout();
  // Scrolling steps after the layout, so the motion is held to the new ends.
  ScrollView::update(dt);
}

Vec2 ListView::itemTarget(std::size_t index, Vec2 positionInView, Vec2 itemAnchor) {
  Node* n = item(index);
  // For a missing item the target is the current position, so nothing scrolls.
  if (!n) return innerContainerPosition();
  const Size s = boxSize(*n), view = contentSize();
  // Undoes the anchor offset added in doLayout to get back to the box's lower left corner.
  const Vec2 origin = n->position() - Vec2{n->anchorPoint().x * s.width, n->anchorPoint().y * s.height};
  const Vec2 point = origin + Vec2{itemAnchor.x * s.width, itemAnchor.y * s.height};
  // The container position that brings the two points together. In a view 700 high, a position of
  // 0.5 is 350; an item point at 900 then needs the container at -550.
  return Vec2{positionInView.x * view.width, positionInView.y * view.height} - point;
}

void ListView::scrollToItem(std::size_t index, Vec2 positionInView, Vec2 itemAnchor, Seconds time) {
  // Items may have changed size since the last step, and the target is computed from their
  // positions.
  doLayout();
  scrollTo(itemTarget(index, positionInView, itemAnchor), time, true);
}

void ListView::jumpToItem(std::size_t index, Vec2 positionInView, Vec2 itemAnchor) {
  // A time of zero makes scrollTo move at once.
  scrollToItem(index, positionInView, itemAnchor, 0);
}

}  // namespace engine::ui
