// The functions the page's worker calls. Inputs arrive in buffers the worker allocated
// with malloc; results (JSON text or file bytes) wait in two buffers it reads before its
// next call. A run or a names inventory is a handle the worker holds, made and freed
// by these calls.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <nlohmann/json.hpp>
#include <string>

#include "app/layer_inventory.h"
#include "app/listing.h"
#include "app/move_report.h"
#include "rules/conversion_rules.h"
#include "ui/name_table_edit.h"
#include "util/paths.h"
#include "util/text.h"
#include "web/page_json.h"
#include "web/page_run.h"
#include "web/page_session.h"

namespace stratomat {
namespace {

using Json = PageJson;

// What the last call answered.
struct Answer {
  std::string json;
  Bytes output;
};
Answer& Answered() {
  static Answer answer;
  return answer;
}

std::string U8(const std::u16string& text) { return TextToUtf8(text); }

void SetResult(const Json& json) { Answered().json = PageJsonText(json); }

std::u16string Name(const char* utf8) { return Utf8ToText(utf8); }

std::span<const std::uint8_t> Data(const std::uint8_t* data, std::size_t size) { return {data, size}; }

// Runs body. Should the core run out of memory, or fail in a way nothing foresaw, failed
// gets the cause in Japanese and the reason in English instead of an exception the page
// cannot read, and the cause says which it was.
template <class Body, class Failed>
void Guarded(Body body, Failed failed) {
  const auto fail = [&](const std::u16string& cause, const std::string& reason) {
    Answered().output.clear();
    Answered().output.shrink_to_fit();
    failed(cause, reason);
  };
  try {
    body();
  } catch (const std::bad_alloc&) {
    fail(u"メモリが足りません", "out of memory");
  } catch (const std::exception& e) {
    fail(u"思いがけないエラーが起きました（" + Utf8ToText(e.what()) + u"）", e.what());
  }
}

std::u16string KindOf(const std::u16string& name) { return FileExtLower(name).value_or(u""); }

// {"loaded", "errors": [{"line", "cause"}], "rows": [{"line", "kind", "index", "group",
// "name", "target", "newName", "scale"}]}; index is the rule's place among those of its kind.
Json NameTableJson(const NameTableRead& read) {
  Json errors = Json::array();
  for (const NameTableError& e : read.errors) errors.push_back({{"line", e.line}, {"cause", U8(e.cause)}});
  Json rows = Json::array();
  if (read.errors.empty()) {
    const NameRuleTable& t = read.table;
    for (std::size_t i = 0; i < t.layers.size(); ++i) {
      const LayerNameRule& r = t.layers[i];
      rows.push_back({{"line", r.line},
                      {"kind", "layer"},
                      {"index", i},
                      {"group", U8(r.groupScope)},
                      {"name", U8(r.pattern)},
                      {"target", LayerCodeText(r.target.lgrp * 16 + r.target.lay)},
                      {"newName", U8(r.newName)},
                      {"scale", ""}});
    }
    for (std::size_t i = 0; i < t.groups.size(); ++i) {
      const GroupNameRule& r = t.groups[i];
      rows.push_back({{"line", r.line},
                      {"kind", "group"},
                      {"index", i},
                      {"group", U8(r.pattern)},
                      {"name", ""},
                      {"target", U8(PlaceText(true, r.targetGroup))},
                      {"newName", U8(r.newName)},
                      {"scale", r.scale ? ScaleText(*r.scale) : ""}});
    }
    if (t.defaultTarget) {
      rows.push_back({{"line", t.defaultLine},
                      {"kind", "default"},
                      {"index", 0},
                      {"group", ""},
                      {"name", ""},
                      {"target", LayerCodeText(t.defaultTarget->lgrp * 16 + t.defaultTarget->lay)},
                      {"newName", ""},
                      {"scale", ""}});
    }
    std::sort(rows.begin(), rows.end(), [](const Json& x, const Json& y) { return x["line"] < y["line"]; });
  }
  return {{"loaded", read.errors.empty()}, {"errors", std::move(errors)}, {"rows", std::move(rows)}};
}

}  // namespace
}  // namespace stratomat

