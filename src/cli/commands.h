#pragma once

#include <string>
#include <vector>

#include "cli/cli_texts.h"

namespace stratomat::cli {

using Args = std::vector<std::string>;

// Each command takes the arguments after its name and answers the exit status.
int RunRules(const Args& args);
int RunConvert(const Args& args);
int RunList(const Args& args);
int RunInfo(const Args& args);
int RunNames(const Args& args);

// Each command's usage lines, naming every option it takes.
extern const char* const kRulesUsage;
extern const char* const kConvertUsage;
extern const char* const kListUsage;
extern const char* const kInfoUsage;
extern const char* const kNamesUsage;

// The language of this run: Japanese under a Japanese locale, English otherwise.
Language RunLanguage();

// Text for the terminal, which speaks UTF-8.
void Print(const std::u16string& text);
void PrintError(const std::u16string& text);

}  // namespace stratomat::cli
