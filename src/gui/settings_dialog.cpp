/*
 * Builds the settings dialog's widgets and leaves all editing to SettingsDialogController. Each
 * selector, radio button and button forwards its index or click to the controller. The controller
 * draws state back through ShowChoice, ShowSelectors, ShowCarry and Close. The rule panel is a
 * fixed-size grid inside a scroll area: per mode a radio button, then its rows in two halves of
 * eight lines, each with a label, a group selector and a layer selector. The name table panel sits
 * below it and gets its controller from this one. showEvent opens the controller on every show
 * that is not spontaneous.
 */
#include "gui/settings_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "gui/guarded_combo_box.h"
#include "gui/name_table_panel.h"
#include "gui/qt_text.h"
#include "gui/window_placement.h"
#include "ui/window_texts.h"

namespace stratomat {
namespace {

// The rule panel's grid, in the columns of the rows' two halves: a row's label, then
// its group and layer selectors.
constexpr int kIndentColumn = 0;  // below the modes' radio buttons
constexpr int kHalfColumns = 3;   // label, group, layer
// Seven columns: the indent column, then label, group and layer for each half.
constexpr int kColumnCount = 1 + 2 * kHalfColumns;
constexpr int kRowPitch = 24;
constexpr int kHeadingHeight = 18;
constexpr int kBlockGap = 8;
constexpr int kIndent = 32;
constexpr int kLabelWidth = 104;
constexpr int kSelectorWidth = 50;
constexpr int kSelectorPitch = 56;
constexpr int kAllLayersGap = 16;  // between the all-layers row's group selector and "レイヤ："

// Half 0 starts at column 1 and half 1 at column 4.
int LabelColumn(int half) { return 1 + half * kHalfColumns; }
// For example, half 0's group selector is in column 2, and half 1's layer selector is in column 6.
int SelectorColumn(int half, TargetField field) { return LabelColumn(half) + (field == TargetField::Group ? 1 : 2); }

QComboBox* MakeSelector(const std::vector<std::u16string>& items) {
  auto* box = new GuardedComboBox;
  for (const std::u16string& item : items) box->addItem(ToQString(item));
  // With a fixed width of 50, the column minimums set the gaps: a 56-wide column leaves 6 pixels
  // before the next selector.
  box->setFixedSize(kSelectorWidth, 21);
  return box;
}

// At the top of its line, so that the line's pitch is the gap between two selectors.
void AddSelector(QGridLayout* grid, QComboBox* box, int line, int column) {
  grid->addWidget(box, line, column, Qt::AlignLeft | Qt::AlignTop);
}

QLabel* AddLabel(QGridLayout* grid, const QString& text, int line, int column, int span = 1) {
  auto* label = new QLabel(text);
  // span lets a label cover further columns, as the pair-group label does across label and group
  // columns.
  grid->addWidget(label, line, column, 1, span, Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

QPushButton* AddButton(const char* name, const char16_t* caption, QWidget* parent) {
  auto* button = new QPushButton(ToQString(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

}  // namespace

SettingsDialog::SettingsDialog(ConversionRules& rules, bool& carryLayerSettings, NameRuleChoice& names, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("settingsDialog"));
  setWindowTitle(ToQString(texts::kSettingsTitle));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  // Must come first: the controller takes namePanel_ and the dialog's own widgets as its view, and
  // those exist only after BuildControls.
  BuildControls();
  SettingsDialogView& view = *this;
  controller_ =
      std::make_unique<SettingsDialogController>(rules, carryLayerSettings, names, view, *namePanel_, prompts_);
  // The panel's controller belongs to the dialog's controller, which lives as long as the dialog
  // does.
  namePanel_->SetController(controller_->Names());
}

SettingsDialog::SelectorPair SettingsDialog::MakeRow(int mode, int row) {
  // The pair is stored in rows_ for ShowSelectors and a copy returned for placing.
  SelectorPair& pair = rows_[mode][row];
  for (const TargetField field : {TargetField::Group, TargetField::Layer}) {
    QComboBox* box = MakeSelector(ValueItems());
    box->setToolTip(ToQString(SelectorTip(mode, row, field)));
    (field == TargetField::Group ? pair.group : pair.layer) = box;
    // Each selector reports its mode, row and field along with the chosen item index.
    connect(box, &QComboBox::activated, this,
            [this, mode, row, field](int item) { controller_->ChooseItem(mode, row, field, item); });
  }
  return pair;
}

QWidget* SettingsDialog::BuildRulePanel() {
  auto* panel = new QWidget;
  panel->setObjectName(QStringLiteral("rulePanel"));
  auto* grid = new QGridLayout(panel);
  // As large as the grid asks, whatever the room the scroll area has.
  grid->setSizeConstraint(QLayout::SetFixedSize);
  grid->setContentsMargins(8, 8, 7, 0);  // the last block ends with its own gap
  grid->setSpacing(0);
  grid->setColumnMinimumWidth(kIndentColumn, kIndent);
  for (int half = 0; half < 2; ++half) {
    grid->setColumnMinimumWidth(LabelColumn(half), kLabelWidth);
    grid->setColumnMinimumWidth(SelectorColumn(half, TargetField::Group), kSelectorPitch);
    // Half 1's layer column is the grid's last, so it takes only the selector's width, with no gap
    // after it.
    grid->setColumnMinimumWidth(SelectorColumn(half, TargetField::Layer), half == 0 ? kSelectorPitch : kSelectorWidth);
  }
  choices_ = new QButtonGroup(this);
  int line = 0;
  const auto next = [&](int height) {
    grid->setRowMinimumHeight(line, height);
    return line++;
  };
  for (int mode = 0; mode < kModeCount; ++mode) {
    auto* button = new QRadioButton(ToQString(ModeCaption(mode)));
    button->setObjectName(QStringLiteral("modeButton%1").arg(mode));
    connect(button, &QRadioButton::clicked, this, [this, mode] { controller_->Choose(mode); });
    modeButtons_[mode] = button;
    choices_->addButton(button);
    grid->addWidget(button, next(kRowPitch), kIndentColumn, 1, kColumnCount, Qt::AlignLeft | Qt::AlignVCenter);
    // The all-layers mode has a single row and no headings. The layer part spans columns 3 and 4,
    // and continue skips the shared heading and eight-line block.
    if (mode == AllLayers) {
      // Its one row carries its own labels: "レイヤ：" and its selector follow the group's.
      const int at = next(kRowPitch);
      const SelectorPair pair = MakeRow(mode, 0);
      AddLabel(grid, ToQString(SelectorLabel(TargetField::Group)), at, LabelColumn(0));
      AddSelector(grid, pair.group, at, SelectorColumn(0, TargetField::Group));
      auto* layerPart = new QHBoxLayout;
      layerPart->setSpacing(0);
      layerPart->addSpacing(kAllLayersGap);
      auto* layerLabel = new QLabel(ToQString(SelectorLabel(TargetField::Layer)));
      layerLabel->setMinimumWidth(kSelectorPitch);
      layerPart->addWidget(layerLabel);
      layerPart->addWidget(pair.layer);
      grid->addLayout(layerPart, at, SelectorColumn(0, TargetField::Layer), 1, 2, Qt::AlignLeft | Qt::AlignTop);
      next(kBlockGap);
      continue;
    }
    // An extra line: a label across columns 1 and 2, and the pair-group selector in column 3.
    if (mode == ByGroupAndLayer) {
      const int at = next(kRowPitch);
      AddLabel(grid, ToQString(PairGroupLabel()), at, LabelColumn(0), 2);
      pairGroup_ = MakeSelector(GroupItems());
      AddSelector(grid, pairGroup_, at, SelectorColumn(0, TargetField::Layer));
      pairGroup_->setToolTip(ToQString(PairGroupTip()));
      connect(pairGroup_, &QComboBox::activated, this, [this](int group) { controller_->ShowPairGroup(group); });
    }
    const int headings = next(kHeadingHeight);
    for (int half = 0; half < 2; ++half) {
      for (const TargetField field : {TargetField::Group, TargetField::Layer}) {
        QLabel* heading = AddLabel(grid, ToQString(ColumnHeading(field)), headings, SelectorColumn(half, field));
        heading->setEnabled(false);  // drawn in the muted colour of a caption
      }
    }
    const int first = line;
    // Eight lines are reserved whatever the mode's row count, so the two halves line up. Rows 0 to
    // 7 fill the left half and rows 8 onward the right. Row 10, for example, lands on line first +
    // 2 in label column 4.
    for (int i = 0; i < 8; ++i) next(kRowPitch);
    for (int row = 0; row < RowCount(mode); ++row) {
      const int half = row / 8;
      AddLabel(grid, ToQString(RowLabel(mode, row)), first + row % 8, LabelColumn(half));
      const SelectorPair pair = MakeRow(mode, row);
      for (const TargetField field : {TargetField::Group, TargetField::Layer}) {
        AddSelector(grid, field == TargetField::Group ? pair.group : pair.layer, first + row % 8,
                    SelectorColumn(half, field));
      }
    }
    // A gap line closes each block; the grid's bottom margin is zero for this reason.
    next(kBlockGap);
  }
  return panel;
}

void SettingsDialog::BuildControls() {
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("ruleArea"));
  // Builds choices_ as well, which the by-names button below joins; BuildRulePanel must run first.
  QWidget* panel = BuildRulePanel();
  scroll_->setWidget(panel);

  byNamesButton_ = new QRadioButton(ToQString(texts::kByNamesCaption), this);
  byNamesButton_->setObjectName(QStringLiteral("byNamesButton"));
  // Sharing the group makes the by-names choice exclusive with the mode buttons.
  choices_->addButton(byNamesButton_);
  connect(byNamesButton_, &QRadioButton::clicked, this, [this] { controller_->Choose(kByNamesChoice); });
  namePanel_ = new NameTablePanel(this);

  carryBox_ = new QCheckBox(ToQString(texts::kCarryOption), this);
  carryBox_->setObjectName(QStringLiteral("carryLayerSettingsBox"));
  carryBox_->setToolTip(ToQString(texts::kCarryOptionTip));

  auto* fileLabel = new QLabel(ToQString(texts::kRuleFileLabel), this);
  saveButton_ = AddButton("saveRulesButton", texts::kSaveRulesButton, this);
  connect(saveButton_, &QPushButton::clicked, this, [this] { controller_->SaveRuleSet(); });
  loadButton_ = AddButton("loadRulesButton", texts::kLoadRulesButton, this);
  connect(loadButton_, &QPushButton::clicked, this, [this] { controller_->LoadRuleSet(); });
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(fileLabel);
  fileRow->addWidget(saveButton_);
  fileRow->addWidget(loadButton_);
  fileRow->addStretch(1);

  resetButton_ = AddButton("resetButton", texts::kResetButton, this);
  connect(resetButton_, &QPushButton::clicked, this, [this] { controller_->Reset(); });
  okButton_ = AddButton("okButton", texts::kOkButton, this);
  okButton_->setDefault(true);
  // The box's state goes with OK, as the Win32 dialog's does.
  connect(okButton_, &QPushButton::clicked, this, [this] {
    // The checkbox's state is handed over before Ok, so Ok stores it with the rules.
    controller_->SetCarry(carryBox_->isChecked());
    controller_->Ok();
  });
  cancelButton_ = AddButton("cancelButton", texts::kCancelButton, this);
  // Cancel goes through the controller, which closes the dialog by Close(false).
  connect(cancelButton_, &QPushButton::clicked, this, [this] { controller_->Cancel(); });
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
  const int width = panel->sizeHint().width() + frame + scrollBar + margins.left() + margins.right();
  // Four rows of 24, so 96 pixels, is as small as the rule area gets.
  scroll_->setMinimumHeight(4 * kRowPitch);
  resize(std::max(width, minimumSizeHint().width()), 560);
}

void SettingsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous shows come from the window system, such as restoring a minimized window. They
  // neither move the dialog nor reopen the controller, so pending edits stay.
  if (event->spontaneous()) return;
  PlaceDialog(this, storedSize_);
  controller_->Open();
  okButton_->setFocus();
}

void SettingsDialog::done(int result) {
  // Kept however the dialog closes; PlaceDialog uses it on the next show.
  storedSize_ = size();
  QDialog::done(result);
}

void SettingsDialog::ShowChoice(int choice) {
  (choice == kByNamesChoice ? byNamesButton_ : modeButtons_[choice])->setChecked(true);
}

void SettingsDialog::ShowSelectors(const RuleEditor& editor) {
  // setCurrentIndex does not emit activated, so drawing the selectors sends nothing back to the
  // controller.
  pairGroup_->setCurrentIndex(editor.PairGroup());
  for (int mode = 0; mode < kModeCount; ++mode) {
    for (int row = 0; row < RowCount(mode); ++row) {
      rows_[mode][row].group->setCurrentIndex(editor.SelectorItem(mode, row, TargetField::Group));
      rows_[mode][row].layer->setCurrentIndex(editor.SelectorItem(mode, row, TargetField::Layer));
    }
  }
}

void SettingsDialog::ShowCarry(bool carry) { carryBox_->setChecked(carry); }

void SettingsDialog::Close(bool stored) {
  // Both accept and reject pass through done, which records the size.
  if (stored) {
    accept();
  } else {
    reject();
  }
}

}  // namespace stratomat
