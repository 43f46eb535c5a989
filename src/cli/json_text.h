#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace stratomat::cli {

// A text as a JSON string (UTF-8).
std::string JsonText(const std::u16string& text);

// Prints a result document on stdout, two spaces to a level, ending with a new line.
void PrintJson(const nlohmann::ordered_json& document);

}  // namespace stratomat::cli
