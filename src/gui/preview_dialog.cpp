#include "gui/preview_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/move_report.h"
#include "gui/qt_text.h"
#include "gui/run_summary.h"
#include "util/path_text.h"
#include "util/text.h"

namespace stratomat {
namespace {

enum Column { kName, kOutcome, kEntities, kInBlocks };

QString Count(int n) { return ToQString(IntToText(n)); }

QString OutcomeText(const FileResult& file) {
  switch (file.status) {
    case FileResult::Converted:
    case FileResult::WouldConvert:
      return QStringLiteral("変換できます");
    case FileResult::Unsupported:
      return QStringLiteral("Jw_cad のファイルではありません（飛ばします）");
    default: {
      std::u16string text = CategoryText(file.status);
      if (!file.cause.empty()) text += u"：" + file.cause;
      return ToQString(text);
    }
  }
}

QTreeWidgetItem* FileRow(const FileResult& file, int* entitiesTotal) {
  auto* row = new QTreeWidgetItem;
  row->setText(kName, ToQString(DisplayPathText(file.name)));
  row->setText(kOutcome, OutcomeText(file));
  row->setToolTip(kOutcome, row->text(kOutcome));
  int entities = 0, inBlocks = 0;
  for (const LayerMove& move : file.moves) {
    auto* pair = new QTreeWidgetItem(row);
    pair->setText(kName, ToQString(Utf8ToText(LayerCodeText(move.from) + " → " + LayerCodeText(move.to))));
    pair->setText(kEntities, Count(move.entities));
    pair->setText(kInBlocks, Count(move.inBlocks));
    entities += move.entities;
    inBlocks += move.inBlocks;
  }
  const bool read = file.status == FileResult::WouldConvert || file.status == FileResult::Converted;
  if (read) {
    row->setText(kEntities, Count(entities));
    row->setText(kInBlocks, Count(inBlocks));
    *entitiesTotal += entities + inBlocks;
  }
  if (!file.warnings.empty()) {
    const QIcon warning = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    row->setIcon(kName, warning);
    QStringList texts;
    for (const ScaleWarning& scale : file.warnings) {
      auto* line = new QTreeWidgetItem(row);
      line->setIcon(kName, warning);
      line->setText(kName, ToQString(ScaleWarningTextJa(scale)));
      line->setFirstColumnSpanned(true);
      texts << line->text(kName);
    }
    row->setToolTip(kName, texts.join(QLatin1Char('\n')));
  }
  for (int column : {kEntities, kInBlocks}) row->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
  for (int i = 0; i < row->childCount(); ++i) {
    for (int column : {kEntities, kInBlocks}) row->child(i)->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
  }
  return row;
}

}  // namespace

PreviewDialog::PreviewDialog(const RunReport& report, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("PreviewDialog"));
  setWindowTitle(QStringLiteral("変換のプレビュー"));

  rows_ = new QTreeWidget(this);
  rows_->setObjectName(QStringLiteral("PreviewTree"));
  rows_->setHeaderLabels({QStringLiteral("ファイル名・レイヤ"), QStringLiteral("結果"),
                          QStringLiteral("移動する図形"), QStringLiteral("うちブロック内")});
  rows_->setRootIsDecorated(true);
  rows_->setUniformRowHeights(true);
  int convertible = 0, moved = 0, warned = 0;
  for (const FileResult& file : report.files) {
    rows_->addTopLevelItem(FileRow(file, &moved));
    if (file.status == FileResult::WouldConvert) ++convertible;
    if (!file.warnings.empty()) ++warned;
  }
  for (int column = 0; column < rows_->columnCount(); ++column) rows_->resizeColumnToContents(column);
  rows_->header()->setStretchLastSection(false);
  rows_->header()->setSectionResizeMode(kOutcome, QHeaderView::Stretch);

  QString text = QStringLiteral("%1個のファイルのうち%2個を変換できます。移動する図形：%3個。")
                     .arg(report.files.size())
                     .arg(convertible)
                     .arg(moved);
  if (warned > 0) {
    text += QStringLiteral("\n%1個のファイルで、縮尺が異なるグループへ図形が移動します（▸で開くと分かります）。").arg(warned);
  }
  text += QStringLiteral("\nまだ何も書き込んでいません。");
  auto* summary = new QLabel(text, this);
  summary->setObjectName(QStringLiteral("PreviewSummary"));
  summary->setWordWrap(true);

  auto* convert = new QPushButton(QStringLiteral("変換 (&T)"), this);
  convert->setObjectName(QStringLiteral("PreviewConvertButton"));
  convert->setEnabled(convertible > 0);
  connect(convert, &QPushButton::clicked, this, &QDialog::accept);
  auto* close = new QPushButton(QStringLiteral("閉じる (&C)"), this);
  close->setObjectName(QStringLiteral("PreviewCloseButton"));
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(convert);
  buttons->addWidget(close);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summary);
  layout->addWidget(rows_, 1);
  layout->addLayout(buttons);
  resize(640, 400);
}

}  // namespace stratomat
