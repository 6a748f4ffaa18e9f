// calc/operation_list.h — the operations list screen: every operation with its identifiers,
// the b it reads and its argument hint, interruptible between operations.
#pragma once

void list_operations();
