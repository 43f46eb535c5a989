#pragma once

#include "ui/dialog_prompts.h"

class QWidget;

namespace stratomat {

// A dialog's prompts as Qt's message boxes and file chooser, modal over owner. The
// chooser lists the request's kind, then any file.
class WidgetPrompts : public DialogPrompts {
 public:
  explicit WidgetPrompts(QWidget* owner) : owner_(owner) {}

  bool AskYesNo(const std::u16string& question) override;
  void ShowError(const std::u16string& text) override;
  std::optional<std::u16string> ChooseFileToOpen(const FileRequest& request) override;
  // Proposes the request's name, and adds its extension to a name typed without one.
  std::optional<std::u16string> ChooseFileToSave(const FileRequest& request) override;

 private:
  QWidget* owner_;
};

}  // namespace stratomat
