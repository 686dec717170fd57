// stagegen: expands the stage sources of content/stages/ into the package's level files, stage summary and lesson
// table, refusing stages that break the board's rules. See docs/content.md.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "stagegen/contact_sheet.h"
#include "stagegen/plan.h"
#include "stagegen/stage_set.h"

namespace fs = std::filesystem;

namespace {

// Prints each error and then the total to stderr. True means there were none, so the caller can
// turn the result straight into an exit code.
bool report(const std::vector<std::string>& errors) {
  for (const auto& e : errors) std::cerr << e << "\n";
  if (!errors.empty()) std::cerr << "stagegen: " << errors.size() << " problems\n";
  return errors.empty();
}

}  // namespace

// An exception that escapes ends the program with its message, which is what a tool run wants.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
  fs::path content = "content", out = "build/package", sheet;
  std::string stamp;
  int from = 1, to = 0;
  CLI::App app{"Builds the stages of the package from content/stages"};
  app.add_option("--content", content, "content folder")->capture_default_str();
  auto* build = app.add_subcommand("build", "Check every stage and write the package files");
  build->add_option("--out", out, "package folder")->capture_default_str();
  build->add_option("--stamp", stamp, "file touched after a good run (for the build system)");
  app.add_subcommand("check", "Check every stage, write nothing");
  auto* draw = app.add_subcommand("sheet", "Draw a contact sheet of stages (SVG, or PNG through rsvg-convert)");
  draw->add_option("--from", from, "first stage")->capture_default_str();
  draw->add_option("--to", to, "last stage (default: from + 199)");
  draw->add_option("--out", sheet, "file.svg or file.png")->required();
  bool tutorials = false;
  draw->add_flag("--tutorials", tutorials, "draw the block tutorial's demonstration levels instead");
  bool keep = false;
  auto* plan = app.add_subcommand("plan", "Rewrite the table rows after the drawn stages from the stage plan");
  plan->add_option("--to", to, "last stage")->default_val(2300);
  plan->add_flag("--outlines-only", keep,
                 "keep what each row holds; give the rows after the drawn stages new outlines and hard marks");
  // Exactly one subcommand has to be given. Below, plan and sheet return on their own, and check
  // is the one that runs through to the end with nothing written.
  app.require_subcommand(1);
  // The macro returns from main on a parse error or a request for help, so the work below starts
  // only with complete options.
  CLI11_PARSE(app, argc, argv);

  try {
    const auto started = std::chrono::steady_clock::now();
    if (*plan) {
      const fs::path table = content / "stages/stages.tsv";
      std::ifstream in(table);
      // The table is read whole here because the same file is overwritten at the end of this
      // branch.
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      auto rows = stagegen::readStageTable(text, table.generic_string());
      // rows and set.stages are walked with one index below, so the loaded stages must stand in
      // table order, one for each row.
      const stagegen::StageSet set = stagegen::loadStageSet(content);
      std::vector<stagegen::StageRow> kept;
      std::vector<dorvy::MapLayer> fields;
      for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].drawn()) {
          kept.push_back(rows[i]);
          // planOutlines gets the first area's field of each drawn stage, in the same order as the
          // rows in kept.
          fields.push_back(set.stages[i].set.areas.front().maskLayer);
        }
      const std::size_t drawn = kept.size();
      if (keep) {
        // Rows numbered above the last stage are not carried over and so vanish from the table.
        for (const auto& r : rows)
          if (!r.drawn() && r.stage <= to) kept.push_back(r);
      } else {
        // Planning starts at the number of drawn rows plus one, which relies on the drawn stages
        // being numbered from 1 without gaps.
        auto planned = stagegen::planRows(kept, static_cast<int>(drawn) + 1, to);
        kept.insert(kept.end(), planned.begin(), planned.end());
      }
      stagegen::planOutlines(kept, drawn, fields);
      stagegen::planRhythm(kept, drawn);
      // Writing comes after all planning, so an exception in an earlier step leaves the old table
      // untouched.
      std::ofstream(table) << stagegen::writeStageTable(kept);
      std::cerr << fmt::format("stagegen: {} rows planned after {} drawn stages\n", kept.size() - drawn, drawn);
      return 0;
    }
    stagegen::StageSet set = stagegen::loadStageSet(content);
    if (*draw) {
      if (to == 0) to = from + 199;
      std::vector<const stagegen::BuiltStage*> shown;
      if (tutorials) {
        for (const auto& t : set.tutorials) shown.push_back(&t.built);
      } else {
        // The sheet is drawn before any validation, so stages that build would refuse can still be
        // looked at.
        for (const auto& st : set.stages)
          if (st.stage >= from && st.stage <= to) shown.push_back(&st);
      }
      const std::string svg = stagegen::contactSheet(shown);
      fs::path svgFile = sheet.extension() == ".png" ? fs::path(sheet).replace_extension(".svg") : sheet;
      // The temporary stream closes at the end of this statement, which puts the SVG on disk
      // before the converter reads it. For a PNG the SVG stays beside it.
      std::ofstream(svgFile) << svg;
      if (sheet.extension() == ".png") {
        const std::string command = fmt::format("rsvg-convert -o '{}' '{}'", sheet.string(), svgFile.string());
        if (std::system(command.c_str()) != 0) {
          std::cerr << "stagegen: rsvg-convert failed\n";
          return 1;
        }
      }
      return 0;
    }
    // A single problem ends the run here, before the package folder or the stamp is touched.
    if (!report(stagegen::validateStageSet(set, content))) return 1;
    if (*build) {
      const int written = stagegen::writePackage(set, out);
      // Written only once writePackage has returned, so after a failed run the build system still
      // sees the step as not done.
      if (!stamp.empty()) std::ofstream(stamp) << "ok\n";
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
      std::cerr << fmt::format("stagegen: {} stages, {} files written, {} ms\n", set.stages.size(), written,
                               ms.count());
    }
    return 0;
  } catch (const stagegen::SourceError& e) {
    std::cerr << e.describe() << "\n";
    return 1;
  }
}
