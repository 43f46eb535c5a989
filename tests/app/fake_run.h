#pragma once

#include <string>
#include <vector>

#include "app/conversion_run.h"

namespace stratomat::testing {

// Records what the run says, in order.
class RecordingUi : public RunUi {
 public:
  void ShowMessage(const std::u16string& text) override { messages.push_back(text); }
  void SetStatusText(const std::u16string& text) override { statuses.push_back(text); }
  void FocusDestinationButton() override { ++focus_moves; }

  std::vector<std::u16string> messages;
  std::vector<std::u16string> statuses;
  int focus_moves = 0;
};

}  // namespace stratomat::testing
