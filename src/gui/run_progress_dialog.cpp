/*
 * Shows a RunProgress in a window-modal dialog. Draw copies the title, count line, file name, bar
 * range and value, and whether Cancel is enabled, from each progress it is handed. Both the Cancel
 * button and closing the window go through reject, which only calls RequestCancel and leaves the
 * dialog open. It is closed from outside.
 */
#include "gui/run_progress_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/qt_text.h"
#include "ui/window_texts.h"

namespace stratomat {

RunProgressDialog::RunProgressDialog(QWidget* parent)
    : QDialog(parent),
      countLabel_(new QLabel(this)),
      nameLabel_(new QLabel(this)),
      bar_(new QProgressBar(this)),
      cancelButton_(new QPushButton(ToQString(texts::kProgressCancel), this)) {
  setObjectName(QStringLiteral("progressDialog"));
  // Window-modal: blocks the parent window only, not the application's other windows.
  setWindowModality(Qt::WindowModal);
  countLabel_->setObjectName(QStringLiteral("progressCount"));
  nameLabel_->setObjectName(QStringLiteral("progressName"));
  // Plain text, so a file name is never read as markup.
  nameLabel_->setTextFormat(Qt::PlainText);
  nameLabel_->setMinimumWidth(360);
  bar_->setObjectName(QStringLiteral("progressBar"));
  cancelButton_->setObjectName(QStringLiteral("cancelButton"));
  cancelButton_->setAutoDefault(false);
  connect(cancelButton_, &QPushButton::clicked, this, &RunProgressDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cancelButton_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(countLabel_);
  layout->addWidget(nameLabel_);
  layout->addWidget(bar_);
  layout->addLayout(buttons);
  Reset(0, false);
}

void RunProgressDialog::reject() {
  // The dialog stays up until the run has stopped; only the request is made here.
  RequestCancel();
}

void RunProgressDialog::Draw(const RunProgress& progress) {
  setWindowTitle(ToQString(progress.Title()));
  countLabel_->setText(ToQString(progress.CountLine()));
  nameLabel_->setText(ToQString(progress.Name()));
  // A maximum of zero turns QProgressBar into a busy indicator instead of a filling bar.
  bar_->setRange(0, progress.BarMaximum());
  bar_->setValue(progress.BarValue());
  cancelButton_->setEnabled(progress.CanCancel());
}

}  // namespace stratomat
