// SpineManager: reads each skeleton's files once, keyed by the bare skeleton name, and hands out new skeleton
// animation nodes built on the cached data. The effects, the tutorial hands and the productions make their
// skeletons through it.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine {
class SkeletonAnimation;
struct MixTable;
}  // namespace engine

namespace dorvy {

struct SkeletonShow;

class SpineManager {
 public:
  // The shared instance, made on first use.
  static SpineManager* _sm_SharedSpineManager;
  static SpineManager* getInstance();
  void initSpineManager() { _sm_SharedSpineManager = this; }

  // Makes sure the caches hold the named skeleton; false when its files are missing.
  bool Read_SpineData(const std::string& directory, const std::string& name);
  // A new node on the cached data, with no parent and no animation; null when the skeleton is missing.
  std::unique_ptr<engine::SkeletonAnimation> MakeSpine(const std::string& directory, const std::string& name);
  // Makes, places and plays a one-off skeleton effect; the node removes itself after its animation unless it
  // loops. With a delay it waits hidden. Null when the skeleton is missing.
  engine::SkeletonAnimation* MakeSpine_Delay(const std::string& directory, const std::string& name,
                                             engine::Node* parent, int z, float x, float y, float startScale,
                                             float endScale, float timeScale, const std::string& animation, float delay,
                                             bool loop);
  // The same for a board's skeleton effect, as the board describes it.
  engine::SkeletonAnimation* playShow(const SkeletonShow& show);
  // A new node on the cached data under `parent` at `z`, with no animation yet; null when it or the parent is
  // missing.
  engine::SkeletonAnimation* addUnder(const std::string& directory, const std::string& name, engine::Node* parent,
                                      int z);
  void Delay_Spine_Action(engine::SkeletonAnimation* node, float startScale, float endScale, float timeScale,
                          const std::string& animation);
  // The package path of a skeleton: the directory and name, or the name alone when the directory holds none.
  static std::string skeletonPath(const std::string& directory, const std::string& name);
  std::size_t cachedCount() const { return data_.size(); }

 private:
  std::map<std::string, engine::SkeletonDataPtr> data_;
  std::map<std::string, std::shared_ptr<engine::MixTable>> mixes_;
};

}  // namespace dorvy
