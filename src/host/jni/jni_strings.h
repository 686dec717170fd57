// Texts across the Java boundary. Java strings are UTF-16; the game's texts are UTF-8. The conversion goes through
// UTF-16 on both sides, so that characters outside the basic plane (emoji) survive, which the JVM's own "modified
// UTF-8" would turn into pairs of three-byte sequences. Bytes that are not UTF-8 and lone surrogates become U+FFFD.
#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <string_view>

namespace dorvy::jni {

// A Java string as UTF-8; std::nullopt for a null reference.
std::optional<std::string> fromJava(JNIEnv* env, jstring s);

// A new local reference to a Java string, released when this goes. Null (and no pending exception) when the JVM
// could not make it.
class JavaString {
 public:
  JavaString(JNIEnv* env, std::string_view text);
  ~JavaString();
  JavaString(const JavaString&) = delete;
  JavaString& operator=(const JavaString&) = delete;
  jstring get() const { return ref_; }
  explicit operator bool() const { return ref_ != nullptr; }

 private:
  JNIEnv* env_;
  jstring ref_;
};

}  // namespace dorvy::jni
