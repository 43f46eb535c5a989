#pragma once

#include <QComboBox>
#include <QWheelEvent>

namespace stratomat {

// A selector that the mouse wheel changes only once the user has clicked it (or tabbed
// to it); otherwise the wheel scrolls what holds it past it. Made with a strong focus,
// so that the wheel alone gives it none.
class GuardedComboBox : public QComboBox {
 public:
  explicit GuardedComboBox(QWidget* parent = nullptr) : QComboBox(parent) { setFocusPolicy(Qt::StrongFocus); }

 protected:
  void wheelEvent(QWheelEvent* event) override {
    if (hasFocus()) {
      QComboBox::wheelEvent(event);
    } else {
      event->ignore();
    }
  }
};

}  // namespace stratomat
