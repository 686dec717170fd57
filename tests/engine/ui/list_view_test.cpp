// Scroll views and lists: drags over buttons, flicks and springs, timed scrolls, the item layout and clipped hits.
#include "engine/ui/list_view.h"

#include <gtest/gtest.h>

#include "engine/input_dispatcher.h"
#include "engine/scene_fixture.h"
#include "engine/ui/button.h"

namespace engine::ui {
namespace {

// A 200 x 300 list whose lower left is at (140, 30), holding ten 180 x 50 buttons 10 apart (590 tall, so the
// container rests at y = -290 when showing the top).
class ListViewTest : public engine::testing::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    list = scene().addChild(ListView::create());
    list->setContentSize({200, 300});
    list->setPosition(240, 180);
    list->setItemsMargin(10);
    list->addEventListener([this](ScrollView*, ScrollEvent e) { scrollEvents.push_back(e); });
    for (int i = 0; i < 10; ++i) {
      auto b = Button::create();
      b->setContentSize({180, 50});
      b->addClickEventListener([this, i](Widget*) { clicked.push_back(i); });
      b->addTouchEventListener([this](Widget*, TouchEventType t) { touchEvents.push_back(t); });
      list->pushBackCustomItem(std::move(b));
    }
  }
  InputDispatcher& input() { return Director::get().input(); }
  bool sent(ScrollEvent e) const {
    return std::find(scrollEvents.begin(), scrollEvents.end(), e) != scrollEvents.end();
  }
  // A drag through the points, one step apart.
  void drag(std::vector<Vec2> path) {
    input().touchBegan(1, path.front());
    for (std::size_t i = 1; i < path.size(); ++i) {
      steps(1);
      input().touchMoved(1, path[i]);
    }
    input().touchEnded(1, path.back());
  }
  float innerY() const { return list->innerContainerPosition().y; }

  ListView* list = nullptr;
  std::vector<int> clicked;
  std::vector<TouchEventType> touchEvents;
  std::vector<ScrollEvent> scrollEvents;
};

TEST_F(ListViewTest, ItemsStackFromTheTopWithMarginAndGravity) {
  EXPECT_EQ(list->innerContainerSize(), (Size{200, 590}));
  EXPECT_FLOAT_EQ(innerY(), -290);
  EXPECT_EQ(list->item(0)->position(), (Vec2{100, 565}));
  EXPECT_EQ(list->item(1)->position(), (Vec2{100, 505}));
  EXPECT_EQ(list->item(9)->position(), (Vec2{100, 25}));

  list->setGravity(ListGravity::Left);
  EXPECT_FLOAT_EQ(list->item(0)->positionX(), 90);
  list->setGravity(ListGravity::Right);
  EXPECT_FLOAT_EQ(list->item(0)->positionX(), 110);

  // Insert at the front, remove from the middle, and an item removed by other hands drops out.
  auto first = Button::create();
  first->setContentSize({100, 30});
  Node* added = list->insertCustomItem(std::move(first), 0);
  EXPECT_EQ(list->index(added), 0);
  EXPECT_EQ(list->itemCount(), 11u);
  EXPECT_FLOAT_EQ(list->item(1)->positionY(), 630 - 30 - 10 - 25);
  Node* third = list->item(3);
  list->removeItem(2);
  EXPECT_EQ(list->index(third), 2);
  list->item(0)->removeFromParent();
  EXPECT_EQ(list->itemCount(), 9u);
  EXPECT_EQ(list->index(third), 1);

  // A grown item pushes the rest down by the next step; the top stays in view.
  list->item(0)->setContentSize({180, 150});
  steps(1);
  EXPECT_EQ(list->innerContainerSize().height, 150 + 8 * 50 + 8 * 10);
  EXPECT_FLOAT_EQ(list->item(1)->positionY(), list->innerContainerSize().height - 150 - 10 - 25);
  EXPECT_FLOAT_EQ(innerY() + list->innerContainerSize().height, 300);

  list->removeAllItems();
  EXPECT_EQ(list->itemCount(), 0u);
  EXPECT_EQ(list->innerContainerSize(), (Size{200, 300}));
}

TEST_F(ListViewTest, HorizontalListsRunFromTheLeft) {
  list->setDirection(ScrollDirection::Horizontal);
  list->setGravity(ListGravity::Top);
  list->doLayout();
  EXPECT_EQ(list->innerContainerSize(), (Size{10 * 180 + 9 * 10, 300}));
  EXPECT_EQ(list->item(0)->position(), (Vec2{90, 275}));
  EXPECT_EQ(list->item(1)->position(), (Vec2{280, 275}));
  list->jumpToRight();
  EXPECT_FLOAT_EQ(list->innerContainerPosition().x, 200 - 1890);
  EXPECT_FLOAT_EQ(list->scrolledPercentHorizontal(), 100);
}

