#include "gui/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace stratomat {

std::vector<ScreenRect> ScreenAreas() {
  std::vector<ScreenRect> areas;
  for (const QScreen* screen : QGuiApplication::screens()) areas.push_back(ToScreenRect(screen->availableGeometry()));
  return areas;
}

namespace {

// How long a window manager may take to frame a window that has just been shown.
constexpr int kFramingDelayMs = 100;

void KeepFrameOnScreen(QWidget* window) {
  const QRect frame = window->frameGeometry();
  const QRect placed = ToQRect(PlaceOnScreens(ToScreenRect(frame), ScreenAreas()));
  if (placed == frame) return;
  window->resize(window->size() - (frame.size() - placed.size()));
  window->move(placed.topLeft());
}

void KeepFrameOnScreenOnceFramed(QWidget* window) {
  // Only a window left where it was placed: one the user or the program has moved or
  // sized meanwhile is where they want it.
  QTimer::singleShot(kFramingDelayMs, window, [window, placed = window->geometry()] {
    if (window->isVisible() && window->geometry() == placed) KeepFrameOnScreen(window);
  });
}

}  // namespace

void PlaceWindow(QWidget* window, const QRect& stored) {
  window->setGeometry(ToQRect(PlaceOnScreens(ToScreenRect(stored), ScreenAreas())));
  KeepFrameOnScreenOnceFramed(window);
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
  KeepFrameOnScreenOnceFramed(dialog);
}

}  // namespace stratomat
