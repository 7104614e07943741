#pragma once
// Diagonal stripes cut into a half-transparent picture: the pixels of every
// other band of kStripeWidthPx along the diagonal x + y are made clear, so
// that a picture drawn under it shows between the stripes. Two overlapping
// zones stay readable when the upper one is striped.

class QImage;

inline constexpr int kStripeWidthPx = 3;

// Whether view pixel (x, y) lies in a clear band.
bool inClearStripe(int x, int y);

// Clears the pixels of the clear bands; `picture` gets an alpha channel when
// it has none.
void cutStripes(QImage& picture);
