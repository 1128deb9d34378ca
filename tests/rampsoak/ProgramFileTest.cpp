// The ramp/soak program file: its text, the atomic save and the bounded, all-or-nothing
// load.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <climits>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/FileFaults.h"
#include "link/FileErrors.h"
#include "rampsoak/ProgramFile.h"

namespace {

using R = TProgFileRead::TResult;

// Every value different, negative set values, a time beyond the editor's 959 minutes
// and out-of-range links: all stored as they stand.
TProgFileContent SampleContent() {
  TProgFileContent c;
  c.StartPattern = 3;
  TRampSoakProgram& p = c.Program;
  p.ProgLinkPattern = {1, 2, 8, 9, 0, 5, 12, 7};
  for (int i = 0; i < 8; ++i) {
    // HexTokensLoad spells the start pattern 3 and the first maxima 7, 6, 5, 4 in hex, so it has
    // to change together with these values.
    p.ProgStepMax[i] = 7 - i;
    p.ProgLoopCount[i] = i * 11 + 1;
  }
  for (int k = 0; k < 64; ++k) {
    // Runs from -1000 to 1331 without repeating, so a value stored at the wrong index is noticed.
    // ProgSV[5] and ProgTime[9] are replaced below by the values that the round trip test names.
    p.ProgSV[k] = k * 37 - 1000;
    p.ProgTime[k] = k * 15 + 1;
  }
  p.ProgSV[5] = -5;
  p.ProgTime[9] = 1000;
  return c;
}

// The 153 values in file order, spelled out independently of the code under test.
std::vector<std::string> Tokens(const TProgFileContent& c) {
  // One start pattern, three groups of eight, then 64 set values and 64 times make 153. The file
  // keeps all set values ahead of all times, unlike the upload, where the two alternate.
  std::vector<std::string> t{std::to_string(c.StartPattern)};
  for (int32_t v : c.Program.ProgStepMax) t.push_back(std::to_string(v));
  for (int32_t v : c.Program.ProgLoopCount) t.push_back(std::to_string(v));
  for (int32_t v : c.Program.ProgLinkPattern) t.push_back(std::to_string(v));
  for (int32_t v : c.Program.ProgSV) t.push_back(std::to_string(v));
  for (int32_t v : c.Program.ProgTime) t.push_back(std::to_string(v));
  return t;
}

// With trailing set, the separator also follows the last token. Without it the text ends inside a
// token, which the parser can complete only at the end of the input.
std::string JoinTokens(const std::vector<std::string>& tokens, const std::string& separator,
                       bool trailing) {
  std::string text;
  for (size_t i = 0; i < tokens.size(); ++i) {
    text += tokens[i];
    if (trailing || i + 1 < tokens.size()) text += separator;
  }
  return text;
}

std::vector<std::string> SampleTokens() { return Tokens(SampleContent()); }

// The added tokens are valid integers, so a load of this list fails by its count and not by
// conversion: 153 + 7 = 160.
std::vector<std::string> WithExtra(int extra) {
  std::vector<std::string> t = SampleTokens();
  for (int i = 0; i < extra; ++i) t.push_back(std::to_string(i));
  return t;
}

std::vector<std::string> FirstTokens(size_t n) {
  // Meant for n up to 153; a larger n would make resize() append empty tokens.
  std::vector<std::string> t = SampleTokens();
  t.resize(n);
  return t;
}

// The token goes in front of index at, so exactly that many good values precede it. That is the
// count expected from a load that stops there; at must not exceed the number of tokens.
std::vector<std::string> WithToken(size_t at, const std::string& token,
                                   std::vector<std::string> t = SampleTokens()) {
  t.insert(t.begin() + static_cast<long>(at), token);
  return t;
}

class TempFolder : public ::testing::Test {
 protected:
  // Returns the name in the file system's encoding, because the functions under test and the POSIX
  // calls take the path as bytes.
  std::string Path(const std::string& name) const {
    return QFile::encodeName(dir_.filePath(QString::fromStdString(name))).toStdString();
  }
  std::string Put(const std::string& name, const std::string& bytes) const {
    const std::string path = Path(name);
    // Opened without the Text flag, so line ends reach the disk exactly as given. The file is
    // closed when the function returns, before the caller reads it.
    QFile file(QFile::decodeName(QByteArray::fromStdString(path)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())),
              static_cast<qint64>(bytes.size()));
    return path;
  }
  static std::string Content(const std::string& path) {
    QFile file(QFile::decodeName(QByteArray::fromStdString(path)));
    // The marker differs from any content the tests expect, so a file that cannot be opened fails
    // the comparison instead of passing for an empty one.
    if (!file.open(QIODevice::ReadOnly)) return "<missing>";
    return file.readAll().toStdString();
  }
  std::string Folder() const { return QFile::encodeName(dir_.path()).toStdString(); }
  // Hidden entries are included so that a temporary file with a leading dot, left over from a
  // save, is seen as well.
  QStringList Entries() const { return QDir(dir_.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden); }

