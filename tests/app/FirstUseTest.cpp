// A new user's first steps in a clone: ./run.sh --help and -h print the ways to start the
// program as the README's table lists them, before anything is installed or built; and
// what the program, ./run.sh and the builds leave in the clone stays out of git status.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace {

constexpr int DeadlineMs = 10000;

// The commands of the README's "Running" table: its rows that begin with `./run.sh ...`.
QStringList ReadmeCommands() {
  QFile readme(KVX_SOURCE_DIR "/README.md");
  if (!readme.open(QIODevice::ReadOnly)) return {};
  QStringList commands;
  const QRegularExpression row(R"(^\| `(\./run\.sh[^`]*)` \|)", QRegularExpression::MultilineOption);
  for (auto m = row.globalMatch(QString::fromUtf8(readme.readAll())); m.hasNext();)
    commands << m.next().captured(1);
  return commands;
}

TEST(RunScript, HelpListsTheThreeWaysToStartAndExitsCleanly) {
  const QStringList commands = ReadmeCommands();
  ASSERT_EQ(commands.size(), 3) << commands.join(" / ").toStdString();
  for (const char* option : {"--help", "-h"}) {
    SCOPED_TRACE(option);
    QProcess run;
    run.start("bash", {KVX_SOURCE_DIR "/run.sh", option});
    ASSERT_TRUE(run.waitForFinished(DeadlineMs)) << "run.sh did not end";
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    const QString out = QString::fromUtf8(run.readAllStandardOutput());
    for (const QString& command : commands) {
      const QRegularExpression line("^\\s*" + QRegularExpression::escape(command) + "(\\s|$)",
                                    QRegularExpression::MultilineOption);
      EXPECT_TRUE(line.match(out).hasMatch()) << command.toStdString() << " in\n" << out.toStdString();
    }
  }
}

TEST(Clone, WhatTheProgramAndTheBuildsLeaveIsIgnored) {
  if (!QFile::exists(KVX_SOURCE_DIR "/.git")) GTEST_SKIP() << "not a git clone";
  const QStringList left = {"SETZNW.$$$",     "tools/SETZNW.$$$",  "build/kvxsetup",
                            "build/run-config/ports.conf", "build-asan/CMakeCache.txt",
                            "build-fuzz/CMakeCache.txt",   "build-mine/CMakeCache.txt"};
  QProcess git;
  git.setWorkingDirectory(KVX_SOURCE_DIR);
  git.start("git", QStringList{"check-ignore", "--no-index", "--verbose", "--non-matching"} + left);
  if (!git.waitForStarted(DeadlineMs)) GTEST_SKIP() << "no git";
  ASSERT_TRUE(git.waitForFinished(DeadlineMs));
  const QStringList lines =
      QString::fromUtf8(git.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), left.size()) << git.readAllStandardError().toStdString();
  // A path that no rule matches is reported as "::\t<path>".
  for (const QString& line : lines) EXPECT_FALSE(line.startsWith("::")) << line.toStdString();
}

}  // namespace
