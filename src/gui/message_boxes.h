#pragma once

#include <QString>

class QWidget;

namespace stratomat {

// Modal message boxes, captioned with the application's name. A busy cursor gives way
// to the arrow while one is open.
void ShowMessageBox(QWidget* parent, const QString& text);
void ShowErrorBox(QWidget* parent, const QString& text);
void ShowWarningBox(QWidget* parent, const QString& text);
// The summary after a run: an information box, or a warning when not everything was
// converted; details (when not empty) behind the box's button for them.
void ShowSummaryBox(QWidget* parent, const QString& text, const QString& details, bool warning);
// Yes and No; true for Yes.
bool AskYesNo(QWidget* parent, const QString& text);

}  // namespace stratomat
