package com.dorvy.match;

/** A test host activity with every static method the game calls; each records its call. */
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

  // A device answers the locale request before it returns.
  static void getLocaleInfo() {
    HostCalls.record("getLocaleInfo");
    fnCurrentCountry("en", "US");
  }

  static void AdLoadingStart() { HostCalls.record("AdLoadingStart"); }

  static void ShowADs(int kind) { HostCalls.record("ShowADs", kind); }

  static void ShowResumeAds() { HostCalls.record("ShowResumeAds"); }

  static void Banner_Show() { HostCalls.record("Banner_Show"); }

  static void Banner_Hide() { HostCalls.record("Banner_Hide"); }

  static void FirebaseAnalyticsSendLog(
      String event, String k1, String v1, String k2, String v2, String k3, String v3) {
    HostCalls.record("FirebaseAnalyticsSendLog", event, k1, v1, k2, v2, k3, v3);
  }

  static void GoogleSignin_Resume() { HostCalls.record("GoogleSignin_Resume"); }

  static void GoogleSignin() { HostCalls.record("GoogleSignin"); }

  static void GoogleSignout() { HostCalls.record("GoogleSignout"); }

  static void ShowAchievement() { HostCalls.record("ShowAchievement"); }

  static void ShowLeaderboard1() { HostCalls.record("ShowLeaderboard1"); }

  static void unlockAchievementItem(String id) { HostCalls.record("unlockAchievementItem", id); }

  static void unlockLeaderboardItem(String id, int score) {
    HostCalls.record("unlockLeaderboardItem", id, score);
  }

  static void fnNotification2(String title, String body, String id, String time) {
    HostCalls.record("fnNotification2", title, body, id, time);
  }

  static void fnNotification(String title, String body, String id, String time) {
    HostCalls.record("fnNotification", title, body, id, time);
  }

  static void fnNotificationCancel(String id) { HostCalls.record("fnNotificationCancel", id); }

  static void SaveGame(String data) { HostCalls.record("SaveGame", data); }

  static void GoReview() { HostCalls.record("GoReview"); }

  static void getAdId() { HostCalls.record("getAdId"); }

  static void SendMail(String subject, String body) { HostCalls.record("SendMail", subject, body); }

  private HostActivity() {}
}
