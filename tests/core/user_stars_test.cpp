#include <gtest/gtest.h>

#include "core/user_save_data.h"
#include "engine/temp_dir.h"
#include "save_fixture.h"

namespace dorvy::test {
namespace {

using StarsTest = SaveFixture;

std::string padded(std::string head) {
  head.resize(2302, '0');
  return head;
}

TEST(StarsMergeTest, MergeRules) {
  struct Case {
    const char* local;
    std::string server;
    const char* merged;
  };
  const Case cases[] = {
      {"310", "2220", "322"},  // the better digit; the server's third counts as the second is cleared
      {"000", "0330", "000"},  // nothing counts after a stage that is not cleared
      {"300", "0330", "333"},  // the better digit first, then the gap rule
      {"100", "7", "300"},     // no digit above 3
      {"300", "0A3", "300"},   // a non-digit is '0', never three stars
      {"200", std::string("2\xff\x80", 3), "200"},
      {"330", " -/", "330"},  // below '0' as well
      {"3320", "1", "3320"},  // a short payload keeps the rest
      {"3320", "", "3320"},
      {"3320", "0000", "3320"},  // never lowered
      {"303", "0000", "303"},    // a local gap is not the server's to clear
      {"000", "1x1", "100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.local + std::string(" + ") + c.server);
    std::string local = padded(c.local);
    mergeServerStars(local, c.server);
    EXPECT_EQ(local, padded(c.merged));
  }
}

TEST(StarsMergeTest, OnlyTheStagePositionsMerge) {
  std::string local(2302, '1');
  std::string server(2400, '3');
  mergeServerStars(local, server);
  EXPECT_EQ(local.substr(0, 2300), std::string(2300, '3'));
  EXPECT_EQ(local.substr(2300), "11");
}

TEST_F(StarsTest, ServerMergeIsStoredAndSentBack) {
  std::string sent;
  UserSaveData::hooks().saveGame = [&](const std::string& s) { sent = s; };
  store().setText("UserData", "31");
  UserSaveData* u = relaunch();
  u->Get_ServerData_and_SumData("22Z2");
  EXPECT_EQ(u->stars(), padded("32"));
  EXPECT_EQ(store().getText("UserData"), padded("32"));
  EXPECT_EQ(sent, padded("32"));
  EXPECT_EQ(relaunch()->getStarCount(), 5);
}

TEST_F(StarsTest, ReadsWritesAndGates) {
  store().setText("UserData", "3302x1");
  UserSaveData* u = relaunch();
  EXPECT_EQ(u->stars().size(), 2302u);
  EXPECT_EQ(u->getStarCount(), 6);  // digits after the first '0' are not summed
  EXPECT_EQ(u->Find_Now_MapIndex(), 2);
  EXPECT_EQ(u->getMapClearData_at_MapIndex(4), 2);
  EXPECT_EQ(u->getMapClearData_at_MapIndex(5), 0);  // not a digit
  for (int stage : {0, -1, 2301}) EXPECT_EQ(u->getMapClearData_at_MapIndex(stage), 0);
  EXPECT_FALSE(u->fnMaxMapIndex());

  u->setMapClearData_at_MapIndex(1, 1);   // lower than before: stored as given
  u->setMapClearData_at_MapIndex(3, 12);  // no such star count: at most 3
  u->setMapClearData_at_MapIndex(2301, 3);
  u->setMapClearData_at_MapIndex(0, 3);
  EXPECT_EQ(relaunch()->stars(), padded("1332x1"));

  u = user();
  u->fnCheat(2300);
  EXPECT_EQ(u->Find_Now_MapIndex(), 2299);
  EXPECT_TRUE(u->fnMaxMapIndex());
  EXPECT_EQ(u->getStarCount(), 6900);
  u->fnCheat(0);
  EXPECT_EQ(u->Find_Now_MapIndex(), 0);
  EXPECT_EQ(relaunch()->stars(), padded("1332x1"));  // the cheat stays in memory
}

TEST_F(StarsTest, ClearMilestonesSendEvents) {
  UserSaveData* u = user();
  for (int stage = 1; stage <= 5; ++stage) u->setMapClearData_at_MapIndex(stage, 2);
  EXPECT_EQ(events, std::vector<std::string>{"five_clear"});
  u->setMapClearData_at_MapIndex(3, 3);  // replay while still five
  EXPECT_EQ(events.size(), 2u);
  for (int stage = 6; stage <= 20; ++stage) u->setMapClearData_at_MapIndex(stage, 1);
  EXPECT_EQ(events,
            (std::vector<std::string>{"five_clear", "five_clear", "ten_clear", "fifteen_clear", "twenty_clear"}));
}

TEST_F(StarsTest, LongStoredTextIsKeptAndSettingUserdataPads) {
  store().setText("UserData", std::string(2300, '2'));
  UserSaveData* u = relaunch();
  EXPECT_EQ(u->stars().size(), 2300u);
  u->setting_Userdata("3");
  EXPECT_EQ(u->stars(), padded("3"));
  EXPECT_EQ(store().getText("UserData"), std::string(2300, '2'));
}

// A stored string with characters outside ASCII (hand-edited, or garbled): every byte of them reads as '0', so the
// string keeps its length through any number of wins and each stage stays at its place; a longer one is cut to the
// stages and a cut that falls short of them is padded.
TEST_F(StarsTest, CharactersOutsideAsciiKeepTheLengthThroughWins) {
  std::string accents;
  for (int i = 0; i < 1200; ++i) accents += "\u00e9";
  struct Case {
    std::string stored, loaded;
  };
  const std::vector<Case> cases = {
      {std::string(2301, '1') + "\u00e9" + "22", std::string(2301, '1') + "0"},
      {std::string(2299, '1') + "\U0001F41F" + "2", padded(std::string(2299, '1'))},
      {std::string(2302, '1') + "\u00e9", std::string(2302, '1')},
      {accents, padded("")},
      {"3\u00e93\U0001F41F2", padded("3003"
                                     "00002")},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    engine::TempDir dir;
    ASSERT_TRUE(store().open(dir.path()));
    store().setText("UserData", cases[i].stored);
    store().flushNow();
    std::string expected = cases[i].loaded;
    EXPECT_EQ(relaunch()->stars(), expected);
    for (int stage = 1; stage <= 3; ++stage) {
      user()->setMapClearData_at_MapIndex(stage, 3);
      expected[stage - 1] = '3';
      store().writePending();
      store().close();
      ASSERT_TRUE(store().open(dir.path()));
      EXPECT_EQ(store().getText("UserData").size(), expected.size()) << "after the win of stage " << stage;
      EXPECT_EQ(relaunch()->stars(), expected) << "after the win of stage " << stage;
    }
    store().close();
  }
}

}  // namespace
}  // namespace dorvy::test
