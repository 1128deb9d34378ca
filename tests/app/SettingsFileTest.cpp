// The settings file: exactly one decimal line with CR LF, only the first line read, and a
// failed write that leaves the old content in place.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "FileFaults.h"
#include "link/RegisterValue.h"
#include "link/SettingsFile.h"

namespace {

class SettingsFile : public ::testing::Test {
 protected:
  std::string Path() const { return dir_.filePath(SettingsFileName).toStdString(); }
  void Put(const QByteArray& content) {
    QFile f(QString::fromStdString(Path()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
  }
  QByteArray Content() const {
    QFile f(QString::fromStdString(Path()));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  QStringList Entries() const { return QDir(dir_.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries); }

  QTemporaryDir dir_;
};

TEST_F(SettingsFile, MissingFileReadsAsNothingAndIsNotCreated) {
  EXPECT_FALSE(ReadSettingsFile(Path()).has_value());
  EXPECT_TRUE(Entries().isEmpty());
}

TEST_F(SettingsFile, OnlyTheFirstLineCounts) {
  Put("4407\r\n421\r\n");
  EXPECT_EQ(ReadSettingsFile(Path()), 4407);
  Put("290");  // no line end
  EXPECT_EQ(ReadSettingsFile(Path()), 290);
  Put("65535\n12\n");
  EXPECT_EQ(ReadSettingsFile(Path()), 65535);
}

TEST_F(SettingsFile, FirstLineThatIsNoWholeNumberFailsWithTheConversionMessage) {
  struct Case {
    QByteArray content;
    std::string message;
  };
  for (const Case& c : {Case{"", "'' is not a valid integer value"},
                        Case{"\r\n421\r\n", "'' is not a valid integer value"},
                        Case{"42x1\r\n", "'42x1' is not a valid integer value"},
                        Case{"4.5\r\n", "'4.5' is not a valid integer value"},
                        Case{"99999999999\r\n", "'99999999999' is not a valid integer value"}}) {
    Put(c.content);
    try {
      ReadSettingsFile(Path());
      ADD_FAILURE() << "no error for " << c.content.toStdString();
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

TEST_F(SettingsFile, WriteGivesExactlyOneDecimalLineWithCrLf) {
  WriteSettingsFile(421, Path());
  EXPECT_EQ(Content(), QByteArray("421\r\n"));
  WriteSettingsFile(4407, Path());
  EXPECT_EQ(Content(), QByteArray("4407\r\n"));
  EXPECT_EQ(Entries(), QStringList{SettingsFileName});  // no temporary left beside it
}

TEST_F(SettingsFile, FailedWriteLeavesTheOldContent) {
  Put("4407\r\n");
  {
    TScopedNoFileGrowth noGrowth;
    EXPECT_THROW(WriteSettingsFile(421, Path()), EFileError);
  }
  EXPECT_EQ(Content(), QByteArray("4407\r\n"));
  EXPECT_EQ(Entries(), QStringList{SettingsFileName});
}

TEST_F(SettingsFile, DirectoryInThePlaceOfTheFileFailsBothWays) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir(SettingsFileName));
  EXPECT_THROW(ReadSettingsFile(Path()), EFileError);
  EXPECT_THROW(WriteSettingsFile(421, Path()), EFileError);
  EXPECT_TRUE(QFileInfo(QString::fromStdString(Path())).isDir());
}

}  // namespace
