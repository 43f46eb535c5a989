#pragma once

#include <QString>

class QWidget;

namespace stratomat {

// Modal message boxes, captioned with the application's name. A busy cursor gives way
// to the arrow while one is open.
void ShowMessageBox(QWidget* parent, const QString& text);
void ShowErrorBox(QWidget* parent, const QString& text);
// Yes and No; true for Yes.
bool AskYesNo(QWidget* parent, const QString& text);

}  // namespace stratomat
