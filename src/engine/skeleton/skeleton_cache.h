// Loads each skeleton once and hands out the shared data: the JSON beside its atlas (a sprite sheet, plist and
// png, whose frames the attachments name). Nodes built on the data share it; the cache keeps it for the run.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine {

class SkeletonCache {
 public:
  static SkeletonCache& get();

  // The skeleton in `jsonPath` at `scale`, its atlas sheet loaded into the frame cache. Null (and a log line) when
  // the JSON is missing or broken or the atlas cannot be loaded; a failed load is tried again on the next call.
  // An empty `atlasPath` takes the atlas the JSON names ("skeleton": {"atlas": ...}) from the JSON's folder.
  SkeletonDataPtr load(std::string_view jsonPath, std::string_view atlasPath = {}, float scale = 1);
  // The cross-fade table shared by the nodes of one skeleton (made empty on first use).
  std::shared_ptr<MixTable> mixes(std::string_view jsonPath);
  void clear();

 private:
  std::map<std::string, SkeletonDataPtr, std::less<>> data_;
  std::map<std::string, std::shared_ptr<MixTable>, std::less<>> mixes_;
};

}  // namespace engine
