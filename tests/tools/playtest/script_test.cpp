/*
 * Checks the script language twice: first the splitting of a line into words, then whole scripts
 * run against a launched game. The fixture starts the game from a script with a fixed seed and one
 * stored key, then puts its own button and labels into the running scene. Each test feeds further
 * scripts to that same session and judges them by exit status, printed output, error text and
 * click count. The log sink and the list of missing assets are shared beyond one test, so they are
 * reset around each.
 */
#include "playtest/script.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "playtest/session.h"
#include "ui/ui_base.h"

namespace playtest {

TEST(PlaytestScript, LinesSplitIntoWordsWithQuotesAndComments) {
  // A # starts a comment only outside quotes, an empty pair of quotes still yields a word, and a
  // trailing carriage return is dropped, so "wait 1\r" gives just "wait" and "1".
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"tap 10 20", {"tap", "10", "20"}},
      {"  set text name \"Sea Otter\"  # the player", {"set", "text", "name", "Sea Otter"}},
      {"expect text \"say \\\"hi\\\" \\\\ there\"", {"expect", "text", "say \"hi\" \\ there"}},
      {"set text empty \"\"", {"set", "text", "empty", ""}},
      {"press \"#1\"", {"press", "#1"}},
      {"# a comment", {}},
      {"wait 1\r", {"wait", "1"}},
  };
  for (const auto& [line, want] : cases) {
    std::vector<std::string> words;
    std::string error;
    EXPECT_TRUE(splitWords(line, words, error)) << line;
    EXPECT_EQ(words, want) << line;
  }
  std::vector<std::string> words;
  std::string error;
  EXPECT_FALSE(splitWords("press \"Play", words, error));
  EXPECT_EQ(error, "unclosed quote");
}

// A scene of a button and a label, run by scripts as a player would see it.
class PlaytestSession : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogSink([](std::string_view) {});
    // A reported missing asset makes a run fail, so one left by an earlier test would fail the
    // launch below.
    engine::clearMissingAssets();
    ASSERT_EQ(run("seed 9\nset int coins 3\nlaunch\n"), 0) << err_.str();
    auto button = engine::ui::Button::create();
    button->setContentSize({200, 80});
    button->setTitleText("Play");
    // The position is the button's centre: with a size of 200 by 80 its listed rect starts at 360
    // - 100 = 260 and 400 - 40 = 360.
    button->setPosition(360, 400);
    button->addClickEventListener([this](engine::ui::Widget*) { ++clicks_; });
    engine::Scene* scene = engine::Director::get().scene();
    scene->addChild(std::move(button));
    auto label = engine::Label::createWithSystemFont("Stage 1", "", 30);
    label->setPosition(360, 900);
    // The scene owns this label; hidden_ is a plain pointer that must not outlive it.
    hidden_ = scene->addChild(engine::Label::createWithSystemFont("Secret", "", 30));
    hidden_->setVisible(false);
    scene->addChild(std::move(label));
  }
  void TearDown() override {
    engine::setLogSink(nullptr);
    engine::clearMissingAssets();
  }
  // Returns 0 when the script passes and 1 when a line fails. Both streams are emptied first, so
  // checks see the latest script only; "test" is the name that failure messages put before the
  // line number.
  int run(const std::string& script) {
    out_.str({});
    err_.str({});
    std::istringstream in(script);
    return runScript(in, "test", session_, out_, err_);
  }
  // The real game launches, so the session needs the package the build made.
  Session session_{std::getenv("DORVY_PACKAGE") ? std::getenv("DORVY_PACKAGE") : ""};
  std::ostringstream out_, err_;
  int clicks_ = 0;
  engine::Label* hidden_ = nullptr;
};

TEST_F(PlaytestSession, PressTapsAVisibleButtonAndScreenListsWhatIsShown) {
  EXPECT_EQ(run("press Play\nexpect text Stage 1\nexpect key coins 3\nprint screen\n"), 0) << err_.str();
  EXPECT_EQ(clicks_, 1);
  const std::string screen = out_.str();
  EXPECT_NE(screen.find("\"caption\":\"Play\""), std::string::npos) << screen;
  EXPECT_NE(screen.find("\"rect\":[260.0,360.0,200.0,80.0]"), std::string::npos) << screen;
  EXPECT_NE(screen.find("\"text\":\"Stage 1\""), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Secret"), std::string::npos) << "hidden texts are not on screen";
  EXPECT_EQ(screen.find("\"text\":\"Play\""), std::string::npos) << "a button's title is part of the button";
}

TEST_F(PlaytestSession, OpenWindowsAreListedByClass) {
  engine::Scene* scene = engine::Director::get().scene();
  scene->addChild(std::make_unique<dorvy::UIBase>("ShopWindow"));
  scene->addChild(std::make_unique<dorvy::UIBase>("ClosedWindow"))->setShow(false);
  EXPECT_EQ(run("expect window ShopWindow\nprint screen\n"), 0) << err_.str();
  EXPECT_NE(out_.str().find("{\"class\":\"ShopWindow\""), std::string::npos) << out_.str();
  EXPECT_EQ(run("expect window ClosedWindow\n"), 1);
}

TEST_F(PlaytestSession, FailuresNameTheLineTheReasonAndTheSeed) {
  // Messages are matched as substrings, so an entry may give only the part it cares about. The
  // hidden label is missing from the visible texts, and so is "Play", which counts as a button.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"wait 0.1\npress Quit\n", "test:2: press Quit: no visible button \"Quit\" (visible: \"Play\") (seed 9)"},
      {"expect text Secret\n", "test:1: expect text Secret: no visible text \"Secret\" (visible: \"Stage 1\")"},
      {"expect key coins 4\n", "the key holds \"3\""},
      {"tap 1\n", "usage: tap X Y"},
      {"wait soon\n", "not a number: soon"},
      {"launch\n", "the game is running already"},
      {"save /tmp/elsewhere\n", "must be chosen before launch"},
  };
  for (const auto& [script, message] : cases) {
    EXPECT_EQ(run(script), 1) << script;
    EXPECT_NE(err_.str().find(message), std::string::npos) << err_.str();
  }
  // Neither the failed press nor the incomplete tap reached the button.
  EXPECT_EQ(clicks_, 0);
}

TEST_F(PlaytestSession, AMissingAssetFailsTheRun) {
  // The wait itself succeeds; the reported asset alone turns the result into a failure.
  engine::reportMissing("file", "ui/gone.png");
  EXPECT_EQ(run("wait 0.1\n"), 1);
  EXPECT_NE(err_.str().find("missing file: ui/gone.png"), std::string::npos) << err_.str();
}

TEST_F(PlaytestSession, RelaunchKeepsTheStoreAndAwayMovesTheClock) {
  EXPECT_EQ(run("set int coins 8\nrelaunch\nprint key coins\n"), 0) << err_.str();
  // The exact match also shows that set and relaunch print nothing to the output.
  EXPECT_EQ(out_.str(), "8\n");
  const std::int64_t before = session_.device.clock;
  EXPECT_EQ(run("away 3600\n"), 0) << err_.str();
  EXPECT_GE(engine::Clock::get().now(), before + 3600);
}

}  // namespace playtest
