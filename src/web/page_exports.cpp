// The functions the page calls. Inputs arrive in buffers the page allocated with malloc;
// results (JSON text or file bytes) wait in two buffers the page reads before its next call.

#include <emscripten/emscripten.h>

#include <array>
#include <memory>
#include <string>

#include "app/listing.h"
#include "app/move_report.h"
#include "rules/conversion_rules.h"
#include "ui/window_texts.h"
#include "util/json.h"
#include "util/paths.h"
#include "util/text.h"
#include "web/page_session.h"

namespace stratomat {
namespace {

const std::u16string kWorkFolder = u"/stratomat";

std::array<std::int32_t, kRuleNumberCount> g_rules;
std::string g_result;  // JSON of the last call
Bytes g_output;        // file bytes of the last call

PageSession& Session() {
  static PageSession session(kWorkFolder);
  return session;
}

std::u16string Name(const char* utf8) { return Utf8ToText(utf8); }

std::span<const std::uint8_t> Data(const std::uint8_t* data, std::size_t size) { return {data, size}; }

ConversionRules Rules() { return RulesFromNumbers(g_rules); }

std::string Key(const char* key) { return std::string("\"") + key + "\":"; }

std::string Field(const char* key, const std::u16string& value) { return Key(key) + JsonString(value); }

std::string Field(const char* key, const std::string& value) { return Field(key, Utf8ToText(value)); }

// Runs body; should the core run out of memory (or fail otherwise) on the way, the page
// gets failure as the result instead of an exception it cannot read.
template <class Body>
void Guarded(Body body, const std::string& failure) {
  try {
    body();
  } catch (const std::exception&) {
    g_output.clear();
    g_output.shrink_to_fit();
    g_result = failure;
  }
}

std::u16string KindOf(const std::u16string& name) { return FileExtLower(name).value_or(u""); }

std::string WarningsJson(const std::vector<ScaleWarning>& warnings) {
  std::string json;
  for (const ScaleWarning& w : warnings) json += (json.empty() ? "" : ",") + JsonString(ScaleWarningTextJa(w));
  return "[" + json + "]";
}

// {"blockDefinitions", "entities", "text"}: the text is empty when nothing is left out.
std::string DroppedJson(const Dropped& dropped, bool written) {
  const std::u16string text =
      dropped.blockDefinitions > 0 ? UnusedBlocksLeftOutText(dropped.blockDefinitions, dropped.entities, written) : u"";
  return "{" + Key("blockDefinitions") + std::to_string(dropped.blockDefinitions) + "," + Key("entities") +
         std::to_string(dropped.entities) + "," + Field("text", text) + "}";
}

}  // namespace
}  // namespace stratomat

using namespace stratomat;

