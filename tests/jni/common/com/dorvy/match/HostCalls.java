package com.dorvy.match;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/** The static calls the game made of the test host, in order: the method name, then its arguments. */
final class HostCalls {
  static final List<List<String>> calls = new ArrayList<>();

  static void record(String name, Object... args) {
    List<String> call = new ArrayList<>();
    call.add(name);
    for (Object a : args) call.add(String.valueOf(a));
    calls.add(call);
  }

  static List<List<String>> named(String name) {
    List<List<String>> out = new ArrayList<>();
    for (List<String> c : calls) {
      if (c.get(0).equals(name)) out.add(c);
    }
    return out;
  }

  static List<String> of(String... parts) {
    return Arrays.asList(parts);
  }

  private HostCalls() {}
}
