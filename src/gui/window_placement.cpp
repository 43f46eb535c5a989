#include "gui/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace stratomat {

std::vector<ScreenRect> ScreenAreas() {
  std::vector<ScreenRect> areas;
  for (const QScreen* screen : QGuiApplication::screens()) areas.push_back(ToScreenRect(screen->availableGeometry()));
  return areas;
}

namespace {

// How often, and how long, to look whether the window manager has framed a window that
// has just been shown: a loaded machine may take a while.
constexpr int kFramingPollMs = 50;
constexpr int kFramingPolls = 100;

// Pulls the frame wholly onto a screen, shrunk where needed, asking in the terms the window
// was placed in: a frame position (a dialog's), or the client's. A window manager that put
// the frame where the client was asked for takes a client position as the frame's.
void KeepFrameOnScreen(QWidget* window, const QRect& frame, const QRect& asked, bool askedForFrame) {
  const QRect onScreen = ToQRect(PlaceOnScreens(ToScreenRect(frame), ScreenAreas()));
  if (onScreen == frame) return;
  const QRect client = window->geometry();
  const QSize size = client.size() - (frame.size() - onScreen.size());
  if (askedForFrame) {
    window->resize(size);
    window->move(onScreen.topLeft());
    return;
  }
  const bool clientKept = client.topLeft() == asked.topLeft();
  window->setGeometry(
      QRect(clientKept ? onScreen.topLeft() + (client.topLeft() - frame.topLeft()) : onScreen.topLeft(), size));
}

// A window manager keeps a window it frames where it was placed, or puts the frame there
// and the client below its title bar. Any other place or size is the user's or the
// program's choice.
bool StillPlaced(const QWidget* window, const QRect& frame, const QRect& placed) {
  return window->size() == placed.size() &&
         (window->geometry().topLeft() == placed.topLeft() || frame.topLeft() == placed.topLeft());
}

void KeepFrameOnScreenOnceFramed(QWidget* window, bool askedForFrame) {
  auto* timer = new QTimer(window);
  timer->setInterval(kFramingPollMs);
  QObject::connect(
      timer, &QTimer::timeout, window,
      [window, askedForFrame, timer, placed = window->geometry(), polls = 0, lastFrame = QRect()]() mutable {
        // The window manager frames a window before it shows it. The frame comes from the
        // window itself: the widget keeps the first it is told of, none when that was
        // before the framing.
        const QWindow* shown = window->windowHandle();
        const QRect frame = shown && shown->isExposed() ? shown->frameGeometry() : QRect();
        // The frame comes first, the client's move into it after: wait until both have settled.
        const bool settled = frame.isValid() && frame != window->geometry() && frame == lastFrame;
        lastFrame = frame;
        if (!settled && window->isVisible() && ++polls < kFramingPolls) return;
        timer->deleteLater();
        if (settled && window->isVisible() && StillPlaced(window, frame, placed)) {
          KeepFrameOnScreen(window, frame, placed, askedForFrame);
        }
      });
  timer->start();
}

}  // namespace

void PlaceWindow(QWidget* window, const QRect& stored) {
  window->setGeometry(ToQRect(PlaceOnScreens(ToScreenRect(stored), ScreenAreas())));
  KeepFrameOnScreenOnceFramed(window, false);
}

void PlaceDialog(QWidget* dialog, const QSize& stored) {
  const QWidget* owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
  QSize size = stored.isValid() && !stored.isEmpty() ? stored : dialog->size();
  size = size.expandedTo(dialog->minimumSizeHint());
  const QRect around = owner && owner->isVisible() ? owner->frameGeometry() : dialog->frameGeometry();
  // The frame is outside the size the dialog is given; it must fit the screen as well.
  const QSize frame = dialog->frameGeometry().size() - dialog->geometry().size();
  const ScreenRect placed =
      CentreOn(ToScreenRect(around), size.width() + frame.width(), size.height() + frame.height(), ScreenAreas());
  dialog->resize(std::max(1, placed.width - frame.width()), std::max(1, placed.height - frame.height()));
  dialog->move(placed.left, placed.top);
  KeepFrameOnScreenOnceFramed(dialog, true);
}

}  // namespace stratomat
