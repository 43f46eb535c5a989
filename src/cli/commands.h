#pragma once

#include <string>
#include <vector>

namespace stratomat::cli {

using Args = std::vector<std::string>;

// Each command takes the arguments after its name and answers the exit status.
int RunRules(const Args& args);
int RunConvert(const Args& args);
int RunList(const Args& args);
int RunInfo(const Args& args);
int RunNames(const Args& args);

// Text for the terminal, which speaks UTF-8.
void Print(const std::u16string& text);
void PrintError(const std::u16string& text);

}  // namespace stratomat::cli
