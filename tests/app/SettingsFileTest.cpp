// The settings file: exactly one decimal line with CR LF, only the first line read, and a
// failed write that leaves the old content in place.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <iostream>
#include <vector>
#include <optional>

#include "FileFaults.h"
#include "link/RegisterValue.h"
#include "link/SettingsFile.h"

namespace {

// Each test gets its own temporary folder, and the path is passed to the functions explicitly, so
// the current directory plays no part.
class SettingsFile : public ::testing::Test {
 protected:
  std::string Path() const { return dir_.filePath(SettingsFileName).toStdString(); }
  // Opening with WriteOnly empties an existing file, and without the Text flag the bytes go out
  // unchanged, line ends included. The QFile closes on return, so the content is on disk for the
  // next read.
  void Put(const QByteArray& content) {
    QFile f(QString::fromStdString(Path()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
  }
  // The marker keeps a file that cannot be opened apart from an empty one, which gives an empty
  // array.
  QByteArray Content() const {
    QFile f(QString::fromStdString(Path()));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  QStringList Entries() const { return QDir(dir_.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries); }

  QTemporaryDir dir_;
};

// A missing file is a normal state, reported as an empty optional and not as an exception.
TEST_F(SettingsFile, MissingFileReadsAsNothingAndIsNotCreated) {
  EXPECT_FALSE(ReadSettingsFile(Path()).has_value());
  EXPECT_TRUE(Entries().isEmpty());
}

// The line may end with CR LF, with LF alone or with the end of the file. 65535 must come back as
// a positive number, not wrapped to -1 as a signed 16-bit value would be.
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
  // An empty file and an empty first line give the same message, and the valid second line is not
  // used as a substitute. 42x1 is not cut down to 42, and 99999999999, beyond the 32-bit limit of
  // 2147483647, is refused instead of wrapped.
  for (const Case& c : {Case{"", "'' is not a valid integer value"},
                        Case{"\r\n421\r\n", "'' is not a valid integer value"},
                        Case{"42x1\r\n", "'42x1' is not a valid integer value"},
                        Case{"4.5\r\n", "'4.5' is not a valid integer value"},
                        Case{"99999999999\r\n", "'99999999999' is not a valid integer value"}}) {
    Put(c.content);
    try {
      ReadSettingsFile(Path());
      // Unlike a fatal failure, this lets the remaining contents be tried too.
      ADD_FAILURE() << "no error for " << c.content.toStdString();
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

TEST_F(SettingsFile, WriteGivesExactlyOneDecimalLineWithCrLf) {
  WriteSettingsFile(421, Path());
  EXPECT_EQ(Content(), QByteArray("421\r\n"));
  // The second write must replace the first line, not add another one after it.
  WriteSettingsFile(4407, Path());
  EXPECT_EQ(Content(), QByteArray("4407\r\n"));
  EXPECT_EQ(Entries(), QStringList{SettingsFileName});  // no temporary left beside it
}

TEST_F(SettingsFile, FailedWriteLeavesTheOldContent) {
  Put("4407\r\n");
  {
    // The limit ends with this block, before the file and the folder are inspected.
    TScopedNoFileGrowth noGrowth;
    EXPECT_THROW(WriteSettingsFile(421, Path()), EFileError);
  }
  EXPECT_EQ(Content(), QByteArray("4407\r\n"));
  EXPECT_EQ(Entries(), QStringList{SettingsFileName});
}

TEST_F(SettingsFile, DirectoryInThePlaceOfTheFileFailsBothWays) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir(SettingsFileName));
  // A directory counts as an error, not as a missing file, so reading throws here instead of
  // returning an empty optional.
  EXPECT_THROW(ReadSettingsFile(Path()), EFileError);
  EXPECT_THROW(WriteSettingsFile(421, Path()), EFileError);
  EXPECT_TRUE(QFileInfo(QString::fromStdString(Path())).isDir());
}

// Files that are no settings file at all: each is refused or cut short at once, with a
// message that quotes at most a short, readable excerpt.
TEST_F(SettingsFile, HostileFilesAreReadBoundedAndQuotedReadably) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> make;
    std::string message;  // empty: the file reads as the word 421
  };
  // Must outlive the table below, as the lambda that writes it captures it by reference.
  const std::string letters(10 * 1024 * 1024, 'a');
  // A FIFO without a writer would block an ordinary open for reading, and /dev/zero never delivers
  // a line end or an end of file, so both have to be refused before any line is read.
  const Case cases[] = {
      {"fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "File access denied"},
      {"link to /dev/zero",
       [](const std::string& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); },
       "File access denied"},
      {"directory", [](const std::string& p) { ASSERT_EQ(::mkdir(p.c_str(), 0700), 0); },
       "File access denied"},
      {"10 MB line of letters",
       [&](const std::string& p) {
         QFile f(QString::fromStdString(p));
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         f.write(letters.data(), static_cast<qint64>(letters.size()));
       },
       "'" + std::string(40, 'a') + "...' is not a valid integer value"},
      {"300 MB after a valid first line",
       [](const std::string& p) {
         QFile f(QString::fromStdString(p));
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         f.write("421\r\n");
         // Growing the file leaves a hole, so the case costs almost no disk space, yet a reader
         // that loads the whole file would have to take in 300 MB.
         ASSERT_TRUE(f.resize(300LL * 1024 * 1024));  // sparse: nothing written
       },
       ""},
      {"NUL in the line",
       [](const std::string& p) {
         QFile f(QString::fromStdString(p));
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         // The length is passed explicitly because a QByteArray built from the bare literal would
         // stop at the NUL. The message must show that byte as an escape and not end at 421.
         f.write(QByteArray("421\0garbage\r\n", 14));
       },
       "'421\\x00garbage' is not a valid integer value"},
      {"no UTF-8",
       [](const std::string& p) {
         QFile f(QString::fromStdString(p));
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         // 0xE9 opens a three-byte UTF-8 sequence, but a CR follows, so the byte cannot be decoded
         // and is quoted as an escape.
         f.write("42\xE9\r\n");
       },
       "'42\\xE9' is not a valid integer value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const std::string path = dir.filePath(SettingsFileName).toStdString();
    c.make(path);
    // Started after the file has been made, so only the read is timed.
    QElapsedTimer clock;
    clock.start();
    std::string message;
    std::optional<int32_t> word;
    // Refusals come as EFileError and bad numbers as EConvertError; catching the common base lets
    // one table hold both. The message stays empty when the read succeeds.
    try {
      word = ReadSettingsFile(path);
    } catch (const std::exception& e) {
      message = e.what();
    }
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(message, c.message);
    if (c.message.empty()) {
      EXPECT_EQ(word, 421);
    }
  }
}

// A refused write names its cause, whether or not a file was there before, and leaves
// the folder as it was: the old content, or no file, and nothing beside it.
TEST_F(SettingsFile, FailedWritesGiveTheMessageOfTheirCauseAndKeepTheOldState) {
  enum class TFault {
    ReadOnlyFileSystem,
    FolderNotWritable,
    FileReadOnly,
    DiskFull,
    NoDescriptors,
  };
  struct Case {
    const char* name;
    TFault fault;
    std::string message;
  };
  const Case cases[] = {
      {"read-only file system", TFault::ReadOnlyFileSystem, "File access denied"},
      {"folder not writable", TFault::FolderNotWritable, "File access denied"},
      {"file read-only", TFault::FileReadOnly, "File access denied"},
      {"disk full", TFault::DiskFull, "Disk full"},
      {"no descriptors left", TFault::NoDescriptors, "I/O error " + std::to_string(EMFILE)},
  };
  std::vector<std::string> notRun;
  for (const Case& c : cases) {
    for (const bool existed : {true, false}) {
      // A read-only file needs a file to begin with.
      if (c.fault == TFault::FileReadOnly && !existed) continue;
      SCOPED_TRACE(std::string(c.name) + (existed ? ", file existed" : ", no file before"));
      QTemporaryDir dir;
      const std::string folder = dir.path().toStdString();
      const std::string path = folder + "/" + SettingsFileName;
      auto put = [&] {
        QFile f(QString::fromStdString(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("4407\r\n");
      };
      // Declared after the temporary folder, so it is destroyed before that folder is removed.
      std::optional<TScopedTmpfs> fs;
      if (c.fault == TFault::ReadOnlyFileSystem || c.fault == TFault::DiskFull) {
        // 8192 bytes are two pages of 4096: the old file takes one if it exists, and the filler
        // takes what is left.
        fs.emplace(folder, 8192);
        if (!fs->Ok()) {
          // The cases that need no mount still run.
          notRun.push_back(std::string(c.name) + " (cannot mount a file system here: " +
                           fs->Error() + ")");
          continue;
        }
      }
      if (existed) put();
      if (c.fault == TFault::ReadOnlyFileSystem) {
        ASSERT_TRUE(fs->MakeReadOnly());
      }
      if (c.fault == TFault::DiskFull) {
        QFile filler(QString::fromStdString(folder + "/filler"));
        // Unbuffered, so each page goes straight to the file system and the first short or failed
        // write ends the loop; a buffer could accept pages that do not fit.
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray page(4096, 'x');
        while (filler.write(page) == page.size()) {
        }
      }
      ::chmod(folder.c_str(), c.fault == TFault::FolderNotWritable ? 0555 : 0777);
      // The folder itself stays writable here. Renaming a new file over this one would therefore
      // succeed, so the case requires the write to respect the mode of the file as well.
      if (c.fault == TFault::FileReadOnly) ::chmod(path.c_str(), 0444);

      std::string message = "<none>";
      {
        // Root is not bound by permission bits, so the two permission cases write under this
        // guard. It and the descriptor guard end with the block, because the checks below open
        // files and list the folder themselves.
        std::optional<TScopedFileUser> user;
        if (c.fault == TFault::FolderNotWritable || c.fault == TFault::FileReadOnly) user.emplace();
        std::optional<TScopedNoMoreFiles> noFiles;
        if (c.fault == TFault::NoDescriptors) noFiles.emplace();
        try {
          WriteSettingsFile(421, path);
        } catch (const EFileError& e) {
          message = e.what();
        }
      }
      EXPECT_EQ(message, c.message);
      QFile f(QString::fromStdString(path));
      EXPECT_EQ(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>"),
                existed ? QByteArray("4407\r\n") : QByteArray("<missing>"));
      // The filler belongs to the setup of the full disk; any other extra entry would be something
      // the failed write left behind.
      QStringList expected;
      if (existed) expected << SettingsFileName;
      if (c.fault == TFault::DiskFull) expected << "filler";
      expected.sort();
      QStringList entries = QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
      entries.sort();
      EXPECT_EQ(entries, expected);
      ::chmod(folder.c_str(), 0700);
    }
  }
  // Printed as a note because GTEST_SKIP would end the whole test, including the cases that need
  // no mount.
  for (const std::string& name : notRun) std::cout << "[   NOTE   ] not run: " << name << "\n";
}

}  // namespace
