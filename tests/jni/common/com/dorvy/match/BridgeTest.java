package com.dorvy.match;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Stream;

/**
 * Loads the game library into this JVM and drives it as the Android host would: native calls in, static calls out.
 * Arguments: "full" (the host has every method) or "missing" (it has none), the package folder, a save folder.
 */
public final class BridgeTest {
  private static int failures = 0;

  private static void check(boolean ok, String what) {
    System.out.println((ok ? "ok   " : "FAIL ") + what);
    if (!ok) failures++;
  }

  // Every run starts from a first launch.
  private static void emptyFolder(String dir) throws IOException {
    Path root = Paths.get(dir);
    if (Files.exists(root)) {
      try (Stream<Path> all = Files.walk(root)) {
        for (Path p : (Iterable<Path>) all.sorted(Comparator.reverseOrder())::iterator) Files.delete(p);
      }
    }
    Files.createDirectories(root);
  }

  public static void main(String[] args) throws IOException {
    emptyFolder(args[2]);
    System.loadLibrary("dorvy_jni");
    try {
      if (args[0].equals("full")) {
        full(args[1], args[2]);
      } else {
        missing(args[1], args[2]);
      }
    } catch (Throwable t) {
      // A Java exception left pending by the library surfaces here.
      t.printStackTrace();
      failures++;
    }
    System.out.println(failures == 0 ? "all passed" : failures + " failed");
    System.exit(failures == 0 ? 0 : 1);
  }

  // Texts beyond ASCII in both directions: Korean (three UTF-8 bytes a character) and an emoji (a surrogate pair
  // in Java, four bytes in UTF-8).
  private static void full(String pkg, String save) throws IOException {
    HostActivity.ReciveAdId("광고-id-🦦", "1.0.3 é");
    check(
        HostCalls.named("SendMail")
            .equals(List.of(HostCalls.of("SendMail", "[CRM] Quolla v1.0.3 é, Android 광고-id-🦦 Support", " "))),
        "the support mail keeps Korean, accents and emoji");
    HostCalls.calls.clear();
    HostActivity.ReciveAdId(null, "2");
    check(
        HostCalls.named("SendMail").equals(List.of(HostCalls.of("SendMail", "[CRM] Quolla v2, Android  Support", " "))),
        "a null id is an empty text");

    HostCalls.calls.clear();
    // The save folder is empty at this point: no package in it.
    check(
        !GameView.nativeLaunch(save + "/no-such-folder", save, 720, 1280),
        "a package folder that is not there is refused");
    check(!GameView.nativeLaunch(save, save, 720, 1280), "a folder that holds no package is refused");
    // The English table alone, and an unpacking that stopped before a file that the package's index lists.
    Path tableOnly = Files.createDirectories(Paths.get(save, "table-only"));
    Files.copy(Paths.get(pkg, "Language_en.csv"), tableOnly.resolve("Language_en.csv"));
    check(!GameView.nativeLaunch(tableOnly.toString(), save, 720, 1280), "a folder without the package index is refused");
    Path half = Files.createDirectories(Paths.get(save, "half"));
    Files.copy(Paths.get(pkg, "Language_en.csv"), half.resolve("Language_en.csv"));
    Files.writeString(half.resolve("package_index.txt"), "Language_en.csv\nui/ui01.png\n");
    check(!GameView.nativeLaunch(half.toString(), save, 720, 1280), "a folder that lacks a listed file is refused");
    GameView.nativeStep(60);
    check(HostCalls.calls.isEmpty(), "a refused launch starts no game");
    check(GameView.nativeLaunch(pkg, save, 720, 1280), "the game launches in the JVM");
    check(HostCalls.named("getLocaleInfo").size() == 1, "the game asks for the locale once");
    check(HostCalls.named("GoogleSignin_Resume").size() == 1, "a first launch asks for a silent sign-in");
    HostActivity.fnCurrentCountry("한국어", null);
    HostActivity.fnFireBaseRemoteConfigGiftJNI("1_7_150_4_2_31_32");
    HostActivity.fnFireBaseRemoteConfigGiftJNI("");
    HostActivity.fnFireBaseRemoteConfigAppVersionJNI(3);
    HostActivity.UpdateChecking(true);
    GameView.nativeStep(60 * 5);
    check(HostCalls.named("AdLoadingStart").size() == 1, "advertisements load once the title has run");
    List<List<String>> reminders = HostCalls.named("fnNotification2");
    check(reminders.size() == 14 && reminders.get(13).get(3).equals("14"), "fourteen daily reminders, ids 1 to 14");

    HostCalls.calls.clear();
    AdBridge.fnRewardADSReady();
    RewardVideoAdBridge.RewardTypeCall(99);
    AdBridge.CompleteAD();
    CloudSaveBridge.ReciveSaveGame("3321");
    HostActivity.GoogleConnectedCall();
    HostActivity.GoogleDisConnectedCall();
    HostActivity.fnAchievementUnlock("🏆");
    HostActivity.StartPlaySoundBG();
    HostActivity.fnResume();
    GameView.nativeStep(120);
    long before = System.nanoTime();
    GameView.nativeStep(Integer.MAX_VALUE);
    GameView.nativeStep(-5);
    check(System.nanoTime() - before < 60_000_000_000L, "a huge step count runs a bounded number of steps");
    GameView.nativeBackground();
    GameView.nativeForeground();
    GameView.nativeShutdown();
    check(true, "every native method returns with nothing pending");
  }

  // Every static method is missing: the library skips each call and leaves no exception pending.
  private static void missing(String pkg, String save) {
    HostActivity.ReciveAdId("id", "1");
    check(true, "a missing SendMail is skipped");
    check(GameView.nativeLaunch(pkg, save, 720, 1280), "the game launches on a host without methods");
    HostActivity.UpdateChecking(true);
    GameView.nativeStep(60 * 5);
    AdBridge.CompleteAD();
    RewardVideoAdBridge.RewardTypeCall(7);
    HostActivity.GoogleConnectedCall();
    GameView.nativeStep(120);
    GameView.nativeShutdown();
    check(HostCalls.calls.isEmpty(), "nothing reached the host");
  }

  private BridgeTest() {}
}
