#pragma once
#include "program/next.h"
#include "program/recovery.h"

namespace temprix {

// Whether the screen named next shows the group in memory, or goes back to it without
// reading another: the recovery file written before it then keeps that group for a start
// after a crash. Every front end's dispatching writes through with it.
GroupView ViewBefore(Next next);

}  // namespace temprix
