/*
 * Builds the settings window. The four modes' radio buttons, headings and selector rows sit inside
 * a ScrollPanel. The by-names choice, its table, the carry box, the rule-file buttons and
 * OK/Cancel sit on the dialog itself. Every control's event is forwarded to the
 * SettingsDialogController, which calls back through the Show* and Close overrides. The panel's
 * layout is built once per font and placed at a negative offset for scrolling. The outer layout is
 * rebuilt on each Relayout. Both layouts wait until the last control, cancelButton_, exists.
 */
#include "win/settings_dialog.h"

#include "ui/window_texts.h"
#include "win/dpi.h"
#include "win/screen_areas.h"
#include "win/wide_text.h"

namespace stratomat::win {
namespace {

constexpr int kIndent = 24;     // rows below their mode's radio button (96 dpi)
constexpr int kColumnGap = 24;  // between the two columns of eight rows
constexpr int kSelectorWidth = 52;

}  // namespace

SettingsDialog::SettingsDialog(ConversionRules& rules, bool& carryLayerSettings, NameRuleChoice& names,
                               Prompts& prompts)
    : prompts_(prompts), controller_(rules, carryLayerSettings, names, *this, namePanel_, prompts_) {
  // The controller is built last of the members, so its name table is only handed to the panel
  // here, in the body.
  namePanel_.SetController(controller_.Names());
}

// Each mode keeps 16 rows. The field picks that row's group or layer box.
DropDownList& SettingsDialog::selector(int mode, int row, TargetField field) {
  Row& shown = rows_[static_cast<std::size_t>(mode)][static_cast<std::size_t>(row)];
  return field == TargetField::Group ? shown.group : shown.layer;
}

bool SettingsDialog::Create(HWND owner) {
  if (!Window::Create(texts::kSettingsTitle, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN,
                      WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, owner, 600, 640)) {
    return false;
  }
  // Prompts from the dialog need a window that already exists as their owner, so the owner is set
  // before any control can raise one.
  prompts_.SetOwner(hwnd());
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
    // Captures a reference to the row's box, which lives in rows_ for the dialog's whole life.
    box.onChoose = [this, &box, mode, row, field] { controller_.ChooseItem(mode, row, field, box.Selected()); };
    // Keyboard focus moving to a box scrolls the panel until that box shows whole.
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
    button.onClick = [this, mode] { controller_.Choose(mode); };
    // Only the all-layers mode gets its own pair of labels. Its single row uses rows[0] and has no
    // headings.
    if (mode == AllLayers) {
      groupLabel_.Create(parent, SelectorLabel(TargetField::Group));
      layerLabel_.Create(parent, SelectorLabel(TargetField::Layer));
    }
    if (mode == ByGroupAndLayer) {
      pairGroupLabel_.Create(parent, PairGroupLabel());
      pairGroup_.Create(parent, GroupItems(), true);
      pairGroup_.onChoose = [this] { controller_.ShowPairGroup(pairGroup_.Selected()); };
      pairGroup_.onFocus = [this] { panel_.Reveal(pairGroup_.hwnd()); };
      tips_.Set(pairGroup_.hwnd(), PairGroupTip());
    }
    // Two halves times two fields gives four headings per mode with tables.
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
  // The by-names button and everything after it belong to the dialog, not to the scrolling panel.
  byNamesButton_.Create(self, texts::kByNamesCaption, true);
  byNamesButton_.onClick = [this] { controller_.Choose(kByNamesChoice); };
  namePanel_.Create(self);
  carryBox_.Create(self, texts::kCarryOption);
  carryTip_.Create(self);
  carryTip_.Set(carryBox_.hwnd(), texts::kCarryOptionTip);
  ruleFileLabel_.Create(self, texts::kRuleFileLabel);
  saveButton_.Create(self, texts::kSaveRulesButton);
  saveButton_.onClick = [this] { controller_.SaveRuleSet(); };
  loadButton_.Create(self, texts::kLoadRulesButton);
  loadButton_.onClick = [this] { controller_.LoadRuleSet(); };
  resetButton_.Create(self, texts::kResetButton);
  resetButton_.onClick = [this] { controller_.Reset(); };
  okButton_.Create(self, texts::kOkButton, true, IDOK);
  // The box tells nothing when checked: its state goes with OK.
  okButton_.onClick = [this] {
    controller_.SetCarry(carryBox_.Checked());
    controller_.Ok();
  };
  cancelButton_.Create(self, texts::kCancelButton, false, IDCANCEL);
  cancelButton_.onClick = [this] { controller_.Cancel(); };
  ApplyFonts();
}

Label& SettingsDialog::Heading(int mode, int half, TargetField field) {
  // Modes are counted from 1, four labels each, in the order half and then field. For example,
  // mode 2, second half, layer gives 4 + 2 + 1 = 7.
  return headings_[static_cast<std::size_t>(4 * (mode - 1) + 2 * half + (field == TargetField::Layer ? 1 : 0))];
}

LayoutItem& SettingsDialog::PanelLayout() {
  // The cache is keyed on the font handle, so a font change from a DPI move or an ApplyFonts call
  // rebuilds it. A new dpi with the same font reuses it.
  if (panelLayout_ && panelLayoutFont_ == font()) return *panelLayout_;
  panelLayoutFont_ = font();
  const UINT d = dpi();
  int labelWidth = 0;
  // The widest label across all table modes is used, so every table's columns line up. Widths are
  // unscaled because layout widths are given at 96 dpi.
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
    // The row also puts its 24 px spacing after this gap. Gap(0) plus 24 gives the same 24 px
    // indent as the all-layers row.
    table->Add(Gap(kIndent - kColumnGap));
    for (int half = 0; half < 2; ++half) {
      auto rowsColumn = MakeColumn(3);
      auto heading = MakeRow(6);
      heading->Add(Gap(labelWidth))
          .Add(Item(Heading(mode, half, TargetField::Group), kSelectorWidth))
          .Add(Item(Heading(mode, half, TargetField::Layer), kSelectorWidth));
      rowsColumn->Add(std::move(heading));
      // Rows 0–7 fill the left half and rows 8–15 the right. A mode with fewer rows stops at its
      // RowCount.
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
  // The panel's place callback can run while controls are still being created. Nothing is placed
  // until the last one exists.
  if (!cancelButton_.hwnd()) return;
  const UINT d = dpi();
  LayoutItem& layout = PanelLayout();
  const Extent size = layout.MinSize(d);
  RECT client;
  GetClientRect(panel_.hwnd(), &client);
  SendMessageW(panel_.hwnd(), WM_SETREDRAW, FALSE, 0);
  // Placing the layout from y = -offset moves every child up by the scroll offset. The width is at
  // least the layout's minimum.
  layout.Place(RECT{0, -offset, std::max(static_cast<int>(client.right), size.width), size.height - offset}, d);
  // Redrawing is suppressed while the children move, and the panel and all its children are then
  // repainted once.
  SendMessageW(panel_.hwnd(), WM_SETREDRAW, TRUE, 0);
  RedrawWindow(panel_.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void SettingsDialog::Relayout() {
  if (!cancelButton_.hwnd()) return;
  const UINT d = dpi();
  RECT client;
  GetClientRect(hwnd(), &client);
  // The height goes back to 96 dpi because SetContentHeight scales it again.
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
  // The panel shows at least 300 × 96 and takes weight 3 of any extra height, and the name table
  // takes weight 2.
  column->Add(Item(panel_.hwnd(), 300, 4 * 24), 3)
      .Add(std::move(byNamesRow))
      .Add(namePanel_.Layout(), 2)
      .Add(std::move(carry))
      .Add(std::move(fileRow))
      .Add(std::move(buttons));
  column->Place(client, d);
}

void SettingsDialog::ShowChoice(int choice) {
  // Choices 0 to kModeCount − 1 check one mode button, and kByNamesChoice checks the dialog's own
  // button, so one button is checked at a time.
  for (int mode = 0; mode < kModeCount; ++mode) modeButton(mode).SetChecked(choice == mode);
  byNamesButton_.SetChecked(choice == kByNamesChoice);
}

void SettingsDialog::ShowSelectors(const RuleEditor& editor) {
  pairGroup_.Select(editor.PairGroup());
  for (int mode = 0; mode < kModeCount; ++mode) {
    for (int row = 0; row < RowCount(mode); ++row) {
      for (TargetField field : {TargetField::Group, TargetField::Layer}) {
        selector(mode, row, field).Select(editor.SelectorItem(mode, row, field));
      }
    }
  }
}

void SettingsDialog::ShowCarry(bool carry) { carryBox_.SetChecked(carry); }

void SettingsDialog::Close(bool stored) {
  // Only sets flags. The modal loop watching done_ then ends, and RunModal returns stored_.
  stored_ = stored;
  done_ = true;
}

bool SettingsDialog::RunModal(HWND owner, Extent& size) {
  // The controller fills the views first. The flags are then reset so a previous closing does not
  // end this run at once.
  controller_.Open();
  done_ = false;
  stored_ = false;
  panel_.ScrollTo(0);
  ShowModal(hwnd(), owner, okButton_.hwnd(), size, done_);
  return stored_;
}

LRESULT SettingsDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // The close box goes through the controller like Cancel. The window closes only if the
  // controller calls Close.
  if (message == WM_CLOSE) {
    controller_.Cancel();
    return 0;
  }
  if (message == WM_GETMINMAXINFO) {
    auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
    // A minimum of 360 × 260 at 96 dpi, scaled to the window's current dpi.
    limits->ptMinTrackSize = {Scale(360, dpi()), Scale(260, dpi())};
    return 0;
  }
  return Window::HandleMessage(message, wParam, lParam);
}

}  // namespace stratomat::win
