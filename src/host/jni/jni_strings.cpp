/*
 * Converts texts between Java's UTF-16 and the game's UTF-8 by decoding one and encoding the
 * other. A failure in the JVM becomes an empty result with its exception cleared, so callers test
 * only the result.
 */
#include "host/jni/jni_strings.h"

#include "engine/text/utf8.h"

namespace dorvy::jni {

std::optional<std::string> fromJava(JNIEnv* env, jstring s) {
  if (!s) return std::nullopt;
  const jsize length = env->GetStringLength(s);
  const jchar* chars = env->GetStringChars(s, nullptr);
  if (!chars) {
    env->ExceptionClear();
    return std::nullopt;
  }
  // The copy must be finished before ReleaseStringChars, after which `chars` is no longer valid.
  std::string out =
      engine::encodeUtf8(engine::decodeUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(chars), length)));
  env->ReleaseStringChars(s, chars);
  return out;
}

JavaString::JavaString(JNIEnv* env, std::string_view text) : env_(env) {
  const std::u16string wide = engine::encodeUtf16(engine::decodeUtf8(text));
  ref_ = env->NewString(reinterpret_cast<const jchar*>(wide.data()), static_cast<jsize>(wide.size()));
  if (!ref_) env->ExceptionClear();
}

JavaString::~JavaString() {
  if (ref_) env_->DeleteLocalRef(ref_);
}

}  // namespace dorvy::jni
