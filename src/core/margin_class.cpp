/*
 * Sorts a link by its worse margin and gives each class a fixed colour, grey when there is no
 * margin.
 */
#include "core/margin_class.h"

TMarginClass marginClassOf(std::optional<double> worseMarginDb)
{
    if (!worseMarginDb)
        return TMarginClass::unknown;
    if (*worseMarginDb >= kStrongMarginDb)
        return TMarginClass::strong;
    // Limits belong to the better class: 10 is strong, 0 is thin.
    return *worseMarginDb >= 0 ? TMarginClass::thin : TMarginClass::failing;
}

TMarginColour marginClassColour(TMarginClass marginClass)
{
    switch (marginClass) {
    case TMarginClass::strong: return {0, 150, 60};
    case TMarginClass::thin: return {230, 170, 0};
    case TMarginClass::failing: return {210, 20, 20};
    case TMarginClass::unknown: break;
    }
    return {128, 128, 128};
}
