// Run by the editor's window-manager test on an X display with a window manager: opens
// the ramp/soak editor over the main window, saves a program through "Save to ...", closes
// the "Write to file success" box with its OK button, and checks which window the window
// manager then holds active and in front. Exit 0: the editor; 1: another window; 2: the
// display or its window manager was not usable. What it saw goes to standard output.
#include <xcb/xcb.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "app/Program.h"

namespace {

constexpr int DeadlineMs = 10000;

// The window manager's view of the screen, read from the root window's properties.
class TWindowManagerView {
 public:
  explicit TWindowManagerView(xcb_connection_t* c) : c_(c) {
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    active_ = Atom("_NET_ACTIVE_WINDOW");
    stacking_ = Atom("_NET_CLIENT_LIST_STACKING");
    check_ = Atom("_NET_SUPPORTING_WM_CHECK");
  }
  bool Present() { return !Windows(check_).empty(); }
  xcb_window_t Active() {
    const auto w = Windows(active_);
    return w.empty() ? 0 : w[0];
  }
  std::vector<xcb_window_t> BottomToTop() { return Windows(stacking_); }

 private:
  xcb_atom_t Atom(const char* name) {
    auto* r = xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t a = r ? r->atom : 0;
    std::free(r);
    return a;
  }
  std::vector<xcb_window_t> Windows(xcb_atom_t property) {
    auto* r = xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, root_, property, XCB_ATOM_WINDOW, 0, 1024), nullptr);
    std::vector<xcb_window_t> out;
    if (r && r->format == 32) {
      const auto* w = static_cast<const xcb_window_t*>(xcb_get_property_value(r));
      out.assign(w, w + xcb_get_property_value_length(r) / 4);
    }
    std::free(r);
    return out;
  }

  xcb_connection_t* c_;
  xcb_window_t root_ = 0;
  xcb_atom_t active_ = 0, stacking_ = 0, check_ = 0;
};

// Runs the event loop until the condition holds or the deadline passes.
bool WaitFor(const std::function<bool()>& condition) {
  QDeadlineTimer deadline(DeadlineMs);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

int Unusable(const char* why) {
  std::printf("unusable: %s\n", why);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
  if (!x11) return Unusable("not on an X display");
  TWindowManagerView wm(x11->connection());
  if (!WaitFor([&] { return wm.Present(); })) return Unusable("no window manager");

  QTemporaryDir dir;
  if (!dir.isValid() || !QDir::setCurrent(dir.path())) return Unusable("no temporary folder");
  TProgram program;
  auto dialogs = std::make_unique<TRecordingFileDialogs>();
  dialogs->Answer(dir.filePath("prog.txt"));
  program.Module.FileDialogs = std::move(dialogs);
  TMainProg& main = program.Create({});
  TProg& editor = *program.Windows.Prog;
  main.show();
  if (!WaitFor([&] { return wm.Active() == main.winId(); })) return Unusable("main window not active");
  main.ProgramBtClick(nullptr);
  if (!WaitFor([&] { return wm.Active() == editor.winId(); })) return Unusable("editor not active");
  editor.ShowProgTable();

  // From inside the box's own loop: once the window manager has made the box active,
  // its OK button is pressed.
  QString boxText;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || wm.Active() != box->winId()) return;
    boxText = box->text();
    closer.stop();
    box->button(QMessageBox::Ok)->click();
  });
  closer.start(20);
  QTimer giveUp;
  giveUp.setSingleShot(true);
  QObject::connect(&giveUp, &QTimer::timeout, [] {
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
  });
  giveUp.start(DeadlineMs);
  QTest::mouseClick(editor.Controls().Require<QPushButton>("SaveFBt"), Qt::LeftButton);
  giveUp.stop();
  if (boxText.isEmpty()) return Unusable("no box became active");
  std::printf("box: %s\n", qPrintable(boxText));

  // The window manager hands the activation on once the box has gone.
  WaitFor([&] {
    const xcb_window_t a = wm.Active();
    return a == editor.winId() || a == main.winId();
  });
  const xcb_window_t active = wm.Active();
  const std::vector<xcb_window_t> stack = wm.BottomToTop();
  const auto editorAt = std::find(stack.begin(), stack.end(), editor.winId());
  const auto mainAt = std::find(stack.begin(), stack.end(), main.winId());
  const bool editorActive = active == editor.winId() && QApplication::activeWindow() == &editor;
  const bool editorInFront = editorAt != stack.end() && mainAt != stack.end() && editorAt > mainAt;
  std::printf("active: %s\n", active == editor.winId() ? "editor"
                              : active == main.winId() ? "main window"
                                                       : "other");
  std::printf("in front: %s\n", editorInFront ? "editor" : "main window");
  return editorActive && editorInFront ? 0 : 1;
}
