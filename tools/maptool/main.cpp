// maptool: runs the level designers' batch jobs on a folder of level files.
//
//   maptool [--package DIR]... [--out DIR] [--work DIR] [--save DIR] COMMAND
//
// --package folders are searched for the game's files (maps/NNN_*.txt, the input tables); --out is where plain
// level files are written under map/; --work takes the renumbered stages (mapchange2/) and the job tables; --save
// keeps the tool's settings (the last new map number). Every folder defaults to the working directory. Message
// boxes and problems go to the log on standard error; the exit code is 1 when a job could not read or write all.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/level_cipher.h"
#include "engine/files.h"
#include "engine/settings.h"
#include "level/map_parser.h"

namespace {

int done(bool ok) { return ok ? 0 : 1; }

}  // namespace

// An exception that escapes ends the program with its message, which is what a tool run wants.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
  CLI::App app{"Batch jobs on the game's level files"};
  app.require_subcommand(1);
  std::vector<std::string> packages;
  std::string out = ".", work = ".", save;
  app.add_option("--package", packages, "Folder searched for level files and input tables (repeatable)");
  app.add_option("--out", out, "Folder under which plain level files are written (map/...)");
  app.add_option("--work", work, "Folder for renumbered stages (mapchange2/...) and job tables");
  app.add_option("--save", save, "Folder of the tool's settings");

  int from = 1, to = 2100;
  auto* summary = app.add_subcommand("summary", "Write map/AllMap_MoveInfo_0228.csv for a range of stages");
  summary->add_option("--from", from, "First stage")->capture_default_str();
  summary->add_option("--to", to, "Last stage")->capture_default_str();
  auto* renumber =
      app.add_subcommand("renumber", "Renumber the stages listed in changemap.csv into mapchange2/ with a log");
  auto* changeIndex =
      app.add_subcommand("change-index", "Rewrite the stages of map/AllMap_ChangeIndex2.csv under their new numbers");
  auto* moveCount =
      app.add_subcommand("move-count", "Set the move counts listed in map/AllMap_MoveInfo_Change_1007.csv");
  std::vector<int> stages;
  auto* check = app.add_subcommand("check", "Read stages with the size checks (short grid lines, missing markers)");
  check->add_option("stages", stages, "Stage numbers")->required();
  int newStage = 0, pages = 1;
  auto* blank = app.add_subcommand("new", "Write a blank full-board map as a stage");
  blank->add_option("stage", newStage, "Stage number to write")->required();
  blank->add_option("--pages", pages, "Areas, 1 to 3")->check(CLI::Range(1, 3));
  std::vector<std::string> files;
  auto* encrypt = app.add_subcommand("encrypt", "Encrypt plain level files in place with the level key");
  encrypt->add_option("files", files, "Files")->required();
  auto* decrypt = app.add_subcommand("decrypt", "Decrypt level files in place (the zero padding stays)");
  decrypt->add_option("files", files, "Files")->required();
  CLI11_PARSE(app, argc, argv);

  std::vector<std::filesystem::path> searchPaths(packages.begin(), packages.end());
  if (searchPaths.empty()) searchPaths.emplace_back(".");
  engine::Files::get().setSearchPaths(searchPaths);
  if (!save.empty() && !engine::Settings::get().open(save)) {
    std::fprintf(stderr, "cannot open the settings in %s\n", save.c_str());
    return 1;
  }

  dorvy::CMapParser parser;
  parser.resourceRoot = out;
  parser.workDir = work;

  if (*summary) return done(parser.getMapClearInfo_WriteFile(from, to));
  if (*renumber) return done(parser.Read_ReIndex() && parser.map_change());
  if (*changeIndex) return done(parser.MapNameChange_AllMap_ChangeIndex_Data());
  if (*moveCount) return done(parser.MapInfoChange_MoveCount());
  if (*check) {
    bool ok = true;
    for (int n : stages) ok = parser.Parser_map_Bugchecker(n) && ok;
    return done(ok);
  }
  if (*blank) {
    parser.setting_init_mapInfos();
    for (int i = 1; i < pages; ++i) parser.add_MapSubPage();
    parser.stage.mission->areaTotal = pages;
    std::printf("map number %d\n", parser.stage.mission->mapNumber);
    return done(parser.Save_map(newStage));
  }
  const auto& cipher = dorvy::QZWXMLEncryptHelper::_instance;
  bool ok = true;
  for (const std::string& f : files) ok = (*encrypt ? cipher.encodeAES(f) : cipher.decodeFile(f)) && ok;
  return done(ok);
}
