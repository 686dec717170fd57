// The hosts' check of a package folder: its index and every file the index lists must be there.
#include "host/package_index.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/temp_dir.h"
#include "host/desktop/package_dir.h"

namespace dorvy::host {
namespace {

namespace fs = std::filesystem;

void writeText(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// A folder that holds the English table alone once passed; so does one whose unpacking stopped half way. Each
// is refused, and the reason names what is missing.
TEST(PackageIndex, AFolderWithoutItsIndexOrAListedFileIsRefusedSayingWhich) {
  struct Case {
    const char* what;
    const char* index;  // nullptr: no index at all
    const char* problem;
  };
  const Case cases[] = {
      {"the text table alone", nullptr, "holds no package index (package_index.txt)"},
      {"a listed file gone", "# files\nLanguage_en.csv\nmaps/0001.txt\nui/ui01.png\n",
       "lacks maps/0001.txt, which its index lists"},
      {"an index of nothing", "# files\n\n", "has an index (package_index.txt) that lists no file"},
      {"a whole package, CR LF", "Language_en.csv\r\nui/ui01.png\r\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::TempDir dir;
    writeText(dir / "Language_en.csv", "1,Play\n");
    writeText(dir.path() / "ui" / "ui01.png", "png");
    if (c.index) writeText(dir / kPackageIndex, c.index);
    EXPECT_EQ(packageProblem(dir.path()), c.problem);
    EXPECT_EQ(holdsPackage(dir.path()), std::string(c.problem).empty());
  }
  EXPECT_EQ(packageProblem("/no/such/folder"), "is not a folder");
}

// The desktop game looks beside its executable and, finding only a broken package, says which folder and what it
// lacks, in one line.
TEST(PackageIndex, TheDesktopGameNamesThePackageFolderAndWhatItLacks) {
  engine::TempDir root;
  fs::create_directories(root / "bin");
  std::string refused;
  EXPECT_EQ(desktop::findPackage(root / "bin", &refused), fs::path());
  EXPECT_NE(refused.find("the game package was not found (looked in " + (root / "package").string()),
            std::string::npos);

  writeText(root.path() / "package" / "Language_en.csv", "1,Play\n");
  EXPECT_EQ(desktop::findPackage(root / "bin", &refused), fs::path());
  EXPECT_EQ(refused, "the game package " + (root / "package").string() + " holds no package index (package_index.txt)");

  writeText(root.path() / "package" / kPackageIndex, "Language_en.csv\nsound/pop.ogg\n");
  EXPECT_EQ(desktop::findPackage(root / "bin", &refused), fs::path());
  EXPECT_EQ(refused, "the game package " + (root / "package").string() + " lacks sound/pop.ogg, which its index lists");

  writeText(root.path() / "package" / "sound" / "pop.ogg", "ogg");
  EXPECT_EQ(desktop::findPackage(root / "bin"), root / "package");
}

}  // namespace
}  // namespace dorvy::host