using namespace stratomat;

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* stm_result() { return Answered().json.c_str(); }
EMSCRIPTEN_KEEPALIVE std::size_t stm_result_size() { return Answered().json.size(); }
EMSCRIPTEN_KEEPALIVE const std::uint8_t* stm_output() { return Answered().output.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t stm_output_size() { return Answered().output.size(); }

// The settings dialog's grid and texts (RuleGridJson).
EMSCRIPTEN_KEEPALIVE void stm_texts() { Answered().json = RuleGridJson(); }

// {"rules"}: the rule numbers (settings-file lines 17 to 595) in force without a settings file.
EMSCRIPTEN_KEEPALIVE void stm_default_rules() {
  ConversionRules rules;
  ResetConversionRules(rules);
  SetResult({{"rules", RulesJson(rules)}});
}

// Reads the rules of a settings file, when it is one: {"loaded", "badLine", "problem",
// "rules"}.
EMSCRIPTEN_KEEPALIVE void stm_read_settings(const std::uint8_t* data, std::size_t size) {
  SettingsRules read = ReadSettingsRules(Data(data, size));
  const bool loaded = read.load.outcome == SettingsLoad::Loaded;
  Json result = {{"loaded", loaded}, {"badLine", read.load.badLine}, {"problem", read.load.problem}};
  if (loaded) result["rules"] = RulesJson(read.rules);
  SetResult(result);
}

// A settings file with the rule numbers (JSON), keeping the other lines of base (which may
// be empty), into the output buffer.
EMSCRIPTEN_KEEPALIVE void stm_write_settings(const std::uint8_t* base, std::size_t size, const char* rules) {
  Answered().output = WriteSettingsWithRules(Data(base, size), RulesFromJson(Json::parse(rules)));
}

// Reads a table of name rules from CSV bytes (NameTableJson); the table is not kept.
EMSCRIPTEN_KEEPALIVE void stm_read_name_rules(const std::uint8_t* data, std::size_t size) {
  SetResult(NameTableJson(ReadNameTable(Data(data, size))));
}

// One edit of the table in the CSV bytes: op 0 removes, 1 moves by a, 2 sets the target
// (a group, b layer), 3 adds a layer rule for pattern (a group, b layer); kind 0 layer,
// 1 group, 2 default. The table written anew waits in the output buffer, and the result
// is NameTableJson of it with "edited"; nothing when the edit cannot be made.
EMSCRIPTEN_KEEPALIVE void stm_edit_name_rules(const std::uint8_t* data, std::size_t size, int op, int kind, int index,
                                              int a, int b, const char* pattern) {
  Bytes& output = Answered().output;
  output.clear();
  NameTableRead read = ReadNameTable(Data(data, size));
  bool edited = false;
  if (read.errors.empty()) {
    const auto k = static_cast<NameRowKind>(kind < 0 || kind > 2 ? 0 : kind);
    switch (op) {
      case 0:
        edited = RemoveNameRule(read.table, k, index);
        break;
      case 1:
        edited = MoveNameRule(read.table, k, index, a);
        break;
      case 2:
        edited = SetNameRuleTarget(read.table, k, index, a, b);
        break;
      case 3:
        edited = AddLayerNameRule(read.table, Name(pattern), a, b);
        break;
      default:
        break;
    }
  }
  if (!edited) {
    Json result = NameTableJson(read);
    result["edited"] = false;
    SetResult(result);
    return;
  }
  const std::string csv = NameRuleCsv(read.table);
  output.assign(csv.begin(), csv.end());
  Json result = NameTableJson(ReadNameTable(output));
  result["edited"] = true;
  SetResult(result);
}

// {"kind", "version", "memo"} as the window's list shows them.
EMSCRIPTEN_KEEPALIVE void stm_describe(const char* name, const std::uint8_t* data, std::size_t size) {
  Guarded(
      [&] {
        const std::u16string text = Name(name);
        FileInfo info = ReadFileInfo(text, Data(data, size));
        SetResult({{"kind", U8(KindOf(text))}, {"version", U8(info.version)}, {"memo", U8(info.memo)}});
      },
      [](const std::u16string&, const std::string&) {
        SetResult({{"kind", ""}, {"version", ""}, {"memo", ""}});
      });
}

// A run of the files setup names (SetupFromJson), going on from the records of the files
// an earlier module handled: the check before its first file (RunStartJson). The name
// table comes as CSV bytes. Null when it cannot be made.
EMSCRIPTEN_KEEPALIVE PageRun* stm_run_new(const char* setup, const char* records, const std::uint8_t* csv,
                                          std::size_t size) {
  PageRun* run = nullptr;
  Guarded(
      [&] {
        auto made = std::make_unique<PageRun>(SetupFromJson(Json::parse(setup), Data(csv, size)));
        for (const Json& record : Json::parse(records)) made->Restore(FileFromRecord(record));
        SetResult(RunStartJson(made->Check()));
        run = made.release();
      },
      [](const std::u16string& cause, const std::string&) {
        SetResult(RunStartJson({RunStart::Refuse, cause, false}));
      });
  return run;
}

EMSCRIPTEN_KEEPALIVE void stm_run_free(PageRun* run) { delete run; }

// Converts (previews) the run's next file (FileJson); the converted bytes wait in the
// output buffer, followed by those of the images: "images": [{"name", "size"}].
EMSCRIPTEN_KEEPALIVE void stm_run_file(PageRun* run, const char* name, const std::uint8_t* data, std::size_t size) {
  Bytes& output = Answered().output;
  output.clear();
  Guarded(
      [&] {
        PageFile file = run->Add(Name(name), Data(data, size));
        output = std::move(file.output);
        Json images = Json::array();
        for (const PageFile::Image& image : file.images) {
          output.insert(output.end(), image.bytes.begin(), image.bytes.end());
          images.push_back({{"name", U8(image.name)}, {"size", image.bytes.size()}});
        }
        Json result = FileJson(file.result);
        result["images"] = std::move(images);
        SetResult(result);
      },
      [&](const std::u16string& cause, const std::string& reason) {
        Json result = FileJson(run->AddFailed(Name(name), cause, reason));
        result["images"] = Json::array();
        SetResult(result);
      });
}

// A file the page could not hand over, with the page's cause (FileJson).
EMSCRIPTEN_KEEPALIVE void stm_run_failed(PageRun* run, const char* name, const char* cause) {
  Answered().output.clear();
  Json result = FileJson(run->AddFailed(Name(name), Name(cause), TextToUtf8(Name(cause))));
  result["images"] = Json::array();
  SetResult(result);
}

// The run's end, stopped or not: a preview's table (PreviewEndJson), a conversion's
// summary (SummaryJson).
EMSCRIPTEN_KEEPALIVE void stm_run_end(PageRun* run, int dryRun, int stopped) {
  if (stopped) run->Stop();
  SetResult(dryRun ? PreviewEndJson(run->Preview()) : SummaryJson(run->Summary()));
}

// The names inventory of files handed over one at a time.
EMSCRIPTEN_KEEPALIVE PageNames* stm_names_new() { return new PageNames; }
EMSCRIPTEN_KEEPALIVE void stm_names_free(PageNames* names) { delete names; }

// Adds one file's names: {"read"}; one that cannot be read is named in the summary.
EMSCRIPTEN_KEEPALIVE void stm_names_add(PageNames* names, const char* name, const std::uint8_t* data,
                                        std::size_t size) {
  Guarded(
      [&] {
        SetResult({{"read", names->Add(Name(name), Data(data, size))}});
      },
      [&](const std::u16string& cause, const std::string&) {
        names->AddFailed(Name(name), cause);
        SetResult({{"read", false}});
      });
}

// A file the page could not hand over, with the page's cause.
EMSCRIPTEN_KEEPALIVE void stm_names_failed(PageNames* names, const char* name, const char* cause) {
  names->AddFailed(Name(name), Name(cause));
  SetResult({{"read", false}});
}

// The names as the windows' table shows them, {"byName", "byFrequency"} (InventoryJson
// each); the same as a rules table to fill in waits in the output buffer.
EMSCRIPTEN_KEEPALIVE void stm_names_table(PageNames* names) {
  const std::string csv = names->Csv();
  Answered().output.assign(csv.begin(), csv.end());
  SetResult({{"byName", InventoryJson(names->Table(false))}, {"byFrequency", InventoryJson(names->Table(true))}});
}

}  // extern "C"
