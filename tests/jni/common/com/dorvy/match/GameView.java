package com.dorvy.match;

/** The game's life cycle as the host drives it. */
final class GameView {
  static native boolean nativeLaunch(String packageDir, String saveDir, int width, int height);

  static native void nativeStep(int steps);

  static native void nativeBackground();

  static native void nativeForeground();

  static native void nativeShutdown();

  private GameView() {}
}
