#pragma once
// The link session for Qt code. oneTBB, which the session header brings in,
// names a function "emit", and Qt defines "emit" as a keyword macro: the
// session header is read here with that macro put aside, whatever the order of
// includes in the file that uses it.

#pragma push_macro("emit")
#undef emit
#include "core/link_session.h"
#pragma pop_macro("emit")
