// Loading the design font: both files from the installed folder, and nothing (the
// fallback stays) from a folder without usable files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <functional>
#include <string>

#include "platform/DesignFonts.h"

namespace {

struct FolderCase {
  // Becomes part of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  // Receives a new, empty temporary folder and puts the case's files into it.
  std::function<void(const QDir&)> fill;
};

class DesignFontsFrom : public ::testing::TestWithParam<FolderCase> {};

TEST_P(DesignFontsFrom, AFolderWithoutUsableFilesLoadsNothing) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  GetParam().fill(QDir(dir.path()));
  // Compared after the call, so that a font registered in spite of the false result is noticed.
  const QStringList before = QFontDatabase::families();
  EXPECT_FALSE(LoadDesignFonts(dir.path()));
  EXPECT_EQ(QFontDatabase::families(), before);
}

// Returns void because ASSERT_TRUE leaves the function with a plain return.
void Write(const QDir& dir, const char* name, const QByteArray& bytes) {
  QFile file(dir.filePath(name));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, DesignFontsFrom,
    ::testing::Values(
        FolderCase{"Empty", [](const QDir&) {}},
        FolderCase{"FilesThatAreNoFonts",
                   [](const QDir& d) {
                     // The right file names with unusable content: finding the files must not be
                     // enough.
                     Write(d, "tahoma.ttf", "not a font");
                     Write(d, "tahomabd.ttf", QByteArray(4096, '\0'));
                   }},
        FolderCase{"FoldersByTheFontsNames",
                   [](const QDir& d) {
                     // Folders with the fonts' names exist as paths but cannot be read as files.
                     d.mkdir("tahoma.ttf");
                     d.mkdir("tahomabd.ttf");
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DesignFonts, LoadsRegularAndBoldFromTheInstalledFolder) {
  const QDir dir(DesignFontDir);
  // A machine without the fonts skips the test instead of failing it.
  if (!QFileInfo(dir.filePath("tahoma.ttf")).isFile() ||
      !QFileInfo(dir.filePath("tahomabd.ttf")).isFile())
    GTEST_SKIP() << "fonts-wine is not installed (no tahoma.ttf, tahomabd.ttf in "
                 << DesignFontDir << ")";
  EXPECT_TRUE(LoadDesignFonts());
  EXPECT_TRUE(QFontDatabase::families().contains("Tahoma"));
  // The family alone could come from the regular file; the Bold style shows that the second file
  // was loaded too.
  EXPECT_TRUE(QFontDatabase::styles("Tahoma").contains("Bold"));
}

}  // namespace
