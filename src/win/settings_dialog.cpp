#include "win/settings_dialog.h"

#include <shlobj.h>

#include "app/settings.h"
#include "ui/window_texts.h"
#include "util/paths.h"
#include "win/app_files.h"
#include "win/dpi.h"
#include "win/screen_areas.h"
#include "win/wide_text.h"

namespace stratomat::win {
namespace {

constexpr int kIndent = 24;     // rows below their mode's radio button (96 dpi)
constexpr int kColumnGap = 24;  // between the two columns of eight rows
constexpr int kSelectorWidth = 52;

// Rule sets are the user's documents.
FileChoice RuleFileChoice(const char16_t* title) {
  return {title,
          KnownFolderPath(FOLDERID_Documents),
          texts::kRuleFileName,
          std::u16string(texts::kRuleFileKind) + u" (*.dat)",
          u"*.dat",
          u"dat"};
}

}  // namespace

SettingsDialog::SettingsDialog(ConversionRules& rules, bool& carryLayerSettings, NameRuleChoice& names,
                               Prompts& prompts)
    : rules_(rules), carryLayerSettings_(carryLayerSettings), names_(names), prompts_(prompts), namePanel_(prompts) {}

DropDownList& SettingsDialog::selector(int mode, int row, TargetField field) {
  Row& shown = rows_[static_cast<std::size_t>(mode)][static_cast<std::size_t>(row)];
  return field == TargetField::Group ? shown.group : shown.layer;
}

bool SettingsDialog::Create(HWND owner) {
  if (!Window::Create(texts::kSettingsTitle, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN,
                      WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, owner, 600, 640)) {
    return false;
  }
  BuildControls();
  return true;
}

void SettingsDialog::AddRow(int mode, int row) {
  Row& shown = rows_[static_cast<std::size_t>(mode)][static_cast<std::size_t>(row)];
  const HWND parent = panel_.hwnd();
  shown.label.Create(parent, RowLabel(mode, row));
  for (TargetField field : {TargetField::Group, TargetField::Layer}) {
    DropDownList& box = field == TargetField::Group ? shown.group : shown.layer;
    box.Create(parent, ValueItems(), true);
    box.onChoose = [this, &box, mode, row, field] {
      editor_.ChooseItem(mode, row, field, box.Selected());
      ShowEditor();
    };
    box.onFocus = [this, &box] { panel_.Reveal(box.hwnd()); };
    tips_.Set(box.hwnd(), SelectorTip(mode, row, field));
  }
}

void SettingsDialog::BuildControls() {
  panel_.Create(hwnd(), [this](int offset) { PlacePanel(offset); });
  tips_.Create(panel_.hwnd());
  const HWND parent = panel_.hwnd();
  for (int mode = 0; mode < kModeCount; ++mode) {
    RadioButton& button = modeButtons_[static_cast<std::size_t>(mode)];
    button.Create(parent, ModeCaption(mode), mode == 0);
    button.onClick = [this, mode] {
      byNames_ = false;
      editor_.SelectMode(mode);
      ShowEditor();
    };
    if (mode == AllLayers) {
      groupLabel_.Create(parent, SelectorLabel(TargetField::Group));
      layerLabel_.Create(parent, SelectorLabel(TargetField::Layer));
    }
    if (mode == ByGroupAndLayer) {
      pairGroupLabel_.Create(parent, PairGroupLabel());
      pairGroup_.Create(parent, GroupItems(), true);
      pairGroup_.onChoose = [this] {
        editor_.ShowPairGroup(pairGroup_.Selected());
        ShowEditor();
      };
      pairGroup_.onFocus = [this] { panel_.Reveal(pairGroup_.hwnd()); };
      tips_.Set(pairGroup_.hwnd(), PairGroupTip());
    }
    if (mode != AllLayers) {
      for (int half = 0; half < 2; ++half) {
        for (TargetField field : {TargetField::Group, TargetField::Layer}) {
          Heading(mode, half, field).Create(parent, ColumnHeading(field));
        }
      }
    }
    for (int row = 0; row < RowCount(mode); ++row) AddRow(mode, row);
  }

  const HWND self = hwnd();
  byNamesButton_.Create(self, texts::kByNamesCaption, true);
  byNamesButton_.onClick = [this] {
    byNames_ = true;
    ShowEditor();
  };
  namePanel_.Create(self);
  // Editing the table chooses it, as a value chosen in a mode's row chooses that mode.
  namePanel_.onEdited = [this] {
    byNames_ = true;
    ShowEditor();
  };
  carryBox_.Create(self, texts::kCarryOption);
  carryTip_.Create(self);
  carryTip_.Set(carryBox_.hwnd(), texts::kCarryOptionTip);
  ruleFileLabel_.Create(self, texts::kRuleFileLabel);
  saveButton_.Create(self, texts::kSaveRulesButton);
  saveButton_.onClick = [this] { SaveRuleSet(); };
  loadButton_.Create(self, texts::kLoadRulesButton);
  loadButton_.onClick = [this] { LoadRuleSet(); };
  resetButton_.Create(self, texts::kResetButton);
  resetButton_.onClick = [this] {
    if (!prompts_.AskYesNo(hwnd(), texts::kResetQuestion)) return;
    editor_.Reset();
    ShowEditor();
  };
  okButton_.Create(self, texts::kOkButton, true, IDOK);
  okButton_.onClick = [this] { Finish(true); };
  cancelButton_.Create(self, texts::kCancelButton, false, IDCANCEL);
  cancelButton_.onClick = [this] { Finish(false); };
  ApplyFonts();
}

Label& SettingsDialog::Heading(int mode, int half, TargetField field) {
  return headings_[static_cast<std::size_t>(4 * (mode - 1) + 2 * half + (field == TargetField::Layer ? 1 : 0))];
}

LayoutItem& SettingsDialog::PanelLayout() {
  if (panelLayout_ && panelLayoutFont_ == font()) return *panelLayout_;
  panelLayoutFont_ = font();
  const UINT d = dpi();
  int labelWidth = 0;
  for (int mode = 1; mode < kModeCount; ++mode) {
    for (int row = 0; row < RowCount(mode); ++row) {
      labelWidth = std::max(
          labelWidth,
          Unscale(rows_[static_cast<std::size_t>(mode)][static_cast<std::size_t>(row)].label.MinSize().width, d));
    }
  }
  auto column = MakeColumn(4, 8);
  for (int mode = 0; mode < kModeCount; ++mode) {
    auto& rows = rows_[static_cast<std::size_t>(mode)];
    column->Add(Item(modeButtons_[static_cast<std::size_t>(mode)]));
    if (mode == AllLayers) {
      auto line = MakeRow(6);
      line->Add(Gap(kIndent))
          .Add(Item(groupLabel_))
          .Add(Item(rows[0].group, kSelectorWidth))
          .Add(Gap(12))
          .Add(Item(layerLabel_))
          .Add(Item(rows[0].layer, kSelectorWidth))
          .Add(Gap(), 1);
      column->Add(std::move(line)).Add(Gap(0, 6));
      continue;
    }
    if (mode == ByGroupAndLayer) {
      auto line = MakeRow(6);
      line->Add(Gap(kIndent)).Add(Item(pairGroupLabel_)).Add(Item(pairGroup_, kSelectorWidth)).Add(Gap(), 1);
      column->Add(std::move(line));
    }
    auto table = MakeRow(kColumnGap);
    table->Add(Gap(kIndent - kColumnGap));
    for (int half = 0; half < 2; ++half) {
      auto rowsColumn = MakeColumn(3);
      auto heading = MakeRow(6);
      heading->Add(Gap(labelWidth))
          .Add(Item(Heading(mode, half, TargetField::Group), kSelectorWidth))
          .Add(Item(Heading(mode, half, TargetField::Layer), kSelectorWidth));
      rowsColumn->Add(std::move(heading));
      for (int row = half * 8; row < half * 8 + 8 && row < RowCount(mode); ++row) {
        auto line = MakeRow(6);
        line->Add(Item(rows[static_cast<std::size_t>(row)].label, labelWidth))
            .Add(Item(rows[static_cast<std::size_t>(row)].group, kSelectorWidth))
            .Add(Item(rows[static_cast<std::size_t>(row)].layer, kSelectorWidth));
        rowsColumn->Add(std::move(line));
      }
      table->Add(std::move(rowsColumn));
    }
    table->Add(Gap(), 1);
    column->Add(std::move(table)).Add(Gap(0, 6));
  }
  panelLayout_ = std::move(column);
  return *panelLayout_;
}

void SettingsDialog::PlacePanel(int offset) {
  if (!cancelButton_.hwnd()) return;
  const UINT d = dpi();
  LayoutItem& layout = PanelLayout();
  const Extent size = layout.MinSize(d);
  RECT client;
  GetClientRect(panel_.hwnd(), &client);
  SendMessageW(panel_.hwnd(), WM_SETREDRAW, FALSE, 0);
  layout.Place(RECT{0, -offset, std::max(static_cast<int>(client.right), size.width), size.height - offset}, d);
  SendMessageW(panel_.hwnd(), WM_SETREDRAW, TRUE, 0);
  RedrawWindow(panel_.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void SettingsDialog::Relayout() {
  if (!cancelButton_.hwnd()) return;
  const UINT d = dpi();
  RECT client;
  GetClientRect(hwnd(), &client);
  panel_.SetContentHeight(Unscale(PanelLayout().MinSize(d).height, d));
  auto fileRow = MakeRow(6);
  fileRow->Add(Item(ruleFileLabel_)).Add(Item(saveButton_)).Add(Item(loadButton_)).Add(Gap(), 1);
  auto buttons = MakeRow(6);
  buttons->Add(Item(resetButton_)).Add(Gap(), 1).Add(Item(okButton_)).Add(Item(cancelButton_));
  auto carry = MakeRow();
  carry->Add(Item(carryBox_)).Add(Gap(), 1);
  auto byNamesRow = MakeRow(6);
  byNamesRow->Add(Item(byNamesButton_))
      .Add(Gap(), 1)
      .Add(Item(namePanel_.importButton()))
      .Add(Item(namePanel_.exportButton()));
  auto column = MakeColumn(6, 8);
  column->Add(Item(panel_.hwnd(), 300, 4 * 24), 3)
      .Add(std::move(byNamesRow))
      .Add(namePanel_.Layout(), 2)
      .Add(std::move(carry))
      .Add(std::move(fileRow))
      .Add(std::move(buttons));
  column->Place(client, d);
}

void SettingsDialog::ShowEditor() {
  for (int mode = 0; mode < kModeCount; ++mode) modeButton(mode).SetChecked(!byNames_ && editor_.Mode() == mode);
  byNamesButton_.SetChecked(byNames_);
  pairGroup_.Select(editor_.PairGroup());
  for (int mode = 0; mode < kModeCount; ++mode) {
    for (int row = 0; row < RowCount(mode); ++row) {
      for (TargetField field : {TargetField::Group, TargetField::Layer}) {
        selector(mode, row, field).Select(editor_.SelectorItem(mode, row, field));
      }
    }
  }
}

bool SettingsDialog::RunModal(HWND owner, Extent& size) {
  editor_.Show(rules_);
  namePanel_.Show(names_.table);
  byNames_ = names_.chosen;
  ShowEditor();
  carryBox_.SetChecked(carryLayerSettings_);
  done_ = false;
  stored_ = false;
  panel_.ScrollTo(0);
  ShowModal(hwnd(), owner, okButton_.hwnd(), size, done_);
  return stored_;
}

void SettingsDialog::Finish(bool stored) {
  if (stored) {
    // A table with a row half filled in would drop that row without a word.
    const std::vector<std::u16string> problems = namePanel_.Editor().Problems();
    if (!problems.empty()) {
      prompts_.Error(hwnd(), NameTableProblemsText(problems));
      return;
    }
    names_.table = namePanel_.Editor().Table();
    names_.chosen = byNames_;
    rules_ = editor_.Rules();
    carryLayerSettings_ = carryBox_.Checked();
  }
  stored_ = stored;
  done_ = true;
}

void SettingsDialog::SaveRuleSet() {
  const std::optional<std::u16string> path = prompts_.ChooseFileToSave(hwnd(), RuleFileChoice(texts::kSaveRulesTitle));
  if (!path) return;
  Settings ruleSet;
  ruleSet.rules = editor_.Rules();
  if (!SaveSettings(*path, ruleSet)) prompts_.Error(hwnd(), RuleSetNotSavedText(*path));
}

void SettingsDialog::LoadRuleSet() {
  const std::optional<std::u16string> path = prompts_.ChooseFileToOpen(hwnd(), RuleFileChoice(texts::kLoadRulesTitle));
  if (!path) return;
  Settings ruleSet;
  const SettingsLoad load = LoadSettings(*path, ruleSet);
  if (load.outcome != SettingsLoad::Loaded) {
    prompts_.Error(hwnd(), RuleSetNotLoadedText(*path, load.outcome == SettingsLoad::NotSettings ? load.badLine : 0));
    return;
  }
  // Shown only: the rules change when the user presses OK. A rule set is of the four
  // modes, so its mode is the one chosen.
  editor_.Show(ruleSet.rules);
  byNames_ = false;
  ShowEditor();
}

LRESULT SettingsDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    Finish(false);
    return 0;
  }
  if (message == WM_GETMINMAXINFO) {
    auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
    limits->ptMinTrackSize = {Scale(360, dpi()), Scale(260, dpi())};
    return 0;
  }
  return Window::HandleMessage(message, wParam, lParam);
}

}  // namespace stratomat::win
