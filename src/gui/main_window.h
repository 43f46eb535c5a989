#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>

#include "app/conversion_run.h"
#include "app/listing.h"
#include "app/settings.h"
#include "gui/app_locations.h"
#include "rules/conversion_rules.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTimer;
class QTreeWidget;
class QWidget;

namespace stratomat {

class TForm2;
class TplExplorerFolderTree;

// The main window: the folder tree, the file list of the source folder, the destination
// field and the Convert, Settings and Exit buttons. It follows the tree's selection
// every 200 ms, loads the settings file when first shown and saves it when it closes,
// and owns the converters (and their models) in between.
class TForm1 : public QMainWindow, private RunUi {
  Q_OBJECT

 public:
  explicit TForm1(AppLocations locations, QWidget* parent = nullptr);
  ~TForm1() override;

  // Opens a listed file with the desktop's program for its kind; true when started.
  using FileOpener = std::function<bool(const QString& path)>;
  void SetFileOpener(FileOpener opener) { openFile_ = std::move(opener); }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  QWidget* CreatePanel3();
  void CreateListView1();
  void FormShow();
  void FormClose();
  void ApplySettings(const Settings& settings);
  Settings CollectSettings() const;

  void Timer1Timer();
  void StartTimer1();
  void BrowseForFolder1Execute();
  void ComboBox1Select();
  void Button2Click();
  void ButtonTClick();
  void ListView1ColumnClick(int column);
  void ListView1DblClick();
  void ListFolder(const std::u16string& folder);

  // RunUi
  void ShowMessage(const std::u16string& text) override;
  void SetStatusText(const std::u16string& text) override;
  void FocusDestinationButton() override;

  const AppLocations locations_;
  FileOpener openFile_;
  std::u16string preFolder_;  // the source folder the list shows
  SortState sort_;
  ConversionRules rules_;
  std::unique_ptr<ConverterSet> converters_;  // from the first showing to the closing
  bool shown_ = false;
  bool closed_ = false;

  QLabel* Label1_;
  QSplitter* Splitter1_;
  QWidget* Panel1_;
  TplExplorerFolderTree* plExplorerFolderTree1_;
  QComboBox* ComboBox1_;
  QPushButton* Button1_;
  QLineEdit* Edit1_;
  QTreeWidget* ListView1_;
  QStatusBar* StatusBar1_;
  QTimer* Timer1_;
  TForm2* Form2_;
};

}  // namespace stratomat
