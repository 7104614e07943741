#pragma once
// The maximum of a quantity over the intermediate points 1..n-2 of a profile,
// as every horizon and obstacle search of the model takes it: the running
// maximum starts at -10000 and moves only to a strictly greater value, so ties
// keep the point nearest the transmitter. The index is 0 when no point rises
// above the start value.

struct TProfileMaximum {
    double value = -10000;
    int index = 0;

    void raise(double v, int i) {
        if (v > value) {
            value = v;
            index = i;
        }
    }
};

template <class Quantity>
TProfileMaximum maxOverIntermediatePoints(int n, Quantity&& quantity) {
    TProfileMaximum best;
    for (int i = 1; i <= n - 2; ++i) {
        best.raise(quantity(i), i);
    }
    return best;
}
