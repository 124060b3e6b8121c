/*
 * Maps preference values to their kinds and the kinds to stored names; KindOf relies on PrefKind
 * and the variant keeping the same order.
 */
#include "engine/prefs/prefs_store.h"

namespace engine {

std::string_view PrefKindName(PrefKind kind) {
    switch (kind) {
        case PrefKind::Int:
            return "int";
        case PrefKind::Float:
            return "float";
        case PrefKind::Text:
            return "text";
    }
    return "text";
}

PrefKind KindOf(const PrefValue& value) {
    return static_cast<PrefKind>(value.index());
}

}  // namespace engine
