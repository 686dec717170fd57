package com.dorvy.match;

/** The saved-game path of the test host. */
final class CloudSaveBridge {
  static native void ReciveSaveGame(String data);

  private CloudSaveBridge() {}
}
