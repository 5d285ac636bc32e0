/*
 * Turns a fluid cell into a JSON list of eleven values and back, where position alone tells the
 * values apart. The reader collects failures while all fields are read, and a single one drops the
 * whole record with its key and reason.
 */
#include "save/save_fluid.h"

#include "save/json_fields.h"

namespace zandri {

namespace jf = json_fields;

std::optional<FluidRecord> FluidCodec::decode(const std::string& key, const eng::Json& j, DropLog& drops) {
  jf::ListReader r(j, 11, "a fluid record");
  FluidRecord f;
  f.column = r.whole(0);
  f.row = r.whole(1);
  f.fluid = r.text(2);
  f.step = r.whole(3);
  f.delay = r.whole(4);
  f.source = r.flag(5);
  // The type has to survive a round trip because groups match by value and type: 5 in the file
  // becomes a number, "5" stays text, and the two are different groups.
  const eng::Json& group = r.value(6);
  if (group.is_string()) {
    f.group = group.get<std::string>();
  } else if (group.is_number_integer()) {
    f.group = group.get<long long>();
  } else if (auto whole = jf::whole(group)) {
    f.group = static_cast<long long>(*whole);
  } else {
    r.fail("value 7 is not a whole number or text");
  }
  f.level = r.whole(7);
  const eng::Json& dir = r.value(8);
  if (dir.is_string()) {
    f.direction = dir.get<std::string>();
  } else if (!dir.is_null()) {
    // Null passes and leaves the direction absent, which encode writes back as null.
    r.fail("value 9 is not text or null");
  }
  f.drying = r.whole(9);
  f.saved_level = r.whole(10);
  if (!r.ok()) {
    drops.add(key + ": " + r.why());
    return std::nullopt;
  }
  return f;
}

eng::Json FluidCodec::encode(const FluidRecord& f) {
  eng::Json group = std::holds_alternative<std::string>(f.group) ? eng::Json(std::get<std::string>(f.group))
                                                                 : eng::Json(std::get<long long>(f.group));
  eng::Json dir = f.direction ? eng::Json(*f.direction) : eng::Json(nullptr);
  return eng::Json::array(
      {f.column, f.row, f.fluid, f.step, f.delay, f.source, group, f.level, dir, f.drying, f.saved_level});
}

}  // namespace zandri
