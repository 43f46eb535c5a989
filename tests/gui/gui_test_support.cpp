/*
 * Implements ModalAnswerer, which polls every 10 ms for the active modal window. The timer keeps
 * firing inside a modal's own event loop, so the window can be answered while it blocks. Message
 * boxes are recorded and answered. Progress dialogs go to their handler, or are left alone. Other
 * windows go to their handler, or are rejected if they are dialogs. PickItem chooses an item with
 * Home and Down keys.
 */
#include "gui/gui_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTest>

#include "gui/run_progress_dialog.h"

namespace stratomat::testing {

ModalAnswerer::ModalAnswerer() {
  timer_.setInterval(10);
  connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
  timer_.start();
}

void ModalAnswerer::Poll() {
  QWidget* modal = QApplication::activeModalWidget();
  // A mark on the window itself: a later box may well reuse the address of an earlier one.
  if (modal == nullptr || !modal->isVisible() || modal->property("answeredByTest").toBool()) return;
  if (qobject_cast<RunProgressDialog*>(modal) != nullptr) {
    // With no progress handler the dialog is returned unmarked, so a handler set later still
    // receives it.
    if (!progressHandler_) return;
    modal->setProperty("answeredByTest", true);
    progressHandler_(modal);
    return;
  }
  modal->setProperty("answeredByTest", true);
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    texts_.push_back(box->text());
    titles_.push_back(box->windowTitle());
    icons_.push_back(box->icon());
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    // Queued answers are used only for boxes that offer Yes; any other box gets OK.
    if (box->standardButtons().testFlag(QMessageBox::Yes) && !answers_.empty()) {
      answer = answers_.front();
      answers_.pop_front();
    }
    if (QAbstractButton* button = box->button(answer)) {
      button->click();
    } else {
      // A box without the chosen button is rejected, so it still closes.
      box->reject();
    }
    return;
  }
  if (otherHandler_) {
    otherHandler_(modal);
  } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
    dialog->reject();
  }
}

void PickItem(QComboBox* box, int index) {
  QTest::keyClick(box, Qt::Key_Home);
  // Home selects item 0, then one Down press per step reaches the given index.
  for (int i = 0; i < index; ++i) QTest::keyClick(box, Qt::Key_Down);
}

}  // namespace stratomat::testing
