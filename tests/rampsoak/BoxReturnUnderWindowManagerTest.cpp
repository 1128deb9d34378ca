// Under a real window manager, closing the editor's "Write to file success" box leaves
// the editor in front and active, not the main window. Offscreen there is no window
// manager, so the editor runs in a probe of its own on a private Xvfb display with
// openbox; the test skips where either program is missing.
#include <gtest/gtest.h>

#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>

#include "ToolProcess.h"

namespace {

constexpr int StartDeadlineMs = 10000;
constexpr int ProbeDeadlineMs = 60000;

// Ends a display server or window manager as it expects, so that no lock file is left.
void EndGently(TToolProcess& p) {
  if (p.state() == QProcess::NotRunning) return;
  p.terminate();
  if (!p.waitForFinished(3000)) p.End();
}

TEST(BoxReturnUnderWindowManager, ClosingTheWriteSuccessBoxLeavesTheEditorInFrontAndActive) {
#ifndef KVX_BOX_RETURN_PROBE
  GTEST_SKIP() << "the probe needs the xcb library, which this build did not find";
#else
  const QString xvfb = QStandardPaths::findExecutable("Xvfb");
  const QString openbox = QStandardPaths::findExecutable("openbox");
  if (xvfb.isEmpty() || openbox.isEmpty())
    GTEST_SKIP() << "needs Xvfb and openbox (scripts/install-deps.sh installs them)";

  // A free display of its own: the server writes its number once it accepts clients.
  TToolProcess server;
  server.start(xvfb, {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
  ASSERT_TRUE(server.waitForStarted(StartDeadlineMs)) << server.errorString().toStdString();
  QByteArray number;
  while (!number.contains('\n') && server.waitForReadyRead(StartDeadlineMs)) number += server.readAll();
  ASSERT_TRUE(number.contains('\n')) << "Xvfb gave no display";
  const QString display = ":" + QString::fromLatin1(number.trimmed());

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", display);
  env.insert("QT_QPA_PLATFORM", "xcb");
  // The keyboard library behind Qt's xcb plugin hands strndup strings that end at their
  // length, not at a NUL: the sanitizer build's strict string checks would stop there.
  if (env.contains("ASAN_OPTIONS"))
    env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":strict_string_checks=0");
  TToolProcess manager;
  manager.setProcessEnvironment(env);
  manager.setProcessChannelMode(QProcess::MergedChannels);
  manager.start(openbox, {"--sm-disable"});
  ASSERT_TRUE(manager.waitForStarted(StartDeadlineMs)) << manager.errorString().toStdString();

  // The probe waits for the window manager itself, within its own deadline.
  TToolProcess probe;
  probe.setProcessEnvironment(env);
  probe.start(KVX_BOX_RETURN_PROBE, {});
  ASSERT_TRUE(probe.waitForStarted(StartDeadlineMs)) << probe.errorString().toStdString();
  const bool finished = probe.waitForFinished(ProbeDeadlineMs);
  const std::string seen = probe.readAllStandardOutput().toStdString();
  const std::string errors = probe.readAllStandardError().toStdString();
  EndGently(manager);
  EndGently(server);

  ASSERT_TRUE(finished) << "the probe did not end in time\n" << seen;
  ASSERT_EQ(probe.exitStatus(), QProcess::NormalExit) << seen << errors;
  // The verdict is read from what the probe saw, not from its exit code, which a leak
  // checker in a sanitizer build may change.
  ASSERT_NE(seen.find("box: Write to file success"), std::string::npos) << seen << errors;
  EXPECT_NE(seen.find("active: editor"), std::string::npos) << seen;
  EXPECT_NE(seen.find("in front: editor"), std::string::npos) << seen;
#endif
}

}  // namespace
