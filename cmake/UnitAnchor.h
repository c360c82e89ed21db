// Included first into each library source that registers something when the program starts (see
// gloamwick_registration_list in cmake/Gloamwick.cmake). The symbol is named on the library's
// registration list, so every program that links the library takes this object, and with it the
// registrations, even when no code calls into it: a class that only content names is still found.
#pragma once
#ifdef GLOAMWICK_UNIT_ANCHOR
extern "C" {
extern const char GLOAMWICK_UNIT_ANCHOR;
const char GLOAMWICK_UNIT_ANCHOR = 0;
}
#endif
