#pragma once
// The short user manual: the HTML page shipped with TAV (io/shipped_data.h),
// opened in the default browser ("Справка" → "Краткое руководство", and the
// About box).

#include <QString>

#include "io/shipped_data.h"

inline const QString kManualPage = QString::fromStdString(shippedData().manualPage);