  // Removes the folder with its content when the test ends. This needs write permission on the
  // folders, so tests that take it away must give it back first.
  QTemporaryDir dir_;
};

// ---- The text ----

using ProgramFileText = TempFolder;

TEST_F(ProgramFileText, TwentyLinesOf153ValuesWithTwoBlanksAfterEach) {
  const TProgFileContent content = SampleContent();
  const std::string text = FormatProgFile(content);
  const std::vector<std::string> tokens = Tokens(content);

  // Line 1 alone, then 19 lines of eight values, each followed by two blanks.
  std::string expected = tokens[0] + "\r\n";
  // Starts at 1 because the start pattern has its own line. A line ends after tokens 8, 16 and so
  // on up to 152, which gives 19 lines and 20 with the first.
  for (size_t i = 1; i < tokens.size(); ++i) {
    expected += tokens[i] + "  ";
    if (i % 8 == 0) expected += "\r\n";
  }
  EXPECT_EQ(text, expected);

  size_t lines = 0;
  // Moves on by 2 to step over the pair just found; otherwise the search would find the same one
  // again.
  for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  EXPECT_EQ(lines, 20u);
  // The first LF must stand right behind the first CR.
  EXPECT_EQ(text.find('\n', 0), text.find("\r\n") + 1) << "a bare LF";
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

TEST_F(ProgramFileText, LineTwoOfAllSevenStepMaxima) {
  TProgFileContent content;
  content.Program.ProgStepMax.fill(7);
  const std::string text = FormatProgFile(content);
  EXPECT_EQ(text.substr(0, 3), "0\r\n");
  // The first line "0\r\n" takes three characters, so the second starts at 3; the length runs up
  // to and including its own line end.
  EXPECT_EQ(text.substr(3, text.find("\r\n", 3) + 2 - 3), "7  7  7  7  7  7  7  7  \r\n");
}

TEST_F(ProgramFileText, SaveAndLoadGiveBackEveryValue) {
  const std::string path = Path("prog.txt");
  const TProgFileContent content = SampleContent();
  WriteProgFile(path, content);
  // The bytes on disk must equal the formatted text, so no layer in between may translate the line
  // ends.
  EXPECT_EQ(Content(path), FormatProgFile(content));

  const TProgFileRead read = ReadProgFile(path);
  ASSERT_EQ(read.Result, R::Loaded);
  EXPECT_EQ(read.Count, 153);
  EXPECT_EQ(read.Content.StartPattern, 3);
  EXPECT_EQ(read.Content.Program, content.Program);
  // Stored as read, whatever the editor would allow.
  EXPECT_EQ(read.Content.Program.ProgSV[5], -5);
  EXPECT_EQ(read.Content.Program.ProgTime[9], 1000);
  EXPECT_EQ(read.Content.Program.ProgLinkPattern[6], 12);
}

TEST_F(ProgramFileText, ExtremeValuesSurviveTheRoundTrip) {
  TProgFileContent content;
  content.StartPattern = -1;
  // INT_MIN has no positive counterpart in 32 bits, so a parser that read the digits into an int
  // and then applied the sign would lose it.
  content.Program.ProgSV.fill(INT_MIN);
  content.Program.ProgTime.fill(INT_MAX);
  content.Program.ProgLoopCount.fill(-7);
  const TProgFileRead read = ParseProgFile(FormatProgFile(content));
  ASSERT_EQ(read.Result, R::Loaded);
  EXPECT_EQ(read.Content.StartPattern, -1);
  EXPECT_EQ(read.Content.Program, content.Program);
}

TEST_F(ProgramFileText, SaveReportsProgressPerValue) {
  std::vector<int> percents;
  WriteProgFile(Path("prog.txt"), SampleContent(), [&](int p) { percents.push_back(p); });
  // The start pattern is written without a report, so 153 values give 152 calls: the first is 2 *
  // 100 / 153 = 1, the last 100.
  ASSERT_EQ(percents.size(), 152u);
  for (size_t i = 0; i < percents.size(); ++i) {
    const int k = static_cast<int>(i) + 2;  // the start pattern is value 1
    EXPECT_EQ(percents[i], k * 100 / 153) << "value " << k;
  }
}

// ---- Loading ----

struct LoadCase {
  const char* name;
  std::string bytes;
  R result;
  // On a conversion error, the number of values before the bad token; otherwise the number of
  // values in the whole input, also beyond 153.
  long long count;
  std::string badToken = "";
};

class ProgramFileLoad : public TempFolder, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(ProgramFileLoad, FromBytes) {
  const LoadCase& c = GetParam();
  // From a file and straight from memory, also fed a byte at a time.
  const TProgFileRead fromFile = ReadProgFile(Put("prog.txt", c.bytes));
  // Feeding single bytes splits each token and each CR LF pair at every possible place, so the
  // parser has to carry its state from one Feed to the next. Finish then completes a token that
  // has no separator behind it.
  TProgFileParser bytewise;
  for (char b : c.bytes) bytewise.Feed(&b, 1);
  const TProgFileRead reads[] = {fromFile, ParseProgFile(c.bytes), bytewise.Finish()};
  for (const TProgFileRead& read : reads) {
    EXPECT_EQ(read.Result, c.result);
    EXPECT_EQ(read.Count, c.count);
    EXPECT_EQ(read.BadToken, c.badToken);
    if (c.result == R::Loaded) {
      EXPECT_EQ(read.Content.StartPattern, SampleContent().StartPattern);
      EXPECT_EQ(read.Content.Program, SampleContent().Program);
    } else {
      // Nothing taken over.
      EXPECT_EQ(read.Content.Program, TRampSoakProgram{});
    }
  }
}

// Any number of values other than 153 is a length error, too many as well as too few. In
// NulInsideAToken the octal escape ends after three digits, so the bytes are '1', blank, '2', NUL,
// '3', blank. The explicit lengths 6 and 3 keep the NUL from ending the strings early.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramFileLoad,
    ::testing::Values(
        LoadCase{"SavedLayout", FormatProgFile(SampleContent()), R::Loaded, 153},
        LoadCase{"SingleLine", JoinTokens(SampleTokens(), " ", false) + "\r\n", R::Loaded, 153},
        LoadCase{"LfOnly", JoinTokens(SampleTokens(), "\n", true), R::Loaded, 153},
        LoadCase{"CrOnly", JoinTokens(SampleTokens(), "\r", true), R::Loaded, 153},
        LoadCase{"RunsOfSeparators", "\r\n  " + JoinTokens(SampleTokens(), " \r\n\n \r", true),
                 R::Loaded, 153},
        // A value at the very end with no separator after it counts.
        LoadCase{"NoFinalSeparator", JoinTokens(SampleTokens(), "  ", false), R::Loaded, 153},
        LoadCase{"Values152", JoinTokens(FirstTokens(152), "  ", true), R::LengthError, 152},
        LoadCase{"Values160", JoinTokens(WithExtra(7), "  ", true), R::LengthError, 160},
        LoadCase{"Values160NoFinalSeparator", JoinTokens(WithExtra(7), "  ", false),
                 R::LengthError, 160},
        LoadCase{"Empty", "", R::LengthError, 0},
        LoadCase{"OnlySeparators", " \r\n\r\n   \n", R::LengthError, 0},
        // The first bad token stops the load; the values before it are only counted.
        LoadCase{"Letter", JoinTokens(WithToken(10, "1a"), " ", true), R::ConvertError, 10, "1a"},
        LoadCase{"TabInside", JoinTokens(WithToken(0, "1\t2"), " ", true), R::ConvertError, 0, "1\t2"},
        LoadCase{"Beyond32Bits", JoinTokens(WithToken(100, "2147483648"), "\r\n", true),
                 R::ConvertError, 100, "2147483648"},
        LoadCase{"BadTokenAtTheEnd", JoinTokens(FirstTokens(152), " ", true) + "12x",
                 R::ConvertError, 152, "12x"},
        // Values after the 153rd are converted too, so a bad one there still stops.
        LoadCase{"BadTokenAfter153", JoinTokens(WithToken(155, "zz", WithExtra(5)), " ", true), R::ConvertError,
                 155, "zz"},
        LoadCase{"FormFeedIsNoSeparator", JoinTokens(FirstTokens(3), " ", true) + "\f5 ",
                 R::ConvertError, 3, "\f5"},
        LoadCase{"NulInsideAToken", std::string("1 2\0003 ", 6), R::ConvertError, 1,
                 std::string("2\0003", 3)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramFileText, HexTokensLoad) {
  std::vector<std::string> tokens = SampleTokens();
  // Start pattern 3, step max 7, 6, 5, 4: as hex in every spelling.
  tokens[0] = "$3";
  tokens[1] = "x7";
  tokens[2] = "X6";
  tokens[3] = "0x5";
  tokens[4] = "+0X04";
  const TProgFileRead read = ParseProgFile(JoinTokens(tokens, " ", true));
  ASSERT_EQ(read.Result, R::Loaded);
  EXPECT_EQ(read.Content.StartPattern, 3);
  EXPECT_EQ(read.Content.Program, SampleContent().Program);
}

// Within the 1 MiB a program file may have.
TEST_F(ProgramFileText, AbsurdlyLongBadTokenKeepsOnlyItsStart) {
  // Below the limit of 1,048,576 bytes, so the file is really parsed and fails at the token, not
  // at its size.
  const std::string token(1'000'000, 'a');
  const TProgFileRead read = ReadProgFile(Put("prog.txt", "1 2 " + token + " 4"));
  EXPECT_EQ(read.Result, R::ConvertError);
  EXPECT_EQ(read.Count, 2);
  // The parser keeps a fixed number of bytes for the message, so a bad token cannot make memory or
  // the message grow with the file.
  EXPECT_EQ(read.BadToken, token.substr(0, TProgFileParser::KeptTokenBytes));
}

// Leading zeros do not make a number long.
TEST_F(ProgramFileText, LongRunOfLeadingZerosIsStillAValue) {
  std::vector<std::string> tokens = SampleTokens();
  tokens[0] = std::string(100'000, '0') + "3";
  const TProgFileRead read = ParseProgFile(JoinTokens(tokens, " ", false));
  ASSERT_EQ(read.Result, R::Loaded);
  EXPECT_EQ(read.Content.StartPattern, 3);
}

TEST_F(ProgramFileText, LoadReportsProgressPerValueUpTo153) {
  std::vector<int> percents;
  const TProgFileRead read =
      ReadProgFile(Put("prog.txt", JoinTokens(WithExtra(500), " ", true)),
                   [&](int p) { percents.push_back(p); });
  // All 653 values are read and counted, but reports stop at value 153. Otherwise the percentage
  // would pass 100.
  EXPECT_EQ(read.Count, 653);
  ASSERT_EQ(percents.size(), 153u);
  for (size_t i = 0; i < percents.size(); ++i) {
    EXPECT_EQ(percents[i], static_cast<int>(i + 1) * 100 / 153);
  }
}

// ---- Files that are no plain text file ----

TEST_F(ProgramFileText, MissingFile) {
  // A result of its own, apart from the length error that an empty file gives.
  EXPECT_EQ(ReadProgFile(Path("none.txt")).Result, R::Missing);
}

struct OddFileCase {
  const char* name;
  // Returns the path to read, or an empty string when the entry could not be made, which stops the
  // test before the read.
  std::string (*make)(const std::string& folder);
};

class ProgramFileOdd : public TempFolder, public ::testing::WithParamInterface<OddFileCase> {};

// None of them may block or flood; each reads as an empty file.
TEST_P(ProgramFileOdd, ReadsAsEmpty) {
  const std::string path = GetParam().make(Folder());
  ASSERT_FALSE(path.empty());
  const TProgFileRead read = ReadProgFile(path);
  EXPECT_EQ(read.Result, R::LengthError);
  EXPECT_EQ(read.Count, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramFileOdd,
    ::testing::Values(
        OddFileCase{"Fifo",
                    [](const std::string& folder) {
                      // Nobody writes to this pipe, so a plain blocking open for reading would
                      // wait forever.
                      const std::string path = folder + "/fifo.txt";
                      return ::mkfifo(path.c_str(), 0600) == 0 ? path : std::string();
                    }},
        OddFileCase{"Folder",
                    [](const std::string& folder) {
                      const std::string path = folder + "/folder.txt";
                      return ::mkdir(path.c_str(), 0700) == 0 ? path : std::string();
                    }},
        OddFileCase{"LinkToDevZero",
                    [](const std::string& folder) {
                      // Reading here would not come to an end. The name is a link, so the kind of
                      // file has to be judged by the target, not by the link.
                      const std::string path = folder + "/zero.txt";
                      return ::symlink("/dev/zero", path.c_str()) == 0 ? path : std::string();
                    }},
        OddFileCase{"DevNull", [](const std::string&) { return std::string("/dev/null"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ru_maxrss is a high-water mark in kilobytes on Linux. It does not fall again, so a difference
// shows just the growth above the earlier peak.
long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

struct FileSizeCase {
  const char* name;
  long long bytes;  // a whole program, then blanks up to this size
  R result;
  long long count;
};

class ProgramFileSize : public TempFolder, public ::testing::WithParamInterface<FileSizeCase> {};

// Up to 1 MiB the file is read through; a larger one is no program file and is refused
// unread, however it ends.
TEST_P(ProgramFileSize, AboveOneMiBIsALengthErrorUnread) {
  const FileSizeCase& c = GetParam();
  const std::string path = Put("prog.txt", FormatProgFile(SampleContent()));
  {
    // The block closes the stream, so the blanks are on disk before the file is read.
    std::ofstream out(path, std::ios::binary | std::ios::app);
    // The size of a case must not be below that of the formatted program: a negative difference
    // would turn into a huge size_t in the next line.
    const long long blanks = c.bytes - static_cast<long long>(FormatProgFile(SampleContent()).size());
    out << std::string(static_cast<size_t>(blanks), ' ');
  }
  const TProgFileRead read = ReadProgFile(path);
  EXPECT_EQ(read.Result, c.result);
  EXPECT_EQ(read.Count, c.count);
}

// The blanks are separators, so at exactly 1 << 20 bytes the 153 values still load. One byte more
// gives a count of 0 although the program at the front is whole, which shows that nothing was
// parsed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramFileSize,
    ::testing::Values(FileSizeCase{"OneMiB", 1 << 20, R::Loaded, 153},
                      FileSizeCase{"OneByteMore", (1 << 20) + 1, R::LengthError, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A file of 300 MB takes no time and no memory: its content (a bad token that reading
// would report) is never looked at.
TEST_F(ProgramFileText, HugeFileIsRefusedUnreadWithFlatMemory) {
  const std::string path = Put("huge.txt", "abc ");
  // Extends the file without writing data, so the test does not have to produce 300 MB. The added
  // part reads as zero bytes.
  ASSERT_EQ(::truncate(path.c_str(), 300LL << 20), 0);
  const long before = PeakKilobytes();
  const TProgFileRead read = ReadProgFile(path);
  EXPECT_EQ(read.Result, R::LengthError);
  EXPECT_EQ(read.Count, 0);
  // The allowance of 8 MB covers ordinary allocations; holding the file in memory would exceed it
  // many times over.
  EXPECT_LT(PeakKilobytes() - before, 8 * 1024) << "kilobytes";
}

// ---- Saving ----

TEST_F(ProgramFileText, SaveReplacesAnOldFileAndLeavesNothingBeside) {
  const std::string path = Put("prog.txt", "old content\r\n");
  WriteProgFile(path, SampleContent());
  EXPECT_EQ(Content(path), FormatProgFile(SampleContent()));
  // A second file used during the save must be gone by now.
  EXPECT_EQ(Entries(), QStringList{"prog.txt"});
}

// The path is the file system's bytes, whatever they mean as text.
TEST_F(ProgramFileText, PathIsTakenAsBytes) {
  const std::string path = Path("prog\xff\xfe.txt");
  WriteProgFile(path, SampleContent());
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(ReadProgFile(path).Result, R::Loaded);
}

struct SaveFaultCase {
  const char* name;
  const char* message;
  // Makes the save at folder/prog.txt fail; returns the path to save at.
  std::string (*arrange)(const std::string& folder);
  // Holds a TScopedNoFileGrowth during the save, so that writing the new content fails.
  bool growthBlocked = false;
  bool asOrdinaryUser = false;  // permissions hold for the save, also when tests run as root
};

class ProgramFileSaveFault : public TempFolder,
                             public ::testing::WithParamInterface<SaveFaultCase> {};

TEST_P(ProgramFileSaveFault, ThrowsAndLeavesTheOldFile) {
  const SaveFaultCase& c = GetParam();
  const std::string old = "3\r\nold program\r\n";
  Put("prog.txt", old);
  const std::string path = c.arrange(Folder());
  // An empty path means that the obstacle could not be set up. The test is then skipped, since the
  // save might succeed.
  if (path.empty()) GTEST_SKIP() << "no way to make this save fail here";
  // Taken after arrange, which may add entries of its own such as sub.txt; the comparison should
  // cover the save alone.
  const QStringList entries = Entries();
  std::string message = "<no error>";
  try {
    // The optional makes the guard conditional. Its place inside the try block ends it before the
    // checks, also when the save throws, so the file can be read back under normal conditions.
    std::optional<TScopedNoFileGrowth> noGrowth;
    if (c.growthBlocked) noGrowth.emplace();
    std::optional<TScopedFileUser> user;
    if (c.asOrdinaryUser) user.emplace();
    WriteProgFile(path, SampleContent());
  } catch (const EFileError& e) {
    message = e.what();
  }
  ::chmod(Folder().c_str(), 0700);
  EXPECT_EQ(message, c.message);
  // Read from prog.txt even where the case saves to another path, so the old program must survive
  // in each case.
  EXPECT_EQ(Content(Path("prog.txt")), old);
  EXPECT_EQ(Entries(), entries) << "nothing left beside the old file";
}

// The number in "I/O error 2" is the system's error code, ENOENT. The two trailing flags of a case
// are growthBlocked and asOrdinaryUser, in this order.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramFileSaveFault,
    ::testing::Values(
        SaveFaultCase{"DiskFull", "Disk full",
                      [](const std::string& folder) { return folder + "/prog.txt"; }, true},
        SaveFaultCase{"MissingFolder", "I/O error 2",
                      [](const std::string& folder) { return folder + "/none/prog.txt"; }},
        SaveFaultCase{"FolderInTheWay", "File access denied",
                      [](const std::string& folder) {
                        // A folder carries the name to be saved, so no file can take its place.
                        // The old prog.txt lies beside it and must stay.
                        const std::string path = folder + "/sub.txt";
                        return ::mkdir(path.c_str(), 0700) == 0 ? path : std::string();
                      }},
        SaveFaultCase{"ReadOnlyFolder", "File access denied",
                      [](const std::string& folder) {
                        ::chmod((folder + "/prog.txt").c_str(), 0666);
                        ::chmod(folder.c_str(), 0555);
                        // The file itself is writable (0666), but the folder (0555) accepts no new
                        // entry and no replacement.
                        return folder + "/prog.txt";
                      },
                      false, true},
        SaveFaultCase{"ReadOnlyFile", "File access denied",
                      [](const std::string& folder) {
                        ::chmod(folder.c_str(), 0777);
                        ::chmod((folder + "/prog.txt").c_str(), 0444);
                        // The reverse: the folder allows a replacement, but the file is read-only
                        // (0444). Renaming needs rights on the folder alone, so the save has to
                        // respect the file's own mode as well.
                        return folder + "/prog.txt";
                      },
                      false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Saving over symbolic links ----

struct LinkSaveCase {
  const char* name;
  // Makes files, folders and links under folder; the save goes to folder/prog.txt.
  void (*arrange)(const std::string& folder);
  const char* written;  // the file that takes the program; nullptr: the save fails
  const char* message = nullptr;
  bool asOrdinaryUser = false;
};

// Every entry under folder: a link with its target, a file with its mode and content.
std::map<std::string, std::string> Tree(const std::string& folder) {
  std::map<std::string, std::string> tree;
  // System makes the iterator list pipes and dangling links too. Links to folders are not
  // followed, so a loop of links cannot trap the walk.
  QDirIterator it(QFile::decodeName(QByteArray::fromStdString(folder)),
                  QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const std::string path = QFile::encodeName(it.next()).toStdString();
    const std::string name = path.substr(folder.size() + 1);
    // Filled by lstat, which describes a link itself; stat would describe its target and hide the
    // link.
    struct stat st {};
    ::lstat(path.c_str(), &st);
    std::string what;
    if (S_ISLNK(st.st_mode)) {
      char target[4096];
      // readlink adds no terminating zero, so the returned length sets the end of the string. On
      // failure it is -1 and the target stays empty.
      const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
      what = "link to " + std::string(target, n > 0 ? size_t(n) : 0);
    } else if (S_ISDIR(st.st_mode)) {
      what = "folder";
    } else if (!S_ISREG(st.st_mode)) {
      // Pipes are noted without being opened, since opening one that has no writer would block.
      what = "special";
    } else {
      // The mask drops the file type and keeps the permission bits. They are printed in decimal,
      // so mode 0640 appears as "file 416 ".
      what = "file " + std::to_string(st.st_mode & 07777) + " ";
      std::ifstream in(path, std::ios::binary);
      what += std::string(std::istreambuf_iterator<char>(in), {});
    }
    tree[name] = what;
  }
  return tree;
}

void PutFile(const std::string& path, const std::string& text, mode_t mode = 0644) {
  // The temporary stream is closed at the end of this statement, so the text is written before
  // chmod may make the file read-only. The mode is set by chmod because the one given at creation
  // depends on the umask.
  std::ofstream(path, std::ios::binary) << text;
  ::chmod(path.c_str(), mode);
}

void Link(const std::string& target, const std::string& link) {
  // The target is stored as given. A relative one is later resolved from the folder that holds the
  // link, not from the working directory.
  ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0) << link;
}

class ProgramFileOverLink : public TempFolder,
                            public ::testing::WithParamInterface<LinkSaveCase> {};

TEST_P(ProgramFileOverLink, WritesTheTargetAndKeepsTheLink) {
  const LinkSaveCase& c = GetParam();
  c.arrange(Folder());
  // A picture of the folder before the save. A successful save may change one entry of it, a
  // failed one none.
  std::map<std::string, std::string> expected = Tree(Folder());
  std::string message = "<no error>";
  try {
    // Lives inside the try block, so the tree below is read with the test's own rights again.
    std::optional<TScopedFileUser> user;
    if (c.asOrdinaryUser) user.emplace();
    WriteProgFile(Path("prog.txt"), SampleContent());
  } catch (const EFileError& e) {
    message = e.what();
  }
  if (c.written) {
    EXPECT_EQ(message, "<no error>");
    // The key must match the relative path that arrange created; an unknown key would add an empty
    // entry and the trees would differ.
    std::string& target = expected[c.written];
    // Keeps the type and mode and replaces the content. "file " takes five characters, so the
    // search from 5 finds the blank behind the mode: "file 416 old" keeps "file 416 ". A save that
    // changed the mode would fail the comparison.
    target = target.substr(0, target.find(' ', 5) + 1) + FormatProgFile(SampleContent());
  } else {
    EXPECT_EQ(message, c.message);
  }
  EXPECT_EQ(Tree(Folder()), expected)
      << "links kept, the target alone rewritten with its mode, nothing left beside";
  // Gives the rights back so that the temporary folder can be removed. Where a case has no folder
  // "other", that chmod fails and the result is ignored.
  for (const char* sub : {"", "/other"}) ::chmod((Folder() + sub).c_str(), 0700);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramFileOverLink,
    ::testing::Values(
        LinkSaveCase{"LinkBesideItsTarget",
                     [](const std::string& f) {
                       // The mode 0640 differs from PutFile's usual 0644, so a target recreated
                       // with some default mode is likely to be noticed.
                       PutFile(f + "/real.txt", "old\r\n", 0640);
                       Link("real.txt", f + "/prog.txt");
                     },
                     "real.txt"},
        LinkSaveCase{"LinkIntoAnotherFolder",
                     [](const std::string& f) {
                       ::mkdir((f + "/other").c_str(), 0700);
                       PutFile(f + "/other/real.txt", "old\r\n");
                       Link(f + "/other/real.txt", f + "/prog.txt");
                     },
                     "other/real.txt"},
        LinkSaveCase{"ChainOfRelativeLinks",
                     [](const std::string& f) {
                       ::mkdir((f + "/other").c_str(), 0700);
                       PutFile(f + "/real.txt", "old\r\n");
                       // Resolved from "other", this leads back to real.txt in the test folder.
                       // Resolved from the place of prog.txt it would point outside, so each link
                       // of the chain has to be followed from its own folder.
                       Link("../real.txt", f + "/other/middle.txt");
                       Link("other/middle.txt", f + "/prog.txt");
                     },
                     "real.txt"},
        LinkSaveCase{"LinkToAReadOnlyFile",
                     [](const std::string& f) {
                       ::chmod(f.c_str(), 0777);
                       // The folder and the link would allow the save; the mode of the target
                       // decides.
                       PutFile(f + "/real.txt", "old\r\n", 0444);
                       Link("real.txt", f + "/prog.txt");
                     },
                     nullptr, "File access denied", true},
        LinkSaveCase{"LinkIntoAReadOnlyFolder",
                     [](const std::string& f) {
                       ::chmod(f.c_str(), 0777);
                       ::mkdir((f + "/other").c_str(), 0700);
                       // The target is writable, but its folder is set to 0555 below. The folder
                       // that counts is the target's, not the one holding the link.
                       PutFile(f + "/other/real.txt", "old\r\n", 0666);
                       ::chmod((f + "/other").c_str(), 0555);
                       Link("other/real.txt", f + "/prog.txt");
                     },
                     nullptr, "File access denied", true},
        LinkSaveCase{"LinkToAFolder",
                     [](const std::string& f) {
                       ::mkdir((f + "/other").c_str(), 0700);
                       Link("other", f + "/prog.txt");
                     },
                     nullptr, "File access denied"},
        LinkSaveCase{"LinkToAPipe",
                     [](const std::string& f) {
                       // Opening a pipe for writing waits for a reader, so the save has to refuse
                       // it before such an open.
                       ASSERT_EQ(::mkfifo((f + "/pipe").c_str(), 0600), 0);
                       Link("pipe", f + "/prog.txt");
                     },
                     nullptr, "File access denied"},
        // Nothing is created where a dangling link points: the save is refused.
        LinkSaveCase{"LinkToNothing",
                     [](const std::string& f) { Link("none.txt", f + "/prog.txt"); }, nullptr,
                     "I/O error 2"},
        LinkSaveCase{"LoopOfLinks",
                     [](const std::string& f) {
                       // The two links point at each other and no file is ever reached. Error 40
                       // is ELOOP on Linux.
                       Link("prog.txt", f + "/back.txt");
                       Link("back.txt", f + "/prog.txt");
                     },
                     nullptr, "I/O error 40"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- One token ----

struct TokenCase {
  const char* token;
  bool integer;
  // Not looked at when integer is false; the test then expects the output to keep its earlier
  // value.
  int32_t value = 0;
};

class ProgramFileToken : public ::testing::TestWithParam<TokenCase> {};

TEST_P(ProgramFileToken, ToInt) {
  const TokenCase& c = GetParam();
  // A value that no case yields, so a failed conversion that still writes to its output is
  // noticed.
  int32_t value = 12345;
  EXPECT_EQ(ProgFileTokenToInt(c.token, value), c.integer) << "'" << c.token << "'";
  EXPECT_EQ(value, c.integer ? c.value : 12345) << "'" << c.token << "'";
}

// Hex values are not wrapped to negative numbers: "$FFFFFFFF" is 4294967295 and out of range, not
// -1, while "-$80000000" is exactly INT_MIN and fits. A single "0" may stand before the "x", so
// "00x1" is refused. The cases are named by index because test names cannot hold characters such
// as "$" or "+".
INSTANTIATE_TEST_SUITE_P(
    Table, ProgramFileToken,
    ::testing::Values(
        TokenCase{"0", true, 0}, TokenCase{"-0", true, 0}, TokenCase{"+5", true, 5},
        TokenCase{"-5", true, -5}, TokenCase{"007", true, 7}, TokenCase{"1000", true, 1000},
        TokenCase{"2147483647", true, INT_MAX}, TokenCase{"-2147483648", true, INT_MIN},
        TokenCase{"2147483648", false}, TokenCase{"-2147483649", false},
        TokenCase{"99999999999999999999999", false},
        TokenCase{"00000000000000000000000000000000042", true, 42},
        // Hex behind "$", "x" or "0x", either case; a sign in front as with decimal.
        TokenCase{"$10", true, 16}, TokenCase{"x1f", true, 31}, TokenCase{"X1F", true, 31},
        TokenCase{"0x1F", true, 31}, TokenCase{"0Xff", true, 255}, TokenCase{"$aBc", true, 0xABC},
        TokenCase{"-$10", true, -16}, TokenCase{"+0x10", true, 16}, TokenCase{"-x1", true, -1},
        TokenCase{"$7FFFFFFF", true, INT_MAX}, TokenCase{"-$80000000", true, INT_MIN},
        TokenCase{"$80000000", false}, TokenCase{"$FFFFFFFF", false},
        TokenCase{"$100000000", false}, TokenCase{"$0000000000000000000001", true, 1},
        // No integer.
        TokenCase{"", false}, TokenCase{"+", false}, TokenCase{"-", false}, TokenCase{"$", false},
        TokenCase{"x", false}, TokenCase{"0x", false}, TokenCase{"-0x", false},
        TokenCase{"1a", false}, TokenCase{"a", false}, TokenCase{"$g", false},
        TokenCase{"1.5", false}, TokenCase{"1,5", false}, TokenCase{"--5", false},
        TokenCase{"+-5", false}, TokenCase{"5-", false}, TokenCase{"0x0x1", false},
        TokenCase{"00x1", false}, TokenCase{"$$1", false}, TokenCase{"0$1", false},
        TokenCase{"1e3", false}, TokenCase{"1\t", false}, TokenCase{"\t1", false},
        TokenCase{"1 2", false}, TokenCase{" 1", false}, TokenCase{"1\r", false},
        TokenCase{"\xef\xbc\x91", false}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace
