// Fontconfig keeps its font patterns until the process ends once text in a picture has been laid out; that is
// its cache, not a leak of the packer's.
// NOLINTBEGIN(bugprone-reserved-identifier): the names the leak checker looks up.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
// NOLINTEND(bugprone-reserved-identifier)
