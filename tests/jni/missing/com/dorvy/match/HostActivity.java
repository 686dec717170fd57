package com.dorvy.match;

/** A test host activity with the native methods only: every static method the game looks for is missing. */
final class HostActivity {
  static native void StartPlaySoundBG();

  static native void GoogleConnectedCall();

  static native void GoogleDisConnectedCall();

  static native void ReciveAdId(String id, String version);

  static native void fnResume();

  static native void fnAchievementUnlock(String id);

  static native void fnCurrentCountry(String language, String country);

  static native void fnFireBaseRemoteConfigGiftJNI(String gift);

  static native void fnFireBaseRemoteConfigAppVersionJNI(int version);

  static native void UpdateChecking(boolean done);

  private HostActivity() {}
}
