/*
 * Turns each host call into a Java static method call on the activity class. The public methods
 * only pair a name and a JNI signature with their arguments; call() does the rest: it finds the
 * thread's environment, looks the method up, converts the texts, calls and clears what was thrown.
 * Nothing is cached between calls except the longer signatures.
 */
#include "host/jni/jni_bridge.h"

#include <memory>
#include <vector>

#include "engine/log.h"
#include "host/jni/jni_strings.h"

namespace dorvy::jni {
namespace {

constexpr const char* kText = "Ljava/lang/String;";

// "(" + `texts` Java strings + ")V".
std::string signatureOf(int texts) {
  std::string s = "(";
  for (int i = 0; i < texts; ++i) s += kText;
  return s + ")V";
}

}  // namespace

// A JNIEnv belongs to one thread, so it is asked for on each call and not stored. A thread not
// attached to the JVM gets null, and call() then returns false.
JNIEnv* JniBridge::env() const {
  void* env = nullptr;
  if (!vm_ || vm_->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return nullptr;
  return static_cast<JNIEnv*>(env);
}

bool JniBridge::call(const char* name, const char* signature, std::initializer_list<Arg> args) {
  JNIEnv* e = env();
  if (!e || !activity_) return false;
  jmethodID method = e->GetStaticMethodID(activity_, name, signature);
  if (!method) {
    e->ExceptionClear();  // NoSuchMethodError: the host has no such method
    engine::log("host: no {}{} on the host activity, skipped", name, signature);
    return false;
  }
  // Owns the Java strings until the call is over; `values` holds only bare references to them.
  // Every return path releases them.
  std::vector<std::unique_ptr<JavaString>> texts;
  std::vector<jvalue> values;
  for (const Arg& a : args) {
    jvalue v{};
    if (a.text) {
      texts.push_back(std::make_unique<JavaString>(e, *a.text));
      if (!*texts.back()) return false;
      v.l = texts.back()->get();
    } else {
      v.i = a.number;
    }
    values.push_back(v);
  }
  // The JVM does not check the array against the signature, so the arguments must match it in
  // number, order and type.
  e->CallStaticVoidMethodA(activity_, method, values.data());
  if (e->ExceptionCheck()) {
    e->ExceptionDescribe();
    e->ExceptionClear();
    engine::warn("host: {} threw, ignored", name);
  }
  // True means that the method was found and called, even if it threw.
  return true;
}

bool JniBridge::ShowADs(int kind) { return call("ShowADs", "(I)V", {kind}); }

bool JniBridge::FirebaseAnalyticsSendLog(const std::string& event, const std::string& key1, const std::string& value1,
                                         const std::string& key2, const std::string& value2, const std::string& key3,
                                         const std::string& value3) {
  // Built on first use and kept, so the pointer from c_str() stays valid during the call.
  static const std::string sig = signatureOf(7);
  return call("FirebaseAnalyticsSendLog", sig.c_str(), {event, key1, value1, key2, value2, key3, value3});
}

bool JniBridge::unlockAchievementItem(const std::string& id) {
  return call("unlockAchievementItem", "(Ljava/lang/String;)V", {id});
}

bool JniBridge::unlockLeaderboardItem(const std::string& id, int score) {
  return call("unlockLeaderboardItem", "(Ljava/lang/String;I)V", {id, score});
}

bool JniBridge::fnNotification2(const std::string& title, const std::string& body, const std::string& id,
                                const std::string& time) {
  static const std::string sig = signatureOf(4);
  return call("fnNotification2", sig.c_str(), {title, body, id, time});
}

bool JniBridge::fnNotification(const std::string& title, const std::string& body, const std::string& id,
                               const std::string& time) {
  static const std::string sig = signatureOf(4);
  return call("fnNotification", sig.c_str(), {title, body, id, time});
}

bool JniBridge::fnNotificationCancel(const std::string& id) {
  return call("fnNotificationCancel", "(Ljava/lang/String;)V", {id});
}

bool JniBridge::SaveGame(const std::string& data) { return call("SaveGame", "(Ljava/lang/String;)V", {data}); }

bool JniBridge::SendMail(const std::string& subject, const std::string& body) {
  static const std::string sig = signatureOf(2);
  return call("SendMail", sig.c_str(), {subject, body});
}

}  // namespace dorvy::jni
