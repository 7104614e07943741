#pragma once
// Points on the great circle from the transmitter to the receiver
// (Recommendation ITU-R P.2001, Attachment H), on a sphere of radius Re.
//
// Symbols (degrees for coordinates, km for distances):
//   phite, phitn   transmitter longitude (east positive) and latitude
//   phire, phirn   receiver longitude and latitude
//   Re             average Earth radius, 6371 km
//   dgc            great-circle length between the terminals, km
//   Bt2r           bearing of the path at the transmitter, from north towards east
//   dpnt           distance of a point from the transmitter along the path, km
//   phipnte, phipntn  longitude and latitude of that point

struct TLatLon {
    double latDeg = 0;  // north positive
    double lonDeg = 0;  // east positive
};

class TGreatCircle {
public:
    // (H.2.1)-(H.2.6). Coincident or antipodal terminals (no defined bearing)
    // take the receiver's longitude as the bearing, as the Recommendation's
    // reference software does.
    TGreatCircle(TLatLon tx, TLatLon rx);

    double dgcKm() const { return dgc_; }
    double bearingDeg() const { return Bt2r_; }

    // The point dpnt km from the transmitter (H.3.1)-(H.3.5), longitude in
    // [-180, 180). A point at a pole takes the transmitter's longitude.
    TLatLon point(double dpntKm) const;

private:
    TLatLon tx_;
    double dgc_ = 0;
    double Bt2r_ = 0;
};
