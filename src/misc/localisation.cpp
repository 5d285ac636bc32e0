/*
 * Turns a language setting into a table code, reads that table's JSON file on first use and keeps
 * it for later selections. Each successful selection points result_ at a table owned by loaded_,
 * and lookups then go through that table.
 */
#include "misc/localisation.h"

#include "engine/json.h"

namespace zandri {

std::string LangTable::text(std::string_view key) const {
  auto it = texts_.find(key);
  return it == texts_.end() ? std::string(key) : it->second;
}

const char* BaseLang::table_of(std::string_view language) {
  if (language == "english") return "en-us";
  if (language == "polish") return "pl-pl";
  if (language == "portuguese") return "pt-br";
  if (language == "russian") return "ru-ru";
  if (language == "turkish") return "tr-tr";
  return nullptr;
}

const LangTable* BaseLang::load_lang(std::string_view language) {
  const char* code = table_of(language);
  if (!code) return nullptr;
  auto it = loaded_.find(code);
  if (it == loaded_.end()) {
    std::map<std::string, std::string, std::less<>> texts;
    const std::string path = std::string("lang/") + code + ".json";
    auto raw = eng::Files::read(files_.res(path));
    auto j = raw ? eng::parse_json(*raw) : std::nullopt;
    if (j && j->is_object()) {
      for (auto e = j->begin(); e != j->end(); ++e) {
        // Values that are not strings are left out, so their keys show as themselves.
        if (e.value().is_string()) texts[e.key()] = e.value().get<std::string>();
      }
    } else {
      console_.print("The language table " + path + " is missing or damaged; keys are shown as they are.");
    }
    // A table that failed to load is stored empty, so its file is not read again and the message
    // appears once.
    it = loaded_.emplace(code, std::make_unique<LangTable>(std::move(texts))).first;
  }
  result_ = it->second.get();
  return result_;
}

}  // namespace zandri
