/*
 * Reads a marker strictly as a JSON boolean; 1 or "true" is logged and gives nothing.
 */
#include "save/chest_locs.h"

#include "save/json_fields.h"

namespace zandri {

std::optional<bool> ChestLocsCodec::decode(const std::string& key, const eng::Json& j, DropLog& drops) {
  auto v = json_fields::flag(j);
  if (!v) drops.add(key + ": the marker is not true or false");
  return v;
}

}  // namespace zandri
