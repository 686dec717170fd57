package com.dorvy.match;

/** The advertisement-manager path of the test host. */
final class AdBridge {
  static native void RewardTypeCall(int code);

  static native void fnRewardADSReady();

  static native void CompleteAD();

  private AdBridge() {}
}
