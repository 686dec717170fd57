// A launched game whose HUD has every picture it asks for, as plain squares, so that its widgets exist.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../app/game_manager_fixture.h"
#include "engine/render/texture.h"
#include "ui/ui_main_hud.h"
#include "ui/ui_manager.h"

namespace dorvy {

// Base for tests that need a live HUD. SetUp only fills the frame cache and launches nothing, so a
// derived test can still add frames, write table files or change the save before it calls start().
// Pictures added after start() come too late for widgets that are built with the HUD.
class HudTest : public GameManagerTest {
 protected:
  void SetUp() override {
    GameManagerTest::SetUp();
    for (const char* name : {"play_ui.png",
                             "play_bar.png",
                             "play_star_on.png",
                             "play_star_off.png",
                             "mark_play_check0001.png",
                             "stage_con.png",
                             "bt_play.png",
                             "bt_play_ex.png",
                             "home_sub_01.png",
                             "icon_shop.png",
                             "home_sub_ad.png",
                             "home_sub_blank.png",
                             "home_sub_gage01.png",
                             "home_sub_pig.png",
                             "home_sub_propeller.png",
                             "gauge_00.png",
                             "gauge_01.png",
                             "gauge_02.png",
                             "gauge_03.png",
                             "gauge_06.png",
                             "eff_gauge.png",
                             "play_item_on.png",
                             "play_item_off.png",
                             "play_item_2_on.png",
                             "play_item_2_off.png",
                             "play_item_3_on.png",
                             "play_item_3_off.png",
                             "ui_item_03.png",
                             "ui_item_04.png",
                             "goods_back.png",
                             "goods_01.png",
                             "stage_button.png",
                             "icon_star.png",
                             "icon_block0001.png",
                             "icon_block0002.png",
                             "tile_stone_a0004.png",
                             "icon_block_special_pinwheel01.png",
                             "icon_block_special_pinwheel02.png",
                             "icon_block_special_postbox.png"}) {
      addFrame(name);
    }
  }
  // Held here, so that purging unused frames keeps them.
  void addFrame(const std::string& name, int width = 60, int height = 60) {
    // The picture is opaque white, 60 by 60 unless a test passes a size because its layout depends
    // on it, as the item bar test does with a 680 by 100 plate.
    auto texture = std::make_shared<engine::Texture>(engine::Image::filled(width, height, {255, 255, 255, 255}), name);
    frames_.push_back(engine::SpriteFrame::create(texture));
    engine::SpriteFrameCache::get().addFrame(name, frames_.back());
  }
  // Launches and runs until the window manager and its HUD exist.
  void start() {
    // A test may have launched the game already, for instance to change the save before the HUD is
    // built. That running manager is then reused instead of launching a second one.
    manager_ = GameManager::_sm_SharedGameManager ? GameManager::_sm_SharedGameManager : launch();
    ASSERT_NE(manager_, nullptr);
    // The window manager is not there right after the launch, so this second has to pass before it
    // is asked for. Each pointer below is fetched through the one before it, which fixes the order
    // of the checks.
    seconds(1);
    ui_ = manager_->getUIManager();
    ASSERT_NE(ui_, nullptr);
    hud_ = ui_->getUIMainHudWnd();
    ASSERT_NE(hud_, nullptr);
  }
  // These three stay null until start() has run, so a test must not touch the HUD before that.
  GameManager* manager_ = nullptr;
  UIManager* ui_ = nullptr;
  UIMainHud* hud_ = nullptr;
  // Grows by one entry per addFrame() call and keeps the frames alive as long as the fixture.
  std::vector<engine::SpriteFramePtr> frames_;
};

}  // namespace dorvy
