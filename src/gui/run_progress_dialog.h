#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;

namespace stratomat {

// Progress of a conversion run: "file n of N" with the current name, and a button that
// asks the run to stop after the current file. Closing it asks the same.
class RunProgressDialog : public QDialog {
  Q_OBJECT

 public:
  explicit RunProgressDialog(QWidget* parent = nullptr);

  // A new run: nothing done yet, the cancel button enabled. A preview reads the files
  // without writing, and says so.
  void Reset(int total, bool preview = false);
  // The file with 0-based index of total is being converted.
  void ShowFile(int index, int total, const std::u16string& name);

  QLabel* CountLabel() const { return countLabel_; }
  QLabel* NameLabel() const { return nameLabel_; }
  QPushButton* CancelButton() const { return cancelButton_; }

 signals:
  void CancelRequested();

 public slots:
  void reject() override;

 private:
  QLabel* countLabel_;
  QLabel* nameLabel_;
  QProgressBar* bar_;
  QPushButton* cancelButton_;
  bool preview_ = false;
};

}  // namespace stratomat