extern "C" {

// The rule numbers (settings-file lines 17 to 595) that preview, convert and the
// settings writer use, and that the settings reader fills.
EMSCRIPTEN_KEEPALIVE std::int32_t* stm_rules() { return g_rules.data(); }

// The rules in force without a settings file.
EMSCRIPTEN_KEEPALIVE void stm_reset_rules() {
  ConversionRules rules;
  ResetConversionRules(rules);
  RulesToNumbers(rules, g_rules);
}

EMSCRIPTEN_KEEPALIVE const char* stm_result() { return g_result.c_str(); }
EMSCRIPTEN_KEEPALIVE std::size_t stm_result_size() { return g_result.size(); }
EMSCRIPTEN_KEEPALIVE const std::uint8_t* stm_output() { return g_output.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t stm_output_size() { return g_output.size(); }

// The settings dialog's grid and texts (RuleGridJson).
EMSCRIPTEN_KEEPALIVE void stm_texts() { g_result = RuleGridJson(); }

// 1 when the current rules move no entity at all (asked about before a run), else 0.
EMSCRIPTEN_KEEPALIVE int stm_rules_move_nothing() { return RulesMoveNothing(Rules()) ? 1 : 0; }

// {"kind", "version", "memo"} as the window's list shows them.
EMSCRIPTEN_KEEPALIVE void stm_describe(const char* name, const std::uint8_t* data, std::size_t size) {
  Guarded(
      [&] {
        const std::u16string text = Name(name);
        FileInfo info = Session().Describe(text, Data(data, size));
        g_result = "{" + Field("kind", KindOf(text)) + "," + Field("version", info.version) + "," +
                   Field("memo", info.memo) + "}";
      },
      R"({"kind":"","version":"","memo":""})");
}

// {"readable", "reason", "cause", "moves": [[from, to, entities, inBlocks], ...],
// "warnings": [text, ...], "dropped"} of a dry run under the current rules.
EMSCRIPTEN_KEEPALIVE void stm_preview(const char* name, const std::uint8_t* data, std::size_t size) {
  Guarded(
      [&] {
        MovePreview preview = Session().Preview(Name(name), Data(data, size), Rules());
        std::string moves;
        for (const LayerMove& m : preview.moves) {
          moves += (moves.empty() ? "[" : ",[") + std::to_string(m.from) + "," + std::to_string(m.to) + "," +
                   std::to_string(m.entities) + "," + std::to_string(m.inBlocks) + "]";
        }
        g_result = "{" + Key("readable") + (preview.readable ? "true" : "false") + "," +
                   Field("reason", preview.reason) + "," + Field("cause", preview.cause) + "," + Key("moves") + "[" +
                   moves + "]," + Key("warnings") + WarningsJson(preview.warnings) + "," + Key("dropped") +
                   DroppedJson(preview.dropped, false) + "}";
      },
      R"({"readable":false,"reason":"out of memory","cause":"メモリが足りません","moves":[],"warnings":[],)"
      R"("dropped":{"blockDefinitions":0,"entities":0,"text":""}})");
}

// {"status", "cause", "reason", "warnings", "dropped"}; the converted bytes wait in the output buffer.
EMSCRIPTEN_KEEPALIVE void stm_convert(const char* name, const std::uint8_t* data, std::size_t size) {
  Guarded(
      [&] {
        ConvertedFile converted = Session().Convert(Name(name), Data(data, size), Rules());
        g_output = std::move(converted.output);
        const FileResult& r = converted.result;
        g_result = "{" + Field("status", std::string(StatusName(r.status))) + "," + Field("cause", r.cause) + "," +
                   Field("reason", r.reason) + "," + Key("warnings") + WarningsJson(r.warnings) + "," + Key("dropped") +
                   DroppedJson(r.dropped, true) + "}";
      },
      R"({"status":"not written","cause":"書き込みできません","reason":"out of memory","warnings":[],)"
      R"("dropped":{"blockDefinitions":0,"entities":0,"text":""}})");
}

// Reads the rules of a settings file into the rule numbers, when it is one:
// {"loaded", "badLine", "problem"}.
EMSCRIPTEN_KEEPALIVE void stm_read_settings(const std::uint8_t* data, std::size_t size) {
  Session();  // makes the work folder
  SettingsRules read = ReadSettingsRules(kWorkFolder, Data(data, size));
  const bool loaded = read.load.outcome == SettingsLoad::Loaded;
  if (loaded) RulesToNumbers(read.rules, g_rules);
  g_result = "{" + Key("loaded") + (loaded ? "true" : "false") + "," + Key("badLine") +
             std::to_string(read.load.badLine) + "," + Field("problem", read.load.problem) + "}";
}

// A settings file with the rule numbers, keeping the other lines of base (which may be
// empty), into the output buffer; empty when it could not be made.
EMSCRIPTEN_KEEPALIVE void stm_write_settings(const std::uint8_t* base, std::size_t size) {
  Session();
  g_output = WriteSettingsWithRules(kWorkFolder, Data(base, size), Rules());
}

}  // extern "C"
