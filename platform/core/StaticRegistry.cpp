/*
 * Holds the one field list, built on the first call.
 */
#include "platform/core/StaticRegistry.h"

namespace engine {

FieldList& StaticRegistry::Fields() {
  static FieldList list;
  return list;
}

}  // namespace engine
