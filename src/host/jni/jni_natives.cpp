// The native methods of the Android host's classes, exported under the names the Java native interface looks
// for ("Java_" + class path with "_" for "/" + "_" + method). All are called on the game thread.
//
// Besides the game's own callbacks, GameView carries the life cycle: launch on a package folder and a save folder,
// fixed steps, background and foreground, and shutdown.
#include <jni.h>

#include <memory>

#include "app/app_delegate.h"
#include "app/bridge/host_callbacks.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "host/jni/jni_bridge.h"
#include "host/jni/jni_strings.h"
#include "host/package_index.h"

namespace {

using dorvy::jni::fromJava;
namespace calls = dorvy::hostcalls;

std::unique_ptr<dorvy::AppDelegate>& app() {
  static std::unique_ptr<dorvy::AppDelegate> a;
  return a;
}

void shutDown() {
  if (!app()) return;
  engine::Settings::get().close();
  engine::Director::reset();
  app().reset();
}

}  // namespace

extern "C" {

// The host activity's class is looked up here, with the class loader of the library's Java side, and kept.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  void* raw = nullptr;
  if (vm->GetEnv(&raw, JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
  auto* env = static_cast<JNIEnv*>(raw);
  jclass activity = nullptr;
  if (jclass local = env->FindClass(dorvy::jni::kHostActivity)) {
    activity = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
  } else {
    env->ExceptionClear();
    engine::warn("host: no class {}; the game's calls to its host will be skipped", dorvy::jni::kHostActivity);
  }
  dorvy::HostBridge::install(std::make_unique<dorvy::jni::JniBridge>(vm, activity));
  return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {
  shutDown();
  dorvy::HostBridge::install(nullptr);
}

// ---- Rewarded videos and advertisements (two mediation paths) ---------------------------------------------------

JNIEXPORT void JNICALL Java_com_dorvy_match_RewardVideoAdBridge_RewardTypeCall(JNIEnv*, jobject, jint code) {
  calls::RewardVideoAdBridge::RewardTypeCall(code);
}
JNIEXPORT void JNICALL Java_com_dorvy_match_RewardVideoAdBridge_fnRewardADSReady(JNIEnv*, jobject) {
  calls::RewardVideoAdBridge::fnRewardADSReady();
}
JNIEXPORT void JNICALL Java_com_dorvy_match_AdBridge_RewardTypeCall(JNIEnv*, jobject, jint code) {
  calls::AdBridge::RewardTypeCall(code);
}
JNIEXPORT void JNICALL Java_com_dorvy_match_AdBridge_fnRewardADSReady(JNIEnv*, jobject) {
  calls::AdBridge::fnRewardADSReady();
}
JNIEXPORT void JNICALL Java_com_dorvy_match_AdBridge_CompleteAD(JNIEnv*, jobject) { calls::AdBridge::CompleteAD(); }

// ---- Saved game ---------------------------------------------------------------------------------------------------

JNIEXPORT void JNICALL Java_com_dorvy_match_CloudSaveBridge_ReciveSaveGame(JNIEnv* env, jobject, jstring data) {
  calls::CloudSaveBridge::ReciveSaveGame(fromJava(env, data));
}

// ---- The host activity --------------------------------------------------------------------------------------------

JNIEXPORT void JNICALL Java_com_dorvy_match_HostActivity_StartPlaySoundBG(JNIEnv*, jobject) {
  calls::StartPlaySoundBG();
}
JNIEXPORT void JNICALL Java_com_dorvy_match_HostActivity_GoogleConnectedCall(JNIEnv*, jobject) {
  calls::GoogleConnectedCall();
}
JNIEXPORT void JNICALL Java_com_dorvy_match_HostActivity_GoogleDisConnectedCall(JNIEnv*, jobject) {
  calls::GoogleDisConnectedCall();
}
JNIEXPORT void JNICALL Java_com_dorvy_match_HostActivity_ReciveAdId(JNIEnv* env, jobject, jstring id, jstring version) {
  calls::ReciveAdId(fromJava(env, id), fromJava(env, version));
}
JNIEXPORT void JNICALL Java_com_dorvy_match_HostActivity_fnResume(JNIEnv*, jobject) { calls::fnResume(); }
JNIEXPORT void JNICALL Java_com_dorvy_match_HostActivity_fnAchievementUnlock(JNIEnv* env, jobject, jstring id) {
  calls::fnAchievementUnlock(fromJava(env, id));
}
JNIEXPORT void JNICALL Java_com_dorvy_match_HostActivity_fnCurrentCountry(JNIEnv* env, jobject, jstring language,
                                                                          jstring country) {
  calls::fnCurrentCountry(fromJava(env, language), fromJava(env, country));
}
JNIEXPORT void JNICALL Java_com_dorvy_match_HostActivity_fnFireBaseRemoteConfigGiftJNI(JNIEnv* env, jobject,
                                                                                       jstring gift) {
  calls::fnFireBaseRemoteConfigGiftJNI(fromJava(env, gift));
}
JNIEXPORT void JNICALL Java_com_dorvy_match_HostActivity_fnFireBaseRemoteConfigAppVersionJNI(JNIEnv*, jobject,
                                                                                             jint version) {
  calls::fnFireBaseRemoteConfigAppVersionJNI(version);
}
JNIEXPORT void JNICALL Java_com_dorvy_match_HostActivity_UpdateChecking(JNIEnv*, jobject, jboolean done) {
  calls::UpdateChecking(done == JNI_TRUE);
}

// ---- Life cycle ---------------------------------------------------------------------------------------------------

// Starts the game on the unpacked package folder, keeping its settings in the save folder. Sound is silent here.
// False, with nothing started and one line in the log, when the folder does not exist or is not a whole package.
JNIEXPORT jboolean JNICALL Java_com_dorvy_match_GameView_nativeLaunch(JNIEnv* env, jobject, jstring packageDir,
                                                                      jstring saveDir, jint width, jint height) {
  auto package = fromJava(env, packageDir);
  auto save = fromJava(env, saveDir);
  if (!package || !save || width <= 0 || height <= 0) return JNI_FALSE;
  if (const std::string problem = dorvy::host::packageProblem(*package); !problem.empty()) {
    engine::warn("host: the game package {} {}; the game is not started", *package, problem);
    return JNI_FALSE;
  }
  shutDown();
  engine::Files::get().setSearchPaths({*package});
  engine::Files::get().setWritableDir(*save);
  if (!engine::Settings::get().open(*save)) engine::warn("the game will not remember this run");
  engine::Audio::install(std::make_unique<engine::SilentAudio>());
  engine::Director::reset();
  engine::Director::get().setFrameSize({static_cast<float>(width), static_cast<float>(height)});
  app() = std::make_unique<dorvy::AppDelegate>();
  if (!app()->launch()) {
    shutDown();
    return JNI_FALSE;
  }
  return JNI_TRUE;
}

// A host that stalled asks for its missed steps at once; beyond ten seconds of them the game does not catch up (a
// count from a broken host would otherwise hold the game thread for hours).
constexpr jint kMaxStepsPerCall = 600;

JNIEXPORT void JNICALL Java_com_dorvy_match_GameView_nativeStep(JNIEnv*, jobject, jint steps) {
  if (!app() || steps <= 0) return;
  if (steps > kMaxStepsPerCall) {
    engine::warn("host: {} steps asked for at once; {} are run", steps, kMaxStepsPerCall);
    steps = kMaxStepsPerCall;
  }
  engine::Director::get().steps(steps);
}
JNIEXPORT void JNICALL Java_com_dorvy_match_GameView_nativeBackground(JNIEnv*, jobject) {
  if (app()) app()->enterBackground();
}
JNIEXPORT void JNICALL Java_com_dorvy_match_GameView_nativeForeground(JNIEnv*, jobject) {
  if (app()) app()->enterForeground();
}
JNIEXPORT void JNICALL Java_com_dorvy_match_GameView_nativeShutdown(JNIEnv*, jobject) { shutDown(); }

}  // extern "C"
