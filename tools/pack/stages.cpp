/*
 * Assembles the stage list from the factories; the data stages arrive as a group and are moved in
 * last, one by one.
 */
#include "stages.h"

namespace pack {

std::vector<std::unique_ptr<Stage>> makeStages(const Context& context) {
  std::vector<std::unique_ptr<Stage>> stages;
  stages.push_back(makePictureStage(context));
  stages.push_back(makeSheetStage());
  stages.push_back(makeBitmapFontStage());
  stages.push_back(makeSoundStage());
  for (auto& stage : makeDataStages()) stages.push_back(std::move(stage));
  return stages;
}

}  // namespace pack
