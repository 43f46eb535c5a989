#include "gui/widget_prompts.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

#include "gui/message_boxes.h"
#include "gui/qt_text.h"

namespace stratomat {
namespace {

// The documents folder, or home where there is none (a folder that does not exist would
// show up as a file name to choose).
QString DocumentsFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QDir(documents).exists() ? documents : QDir::homePath();
}

std::optional<std::u16string> Choose(QWidget* parent, const FileRequest& request, bool save) {
  const QString filter = ToQString(request.kind) + QStringLiteral(" (*.") + ToQString(request.extension) +
                         QStringLiteral(");;") + ToQString(request.anyFileKind) + QStringLiteral(" (*)");
  QFileDialog chooser(parent, ToQString(request.title), DocumentsFolder(), filter);
  if (save) {
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    chooser.setDefaultSuffix(ToQString(request.extension));
    chooser.selectFile(ToQString(request.fileName));
  } else {
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    chooser.setFileMode(QFileDialog::ExistingFile);
  }
  if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return std::nullopt;
  return ToText(chooser.selectedFiles().first());
}

}  // namespace

bool WidgetPrompts::AskYesNo(const std::u16string& question) {
  return stratomat::AskYesNo(owner_, ToQString(question));
}

void WidgetPrompts::ShowError(const std::u16string& text) { ShowErrorBox(owner_, ToQString(text)); }

std::optional<std::u16string> WidgetPrompts::ChooseFileToOpen(const FileRequest& request) {
  return Choose(owner_, request, false);
}

std::optional<std::u16string> WidgetPrompts::ChooseFileToSave(const FileRequest& request) {
  return Choose(owner_, request, true);
}

}  // namespace stratomat
