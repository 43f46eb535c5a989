#include "gui/run_progress_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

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
  setWindowModality(Qt::WindowModal);
  countLabel_->setObjectName(QStringLiteral("progressCount"));
  nameLabel_->setObjectName(QStringLiteral("progressName"));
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
  Reset(0);
}

void RunProgressDialog::Reset(int total, bool preview) {
  preview_ = preview;
  setWindowTitle(ToQString(ProgressTitle(preview)));
  cancelButton_->setEnabled(true);
  countLabel_->setText(ToQString(ProgressPreparing(preview)));
  nameLabel_->clear();
  bar_->setRange(0, std::max(total, 1));
  bar_->setValue(0);
}

void RunProgressDialog::ShowFile(int index, int total, const std::u16string& name) {
  if (cancelButton_->isEnabled()) countLabel_->setText(ToQString(ProgressFileLine(preview_, index, total)));
  nameLabel_->setText(ToQString(name));
  bar_->setRange(0, std::max(total, 1));
  bar_->setValue(index);
}

void RunProgressDialog::reject() {
  // The dialog stays up until the run has stopped; only the request is made here.
  if (!cancelButton_->isEnabled()) return;
  cancelButton_->setEnabled(false);
  countLabel_->setText(ToQString(ProgressStopping(preview_)));
  emit CancelRequested();
}

}  // namespace stratomat
