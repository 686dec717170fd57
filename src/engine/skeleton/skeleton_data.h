// Skeletons: a character or effect made of images hung on a tree of bones, animated by keyframes. The data is read
// once from a JSON file beside a sprite sheet (the atlas) and shared by every node that plays it.
//
// The file, in design units and degrees (rotation clockwise, like nodes; y up):
//
//   {
//     "skeleton": { "atlas": "otter.plist" },                           // optional, for tools
//     "bones": [                                                        // parents before children
//       { "name": "root" },
//       { "name": "body", "parent": "root", "x": 0, "y": 40, "rotation": 0, "scaleX": 1, "scaleY": 1,
//         "length": 60 }
//     ],
//     "slots": [                                                        // in drawing order, back first
//       { "name": "body", "bone": "body", "attachment": "otter_body.png", "color": "ffffffff",
//         "x": 0, "y": 0, "rotation": 0, "scaleX": 1, "scaleY": 1 }  // where the picture sits on its bone
//     ],
//     "animations": {
//       "swim": {
//         "duration": 1.2,                                              // optional: else the last key's time
//         "bones": {
//           "body": {
//             "rotate":    [ { "time": 0, "value": 0, "curve": "sineInOut" }, { "time": 0.6, "value": 8 } ],
//             "translate": [ { "time": 0, "x": 0, "y": 0, "curve": [0.25, 0, 0.75, 1] } ],
//             "scale":     [ { "time": 0, "x": 1, "y": 1, "curve": "stepped" } ]
//           }
//         },
//         "slots": {
//           "eyes": { "attachment": [ { "time": 0, "name": "eyes_open.png" }, { "time": 1, "name": null } ],
//                     "color":      [ { "time": 0, "color": "ffffffff" } ] }
//         }
//       },
//       "action2": "swim"                                              // the same keys under another name
//     }
//   }
//
// Keyed rotation and translation add to the bone's setup values, keyed scale multiplies them. A key's curve shapes
// the way to the next key: "linear" (the default), "stepped" (hold until the next key), a cubic Bezier [x1, y1,
// x2, y2] on time and value like CSS, or a named ease (sineIn, sineOut, sineInOut, quadIn, quadOut, quadInOut,
// cubicIn, cubicOut, cubicInOut, backIn, backOut, backInOut). Colours are "rrggbbaa" hex. An attachment name of
// null hides the slot. Bones and slots that an animation does not key keep their setup pose.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/types.h"

namespace engine {

struct BoneData {
  std::string name;
  int parent = -1;  // index into the bones, -1 for a root
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
};

struct SlotData {
  std::string name;
  int bone = 0;
  std::string attachment;  // sprite-frame name in the atlas; empty shows nothing
  Color4F color;
  // The attachment's placement on the bone.
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct Curve {
  enum class Type { Linear, Stepped, Bezier, Named } type = Type::Linear;
  float x1 = 0, y1 = 0, x2 = 1, y2 = 1;  // Bezier control points
  float (*ease)(float) = nullptr;        // named ease
  // Eased progress for linear progress t in [0, 1].
  float apply(float t) const;
};

struct Keyframe {
  float time = 0;
  float value[4] = {0, 0, 0, 0};  // rotate: value[0]; translate, scale: x, y; colour: r, g, b, a
  Curve curve;
};

struct AttachmentKey {
  float time = 0;
  std::optional<std::string> name;  // null hides the slot
};

struct BoneTimeline {
  int bone = 0;
  std::vector<Keyframe> rotate, translate, scale;
};

struct SlotTimeline {
  int slot = 0;
  std::vector<AttachmentKey> attachment;
  std::vector<Keyframe> color;
};

struct Animation {
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
};

// The interpolated value of a channel with `width` values at time t (keys sorted by time; t before the first key
// gives the first, after the last the last).
void sampleKeys(const std::vector<Keyframe>& keys, float t, int width, float* out);

class SkeletonData {
 public:
  // Parses the JSON text; positions and lengths are multiplied by `scale`. Null (and a log line naming `origin`)
  // on malformed JSON, unknown bone or slot names, or bones listed before their parent.
  static std::shared_ptr<SkeletonData> parse(std::string_view json, float scale = 1,
                                             std::string_view origin = "skeleton");

  const std::vector<BoneData>& bones() const { return bones_; }
  const std::vector<SlotData>& slots() const { return slots_; }
  const std::vector<Animation>& animations() const { return animations_; }
  int findBone(std::string_view name) const;  // -1 when missing
  int findSlot(std::string_view name) const;
  const Animation* findAnimation(std::string_view name) const;
  // The duration of an animation in seconds, 0 when there is none of that name.
  float animationDuration(std::string_view name) const;
  const std::string& atlas() const { return atlas_; }

 private:
  std::vector<BoneData> bones_;
  std::vector<SlotData> slots_;
  std::vector<Animation> animations_;
  std::string atlas_;
};

using SkeletonDataPtr = std::shared_ptr<const SkeletonData>;

}  // namespace engine
