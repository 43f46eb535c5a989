#pragma once

#include <QDialog>
#include <string>

#include "ui/run_progress.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace stratomat {

// Progress of a conversion run: draws a RunProgress, with a button that asks the run to
// stop after the current file. Closing it asks the same.
class RunProgressDialog : public QDialog, public RunProgressWindow {
  Q_OBJECT

 public:
  explicit RunProgressDialog(QWidget* parent = nullptr);

  QLabel* CountLabel() const { return countLabel_; }
  QLabel* NameLabel() const { return nameLabel_; }
  QPushButton* CancelButton() const { return cancelButton_; }

 signals:
  void CancelRequested();

 public slots:
  void reject() override;

 private:
  void Draw(const RunProgress& progress) override;
  void AskRunToStop() override { emit CancelRequested(); }

  QLabel* countLabel_;
  QLabel* nameLabel_;
  QProgressBar* bar_;
  QPushButton* cancelButton_;
};

}  // namespace stratomat
