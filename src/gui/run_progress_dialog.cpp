#include "gui/run_progress_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/qt_text.h"

namespace stratomat {

RunProgressDialog::RunProgressDialog(QWidget* parent)
    : QDialog(parent),
      countLabel_(new QLabel(this)),
      nameLabel_(new QLabel(this)),
      bar_(new QProgressBar(this)),
      cancelButton_(new QPushButton(QStringLiteral("キャンセル"), this)) {
  setObjectName(QStringLiteral("ProgressDialog"));
  setWindowModality(Qt::WindowModal);
  countLabel_->setObjectName(QStringLiteral("ProgressCount"));
  nameLabel_->setObjectName(QStringLiteral("ProgressName"));
  nameLabel_->setTextFormat(Qt::PlainText);
  nameLabel_->setMinimumWidth(360);
  bar_->setObjectName(QStringLiteral("ProgressBar"));
  cancelButton_->setObjectName(QStringLiteral("CancelButton"));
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
  setWindowTitle(preview ? QStringLiteral("プレビュー中") : QStringLiteral("変換中"));
  cancelButton_->setEnabled(true);
  countLabel_->setText(preview ? QStringLiteral("プレビューの準備をしています") : QStringLiteral("変換の準備をしています"));
  nameLabel_->clear();
  bar_->setRange(0, std::max(total, 1));
  bar_->setValue(0);
}

void RunProgressDialog::ShowFile(int index, int total, const std::u16string& name) {
  if (cancelButton_->isEnabled()) {
    const QString doing = preview_ ? QStringLiteral("%1／%2 個目のファイルを調べています（書き込みません）")
                                   : QStringLiteral("%1／%2 個目のファイルを変換しています");
    countLabel_->setText(doing.arg(index + 1).arg(total));
  }
  nameLabel_->setText(ToQString(name));
  bar_->setRange(0, std::max(total, 1));
  bar_->setValue(index);
}

void RunProgressDialog::reject() {
  // The dialog stays up until the run has stopped; only the request is made here.
  if (!cancelButton_->isEnabled()) return;
  cancelButton_->setEnabled(false);
  countLabel_->setText(preview_ ? QStringLiteral("中止しています。今のファイルを調べ終わると止まります")
                                : QStringLiteral("中止しています。今のファイルの変換が終わると止まります"));
  emit CancelRequested();
}

}  // namespace stratomat
