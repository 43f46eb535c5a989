#include "cli/json_text.h"

#include <cstdio>

#include "util/text.h"

namespace stratomat::cli {

std::string JsonText(const std::u16string& text) { return TextToUtf8(text); }

void PrintJson(const nlohmann::ordered_json& document) {
  // A byte that is not UTF-8 never stops the results: it shows as U+FFFD.
  const std::string text = document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  std::fputs((text + "\n").c_str(), stdout);
}

}  // namespace stratomat::cli
