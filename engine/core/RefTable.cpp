/*
 * Drops one owner's hold and deletes the table with the last.
 */
#include "engine/core/RefTable.h"

namespace engine {

void RefTable::release() {
  // The count starts at 1, for make()'s caller.
  if (--owners_ == 0) delete this;
}

}  // namespace engine
