#pragma once

#include <QComboBox>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <ostream>
#include <vector>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace stratomat::testing {

// Answers the modal windows that open while it lives, from inside their own event
// loops: message boxes are recorded and answered (OK, or the next queued answer);
// any other modal window goes to the handler given for it, or is rejected.
class ModalAnswerer : public QObject {
 public:
  ModalAnswerer();

  // The answer to the next message box that offers a choice (Yes or No).
  void QueueAnswer(QMessageBox::StandardButton answer) { answers_.push_back(answer); }
  // Called once for each modal window that is not a message box; it must close it.
  void OnOtherModal(std::function<void(QWidget*)> handler) { otherHandler_ = std::move(handler); }
  // Called once for a run's progress dialog, which is otherwise left to close itself.
  void OnProgress(std::function<void(QWidget*)> handler) { progressHandler_ = std::move(handler); }

  // Texts of the message boxes seen, in order.
  const std::vector<QString>& texts() const { return texts_; }
  // Their window titles and icons.
  const std::vector<QString>& titles() const { return titles_; }
  const std::vector<QMessageBox::Icon>& icons() const { return icons_; }

 private:
  void Poll();

  QTimer timer_;
  std::deque<QMessageBox::StandardButton> answers_;
  std::function<void(QWidget*)> otherHandler_;
  std::function<void(QWidget*)> progressHandler_;
  std::vector<QString> texts_;
  std::vector<QString> titles_;
  std::vector<QMessageBox::Icon> icons_;
};

// Chooses an item of a drop-down list with the keyboard, as a user would.
void PickItem(QComboBox* box, int index);

}  // namespace stratomat::testing