TEST_F(ListViewTest, ADragOverAButtonScrollsTheListAndDoesNotClick) {
  // The first button is at (240, 305) on screen. A wobble under the threshold is still a tap.
  drag({{240, 305}, {243, 309}, {240, 305}});
  EXPECT_EQ(clicked, (std::vector<int>{0}));
  EXPECT_FLOAT_EQ(innerY(), -290);

  clicked.clear();
  touchEvents.clear();
  // From the fourth button (at y 125) upwards: the button travels with the finger, which ends on it.
  drag({{240, 125}, {240, 130}, {240, 150}, {240, 200}});
  EXPECT_TRUE(clicked.empty());
  ASSERT_FALSE(touchEvents.empty());
  EXPECT_EQ(touchEvents.front(), TouchEventType::Began);
  EXPECT_EQ(touchEvents.back(), TouchEventType::Cancelled);
  EXPECT_EQ(std::count(touchEvents.begin(), touchEvents.end(), TouchEventType::Ended), 0);
  EXPECT_GT(innerY(), -290 + 60);  // moved with the finger past the threshold
  EXPECT_FALSE(static_cast<Widget*>(list->item(3))->isHighlighted());
  EXPECT_TRUE(sent(ScrollEvent::ScrollingBegan));
  EXPECT_TRUE(sent(ScrollEvent::ScrollingEnded));

  // Released with speed: the content keeps going, then rests within the ends.
  const float released = innerY();
  steps(120);
  EXPECT_GT(innerY(), released);
  EXPECT_LE(innerY(), 0);
  EXPECT_FALSE(list->isAutoScrolling());
}

TEST_F(ListViewTest, ADragOnTheListItselfScrollsAndADisabledListDoesNot) {
  // Between the first two buttons (the margin): a drag scrolls, and only a tap clicks the list.
  int listClicks = 0;
  list->addClickEventListener([&](Widget*) { ++listClicks; });
  input().tap({240, 275});
  EXPECT_EQ(listClicks, 1);
  drag({{240, 275}, {240, 300}, {240, 340}});
  EXPECT_GT(innerY(), -290);
  EXPECT_EQ(listClicks, 1);
  list->jumpToTop();
  list->setEnabled(false);
  drag({{240, 305}, {240, 330}, {240, 380}});
  EXPECT_FLOAT_EQ(innerY(), -290);
  EXPECT_TRUE(clicked.empty());
}

TEST_F(ListViewTest, PullingPastAnEndSpringsBackAndWithoutBounceStopsAtIt) {
  list->setInertiaScrollEnabled(false);
  drag({{240, 200}, {240, 190}, {240, 150}, {240, 100}});  // pull the top down
  EXPECT_LT(innerY(), -290);
  EXPECT_GT(innerY(), -290 - 100);  // with resistance
  steps(30);
  EXPECT_FLOAT_EQ(innerY(), -290);
  EXPECT_TRUE(sent(ScrollEvent::BounceTop));
  EXPECT_TRUE(sent(ScrollEvent::AutoscrollEnded));

  list->setBounceEnabled(false);
  drag({{240, 200}, {240, 190}, {240, 150}, {240, 100}});
  EXPECT_FLOAT_EQ(innerY(), -290);
  list->setInertiaScrollEnabled(true);
  drag({{240, 100}, {240, 120}, {240, 220}, {240, 320}});  // a flick towards the bottom end
  steps(120);
  EXPECT_FLOAT_EQ(innerY(), 0);
  EXPECT_TRUE(sent(ScrollEvent::ScrollToBottom));
}

TEST_F(ListViewTest, TimedScrollsEndExactlyAndJumpsAreImmediate) {
  list->scrollToBottom(0.5f);
  steps(15);
  EXPECT_GT(innerY(), -290);
  EXPECT_LT(innerY(), 0);
  steps(20);
  EXPECT_FLOAT_EQ(innerY(), 0);
  EXPECT_TRUE(sent(ScrollEvent::ScrollToBottom));
  EXPECT_TRUE(sent(ScrollEvent::AutoscrollEnded));

  list->jumpToPercentVertical(50);
  EXPECT_FLOAT_EQ(innerY(), -145);
  EXPECT_FLOAT_EQ(list->scrolledPercentVertical(), 50);
  list->jumpToTop();
  EXPECT_FLOAT_EQ(innerY(), -290);

  // A mouse wheel over the list scrolls it, within the ends; elsewhere it does nothing.
  input().mouseScroll({.location = {240, 180}, .scrollY = -2, .button = 0});
  EXPECT_FLOAT_EQ(innerY(), -290 + 80);
  input().mouseScroll({.location = {240, 180}, .scrollY = 5, .button = 0});
  EXPECT_FLOAT_EQ(innerY(), -290);
  input().mouseScroll({.location = {40, 180}, .scrollY = -2, .button = 0});
  EXPECT_FLOAT_EQ(innerY(), -290);

  // Item 5 (y 235 in the container) centred in the view; the last one can only come up to the bottom end.
  list->jumpToItem(5, {0.5f, 0.5f}, {0.5f, 0.5f});
  EXPECT_FLOAT_EQ(innerY(), 150 - 265);
  list->scrollToItem(9, {0.5f, 1}, {0.5f, 1}, 0.2f);
  steps(20);
  EXPECT_FLOAT_EQ(innerY(), 0);
}

TEST_F(ListViewTest, ButtonsScrolledOutOfTheClipTakeNoTaps) {
  // Button 6 lies below the view at first (container y 85..135 -> screen y -175..-125), off the screen. Put the
  // list high so that a hidden part is on screen: its lower left at (140, 200).
  list->setPosition(240, 350);
  // Button 0 spans screen y 450..500 inside the view; button 6 spans 90..140, below the view's bottom (200).
  input().tap({240, 115});
  EXPECT_TRUE(clicked.empty());
  list->setClippingEnabled(false);
  input().tap({240, 115});
  EXPECT_EQ(clicked, (std::vector<int>{6}));
}

}  // namespace
}  // namespace engine::ui
