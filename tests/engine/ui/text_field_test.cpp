// Text fields: attaching by a tap, typed text from the host, limits, the password look and the placeholder.
#include "engine/ui/text_field.h"

#include <gtest/gtest.h>

#include "engine/input_dispatcher.h"
#include "engine/scene_fixture.h"

namespace engine::ui {
namespace {

// Drives text fields through the input dispatcher as a host would: a tap or a direct call attaches
// a field, and typed text and deletions then go to the one field that owns the keyboard. The
// fixture puts one field of fixed size in the scene and records its events in order, so a test can
// check both the resulting text and which inputs counted as changes. What the label shows is
// checked apart from the stored string, since the placeholder and the password look alter only the
// former.
class TextFieldTest : public engine::testing::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    field = scene().addChild(TextField::create("Name"));
    field->ignoreContentAdaptWithSize(false);
    field->setContentSize({300, 40});
    field->setPosition(360, 640);
    field->addEventListener([this](TextField*, TextFieldEvent e) { events.push_back(e); });
  }
  InputDispatcher& input() { return Director::get().input(); }
  TextField* field = nullptr;
  std::vector<TextFieldEvent> events;
};

TEST_F(TextFieldTest, TypedTextReachesOnlyTheAttachedField) {
  // Nobody owns the keyboard yet, so this text is dropped and leaves no event in the list checked
  // at the end.
  input().textInput("ignored");
  EXPECT_EQ(field->string(), "");
  EXPECT_EQ(field->labelRenderer()->string(), "Name");

  input().tap({360, 640});
  ASSERT_TRUE(field->isAttached());
  EXPECT_EQ(input().keyboardOwner(), field);
  input().textInput("Otter");
  // The line break is dropped and only the exclamation mark goes in; the deletion then removes
  // that mark, giving "Otter" again.
  input().textInput("\n!");
  input().textDeleteBackward();
  input().textInput("é");
  EXPECT_EQ(field->string(), "Otteré");
  EXPECT_EQ(field->labelRenderer()->string(), "Otteré");
  EXPECT_TRUE(field->caret()->isVisible());
  EXPECT_GT(field->caret()->positionX(), 20);

  // Another field takes the keyboard away.
  TextField* other = scene().addChild(TextField::create("Town"));
  other->attachWithIME();
  EXPECT_FALSE(field->isAttached());
  EXPECT_FALSE(field->caret()->isVisible());
  input().textInput("x");
  EXPECT_EQ(field->string(), "Otteré");
  EXPECT_EQ(other->string(), "x");
  // Enter makes the attached field let go of the keyboard, and no other field inherits it.
  input().keyPressed(Key::Enter);
  EXPECT_FALSE(other->isAttached());
  EXPECT_EQ(input().keyboardOwner(), nullptr);

  // Only the first field's events are recorded: its detach comes from the other field attaching,
  // and the "x" typed there leaves no entry.
  const std::vector<TextFieldEvent> want = {TextFieldEvent::AttachWithIme, TextFieldEvent::InsertText,
                                            TextFieldEvent::InsertText,    TextFieldEvent::DeleteBackward,
                                            TextFieldEvent::InsertText,    TextFieldEvent::DetachWithIme};
  EXPECT_EQ(events, want);

  // A removed field hears nothing more.
  field->attachWithIME();
  field->removeFromParent();
  input().textInput("y");
  EXPECT_EQ(field->string(), "Otteré");
}

TEST_F(TextFieldTest, MaxLengthCountsCharactersAndPasswordsHideThem) {
  field->setMaxLengthEnabled(true);
  field->setMaxLength(4);
  field->attachWithIME();
  input().textInput("ab");
  input().textInput("가나다");  // three characters, nine bytes: only two fit
  EXPECT_EQ(field->string(), "ab가나");
  input().textInput("z");
  EXPECT_EQ(field->string(), "ab가나");
  // "ab" and the shortened second text each count once; the "z" typed into the full field sends no
  // event.
  EXPECT_EQ(std::count(events.begin(), events.end(), TextFieldEvent::InsertText), 2);

  field->setPasswordEnabled(true);
  // One bullet per character, not per byte: the four characters stored here take eight bytes.
  EXPECT_EQ(field->labelRenderer()->string(), "\u2022\u2022\u2022\u2022");
  field->setPasswordStyleText("*");
  EXPECT_EQ(field->labelRenderer()->string(), "****");
  field->setString("longer than four\nchars");
  EXPECT_EQ(field->string(), "long");

  // Six deletions meet four characters: the last two find an empty field and send nothing, hence
  // the count of four below.
  for (int i = 0; i < 6; ++i) input().textDeleteBackward();
  EXPECT_EQ(field->string(), "");
  EXPECT_EQ(field->labelRenderer()->string(), "Name");  // the placeholder, never masked
  EXPECT_EQ(std::count(events.begin(), events.end(), TextFieldEvent::DeleteBackward), 4);
}

TEST_F(TextFieldTest, SizeFollowsTheTextUnlessFixed) {
  EXPECT_EQ(field->contentSize(), (Size{300, 40}));
  field->setString("A name far too long to fit in three hundred units of width");
  EXPECT_EQ(field->contentSize(), (Size{300, 40}));
  EXPECT_LE(field->caret()->positionX(), 300);

  auto loose = TextField::create("");
  EXPECT_GT(loose->contentSize().height, 0);  // still tappable when empty
  loose->setString("Reef");
  const float w = loose->contentSize().width;
  loose->setString("Reef diver");
  EXPECT_GT(loose->contentSize().width, w);
}

}  // namespace
}  // namespace engine::ui
