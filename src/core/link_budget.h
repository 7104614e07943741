#pragma once
// The link budget of both directions: potential, the loss rows (free space,
// diffraction, vegetation, fading, atmosphere), their total, the fade margin
// and the received level. Four model evaluations, in this order: 1->2 on the
// profile as built, 1->2 with the vegetation taken away, 2->1 as built, 2->1
// without vegetation. The vegetation row is the extra diffraction loss that the
// vegetation causes, never negative.

#include "climate/climate_data.h"
#include "base/input_data.h"
#include "core/link_results.h"
#include "propagation/all2001.h"
#include "terrain/path_profile.h"

// Link potential of a direction, dB: the largest basic transmission loss at
// which the receiver still gets its sensitivity.
double potential12Db(const TInputData& input);
double potential21Db(const TInputData& input);

// Writes the budget fields of `results` and returns the last model evaluation.
// `antennaLossDb` (linkAntennaLossDb) is taken off the margin and the received
// level of each direction and shown as its own row.
// Leaves the interior points of `total` and `totalReversed` without
// vegetation (the end points keep the terrain height), so that the
// margin chart, which runs afterwards, works on terrain and buildings.
// Throws TavError from the model; the fields already written stay.
TP2001Result linkBudget(TPathProfile& profile, const TInputData& input, const TClimateData& climate,
                        TP2001Workspace& work, const TLinkResults::PerDirection& antennaLossDb,
                        TLinkResults& results);
