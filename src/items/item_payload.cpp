// items/item_payload.cpp — the payload kind of each item type, indexed by ItemType.
#include "items/item_payload.h"

#include <array>

#include "items/layout_payload.h"
#include "items/log_payload.h"
#include "items/matrix_payload.h"
#include "items/varlist_payload.h"

namespace {

constexpr std::array<PayloadKind, item_type_count> kinds = {{
    {load_varlist_payload, make_varlist_current},
    {load_matrix_payload, make_matrix_current},
    {load_log_payload, make_log_current},
    {load_layout_payload, make_layout_current},
}};

}  // namespace

const PayloadKind& payload_kind(ItemType type) { return kinds[static_cast<int>(type)]; }
