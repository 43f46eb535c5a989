/*
 * Modal message boxes built on QMessageBox, each captioned with the application's name. The plain,
 * error, warning and question boxes share Run, which returns the button pressed. The summary box
 * builds its own box, with plain text and optional details, and leaves the cursor as it is.
 */
#include "gui/message_boxes.h"

#include <QApplication>
#include <QMessageBox>

namespace stratomat {
namespace {

// The arrow is pushed only when an override cursor is already set. That way restoreOverrideCursor
// pops just that arrow and the busy cursor comes back. exec blocks until the box closes, and its
// int result is cast back to the button that closed it.
QMessageBox::StandardButton Run(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                QMessageBox::StandardButtons buttons) {
  QMessageBox box(icon, QApplication::applicationName(), text, buttons, parent);
  const bool busy = QApplication::overrideCursor() != nullptr;
  if (busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
  const auto answer = static_cast<QMessageBox::StandardButton>(box.exec());
  if (busy) QApplication::restoreOverrideCursor();
  return answer;
}

}  // namespace

void ShowMessageBox(QWidget* parent, const QString& text) { Run(parent, QMessageBox::NoIcon, text, QMessageBox::Ok); }

void ShowErrorBox(QWidget* parent, const QString& text) { Run(parent, QMessageBox::Critical, text, QMessageBox::Ok); }

void ShowWarningBox(QWidget* parent, const QString& text) { Run(parent, QMessageBox::Warning, text, QMessageBox::Ok); }

void ShowSummaryBox(QWidget* parent, const QString& text, const QString& details, bool warning) {
  QMessageBox box(warning ? QMessageBox::Warning : QMessageBox::Information, QApplication::applicationName(), text,
                  QMessageBox::Ok, parent);
  // The object name lets the box be found among the application's widgets by that name.
  box.setObjectName(QStringLiteral("RunSummary"));
  // Plain text, so a file name holding markup characters is shown as written.
  box.setTextFormat(Qt::PlainText);
  if (!details.isEmpty()) box.setDetailedText(details);
  box.exec();
}

bool AskYesNo(QWidget* parent, const QString& text) {
  // Any answer but Yes, including closing the box, counts as No.
  return Run(parent, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace stratomat
