// Localisation: five language tables from text key to text, and the selection of one of them by the
// language setting (`base_lang`).
//
// Every language key written in the code goes through `lang_key(<key text>)`, so that a test can find
// each key and check that all five tables hold it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/console.h"
#include "engine/files.h"

namespace zandri {

constexpr std::string_view lang_key(std::string_view key) {
  return key;
}

class LangTable {
 public:
  LangTable() = default;
  explicit LangTable(std::map<std::string, std::string, std::less<>> texts) : texts_(std::move(texts)) {}
  // The text of a key, or the key itself when the table has none.
  std::string text(std::string_view key) const;
  bool has(std::string_view key) const { return texts_.find(key) != texts_.end(); }
  const std::map<std::string, std::string, std::less<>>& texts() const { return texts_; }

 private:
  std::map<std::string, std::string, std::less<>> texts_;
};

class BaseLang {
 public:
  BaseLang(const eng::Files& files, eng::Console& console) : files_(files), console_(console) {}

  // The table file ("en-us" ...) of a language setting ("english" ...), or nothing.
  static const char* table_of(std::string_view language);
  // Selects a language: its table becomes `result_language` and is returned. An unknown name gives
  // nothing and leaves the table in use.
  const LangTable* load_lang(std::string_view language);
  // The table last selected; nothing until the first selection.
  const LangTable* result_language() const { return result_; }
  // The text of a key in the table in use (the key itself when there is none).
  std::string text(std::string_view key) const { return result_ ? result_->text(key) : std::string(key); }

 private:
  const eng::Files& files_;
  eng::Console& console_;
  std::map<std::string, std::unique_ptr<LangTable>, std::less<>> loaded_;
  const LangTable* result_ = nullptr;
};

}  // namespace zandri
