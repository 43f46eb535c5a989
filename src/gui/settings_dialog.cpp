#include "gui/settings_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>

#include "app/settings.h"
#include "gui/guarded_combo_box.h"
#include "gui/message_boxes.h"
#include "gui/name_table_panel.h"
#include "gui/qt_text.h"
#include "gui/window_placement.h"
#include "ui/window_texts.h"

namespace stratomat {
namespace {

constexpr int kRowPitch = 24;
constexpr int kHeadingHeight = 18;
constexpr int kPanelWidth = 473;
constexpr int kSelectorWidth = 50;

QString RuleSetFilter() {
  return ToQString(texts::kRuleFileKind) + QStringLiteral(" (*.dat);;") + ToQString(texts::kAllFilesKind) +
         QStringLiteral(" (*)");
}

// Where the rule-set chooser opens: the documents folder, or home where there is none
// (a folder that does not exist would show up as a file name to choose).
QString RuleSetFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QDir(documents).exists() ? documents : QDir::homePath();
}

QComboBox* AddSelector(QWidget* panel, const std::vector<std::u16string>& items, int x, int y) {
  auto* box = new GuardedComboBox(panel);
  for (const std::u16string& item : items) box->addItem(ToQString(item));
  box->setGeometry(x, y, kSelectorWidth, 21);
  return box;
}

QLabel* AddLabel(QWidget* panel, const QString& text, int x, int y) {
  auto* label = new QLabel(text, panel);
  label->move(x, y + 3);
  label->adjustSize();
  return label;
}

// "グループ" and "レイヤ" over the selector columns of a block.
void AddHeadings(QWidget* panel, int y, bool twoColumns) {
  for (int column = 0; column < (twoColumns ? 2 : 1); ++column) {
    const int x = 144 + column * 216;
    for (const TargetField field : {TargetField::Group, TargetField::Layer}) {
      QLabel* heading =
          AddLabel(panel, ToQString(ColumnHeading(field)), x + (field == TargetField::Layer ? 56 : 0), y - 3);
      heading->setEnabled(false);  // drawn in the muted colour of a caption
    }
  }
}

QPushButton* AddButton(const char* name, const char16_t* caption, QWidget* parent) {
  auto* button = new QPushButton(ToQString(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

}  // namespace

SettingsDialog::SettingsDialog(ConversionRules& rules, bool& carryLayerSettings, NameRuleChoice& names, QWidget* parent)
    : QDialog(parent), rules_(rules), carryLayerSettings_(carryLayerSettings), names_(names) {
  setObjectName(QStringLiteral("settingsDialog"));
  setWindowTitle(ToQString(texts::kSettingsTitle));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  BuildControls();
}

void SettingsDialog::AddRow(QWidget* panel, int mode, int row, int x, int y) {
  SelectorPair& pair = rows_[mode][row];
  for (const TargetField field : {TargetField::Group, TargetField::Layer}) {
    QComboBox* box = AddSelector(panel, ValueItems(), x + (field == TargetField::Layer ? 56 : 0), y);
    box->setToolTip(ToQString(SelectorTip(mode, row, field)));
    (field == TargetField::Group ? pair.group : pair.layer) = box;
    connect(box, &QComboBox::activated, this, [this, mode, row, field](int item) {
      editor_.ChooseItem(mode, row, field, item);
      modeButtons_[editor_.Mode()]->setChecked(true);
    });
  }
}

QWidget* SettingsDialog::BuildRulePanel() {
  auto* panel = new QWidget;
  panel->setObjectName(QStringLiteral("rulePanel"));
  choices_ = new QButtonGroup(this);
  int y = 8;
  for (int mode = 0; mode < kModeCount; ++mode) {
    auto* button = new QRadioButton(ToQString(ModeCaption(mode)), panel);
    button->setObjectName(QStringLiteral("modeButton%1").arg(mode));
    button->move(8, y);
    button->adjustSize();
    connect(button, &QRadioButton::toggled, this, [this, mode](bool on) {
      if (on) editor_.SelectMode(mode);
    });
    modeButtons_[mode] = button;
    choices_->addButton(button);
    y += kRowPitch;
    if (mode == AllLayers) {
      AddLabel(panel, ToQString(SelectorLabel(TargetField::Group)), 40, y);
      AddLabel(panel, ToQString(SelectorLabel(TargetField::Layer)), 216, y);
      AddRow(panel, mode, 0, 144, y);
      rows_[mode][0].layer->move(272, y);
      y += kRowPitch + 8;
      continue;
    }
    if (mode == ByGroupAndLayer) {
      AddLabel(panel, ToQString(PairGroupLabel()), 40, y);
      pairGroup_ = AddSelector(panel, GroupItems(), 200, y);
      pairGroup_->setToolTip(ToQString(PairGroupTip()));
      connect(pairGroup_, &QComboBox::activated, this, [this](int group) {
        editor_.ShowPairGroup(group);
        ShowEditor();
      });
      y += kRowPitch;
    }
    AddHeadings(panel, y, true);
    y += kHeadingHeight;
    for (int row = 0; row < RowCount(mode); ++row) {
      const int x = row < 8 ? 0 : 216;
      const int top = y + (row % 8) * kRowPitch;
      AddLabel(panel, ToQString(RowLabel(mode, row)), 40 + x, top);
      AddRow(panel, mode, row, 144 + x, top);
    }
    y += 8 * kRowPitch + 8;
  }
  panel->setFixedSize(kPanelWidth, y);
  return panel;
}

void SettingsDialog::BuildControls() {
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("ruleArea"));
  scroll_->setWidget(BuildRulePanel());

  byNamesButton_ = new QRadioButton(ToQString(texts::kByNamesCaption), this);
  byNamesButton_->setObjectName(QStringLiteral("byNamesButton"));
  choices_->addButton(byNamesButton_);
  namePanel_ = new NameTablePanel(this);
  // Editing the table chooses it, as a value chosen in a mode's row chooses that mode.
  connect(namePanel_, &NameTablePanel::Edited, this, [this] { byNamesButton_->setChecked(true); });

  carryBox_ = new QCheckBox(ToQString(texts::kCarryOption), this);
  carryBox_->setObjectName(QStringLiteral("carryLayerSettingsBox"));
  carryBox_->setToolTip(ToQString(texts::kCarryOptionTip));

  auto* fileLabel = new QLabel(ToQString(texts::kRuleFileLabel), this);
  saveButton_ = AddButton("saveRulesButton", texts::kSaveRulesButton, this);
  connect(saveButton_, &QPushButton::clicked, this, [this] { SaveRuleSet(); });
  loadButton_ = AddButton("loadRulesButton", texts::kLoadRulesButton, this);
  connect(loadButton_, &QPushButton::clicked, this, [this] { LoadRuleSet(); });
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(fileLabel);
  fileRow->addWidget(saveButton_);
  fileRow->addWidget(loadButton_);
  fileRow->addStretch(1);

  resetButton_ = AddButton("resetButton", texts::kResetButton, this);
  connect(resetButton_, &QPushButton::clicked, this, [this] { ResetSelectors(); });
  okButton_ = AddButton("okButton", texts::kOkButton, this);
  okButton_->setDefault(true);
  connect(okButton_, &QPushButton::clicked, this, [this] { StoreRulesAndClose(); });
  cancelButton_ = AddButton("cancelButton", texts::kCancelButton, this);
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttonBar = new QHBoxLayout;
  buttonBar->addWidget(resetButton_);
  buttonBar->addStretch(1);
  buttonBar->addWidget(okButton_);
  buttonBar->addWidget(cancelButton_);

  byNamesButton_->setToolTip(ToQString(texts::kNameTableHint));
  auto* byNamesRow = new QHBoxLayout;
  byNamesRow->addWidget(byNamesButton_);
  byNamesRow->addStretch(1);
  byNamesRow->addWidget(namePanel_->ImportButton());
  byNamesRow->addWidget(namePanel_->ExportButton());

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(scroll_, 2);
  layout->addLayout(byNamesRow);
  layout->addWidget(namePanel_, 1);
  layout->addWidget(carryBox_, 0, Qt::AlignLeft);
  layout->addLayout(fileRow);
  layout->addLayout(buttonBar);

  // Wide enough for the panel without a horizontal scroll bar; tall enough for two
  // blocks of rules; smaller on request, down to the buttons and a few rows.
  const int frame = 2 * scroll_->frameWidth();
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
  const QMargins margins = layout->contentsMargins();
  const int width = kPanelWidth + frame + scrollBar + margins.left() + margins.right();
  scroll_->setMinimumHeight(4 * kRowPitch);
  resize(std::max(width, minimumSizeHint().width()), 560);
}

void SettingsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  PlaceDialog(this, storedSize_);
  editor_.Show(rules_);
  namePanel_->Show(names_.table);
  (names_.chosen ? byNamesButton_ : modeButtons_[editor_.Mode()])->setChecked(true);
  ShowEditor();
  carryBox_->setChecked(carryLayerSettings_);
  okButton_->setFocus();
}

void SettingsDialog::done(int result) {
  storedSize_ = size();
  QDialog::done(result);
}

void SettingsDialog::ShowEditor() {
  if (!byNamesButton_->isChecked()) modeButtons_[editor_.Mode()]->setChecked(true);
  pairGroup_->setCurrentIndex(editor_.PairGroup());
  for (int mode = 0; mode < kModeCount; ++mode) {
    for (int row = 0; row < RowCount(mode); ++row) {
      rows_[mode][row].group->setCurrentIndex(editor_.SelectorItem(mode, row, TargetField::Group));
      rows_[mode][row].layer->setCurrentIndex(editor_.SelectorItem(mode, row, TargetField::Layer));
    }
  }
}

void SettingsDialog::StoreRulesAndClose() {
  // A table with a row half filled in would drop that row without a word.
  const std::vector<std::u16string> problems = namePanel_->Editor().Problems();
  if (!problems.empty()) {
    ShowErrorBox(this, ToQString(NameTableProblemsText(problems)));
    return;
  }
  names_.table = namePanel_->Editor().Table();
  names_.chosen = byNamesButton_->isChecked();
  rules_ = editor_.Rules();
  carryLayerSettings_ = carryBox_->isChecked();
  accept();
}

void SettingsDialog::ResetSelectors() {
  if (!AskYesNo(this, ToQString(texts::kResetQuestion))) return;
  editor_.Reset();
  ShowEditor();
}

void SettingsDialog::SaveRuleSet() {
  QFileDialog chooser(this, ToQString(texts::kSaveRulesTitle), RuleSetFolder(), RuleSetFilter());
  chooser.setAcceptMode(QFileDialog::AcceptSave);
  chooser.setDefaultSuffix(QStringLiteral("dat"));
  chooser.selectFile(ToQString(texts::kRuleFileName));
  if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return;
  const QString path = chooser.selectedFiles().first();
  Settings ruleSet;
  ruleSet.rules = editor_.Rules();
  if (!SaveSettings(ToText(path), ruleSet)) ShowErrorBox(this, ToQString(RuleSetNotSavedText(ToText(path))));
}

void SettingsDialog::LoadRuleSet() {
  QFileDialog chooser(this, ToQString(texts::kLoadRulesTitle), RuleSetFolder(), RuleSetFilter());
  chooser.setAcceptMode(QFileDialog::AcceptOpen);
  chooser.setFileMode(QFileDialog::ExistingFile);
  if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return;
  const QString path = chooser.selectedFiles().first();
  Settings ruleSet;
  const SettingsLoad load = LoadSettings(ToText(path), ruleSet);
  if (load.outcome != SettingsLoad::Loaded) {
    const int badLine = load.outcome == SettingsLoad::NotSettings ? load.badLine : 0;
    ShowErrorBox(this, ToQString(RuleSetNotLoadedText(ToText(path), badLine)));
    return;
  }
  // Shown only: the rules change when the user presses OK. A rule set is of the four
  // modes, so its mode is the one chosen.
  editor_.Show(ruleSet.rules);
  modeButtons_[editor_.Mode()]->setChecked(true);
  ShowEditor();
}

}  // namespace stratomat
