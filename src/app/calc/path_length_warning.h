#pragma once
// The warning tav-calc prints on standard error for a path longer than the
// propagation model is meant for: such a path is still calculated.

#include <ostream>

// Writes one line to `err` when lengthKm exceeds validatedPathKm (all2001.h).
void warnIfBeyondValidatedLength(double lengthKm, std::ostream& err);
