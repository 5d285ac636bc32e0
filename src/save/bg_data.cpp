/*
 * Turns a stored mark into a tile id: 5.0 reads as 5, while 5.5 is logged and gives nothing.
 */
#include "save/bg_data.h"

#include "save/json_fields.h"

namespace zandri {

std::optional<int> BgCodec::decode(const std::string& key, const eng::Json& j, DropLog& drops) {
  auto id = json_fields::whole(j);
  if (!id) drops.add(key + ": the tile id is not a whole number");
  return id;
}

}  // namespace zandri
