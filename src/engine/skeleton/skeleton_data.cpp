/*
 * Turns skeleton JSON into bones, slots and animations, and evaluates the keyframes later. parse()
 * reads bones first, then slots, then animations, because each stage turns names into indexes of
 * an earlier one. The helpers throw on malformed input, and parse() catches that in one place, so
 * a caller gets a complete skeleton or null. Key lists leave parsing sorted by time, which
 * sampleKeys() depends on; it in turn asks Curve::apply() how far to blend between two keys.
 */
#include "engine/skeleton/skeleton_data.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/log.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Named eases, progress 0..1 to eased progress.
constexpr float kPi = std::numbers::pi_v<float>;
// Sets how far the back eases leave the 0..1 range: backIn(0.5) is about -0.09, so a blended value
// can briefly pass outside its two keys.
constexpr float kBack = 1.70158f;
float sineIn(float t) { return 1 - std::cos(t * kPi / 2); }
float sineOut(float t) { return std::sin(t * kPi / 2); }
float sineInOut(float t) { return -(std::cos(kPi * t) - 1) / 2; }
float quadIn(float t) { return t * t; }
float quadOut(float t) { return 1 - (1 - t) * (1 - t); }
// Two mirrored halves that meet at 0.5: 0.25 gives 0.125 and 0.75 gives 0.875.
float quadInOut(float t) { return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2; }
float cubicIn(float t) { return t * t * t; }
float cubicOut(float t) { return 1 - std::pow(1 - t, 3.0f); }
float cubicInOut(float t) { return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2; }
float backIn(float t) { return (kBack + 1) * t * t * t - kBack * t * t; }
float backOut(float t) { return 1 + (kBack + 1) * std::pow(t - 1, 3.0f) + kBack * std::pow(t - 1, 2.0f); }
float backInOut(float t) {
  // Each half is drawn at half height, so the factor is raised to keep the swing visible: at t =
  // 0.25 the result is about -0.1.
  constexpr float k = kBack * 1.525f;
  return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((k + 1) * 2 * t - k)) / 2
                  : (std::pow(2 * t - 2, 2.0f) * ((k + 1) * (t * 2 - 2) + k) + 2) / 2;
}

struct NamedEase {
  std::string_view name;
  float (*fn)(float);
};
// Names must match the JSON exactly, including case. "linear" and "stepped" are absent because
// parseCurve() handles them before searching here.
constexpr NamedEase kEases[] = {
    {"sineIn", sineIn},         {"sineOut", sineOut},     {"sineInOut", sineInOut}, {"quadIn", quadIn},
    {"quadOut", quadOut},       {"quadInOut", quadInOut}, {"cubicIn", cubicIn},     {"cubicOut", cubicOut},
    {"cubicInOut", cubicInOut}, {"backIn", backIn},       {"backOut", backOut},     {"backInOut", backInOut},
};

// A cubic Bezier from (0, 0) to (1, 1) at parameter s, one coordinate.
float bezierAt(float s, float p1, float p2) {
  // The start point is 0 and the end point 1, so the first Bernstein term vanishes and the last is
  // plain s cubed.
  const float u = 1 - s;
  return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
}

// A parse failure with its reason; caught at the top to give one log line and a null.
struct ParseError {
  std::string what;
};

// Missing and null both mean the fallback, but a value of the wrong type rejects the whole
// skeleton. On JSON that is not an object find() returns end(), so the fallback applies there too.
float number(const Json& j, const char* key, float fallback) {
  const auto it = j.find(key);
  if (it == j.end() || it->is_null()) return fallback;
  if (!it->is_number()) throw ParseError{fmt::format("\"{}\" is not a number", key)};
  return it->get<float>();
}

std::string text(const Json& j, const char* key) {
  const auto it = j.find(key);
  if (it == j.end() || it->is_null()) return {};
  if (!it->is_string()) throw ParseError{fmt::format("\"{}\" is not text", key)};
  return it->get<std::string>();
}

