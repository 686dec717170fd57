// The packer's stages, in the order they are asked to claim a source.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "stage.h"

namespace pack {

std::vector<std::unique_ptr<Stage>> makeStages(const Context& context);

// Factories of the stages in their own files.
std::unique_ptr<Stage> makePictureStage(const Context& context);
std::unique_ptr<Stage> makeSheetStage();
std::unique_ptr<Stage> makeBitmapFontStage();
std::unique_ptr<Stage> makeSoundStage();
std::vector<std::unique_ptr<Stage>> makeDataStages();

// CSV text with every line ended by CR LF. Throws BuildError (naming `where`) on an unclosed quote.
std::string normaliseCsv(const std::string& text, const std::string& where);

}  // namespace pack
