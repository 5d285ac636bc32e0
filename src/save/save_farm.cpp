/*
 * Turns a crop into a JSON list of five values and back; when the reader refuses a value, the
 * whole crop is dropped and logged under its key.
 */
#include "save/save_farm.h"

#include "save/json_fields.h"

namespace zandri {

std::optional<CropRecord> CropCodec::decode(const std::string& key, const eng::Json& j, DropLog& drops) {
  json_fields::ListReader r(j, 5, "a crop record");
  CropRecord c{r.whole(0), r.whole(1), r.text(2), r.whole(3), r.whole(4)};
  if (!r.ok()) {
    drops.add(key + ": " + r.why());
    return std::nullopt;
  }
  return c;
}

eng::Json CropCodec::encode(const CropRecord& c) {
  return eng::Json::array({c.column, c.row, c.stage, c.one, c.seconds});
}

}  // namespace zandri