Color4F parseColor(const std::string& hex) {
  if (hex.size() != 8 && hex.size() != 6) throw ParseError{"colour \"" + hex + "\" is not rrggbbaa"};
  // Alpha starts at 1 and stays so for six digits: "ff8000" becomes 1, 0.502, 0, 1.
  float c[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < hex.size() / 2; ++i) {
    const std::string part = hex.substr(i * 2, 2);
    // stoi would accept a sign or a leading space, and throws a standard exception that parse()
    // does not catch, so both characters are checked first.
    if (!std::isxdigit(static_cast<unsigned char>(part[0])) || !std::isxdigit(static_cast<unsigned char>(part[1]))) {
      throw ParseError{"colour \"" + hex + "\" is not hex"};
    }
    c[i] = static_cast<float>(std::stoi(part, nullptr, 16)) / 255.0f;
  }
  return {c[0], c[1], c[2], c[3]};
}

Curve parseCurve(const Json& key) {
  Curve c;
  const auto it = key.find("curve");
  if (it == key.end() || it->is_null()) return c;
  if (it->is_array()) {
    if (it->size() != 4) throw ParseError{"a Bezier curve needs four numbers"};
    c.type = Curve::Type::Bezier;
    // Only x is clamped: the bisection in Curve::apply() needs x to rise steadily with the
    // parameter. y may lie outside 0..1 to overshoot. An element that is not a number makes get()
    // throw the library's exception, which parse() also catches.
    c.x1 = std::clamp((*it)[0].get<float>(), 0.0f, 1.0f);
    c.y1 = (*it)[1].get<float>();
    c.x2 = std::clamp((*it)[2].get<float>(), 0.0f, 1.0f);
    c.y2 = (*it)[3].get<float>();
    return c;
  }
  if (!it->is_string()) throw ParseError{"a curve is a name or four numbers"};
  const std::string name = it->get<std::string>();
  if (name == "linear") return c;
  if (name == "stepped") {
    c.type = Curve::Type::Stepped;
    return c;
  }
  for (const NamedEase& e : kEases) {
    if (e.name == name) {
      c.type = Curve::Type::Named;
      c.ease = e.fn;
      return c;
    }
  }
  throw ParseError{"unknown curve \"" + name + "\""};
}

const Json& arrayAt(const Json& j, const char* key) {
  // Static, so the reference returned for a missing key stays valid. Otherwise the result points
  // into j, which must outlive it. Unlike number() and text(), an explicit null is an error here.
  static const Json kEmpty = Json::array();
  const auto it = j.find(key);
  if (it == j.end()) return kEmpty;
  if (!it->is_array()) throw ParseError{fmt::format("\"{}\" is not a list", key)};
  return *it;
}

// Keys of one channel; `fields` names the values of each key with their defaults.
std::vector<Keyframe> parseKeys(const Json& list, std::initializer_list<std::pair<const char*, float>> fields,
                                float scale, float* lastTime) {
  std::vector<Keyframe> keys;
  for (const Json& k : list) {
    Keyframe f;
    f.time = number(k, "time", 0);
    int i = 0;
    // The factor applies to the fallback as well, so channels with a default of 1 must pass a
    // factor of 1. The fields may not outnumber the elements of Keyframe::value.
    for (const auto& [name, fallback] : fields) f.value[i++] = number(k, name, fallback) * scale;
    f.curve = parseCurve(k);
    keys.push_back(f);
    *lastTime = std::max(*lastTime, f.time);
  }
  // Stability matters for keys at the same time, which make a jump: with 10 and then 50 both at 1
  // s, values blend towards 10 before that moment and continue from 50 at it.
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  return keys;
}

}  // namespace

float Curve::apply(float t) const {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (type) {
    case Type::Linear:
      return t;
    case Type::Stepped:
      // No progress until the next key is reached, so the earlier key's value holds for the whole
      // span.
      return 0;
    case Type::Named:
      return ease ? ease(t) : t;
    case Type::Bezier:
      break;
  }
  // Find the curve parameter whose x is t (x is monotonic for control x in [0, 1]), then read y there.
  float lo = 0, hi = 1, s = t;
  // Each pass halves the interval, so 30 passes leave a width of about one billionth, finer than a
  // float resolves near 1.
  for (int i = 0; i < 30; ++i) {
    s = (lo + hi) / 2;
    if (bezierAt(s, x1, x2) < t) {
      lo = s;
    } else {
      hi = s;
    }
  }
  return bezierAt(s, y1, y2);
}

