/*
 * Puts the text of pathLengthWarning on the stream, or nothing when it returns none.
 */
#include "app/calc/path_length_warning.h"

#include "core/data_warnings.h"

void warnIfBeyondValidatedLength(double lengthKm, std::ostream& err) {
    if (const std::optional<std::string> warning = pathLengthWarning(lengthKm))
        err << "tav-calc: предупреждение: " << *warning << "\n";
}
