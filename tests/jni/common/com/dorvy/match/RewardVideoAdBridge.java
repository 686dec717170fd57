package com.dorvy.match;

/** The rewarded-video path of the test host. */
final class RewardVideoAdBridge {
  static native void RewardTypeCall(int code);

  static native void fnRewardADSReady();

  private RewardVideoAdBridge() {}
}