void sampleKeys(const std::vector<Keyframe>& keys, float t, int width, float* out) {
  // out is left untouched, so whatever the caller put there stands for a channel without keys.
  if (keys.empty()) return;
  const auto next =
      std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  // Outside the keyed range nothing is extrapolated: the first key's value applies before it and
  // the last one's after it.
  if (next == keys.begin() || next == keys.end()) {
    const Keyframe& k = next == keys.begin() ? keys.front() : keys.back();
    std::copy(k.value, k.value + width, out);
    return;
  }
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  const float span = b.time - a.time;
  // The curve of the earlier key shapes the span. With 10 at 0 s and 30 at 2 s, a linear curve at
  // 0.5 s gives p = 0.25 and the value 15.
  const float p = a.curve.apply(span > 0 ? (t - a.time) / span : 1);
  for (int i = 0; i < width; ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * p;
}

std::shared_ptr<SkeletonData> SkeletonData::parse(std::string_view jsonText, float scale, std::string_view origin) {
  auto data = std::make_shared<SkeletonData>();
  try {
    const Json root = Json::parse(jsonText);
    if (!root.is_object()) throw ParseError{"the top level is not an object"};
    if (const auto sk = root.find("skeleton"); sk != root.end() && sk->is_object()) data->atlas_ = text(*sk, "atlas");

    for (const Json& b : arrayAt(root, "bones")) {
      BoneData bone;
      bone.name = text(b, "name");
      if (bone.name.empty()) throw ParseError{"a bone has no name"};
      if (data->findBone(bone.name) >= 0) throw ParseError{"bone \"" + bone.name + "\" is listed twice"};
      const std::string parent = text(b, "parent");
      if (!parent.empty()) {
        // Only bones already read can be found, so a parent's index is always lower than its
        // child's and a cycle cannot form.
        bone.parent = data->findBone(parent);
        if (bone.parent < 0) throw ParseError{"bone \"" + bone.name + "\" comes before its parent \"" + parent + "\""};
      }
      // The load scale affects positions and lengths only; angles and scale factors are ratios or
      // degrees and stay as written. At 0.5 an x of 100 becomes 50.
      bone.x = number(b, "x", 0) * scale;
      bone.y = number(b, "y", 0) * scale;
      bone.rotation = number(b, "rotation", 0);
      bone.scaleX = number(b, "scaleX", 1);
      bone.scaleY = number(b, "scaleY", 1);
      bone.length = number(b, "length", 0) * scale;
      data->bones_.push_back(bone);
    }
    if (data->bones_.empty()) throw ParseError{"there are no bones"};

    for (const Json& s : arrayAt(root, "slots")) {
      SlotData slot;
      slot.name = text(s, "name");
      if (slot.name.empty()) throw ParseError{"a slot has no name"};
      const std::string bone = text(s, "bone");
      slot.bone = data->findBone(bone);
      if (slot.bone < 0) throw ParseError{"slot \"" + slot.name + "\" names an unknown bone \"" + bone + "\""};
      slot.attachment = text(s, "attachment");
      if (const std::string c = text(s, "color"); !c.empty()) slot.color = parseColor(c);
      slot.x = number(s, "x", 0) * scale;
      slot.y = number(s, "y", 0) * scale;
      slot.rotation = number(s, "rotation", 0);
      slot.scaleX = number(s, "scaleX", 1);
      slot.scaleY = number(s, "scaleY", 1);
      data->slots_.push_back(slot);
    }

    if (const auto anims = root.find("animations"); anims != root.end()) {
      if (!anims->is_object()) throw ParseError{"\"animations\" is not an object"};
      // Aliases wait until every keyed animation is stored, since an alias can come before its
      // target in the iteration.
      std::vector<std::pair<std::string, std::string>> aliases;
      for (const auto& [name, a] : anims->items()) {
        if (a.is_string()) {
          aliases.emplace_back(name, a.get<std::string>());
          continue;
        }
        if (!a.is_object()) throw ParseError{"animation \"" + name + "\" is neither keys nor another's name"};
        Animation anim;
        anim.name = name;
        // Collects the latest key time over all channels of this animation, bones and slots alike,
        // as its default duration.
        float last = 0;
        if (const auto bones = a.find("bones"); bones != a.end()) {
          for (const auto& [boneName, channels] : bones->items()) {
            BoneTimeline tl;
            tl.bone = data->findBone(boneName);
            if (tl.bone < 0) throw ParseError{"animation \"" + name + "\" keys an unknown bone \"" + boneName + "\""};
            tl.rotate = parseKeys(arrayAt(channels, "rotate"), {{"value", 0.0f}}, 1, &last);
            tl.translate = parseKeys(arrayAt(channels, "translate"), {{"x", 0.0f}, {"y", 0.0f}}, scale, &last);
            tl.scale = parseKeys(arrayAt(channels, "scale"), {{"x", 1.0f}, {"y", 1.0f}}, 1, &last);
            anim.bones.push_back(std::move(tl));
          }
        }
        if (const auto slots = a.find("slots"); slots != a.end()) {
          for (const auto& [slotName, channels] : slots->items()) {
            SlotTimeline tl;
            tl.slot = data->findSlot(slotName);
            if (tl.slot < 0) throw ParseError{"animation \"" + name + "\" keys an unknown slot \"" + slotName + "\""};
            for (const Json& k : arrayAt(channels, "attachment")) {
              AttachmentKey key;
              key.time = number(k, "time", 0);
              // A missing or null name is allowed and leaves the key's name empty.
              if (const auto n = k.find("name"); n != k.end() && n->is_string()) key.name = n->get<std::string>();
              last = std::max(last, key.time);
              tl.attachment.push_back(std::move(key));
            }
            std::stable_sort(tl.attachment.begin(), tl.attachment.end(),
                             [](const AttachmentKey& x, const AttachmentKey& y) { return x.time < y.time; });
            for (const Json& k : arrayAt(channels, "color")) {
              Keyframe f;
              f.time = number(k, "time", 0);
              // A colour key has no default: without "color" the text is empty and parseColor()
              // rejects it.
              const Color4F c = parseColor(text(k, "color"));
              f.value[0] = c.r;
              f.value[1] = c.g;
              f.value[2] = c.b;
              f.value[3] = c.a;
              f.curve = parseCurve(k);
              last = std::max(last, f.time);
              tl.color.push_back(f);
            }
            std::stable_sort(tl.color.begin(), tl.color.end(),
                             [](const Keyframe& x, const Keyframe& y) { return x.time < y.time; });
            anim.slots.push_back(std::move(tl));
          }
        }
        // An explicit duration wins over the last key. With the last key at 0.9 and a duration of
        // 1, a loop holds that key for 0.1 s before repeating.
        anim.duration = number(a, "duration", last);
        if (anim.duration < 0) throw ParseError{"animation \"" + name + "\" has a negative duration"};
        data->animations_.push_back(std::move(anim));
      }
      for (const auto& [name, target] : aliases) {
        const Animation* same = data->findAnimation(target);
        if (!same) throw ParseError{"animation \"" + name + "\" names an unknown animation \"" + target + "\""};
        // Copied before the push_back below, which may move the vector's storage and leave `same`
        // dangling.
        Animation copy = *same;
        copy.name = name;
        data->animations_.push_back(std::move(copy));
      }
    }
  } catch (const ParseError& e) {
    log("skeleton: {}: {}", origin, e.what);
    return nullptr;
  } catch (const Json::exception& e) {
    // Catches syntax errors from Json::parse() as well as failed conversions in get().
    log("skeleton: {}: {}", origin, e.what());
    return nullptr;
  }
  return data;
}

// During parse() this sees just the bones added so far, which is what the duplicate and parent
// checks build on.
int SkeletonData::findBone(std::string_view name) const {
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    if (bones_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int SkeletonData::findSlot(std::string_view name) const {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// The pointer leads into animations_, so it holds while the skeleton data lives and that list is
// not changed. Track entries store it.
const Animation* SkeletonData::findAnimation(std::string_view name) const {
  for (const Animation& a : animations_) {
    if (a.name == name) return &a;
  }
  return nullptr;
}

// An unknown name gives 0, the same as an animation whose duration is 0.
float SkeletonData::animationDuration(std::string_view name) const {
  const Animation* a = findAnimation(name);
  return a ? a->duration : 0;
}

}  // namespace engine
