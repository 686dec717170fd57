/*
 * Loads skeletons by directory and name, keeps their data for reuse and makes animation nodes from
 * it. Requests pass through MakeSpine, which has Read_SpineData fill the data_ and mixes_ maps,
 * and that in turn asks skeletonPath for the packaged file. playShow and MakeSpine_Delay also
 * place the node under a parent and start an animation, at once or through Delay_Spine_Action
 * after a wait. Methods that make a node return null when the skeleton can't be loaded.
 */
#include "effects/spine_manager.h"

#include "board/board_effects.h"
#include "engine/action.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_cache.h"

namespace dorvy {
namespace {
// Skeletons the game names by an older path, with the package file that carries them.
struct Alias {
  // Directory and name joined, without an extension; it must match the caller's two strings
  // exactly.
  const char* path;
  // Without an extension too, since skeletonPath adds ".json".
  const char* packaged;
};
constexpr Alias kAliases[] = {
    {"spine/character/character", "skeletons/otter_face"},
    {"spine/character/quolla_cha", "skeletons/otter"},
    {"spine/dynamite/dynamite", "skeletons/dynamite"},
    {"spine/reward_box/reward_box", "skeletons/reward_box"},
    {"spine/char_stage", "skeletons/otter_balloon"},
    {"play/spine/hand", "skeletons/hand"},
    {"spine/character/result2", "skeletons/otter"},  // the otter that swims across a cleared stage
    {"spine/etc/lock", "skeletons/lock"},            // the season-pass step's lock
    {"spine/object/box", "skeletons/reward_box"},    // the gift the lobby balloon's video opens
    {"spine/five/five", "skeletons/colour_bomb"},
    {"spine/vector/vector", "skeletons/vector"},  // the glow of a line and bomb pair
    {"spine/effect/01", "skeletons/colour_bombs"},
    {"spine/effect/02", "skeletons/pair_lines"},
    {"spine/effect/03", "skeletons/pair_line_bomb"},
    {"spine/effect/04", "skeletons/pair_fish"},
    {"spine/effect/05", "skeletons/pair_bombs"},
    {"spine/effect/balloon", "skeletons/balloon_burst"},  // a balloon block's pufferfish bursting
    {"spine/object/hidden_object_1x2", "skeletons/statue_1x2"},
    {"spine/object/hidden_object_2x2", "skeletons/statue_2x2"},
    {"spine/object/hidden_object_2x3", "skeletons/statue_2x3"},
    {"spine/object/object_special", "skeletons/butterflyfish"},  // the fish a broken shell-stone lets out
    // The reef decorations of the lobby's background, by their place in it; the otter visits the first.
    {"spine/stage_object/object_00", "skeletons/reef_jelly"},
    {"spine/stage_object/object_01", "skeletons/reef_kelp"},
    {"spine/stage_object/object_02", "skeletons/reef_jelly_blue"},
    {"spine/stage_object/object_03", "skeletons/reef_coral"},
    {"spine/stage_object/object_04", "skeletons/reef_anemone"},
    {"spine/stage_object/object_05", "skeletons/reef_crab"},
    {"spine/stage_object/object_06", "skeletons/reef_fish"},
};
}  // namespace

SpineManager* SpineManager::_sm_SharedSpineManager = nullptr;

SpineManager* SpineManager::getInstance() {
  // Lives for the process.
  if (!_sm_SharedSpineManager) _sm_SharedSpineManager = new SpineManager();  // NOLINT(cppcoreguidelines-owning-memory)
  return _sm_SharedSpineManager;
}

// The two parts are joined as they are, so the directory must bring its own closing slash.
// "spine/etc/" and "lock" give "spine/etc/lock", which the table turns into "skeletons/lock.json";
// a stem not in the table keeps its own path.
std::string SpineManager::skeletonPath(const std::string& directory, const std::string& name) {
  const std::string stem = directory + name;
  for (const Alias& alias : kAliases) {
    if (stem == alias.path) return std::string(alias.packaged) + ".json";
  }
  return stem + ".json";
}

bool SpineManager::Read_SpineData(const std::string& directory, const std::string& name) {
  // Entries are keyed by name alone, so the directory matters only the first time a name is
  // loaded. Names must therefore differ even between directories.
  if (data_.count(name)) return data_[name] != nullptr;
  const std::string path = skeletonPath(directory, name);
  engine::SkeletonDataPtr data = engine::SkeletonCache::get().load(path);
  // A failed load is not recorded, so the next request for the name tries the file again.
  if (!data) return false;
  data_[name] = data;
  mixes_[name] = engine::SkeletonCache::get().mixes(path);
  return true;
}

// The node comes back without a parent and with no animation set; the caller owns it until it is
// passed to addChild. The map lookups are sure to find their entries because Read_SpineData has
// just succeeded.
std::unique_ptr<engine::SkeletonAnimation> SpineManager::MakeSpine(const std::string& directory,
                                                                   const std::string& name) {
  if (!Read_SpineData(directory, name)) return nullptr;
  return engine::SkeletonAnimation::create(data_[name], mixes_[name]);
}

engine::SkeletonAnimation* SpineManager::playShow(const SkeletonShow& show) {
  return MakeSpine_Delay(show.directory, show.name, show.parent, show.z, show.at.x, show.at.y, show.startScale,
                         show.endScale, show.timeScale, show.animation, show.delay, show.loop);
}

// Adds the skeleton without placing it or starting an animation, which is left to the caller. The
// result is a plain pointer, as the parent owns the node.
engine::SkeletonAnimation* SpineManager::addUnder(const std::string& directory, const std::string& name,
                                                  engine::Node* parent, int z) {
  if (!parent) return nullptr;
  std::unique_ptr<engine::SkeletonAnimation> made = MakeSpine(directory, name);
  return made ? parent->addChild(std::move(made), z) : nullptr;
}

// Adds the node to parent straight away, even when its animation is to start later, so the caller
// gets a pointer at once. A skeleton that plays once removes itself at the end, so a pointer kept
// beyond that needs a Handle.
engine::SkeletonAnimation* SpineManager::MakeSpine_Delay(const std::string& directory, const std::string& name,
                                                         engine::Node* parent, int z, float x, float y,
                                                         float startScale, float endScale, float timeScale,
                                                         const std::string& animation, float delay, bool loop) {
  if (!parent) return nullptr;
  auto made = MakeSpine(directory, name);
  if (!made) return nullptr;
  made->setPosition({x, y});
  made->setScale(startScale);
  made->setAnchorPoint({0.5f, 0.5f});
  engine::SkeletonAnimation* node = parent->addChild(std::move(made), z);
  if (delay > 0) {
    // Hidden through the wait, or the skeleton would stand at startScale before its animation
    // begins; Delay_Spine_Action shows it again.
    node->setVisible(false);
    // The wait runs on the parent, not on the node, so the node may be gone when it ends. The
    // handle is tested then and the start is skipped; capturing this is sound because the manager
    // lives for the process.
    engine::Handle<engine::SkeletonAnimation> h(node);
    parent->run(
        engine::sequence(engine::delay(delay), engine::call([this, h, startScale, endScale, timeScale, animation] {
                           if (h) Delay_Spine_Action(h.get(), startScale, endScale, timeScale, animation);
                         })));
    return node;
  }
  node->setAnimation(0, animation, loop);
  node->setTimeScale(timeScale);
  const float length = node->animationDuration(animation);
  if (loop) {
    // A looping skeleton gets no removeSelf and stays until its parent or the caller removes it.
    node->run(engine::spawn(engine::scaleTo(0.1f, endScale), engine::delay(length)));
  } else {
    // A spawn lasts as long as its longest part: with a length of 0.8 s the node grows for 0.1 s
    // and is removed at 0.8 s, while a length of 0.05 s still leaves time for the growth.
    node->run(
        engine::sequence(engine::spawn(engine::scaleTo(0.1f, endScale), engine::delay(length)), engine::removeSelf()));
  }
  return node;
}

// The second half of a delayed start. The start scale goes unused because MakeSpine_Delay set it
// on the node before the wait.
void SpineManager::Delay_Spine_Action(engine::SkeletonAnimation* node, float, float endScale, float timeScale,
                                      const std::string& animation) {
  if (!node) return;
  node->setAnimation(0, animation, false);
  node->setTimeScale(timeScale);
  const float length = node->animationDuration(animation);
  // show() comes first to undo the hiding done for the wait; the node then grows to endScale while
  // the animation plays, and is removed.
  node->run(engine::sequence(engine::show(), engine::spawn(engine::scaleTo(0.1f, endScale), engine::delay(length)),
                             engine::removeSelf()));
}

}  // namespace dorvy
