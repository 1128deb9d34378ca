// A tool started by a test (kvx-sim): ended when the object goes, also when the test
// fails an assertion, and ended by the system when the test program itself dies (a crash,
// an abort, a time-out kill), so no run leaves one behind.
#pragma once

#include <sys/prctl.h>
#include <unistd.h>

#include <QProcess>
#include <csignal>

class TToolProcess : public QProcess {
 public:
  TToolProcess() {
    setChildProcessModifier([] {
      // In the child, before exec: die with the parent. The parent may have gone
      // between fork and here.
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (::getppid() == 1) ::_exit(1);
    });
  }
  ~TToolProcess() override { End(); }
  TToolProcess(const TToolProcess&) = delete;
  TToolProcess& operator=(const TToolProcess&) = delete;

  void End(int deadlineMs = 5000) {
    if (state() == QProcess::NotRunning) return;
    kill();
    waitForFinished(deadlineMs);
  }
};
