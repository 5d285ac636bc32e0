// The visit to a world under the name it had before it was one object with its loading screen and
// overlay; kept while code written against that name moves to `Visit`.
#pragma once

#include "game/visit/visit.h"

namespace zandri {

using CoreWorld = Visit;

}  // namespace zandri
