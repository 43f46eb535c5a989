// The functions the page's worker calls. Inputs arrive in buffers the worker allocated
// with malloc; results (JSON text or file bytes) wait in two buffers it reads before its
// next call.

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
#include "texts/texts_en.h"
#include "texts/texts_ja.h"
#include "ui/name_table_edit.h"
#include "ui/window_texts.h"
#include "util/paths.h"
#include "util/text.h"
#include "web/page_session.h"

namespace stratomat {
namespace {

using Json = nlohmann::ordered_json;

std::array<std::int32_t, kRuleNumberCount> g_rules;
PageOptions g_options;
LayerInventory g_inventory;  // the names of the files added since the last clear
std::string g_result;        // JSON of the last call
Bytes g_output;              // file bytes of the last call

PageSession& Session() {
  static PageSession session;
  return session;
}

std::string U8(const std::u16string& text) { return TextToUtf8(text); }

void SetResult(const Json& json) { g_result = json.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::u16string Name(const char* utf8) { return Utf8ToText(utf8); }

std::span<const std::uint8_t> Data(const std::uint8_t* data, std::size_t size) { return {data, size}; }

ConversionRules Rules() { return RulesFromNumbers(g_rules); }

// Runs body. Should the core run out of memory, or fail in a way nothing foresaw, the
// page gets failed(reason in English, cause in Japanese) as the result instead of an
// exception it cannot read, and the cause says which it was.
template <class Body, class Failed>
void Guarded(Body body, Failed failed) {
  const auto fail = [&](const std::string& reason, const std::u16string& cause) {
    g_output.clear();
    g_output.shrink_to_fit();
    SetResult(failed(reason, cause));
  };
  try {
    body();
  } catch (const std::bad_alloc&) {
    fail("out of memory", u"メモリが足りません");
  } catch (const std::exception& e) {
    fail(e.what(), u"思いがけないエラーが起きました（" + Utf8ToText(e.what()) + u"）");
  }
}

std::u16string KindOf(const std::u16string& name) { return FileExtLower(name).value_or(u""); }

Json Texts(const std::vector<std::u16string>& items) {
  Json list = Json::array();
  for (const std::u16string& item : items) list.push_back(U8(item));
  return list;
}

Json WarningsJson(const std::vector<ScaleWarning>& warnings) {
  Json list = Json::array();
  for (const ScaleWarning& w : warnings) list.push_back(U8(ja::ScaleWarningText(w)));
  return list;
}

// {"blockDefinitions", "entities", "text"}: the text is empty when nothing is left out.
Json DroppedJson(const Dropped& dropped, bool written) {
  const std::u16string text =
      dropped.blockDefinitions > 0 ? UnusedBlocksLeftOutText(dropped.blockDefinitions, dropped.entities, written) : u"";
  return {{"blockDefinitions", dropped.blockDefinitions}, {"entities", dropped.entities}, {"text", U8(text)}};
}

// [[from, layerName, groupName, ruleLine (0: none matched), byDefault, to, entities], ...]
Json NameMatchesJson(const std::vector<NameMatchLine>& matches) {
  Json list = Json::array();
  for (const NameMatchLine& m : matches) {
    list.push_back({m.from, U8(m.layerName), U8(m.groupName), m.ruleLine, m.byDefault, m.to, m.entities});
  }
  return list;
}

Json UsesJson(const std::vector<NameUse>& uses) {
  Json list = Json::array();
  for (const NameUse& use : uses) {
    list.push_back({{"group", use.group},
                    {"name", U8(use.name)},
                    {"places", U8(PlacesText(use))},
                    {"files", use.files},
                    {"entities", use.entities}});
  }
  return list;
}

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

// The rule numbers (settings-file lines 17 to 595) that preview, convert and the
// settings writer use, and that the settings reader fills.
EMSCRIPTEN_KEEPALIVE std::int32_t* stm_rules() { return g_rules.data(); }

// The settings dialog's options beside the rules, for preview and convert: carry (0 or 1),
// the save version (0 for the version read) and images beside (0 or 1).
EMSCRIPTEN_KEEPALIVE void stm_set_options(int carry, int saveVersion, int imagesBeside) {
  g_options.carryLayerSettings = carry != 0;
  g_options.saveVersion = saveVersion;
  g_options.imagesBeside = imagesBeside != 0;
}

// Reads a table of name rules from CSV bytes (NameTableJson). A table that loads is used
// by preview and convert; one with an error changes nothing. No bytes: the rule numbers
// are used again.
EMSCRIPTEN_KEEPALIVE void stm_set_name_rules(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    g_options.nameRules = nullptr;
    Json none = NameTableJson({});
    none["loaded"] = false;
    SetResult(none);
    return;
  }
  NameTableRead read = ReadNameTable(Data(data, size));
  SetResult(NameTableJson(read));
  if (read.errors.empty()) g_options.nameRules = std::make_shared<const NameRuleTable>(std::move(read.table));
}

// One edit of the table in the CSV bytes: op 0 removes, 1 moves by a, 2 sets the target
// (a group, b layer), 3 adds a layer rule for pattern (a group, b layer); kind 0 layer,
// 1 group, 2 default. The table written anew waits in the output buffer, and the result
// is NameTableJson of it with "edited"; nothing when the edit cannot be made.
EMSCRIPTEN_KEEPALIVE void stm_edit_name_rules(const std::uint8_t* data, std::size_t size, int op, int kind, int index,
                                              int a, int b, const char* pattern) {
  g_output.clear();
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
  g_output.assign(csv.begin(), csv.end());
  Json result = NameTableJson(ReadNameTable(g_output));
  result["edited"] = true;
  SetResult(result);
}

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
        SetResult({{"kind", U8(KindOf(text))}, {"version", U8(info.version)}, {"memo", U8(info.memo)}});
      },
      [](const std::string&, const std::u16string&) {
        return Json{{"kind", ""}, {"version", ""}, {"memo", ""}};
      });
}

