#include "app/calc/path_length_warning.h"

#include "core/number_format.h"
#include "propagation/all2001.h"

void warnIfBeyondValidatedLength(double lengthKm, std::ostream& err) {
    if (lengthKm <= validatedPathKm) return;
    err << "tav-calc: предупреждение: трасса длиной " << formatFixed(lengthKm, 1)
        << " км длиннее, чем рассчитана модель МСЭ-R P.2001 (до " << formatGeneral(validatedPathKm)
        << " км); результат может быть неточным.\n";
}