// {"readable", "reason", "cause", "moves": [[from, to, entities, inBlocks], ...],
// "warnings": [text, ...], "dropped"} of a dry run under the current rules and options.
EMSCRIPTEN_KEEPALIVE void stm_preview(const char* name, const std::uint8_t* data, std::size_t size) {
  const auto preview_json = [](const MovePreview& preview) {
    Json moves = Json::array();
    for (const LayerMove& m : preview.moves) moves.push_back({m.from, m.to, m.entities, m.inBlocks});
    return Json{{"readable", preview.readable},
                {"reason", preview.reason},
                {"cause", U8(preview.cause)},
                {"moves", std::move(moves)},
                {"warnings", WarningsJson(preview.warnings)},
                {"dropped", DroppedJson(preview.dropped, false)},
                {"nameMatches", NameMatchesJson(preview.nameMatches)},
                {"imagesSaved", Texts(preview.imagesSaved)}};
  };
  Guarded([&] { SetResult(preview_json(Session().Preview(Name(name), Data(data, size), Rules(), g_options))); },
          [&](const std::string& reason, const std::u16string& cause) {
            MovePreview failed;
            failed.reason = reason;
            failed.cause = cause;
            return preview_json(failed);
          });
}

// {"status", "cause", "reason", "warnings", "dropped", "nameMatches", "images": [{"name",
// "size"}]}; the converted bytes wait in the output buffer, followed by those of the images.
EMSCRIPTEN_KEEPALIVE void stm_convert(const char* name, const std::uint8_t* data, std::size_t size) {
  const auto result_json = [](const FileResult& r, const std::vector<ConvertedFile::Image>& images,
                              const std::string& reason, const std::u16string& cause) {
    Json saved = Json::array();
    for (const ConvertedFile::Image& image : images)
      saved.push_back({{"name", U8(image.name)}, {"size", image.bytes.size()}});
    return Json{{"status", StatusName(r.status)},
                {"cause", U8(cause)},
                {"reason", reason},
                {"warnings", WarningsJson(r.warnings)},
                {"dropped", DroppedJson(r.dropped, true)},
                {"nameMatches", NameMatchesJson(r.nameMatches)},
                {"images", std::move(saved)}};
  };
  Guarded(
      [&] {
        ConvertedFile converted = Session().Convert(Name(name), Data(data, size), Rules(), g_options);
        g_output = std::move(converted.output);
        for (const ConvertedFile::Image& image : converted.images)
          g_output.insert(g_output.end(), image.bytes.begin(), image.bytes.end());
        SetResult(result_json(converted.result, converted.images, en::CauseText(converted.result.cause),
                              ja::CauseText(converted.result.cause)));
      },
      [&](const std::string& reason, const std::u16string& cause) {
        FileResult failed;
        failed.status = FileResult::WriteFailed;
        return result_json(failed, {}, reason, cause);
      });
}

// Reads the rules of a settings file into the rule numbers, when it is one:
// {"loaded", "badLine", "problem"}.
EMSCRIPTEN_KEEPALIVE void stm_read_settings(const std::uint8_t* data, std::size_t size) {
  SettingsRules read = ReadSettingsRules(Data(data, size));
  const bool loaded = read.load.outcome == SettingsLoad::Loaded;
  if (loaded) RulesToNumbers(read.rules, g_rules);
  SetResult({{"loaded", loaded}, {"badLine", read.load.badLine}, {"problem", read.load.problem}});
}

// A settings file with the rule numbers, keeping the other lines of base (which may be
// empty), into the output buffer.
EMSCRIPTEN_KEEPALIVE void stm_write_settings(const std::uint8_t* base, std::size_t size) {
  g_output = WriteSettingsWithRules(Data(base, size), Rules());
}

// Starts an inventory of names afresh.
EMSCRIPTEN_KEEPALIVE void stm_inventory_clear() { g_inventory = LayerInventory(); }

// Adds one file's names to the inventory: {"read", "cause"}.
EMSCRIPTEN_KEEPALIVE void stm_inventory_add(const char* name, const std::uint8_t* data, std::size_t size) {
  Guarded(
      [&] {
        std::u16string cause;
        const bool read = Session().AddNames(Name(name), Data(data, size), g_inventory, &cause);
        SetResult({{"read", read}, {"cause", U8(cause)}});
      },
      [](const std::string&, const std::u16string& cause) {
        return Json{{"read", false}, {"cause", U8(cause)}};
      });
}

// The inventory: {"byName": [{"group", "name", "places", "files", "entities"}],
// "byFrequency": [...]}; the same as a rules table to fill in waits in the output buffer.
EMSCRIPTEN_KEEPALIVE void stm_inventory() {
  const std::vector<NameUse> uses = g_inventory.Uses();
  const std::string csv = InventoryCsv(uses);
  g_output.assign(csv.begin(), csv.end());
  SetResult({{"byName", UsesJson(uses)}, {"byFrequency", UsesJson(ByFrequency(uses))}});
}

}  // extern "C"
